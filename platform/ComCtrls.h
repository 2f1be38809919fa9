#pragma once
// Page control, report list view, up-down arrows and rich edit.
#include "Controls.h"
#include <QPointer>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVector>
#include <memory>

#include "ImgList.h"
class TListView;

// ---- page control -----------------------------------------------------------------------------
class TTabSheet;

class TPageControl : public QTabWidget, public TControl {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *AParent = nullptr);
    int PageCount() const { return count(); }
    TTabSheet *Pages(int Index) const;
    TTabSheet *ActivePage() const;
    void SetActivePage(TTabSheet *Page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int I) { setCurrentIndex(I); }

    TNotifyEvent OnChange; // the user turned to another page

private:
    friend class TTabSheet;
    bool FSettingPage = false;
};

// A page of a page control; created with the page control, it becomes its last page.
class TTabSheet : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TTabSheet(TPageControl *APageControl);
    TPageControl *PageControl() const { return FPageControl; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &C);
    int PageIndex() const;

private:
    TPageControl *FPageControl;
    QString FCaption;
};

// ---- list view --------------------------------------------------------------------------------
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSortType { stNone, stData, stText, stBoth };
enum TItemChange { ctText, ctImage, ctState };

class TListItem;
class TListColumn;

using TLVChangingEvent =
    std::function<void(TObject *Sender, TListItem *Item, TItemChange Change, bool &AllowChange)>;
using TLVChangeEvent = std::function<void(TObject *Sender, TListItem *Item, TItemChange Change)>;
using TLVColumnClickEvent = std::function<void(TObject *Sender, TListColumn *Column)>;
// Negative when Item1 goes before Item2, positive after, 0 when equal.
using TLVCompare = int (*)(TListItem *Item1, TListItem *Item2, void *Context);

// One column of a report list view: its title, width, alignment and header image.
class TListColumn {
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &C);
    int Width() const { return FWidth; }
    void SetWidth(int W);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment A);
    // Index in the list view's image list, -1 for none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int I);
    int Index() const { return FIndex; }

private:
    friend class TListColumns;
    TListColumn(TListView *Owner, int Index) : FOwner(Owner), FIndex(Index) {}
    TListView *FOwner;
    int FIndex;
    QString FCaption;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    int FImageIndex = -1;
};

class TListColumns {
public:
    explicit TListColumns(TListView *Owner) : FOwner(Owner) {}
    ~TListColumns();
    TListColumns(const TListColumns &) = delete;
    TListColumns &operator=(const TListColumns &) = delete;
    TListColumn *Add();
    int Count() const { return int(FColumns.size()); }
    TListColumn *Items(int Index) const; // EListError outside the list
    TListColumn *operator[](int Index) const { return Items(Index); }

private:
    TListView *FOwner;
    QVector<TListColumn *> FColumns;
};

// One row: a caption (column 0), sub-items (sub-item k is column k + 1) and an image index.
class TListItem : public QTreeWidgetItem {
public:
    ~TListItem() override;
    TListView *ListView() const;
    QString Caption() const { return text(0); }
    void SetCaption(const QString &C);
    TStrings *SubItems() { return FSubItems.get(); }
    const TStrings *SubItems() const { return FSubItems.get(); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int I);
    bool Selected() const { return isSelected(); }
    void SetSelected(bool S);
    int Index() const;

private:
    friend class TListItems;
    friend class TListView;
    friend class TListSubItems;
    TListItem();
    void ApplyImage();
    std::unique_ptr<TStrings> FSubItems;
    int FSubCount = 0;
    int FImageIndex = -1;
};

class TListItems {
public:
    explicit TListItems(TListView *Owner) : FOwner(Owner) {}
    TListItem *Add(); // appends a row (the list sorts itself when its SortType asks for it)
    int Count() const;
    TListItem *Item(int Index) const; // EListError outside the list
    TListItem *operator[](int Index) const { return Item(Index); }
    void Delete(int Index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

private:
    TListView *FOwner;
};

// A list view: report (columns) or list style, one selected row at most. In list style the
// items flow top to bottom into as many columns as the width takes.
// OnChanging runs before the selection moves, once for the row losing it and once for the row
// gaining it; OnChange after, in the same order. Both run for the user's and the program's
// selection changes; filling and sorting the list run neither.
class TListView : public QTreeWidget, public TControl {
    Q_OBJECT
public:
    explicit TListView(QWidget *AParent = nullptr);
    ~TListView() override;

    TListColumns *Columns() { return FColumns.get(); }
    TListColumn *Column(int Index) const { return FColumns->Items(Index); }
    TListItems *Items() { return FItems.get(); }

    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle V);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool R) { FReadOnly = R; }
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool R);
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType S);

    // The image list for item and header images (report and list style) and for large icons.
    TImageList *SmallImages() const { return FSmallImages; }
    void SetSmallImages(TImageList *L);
    TImageList *LargeImages() const { return FLargeImages; }
    void SetLargeImages(TImageList *L);

    // The selected row, or null; ItemIndex -1 when none.
    TListItem *Selected() const;
    void SetSelected(TListItem *Item);
    int ItemIndex() const;
    void SetItemIndex(int I);

    // Sorts the rows with Compare (stable); runs no change event and keeps the selection.
    bool CustomSort(TLVCompare Compare, void *Context);
    // Sorts by caption (text order of character codes).
    bool AlphaSort();

    // A header click runs whatever handler stands here at that moment.
    TLVColumnClickEvent OnColumnClick;
    TLVChangingEvent OnChanging;
    TLVChangeEvent OnChange;

    // As the user's click on the header of column Index does.
    void ClickColumn(int Index);
    // As the user's click on row Index does (-1: on the empty area below the rows).
    void ClickItem(int Index);

    // List style: where the items lie (see ListViewFlow.cpp).
    QRect visualRect(const QModelIndex &Index) const override;
    QModelIndex indexAt(const QPoint &Point) const override;
    void scrollTo(const QModelIndex &Index, ScrollHint Hint = EnsureVisible) override;

protected:
    bool ControlEvent(QObject *Watched, QEvent *E) override;
    QPalette::ColorRole TextRole() const override;
    QPalette::ColorRole BackgroundRole() const override;
    int verticalOffset() const override;
    void scrollContentsBy(int DX, int DY) override;
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
    void setSelection(const QRect &Rect, QItemSelectionModel::SelectionFlags Command) override;
    QRegion visualRegionForSelection(const QItemSelection &Selection) const override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex &TopLeft, const QModelIndex &BottomRight,
                     const QList<int> &Roles = QList<int>()) override;
    void rowsInserted(const QModelIndex &Parent, int Start, int End) override;
    void paintEvent(QPaintEvent *E) override;

private:
    friend class TListColumn;
    // List style: every item takes a cell of the size of the largest, Rows to a column.
    struct TFlow {
        QSize Cell;
        int Rows = 1;
        int Columns = 0;
    };
    TFlow Flow() const;
    mutable QSize FFlowCell; // invalid: to be measured again
    friend class TListColumns;
    friend class TListItem;
    friend class TListItems;
    void ColumnsChanged();
    void ImagesChanged();
    void ImageAdded(TImageList *L, int Index);
    void ConnectImages(TImageList *OldSmall, TImageList *OldLarge);
    TImageList *ItemImages() const;
    void ApplyColumn(TListColumn *C);
    void ApplyColumnImage(TListColumn *C);
    void ChangeSelection(TListItem *NewItem);
    void ItemAdded(TListItem *Item);
    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListItems> FItems;
    TViewStyle FViewStyle = vsIcon;
    bool FReadOnly = false;
    bool FRowSelect = false;
    TSortType FSortType = stNone;
    QPointer<TImageList> FSmallImages;
    QPointer<TImageList> FLargeImages;
    // No row asks for a picture above this index (-1: none does); a picture added above it
    // changes no row.
    int FHighestItemImage = -1;
    int FUpdating = 0;
    bool FSilent = false;
    TListItem *FLastSel = nullptr; // the selection the events last announced
};

// ---- up-down ----------------------------------------------------------------------------------
enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject *Sender, TUDBtnType Button)>;

// Two arrows: the upper one (btNext) raises Position, the lower one (btPrev) lowers it, within
// Min .. Max; then OnClick runs with the arrow pressed. An arrow held repeats its click.
class TUpDown : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TUpDown(QWidget *AParent = nullptr);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    void SetMin(int M);
    void SetMax(int M);
    void SetPosition(int P);
    int Increment() const { return FIncrement; }
    void SetIncrement(int I) { FIncrement = I; }
    // As a press on that arrow does.
    void Click(TUDBtnType Button);

    // Replaces the click of TControl: the arrow pressed is passed on.
    TUDClickEvent OnClick;

protected:
    void resizeEvent(QResizeEvent *E) override;

private:
    QWidget *FUp;
    QWidget *FDown;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FIncrement = 1;
};

// ---- rich edit --------------------------------------------------------------------------------
class TRichEdit;

// The character attributes of the rich edit's selection: reading gives those of its first
// character, writing changes the whole selection.
class TTextAttributes {
public:
    explicit TTextAttributes(TRichEdit *Owner) : FOwner(Owner) {}
    TColor Color() const;
    void SetColor(const TColor &C);
    TFontStyles Style() const;
    void SetStyle(TFontStyles S);

private:
    TRichEdit *FOwner;
};

// A text box with character formatting applied through its selection. Positions are 0-based
// and count characters of the text (a line break counts as one). The selection shows only while
// the edit has the focus. On the button face it shows the window's face around it.
class TRichEdit : public QTextEdit, public TControl {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *AParent = nullptr);
    // The plain text; setting it drops all formatting (black, regular).
    QString Text() const;
    void SetText(const QString &T);
    void Clear() { SetText(QString()); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool R) { setReadOnly(R); }
    bool BorderNone() const;
    void SetBorderNone(bool B);

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int S); // collapses the selection at S
    void SetSelLength(int L);
    void SelectAll();
    QString SelText() const;
    TTextAttributes *SelAttributes() { return &FSelAttributes; }

    // What character Pos shows.
    TColor CharColor(int Pos) const;
    TFontStyles CharStyle(int Pos) const;

    TNotifyEvent OnChange;

protected:
    QPalette::ColorRole TextRole() const override;
    QPalette::ColorRole BackgroundRole() const override;
    void ApplyColor(const TColor &C) override;
    void focusInEvent(QFocusEvent *E) override;
    void focusOutEvent(QFocusEvent *E) override;

private:
    friend class TTextAttributes;
    int TextLength() const;
    QTextCursor SelectionCursor() const;
    void ShowSelection();
    void HideSelection();
    void PlaceCursor(const QTextCursor &C);
    void MergeSelectionFormat(const QTextCharFormat &F);
    QTextCharFormat FormatAt(int Pos) const;
    TTextAttributes FSelAttributes;
    int FSelStart = 0;
    int FSelLength = 0;
};
