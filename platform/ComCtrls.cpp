/*
 * Implements the page control and its tab sheets, the list view with its columns, rows and
 * sub-items on a tree widget, the up-down arrows and the rich edit. Events reach user handlers
 * through RunUserEvent; inside the list view, the FSilent flag hides selection signals caused by
 * the program's own changes, and FLastSel records the last selection already announced, so each
 * change is reported once whether it came from code, a mouse press or a key. The list view listens
 * to its image lists' signals so that added or reset pictures reach rows and header. The rich edit
 * keeps its own selection and hands it to the widget only while it has the focus.
 */
#include "ComCtrls.h"
#include "ControlsPrivate.h"
#include "ImgList.h"
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

// ---- TPageControl / TTabSheet -----------------------------------------------------------------

TPageControl::TPageControl(QWidget *AParent) : QTabWidget(AParent), TControl(this)
{
    resize(289, 193);
    // Fires for every change of the current tab; FSettingPage is raised while the program itself
    // picks or adds a page, so only the user's tab changes reach OnChange.
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        if (!FSettingPage && OnChange)
            RunUserEvent([this] { OnChange(this); });
    });
}

TTabSheet *TPageControl::Pages(int Index) const
{
    // An out-of-range index goes to ThrowListIndex instead of returning a null page.
    if (Index < 0 || Index >= count())
        ThrowListIndex(Index);
    // Pages are only added by the TTabSheet constructor below, so each widget is a TTabSheet.
    return static_cast<TTabSheet *>(widget(Index));
}

TTabSheet *TPageControl::ActivePage() const
{
    // Null when the control has no pages.
    return static_cast<TTabSheet *>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet *Page)
{
    // A page of another control, or null, gives -1 and is ignored.
    const int i = indexOf(Page);
    if (i < 0)
        return;
    FSettingPage = true;
    setCurrentIndex(i);
    FSettingPage = false;
}

TTabSheet::TTabSheet(TPageControl *APageControl)
    : QWidget(nullptr), TControl(this), FPageControl(APageControl)
{
    // Adding the first tab to an empty tab widget makes it current and emits currentChanged; the
    // flag keeps that from reaching OnChange.
    FPageControl->FSettingPage = true;
    // The tab shows no text until SetCaption is called.
    FPageControl->addTab(this, QString());
    FPageControl->FSettingPage = false;
}

void TTabSheet::SetCaption(const QString &C)
{
    FCaption = C;
    // The index is looked up at each call, so the caption reaches the right tab wherever the page
    // now sits.
    FPageControl->setTabText(PageIndex(), C);
}

int TTabSheet::PageIndex() const
{
    return FPageControl->indexOf(const_cast<TTabSheet *>(this));
}

// ---- list view columns ------------------------------------------------------------------------

namespace {
// Every alignment is centred vertically; any value other than right or centre maps to left.
Qt::Alignment ToQt(TAlignment A)
{
    switch (A) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

void TListColumn::SetCaption(const QString &C)
{
    FCaption = C;
    // Each setter stores the value and then lets the list view apply it, which does so only as far
    // as the current view style shows columns.
    FOwner->ApplyColumn(this);
}

void TListColumn::SetWidth(int W)
{
    FWidth = W;
    FOwner->ApplyColumn(this);
}

void TListColumn::SetAlignment(TAlignment A)
{
    FAlignment = A;
    FOwner->ApplyColumn(this);
}

void TListColumn::SetImageIndex(int I)
{
    FImageIndex = I;
    FOwner->ApplyColumn(this);
}

TListColumns::~TListColumns()
{
    // The collection owns its columns.
    qDeleteAll(FColumns);
}

TListColumn *TListColumns::Add()
{
    // A column's index is the count before it is appended: the third column added gets index 2.
    auto *c = new TListColumn(FOwner, Count());
    FColumns.append(c);
    // Lets the view recount its tree columns and apply every column again.
    FOwner->ColumnsChanged();
    return c;
}

TListColumn *TListColumns::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        ThrowListIndex(Index);
    return FColumns[Index];
}

// ---- list items -------------------------------------------------------------------------------

class TListSubItems : public TStrings {
public:
    // Sub-item i is stored as the text of tree column i + 1, column 0 holding the caption;
    // FSubCount says how many columns are in use.
    explicit TListSubItems(TListItem *Owner) : FOwner(Owner) {}
    int Count() const override { return FOwner->FSubCount; }
    QString Strings(int Index) const override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        return FOwner->text(Index + 1);
    }
    void SetStrings(int Index, const QString &S) override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        FOwner->setText(Index + 1, S);
    }
    int Add(const QString &S) override
    {
        // With no sub-items, the first Add raises the count to 1, writes tree column 1 and returns
        // index 0.
        const int col = ++FOwner->FSubCount;
        FOwner->setText(col, S);
        // The cell takes the alignment of the list column with the same tree index, when that
        // column exists.
        if (TListView *v = FOwner->ListView(); v && col < v->Columns()->Count())
            FOwner->setTextAlignment(col, ToQt(v->Column(col)->Alignment()));
        return col - 1;
    }
    void Delete(int Index) override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        // Texts move down one column and the last is blanked: deleting index 0 of a, b, c leaves
        // b, c in columns 1 and 2, clears column 3 and sets the count to 2.
        for (int i = Index + 1; i < Count(); ++i)
            FOwner->setText(i, FOwner->text(i + 1));
        FOwner->setText(Count(), QString());
        --FOwner->FSubCount;
    }
    void Clear() override
    {
        // Blanks every column that held a sub-item before the count goes back to zero.
        for (int i = 1; i <= Count(); ++i)
            FOwner->setText(i, QString());
        FOwner->FSubCount = 0;
    }

private:
    TListItem *FOwner;
};

// Each row owns a sub-item list that reads and writes the row's own columns.
TListItem::TListItem() : QTreeWidgetItem(UserType), FSubItems(new TListSubItems(this)) {}

TListItem::~TListItem()
{
    // Keeps the view from holding a pointer to a deleted row as its last announced selection.
    if (auto *v = ListView(); v && v->FLastSel == this)
        v->FLastSel = nullptr;
}

TListView *TListItem::ListView() const
{
    // Null while the row is not in a tree.
    return static_cast<TListView *>(treeWidget());
}

void TListItem::SetCaption(const QString &C)
{
    setText(0, C);
}

void TListItem::SetImageIndex(int I)
{
    FImageIndex = I;
    // The highest picture index any row has used lets ImageAdded skip rows when a later picture is
    // added.
    if (TListView *v = ListView())
        v->FHighestItemImage = std::max(v->FHighestItemImage, I);
    ApplyImage();
}

void TListItem::ApplyImage()
{
    TListView *v = ListView();
    TImageList *images = v ? v->ItemImages() : nullptr;
    // An index the image list cannot supply gives a null pixmap and so no icon.
    const QPixmap p = images ? images->Pixmap(FImageIndex) : QPixmap();
    setIcon(0, p.isNull() ? QIcon() : QIcon(p));
}

void TListItem::SetSelected(bool S)
{
    TListView *v = ListView();
    if (!v)
        return;
    // Selecting goes through ChangeSelection, which handlers may veto; deselecting only acts when
    // this row is the selected one.
    if (S)
        v->ChangeSelection(this);
    else if (v->Selected() == this)
        v->ChangeSelection(nullptr);
}

int TListItem::Index() const
{
    TListView *v = ListView();
    // -1 for a row not in a view.
    return v ? v->indexOfTopLevelItem(const_cast<TListItem *>(this)) : -1;
}

TListItem *TListItems::Add()
{
    auto *item = new TListItem();
    // The view inserts the row and may re-sort, so the new row need not be last.
    FOwner->ItemAdded(item);
    return item;
}

int TListItems::Count() const
{
    return FOwner->topLevelItemCount();
}

TListItem *TListItems::Item(int Index) const
{
    if (Index < 0 || Index >= Count())
        ThrowListIndex(Index);
    return static_cast<TListItem *>(FOwner->topLevelItem(Index));
}

void TListItems::Delete(int Index)
{
    TListItem *item = Item(Index);
    // Silent: deleting the selected row changes Qt's selection, and that must not be announced as
    // a user change.
    FOwner->FSilent = true;
    if (FOwner->FLastSel == item)
        FOwner->FLastSel = nullptr;
    // takeTopLevelItem detaches the row from the tree before it is deleted.
    delete FOwner->takeTopLevelItem(Index);
    FOwner->FSilent = false;
}

void TListItems::Clear()
{
    FOwner->FSilent = true;
    FOwner->FLastSel = nullptr;
    // No rows remain, so no picture index is in use.
    FOwner->FHighestItemImage = -1;
    FOwner->clear();
    ScrollToStart(FOwner);
    FOwner->FSilent = false;
}

void TListItems::BeginUpdate()
{
    // Calls nest: painting stops at the first BeginUpdate and resumes only at the matching last
    // EndUpdate, so Begin, Begin, End leaves it off; an EndUpdate without a Begin does nothing.
    if (FOwner->FUpdating++ == 0)
        FOwner->setUpdatesEnabled(false);
}

void TListItems::EndUpdate()
{
    if (FOwner->FUpdating > 0 && --FOwner->FUpdating == 0)
        FOwner->setUpdatesEnabled(true);
}

// ---- TListView --------------------------------------------------------------------------------

TListView::TListView(QWidget *AParent)
    : QTreeWidget(AParent), TControl(this, clWindow), FColumns(new TListColumns(this)),
      FItems(new TListItems(this))
{
    resize(250, 150);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setColumnCount(1);
    // The header shows only in the report style, which ColumnsChanged sets.
    setHeaderHidden(true);
    // Mouse events on the viewport reach ControlEvent below, where it checks for the viewport.
    WatchChild(viewport());
    connect(header(), &QHeaderView::sectionClicked, this, [this](int Index) {
        // Sections past the defined columns raise no column click.
        if (Index < FColumns->Count())
            ClickColumn(Index);
    });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The program's own changes set FSilent and report their events themselves.
        if (FSilent)
            return;
        // A change made by Qt itself (keys): the events follow it.
        TListItem *now = Selected();
        // Equal when the change was already announced, for instance by ChangeSelection after a
        // mouse press.
        if (now == FLastSel)
            return;
        TListItem *old = FLastSel;
        FLastSel = now;
        // Qt has already moved the selection, so allow is passed to OnChanging but cannot undo it;
        // the order is changing for the old row, then the new, then change for the old, then the
        // new.
        RunUserEvent([&] {
            bool allow = true;
            if (OnChanging && old)
                OnChanging(this, old, ctState, allow);
            if (OnChanging && now)
                OnChanging(this, now, ctState, allow);
            if (OnChange && old)
                OnChange(this, old, ctState);
            if (OnChange && now)
                OnChange(this, now, ctState);
        });
    });
}

TListView::~TListView()
{
    // Silent so that clearing the rows raises no selection events.
    FSilent = true;
    // The rows go while the list is whole: they look at it when they are deleted.
    FLastSel = nullptr;
    clear();
    // The image lists may outlive the view; their signals must no longer reach it.
    if (FSmallImages)
        disconnect(FSmallImages, nullptr, this, nullptr);
    if (FLargeImages)
        disconnect(FLargeImages, nullptr, this, nullptr);
}

void TListView::SetViewStyle(TViewStyle V)
{
    // The style decides the header, scrolling, column count and which image list the rows use, so
    // both are applied again.
    FViewStyle = V;
    ColumnsChanged();
    ImagesChanged();
}

void TListView::SetRowSelect(bool R)
{
    FRowSelect = R;
    // Whole-row selection also draws the focus across every column.
    setSelectionBehavior(R ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(R);
}

void TListView::SetSortType(TSortType S)
{
    FSortType = S;
    // Text sorting takes effect at once on the existing rows.
    if (S == stText || S == stBoth)
        AlphaSort();
}

void TListView::SetSmallImages(TImageList *L)
{
    TImageList *old = FSmallImages;
    FSmallImages = L;
    // ConnectImages drops the previous pair's connections before linking the new pair, so a list
    // leaving both roles is no longer heard.
    ConnectImages(old, FLargeImages);
    ImagesChanged();
}

void TListView::SetLargeImages(TImageList *L)
{
    TImageList *old = FLargeImages;
    FLargeImages = L;
    ConnectImages(FSmallImages, old);
    ImagesChanged();
}

// Each list is heard once, even when it serves as both the small and the large images.
void TListView::ConnectImages(TImageList *OldSmall, TImageList *OldLarge)
{
    // Removes every connection from the lists this view was listening to.
    for (TImageList *old : {OldSmall, OldLarge})
        if (old)
            disconnect(old, nullptr, this, nullptr);
    if (TImageList *small = FSmallImages) {
        connect(small, &TImageList::Added, this,
                [this, small](int Index) { ImageAdded(small, Index); });
        connect(small, &TImageList::Reset, this, [this] { ImagesChanged(); });
        // Only the small list's destruction is heard; the view's pictures are then applied again.
        connect(small, &QObject::destroyed, this, [this] { ImagesChanged(); });
    }
    // A list serving as both small and large is connected only through the small branch, so its
    // signals are not handled twice.
    if (TImageList *large = FLargeImages; large && large != FSmallImages) {
        connect(large, &TImageList::Added, this,
                [this, large](int Index) { ImageAdded(large, Index); });
        connect(large, &TImageList::Reset, this, [this] { ImagesChanged(); });
    }
}

// The list the rows take their pictures from.
TImageList *TListView::ItemImages() const
{
    // The icon style uses the large pictures when there are any, and otherwise falls back to the
    // small ones like every other style.
    if (FViewStyle == vsIcon && FLargeImages)
        return FLargeImages;
    return FSmallImages;
}

void TListView::ImagesChanged()
{
    // The icon size follows the small list in every style.
    if (FSmallImages)
        setIconSize(QSize(FSmallImages->Width(), FSmallImages->Height()));
    for (int i = 0; i < topLevelItemCount(); ++i)
        static_cast<TListItem *>(topLevelItem(i))->ApplyImage();
    for (int i = 0; i < FColumns->Count(); ++i)
        ApplyColumn(FColumns->Items(i));
}

// Only what shows picture Index can change: filling a list of pictures stays linear.
void TListView::ImageAdded(TImageList *L, int Index)
{
    // Header pictures come only from the small list, so only that list can change them.
    if (L == FSmallImages) {
        const QSize size(L->Width(), L->Height());
        if (iconSize() != size)
            setIconSize(size);
        for (int i = 0; i < FColumns->Count(); ++i)
            if (FColumns->Items(i)->ImageIndex() == Index)
                ApplyColumnImage(FColumns->Items(i));
    }
    // A picture no row can use changes no row: with rows using indexes 0 to 3, adding picture 10
    // returns here.
    if (L != ItemImages() || Index > FHighestItemImage)
        return;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto *item = static_cast<TListItem *>(topLevelItem(i));
        if (item->FImageIndex == Index)
            item->ApplyImage();
    }
}

void TListView::ColumnsChanged()
{
    // Report shows one tree column per list column; list and the other styles show one tree
    // column.
    const bool report = FViewStyle == vsReport;
    const bool list = FViewStyle == vsList;
    setHeaderHidden(!report);
    // The list style scrolls sideways only, a pixel at a time (its columns are not the tree's).
    setVerticalScrollBarPolicy(list ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (list)
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FFlowCell = QSize();
    scheduleDelayedItemsLayout();
    // At least one tree column stays, so rows still show their captions with no defined columns.
    setColumnCount(report ? std::max(1, FColumns->Count()) : 1);
    for (int i = 0; i < FColumns->Count(); ++i)
        ApplyColumn(FColumns->Items(i));
}

void TListView::ApplyColumn(TListColumn *C)
{
    const int i = C->Index();
    if (FViewStyle != vsReport) {
        // The list style's columns take the width of the widest item.
        if (i == 0 && FViewStyle != vsList)
            setColumnWidth(0, C->Width());
        return;
    }
    // A column the tree has no place for yet is applied later by ColumnsChanged.
    if (i >= columnCount())
        return;
    QTreeWidgetItem *h = headerItem();
    h->setText(i, C->Caption());
    h->setTextAlignment(i, ToQt(C->Alignment()));
    ApplyColumnImage(C);
    setColumnWidth(i, C->Width());
    // Every row's cell in this column takes the column's alignment too.
    for (int r = 0; r < topLevelItemCount(); ++r)
        topLevelItem(r)->setTextAlignment(i, ToQt(C->Alignment()));
}

void TListView::ApplyColumnImage(TListColumn *C)
{
    const int i = C->Index();
    if (FViewStyle != vsReport || i >= columnCount())
        return;
    // Without a small list, or without that picture, the header shows no icon.
    const QPixmap p = FSmallImages ? FSmallImages->Pixmap(C->ImageIndex()) : QPixmap();
    headerItem()->setIcon(i, p.isNull() ? QIcon() : QIcon(p));
}

void TListView::ItemAdded(TListItem *Item)
{
    // Inserting a row is not a selection change the user made.
    FSilent = true;
    addTopLevelItem(Item);
    FSilent = false;
    FHighestItemImage = std::max(FHighestItemImage, Item->FImageIndex);
    // New rows take each column's alignment, the caption column included.
    for (int i = 0; i < FColumns->Count(); ++i)
        Item->setTextAlignment(i, ToQt(FColumns->Items(i)->Alignment()));
    // Text sorting re-sorts the whole list on each added row.
    if (FSortType == stText || FSortType == stBoth)
        AlphaSort();
}

TListItem *TListView::Selected() const
{
    const QList<QTreeWidgetItem *> sel = selectedItems();
    // The view allows one selected row, so the first is the only one.
    return sel.isEmpty() ? nullptr : static_cast<TListItem *>(sel.first());
}

void TListView::SetSelected(TListItem *Item)
{
    ChangeSelection(Item);
}

int TListView::ItemIndex() const
{
    TListItem *s = Selected();
    return s ? indexOfTopLevelItem(s) : -1;
}

void TListView::SetItemIndex(int I)
{
    // An index out of range, such as -1, clears the selection.
    ChangeSelection(I >= 0 && I < topLevelItemCount() ? static_cast<TListItem *>(topLevelItem(I))
                                                      : nullptr);
}

void TListView::ChangeSelection(TListItem *NewItem)
{
    // Compared with the selection Qt holds now; choosing the selected row again raises no events.
    TListItem *old = Selected();
    if (old == NewItem)
        return;
    // One allow flag is shared: the new row is asked only if the old one allowed the change, and
    // any refusal leaves the selection as it was.
    bool allow = true;
    if (OnChanging && old)
        OnChanging(this, old, ctState, allow);
    if (allow && OnChanging && NewItem)
        OnChanging(this, NewItem, ctState, allow);
    if (!allow)
        return;
    // Silent so Qt's selection signal does not announce the change again; FLastSel then marks it
    // as announced.
    FSilent = true;
    clearSelection();
    if (NewItem) {
        setCurrentItem(NewItem);
        NewItem->setSelected(true);
    }
    FSilent = false;
    FLastSel = NewItem;
    // OnChange runs for the row left, then for the row taken.
    if (OnChange && old)
        OnChange(this, old, ctState);
    if (OnChange && NewItem)
        OnChange(this, NewItem, ctState);
}

bool TListView::CustomSort(TLVCompare Compare, void *Context)
{
    // No comparison: nothing is sorted and false is returned.
    if (!Compare)
        return false;
    // Taking every row out drops the selection, so it is remembered first.
    TListItem *sel = Selected();
    FSilent = true;
    QList<QTreeWidgetItem *> all = invisibleRootItem()->takeChildren();
    // Puts the rows back and selects the remembered row again; it also runs when Compare throws,
    // before the exception goes on.
    auto restore = [&] {
        invisibleRootItem()->addChildren(all);
        if (sel) {
            setCurrentItem(sel);
            sel->setSelected(true);
        }
        FSilent = false;
    };
    try {
        std::stable_sort(all.begin(), all.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
            // A negative result puts a before b; rows that compare equal keep their order.
            return Compare(static_cast<TListItem *>(a), static_cast<TListItem *>(b), Context) < 0;
        });
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

bool TListView::AlphaSort()
{
    return CustomSort(
        [](TListItem *a, TListItem *b, void *) {
            // Case-sensitive comparison by UTF-16 code: "B" sorts before "a".
            return QString::compare(a->Caption(), b->Caption(), Qt::CaseSensitive);
        },
        nullptr);
}

void TListView::ClickColumn(int Index)
{
    // Out-of-range columns and a missing handler raise nothing.
    if (Index < 0 || Index >= FColumns->Count() || !OnColumnClick)
        return;
    TListColumn *c = FColumns->Items(Index);
    RunUserEvent([this, c] {
        // Copied: the handler may replace itself.
        TLVColumnClickEvent handler = OnColumnClick;
        handler(this, c);
    });
}

void TListView::ClickItem(int Index)
{
    // Selection and click run as one guarded event, selection first.
    RunUserEvent([this, Index] {
        SetItemIndex(Index);
        DoClick();
    });
}

bool TListView::ControlEvent(QObject *Watched, QEvent *E)
{
    // The base first: a press must not scroll the rows when it selects one below.
    const bool eaten = TControl::ControlEvent(Watched, E);
    if (Watched == viewport()) {
        if (E->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(E);
            if (m->button() == Qt::LeftButton) {
                // A press on empty space finds no row and clears the selection.
                auto *item = static_cast<TListItem *>(itemAt(m->position().toPoint()));
                // The events run before the selection moves, as the list announces it.
                RunUserEvent([this, item] { ChangeSelection(item); });
            }
        } else if (E->type() == QEvent::MouseButtonRelease) {
            // The click comes on release, after the press has moved the selection.
            if (static_cast<QMouseEvent *>(E)->button() == Qt::LeftButton)
                RunUserEvent([this] { DoClick(); });
        } else if (E->type() == QEvent::MouseButtonDblClick) {
            auto *m = static_cast<QMouseEvent *>(E);
            if (m->button() == Qt::LeftButton) {
                // The second press of a double click selects as the first one does.
                auto *item = static_cast<TListItem *>(itemAt(m->position().toPoint()));
                RunUserEvent([this, item] {
                    ChangeSelection(item);
                    DoDblClick();
                });
            }
        }
    }
    // Only the base's decision eats the event; the list's own handling lets Qt see it too.
    return eaten;
}

QPalette::ColorRole TListView::TextRole() const { return QPalette::Text; }
QPalette::ColorRole TListView::BackgroundRole() const { return QPalette::Base; }

// ---- TUpDown ----------------------------------------------------------------------------------

TUpDown::TUpDown(QWidget *AParent) : QWidget(AParent), TControl(this)
{
    // Two arrow buttons share the control, stacked by resizeEvent.
    auto *up = new QToolButton(this);
    auto *down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // As the platform's up-down: an arrow acts when it goes down and, held, acts again after a
    // first delay and then at a steady pace (each repeat presses the button again).
    for (QToolButton *b : {up, down}) {
        // The arrows never take the focus away from a control beside them.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(500);
        b->setAutoRepeatInterval(50);
    }
    FUp = up;
    FDown = down;
    // Pressed fires on the first press and on each auto-repeat, where clicked would wait for
    // release.
    connect(up, &QToolButton::pressed, this, [this] { Click(btNext); });
    connect(down, &QToolButton::pressed, this, [this] { Click(btPrev); });
    resize(16, 24);
}

void TUpDown::SetMin(int M)
{
    // Changing a bound clamps the position into the new range at once.
    FMin = M;
    SetPosition(FPosition);
}

void TUpDown::SetMax(int M)
{
    FMax = M;
    SetPosition(FPosition);
}

void TUpDown::SetPosition(int P)
{
    // A maximum below the minimum collapses the range to the minimum, which std::clamp needs: with
    // Min 5 and Max 3, any position becomes 5.
    FPosition = std::clamp(P, FMin, std::max(FMin, FMax));
}

void TUpDown::Click(TUDBtnType Button)
{
    RunUserEvent([this, Button] {
        // The step is clamped, and OnClick runs even when the position could not move: at Position
        // 10 with Max 10, the up arrow leaves 10 and still reports btNext.
        SetPosition(FPosition + (Button == btNext ? FIncrement : -FIncrement));
        if (OnClick)
            OnClick(this, Button);
    });
}

void TUpDown::resizeEvent(QResizeEvent *E)
{
    QWidget::resizeEvent(E);
    // With an odd height the lower arrow gets the spare pixel: 25 gives 12 and 13.
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
}

// ---- TRichEdit --------------------------------------------------------------------------------

TColor TTextAttributes::Color() const
{
    // The colour reported is that of the character at the start of the selection.
    return FOwner->CharColor(FOwner->SelStart());
}

void TTextAttributes::SetColor(const TColor &C)
{
    // Only the foreground is set, so merging keeps the other properties of the text.
    QTextCharFormat f;
    f.setForeground(C);
    FOwner->MergeSelectionFormat(f);
}

TFontStyles TTextAttributes::Style() const
{
    return FOwner->CharStyle(FOwner->SelStart());
}

void TTextAttributes::SetStyle(TFontStyles S)
{
    QTextCharFormat f;
    // All three are set explicitly, so a style left out of S is removed from the text.
    f.setFontWeight(S & fsBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(S & fsItalic);
    f.setFontUnderline(S & fsUnderline);
    FOwner->MergeSelectionFormat(f);
}

TRichEdit::TRichEdit(QWidget *AParent)
    : QTextEdit(AParent), TControl(this, clWindow), FSelAttributes(this)
{
    // Pasted or dropped rich text goes in as plain text.
    setAcceptRichText(false);
    resize(185, 89);
    WatchChild(viewport());
    // OnChange runs straight from the signal, so text set by the program raises it as well.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    // What the user selects while the edit has the focus is its selection.
    auto userSelected = [this] {
        // Without the focus, cursor moves made by the program leave the stored selection as it is.
        if (!hasFocus())
            return;
        const QTextCursor c = textCursor();
        FSelStart = c.selectionStart();
        FSelLength = c.selectionEnd() - c.selectionStart();
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, userSelected);
    connect(this, &QTextEdit::selectionChanged, this, userSelected);
}

QString TRichEdit::Text() const
{
    return toPlainText();
}

void TRichEdit::SetText(const QString &T)
{
    // Text and typing format both go back to the default, so colours and styles set before do not
    // carry over.
    setPlainText(T);
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.setCharFormat(QTextCharFormat());
    setCurrentCharFormat(QTextCharFormat());
    FSelStart = 0;
    FSelLength = 0;
}

bool TRichEdit::BorderNone() const
{
    return frameShape() == QFrame::NoFrame;
}

void TRichEdit::SetBorderNone(bool B)
{
    setFrameShape(B ? QFrame::NoFrame : QFrame::StyledPanel);
}

int TRichEdit::TextLength() const
{
    // The document counts a closing paragraph mark: "abc" gives 4 and so a length of 3.
    return std::max(0, document()->characterCount() - 1);
}

int TRichEdit::SelStart() const
{
    return FSelStart;
}

int TRichEdit::SelLength() const
{
    return FSelLength;
}

void TRichEdit::SetSelStart(int S)
{
    // Past the end clamps to it: with 3 characters, SetSelStart(7) gives 3, and the length becomes
    // 0.
    FSelStart = std::clamp(S, 0, TextLength());
    FSelLength = 0;
    ShowSelection();
}

void TRichEdit::SetSelLength(int L)
{
    // The length is limited to what follows the start: start 2 in a text of 3 allows at most 1.
    FSelLength = std::clamp(L, 0, TextLength() - FSelStart);
    ShowSelection();
}

void TRichEdit::SelectAll()
{
    FSelStart = 0;
    FSelLength = TextLength();
    ShowSelection();
}

QString TRichEdit::SelText() const
{
    return Text().mid(FSelStart, FSelLength);
}

QTextCursor TRichEdit::SelectionCursor() const
{
    // The stored selection is clamped to the current length in case the text has become shorter
    // since it was set.
    const int length = TextLength();
    QTextCursor c(document());
    c.setPosition(std::min(FSelStart, length));
    c.setPosition(std::min(FSelStart + FSelLength, length), QTextCursor::KeepAnchor);
    return c;
}

// The platform's rich edit shows its selection only while it has the focus; without it, a
// selection set by the program is neither painted nor scrolled to, so a text formatted range by
// range still shows from its first line.
void TRichEdit::ShowSelection()
{
    // Given the focus, the widget gets the selection and scrolls to show it.
    if (hasFocus())
        setTextCursor(SelectionCursor());
    else
        HideSelection();
}

void TRichEdit::HideSelection()
{
    // A cursor without selection needs no change and keeps its scroll position.
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    c.clearSelection();
    // Removing the painted selection must not scroll the text.
    PlaceCursor(c);
}

// Gives the widget cursor C without scrolling the text (Qt scrolls to a cursor it is given).
void TRichEdit::PlaceCursor(const QTextCursor &C)
{
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    setTextCursor(C);
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
}

void TRichEdit::focusInEvent(QFocusEvent *E)
{
    QTextEdit::focusInEvent(E);
    // Regaining the focus paints the stored selection without scrolling to it.
    PlaceCursor(SelectionCursor());
}

void TRichEdit::focusOutEvent(QFocusEvent *E)
{
    QTextEdit::focusOutEvent(E);
    // The selection stops being painted while the edit lacks the focus, but the stored one stays.
    HideSelection();
}

void TRichEdit::MergeSelectionFormat(const QTextCharFormat &F)
{
    // An empty selection formats what is typed next instead of existing text.
    if (FSelLength == 0) {
        mergeCurrentCharFormat(F);
        return;
    }
    // A separate cursor formats the range without moving the widget's cursor or its view.
    QTextCursor c(document());
    c.setPosition(FSelStart);
    c.setPosition(FSelStart + FSelLength, QTextCursor::KeepAnchor);
    c.mergeCharFormat(F);
}

QTextCharFormat TRichEdit::FormatAt(int Pos) const
{
    QTextCursor c(document());
    // The format a cursor reports is that of the character before it.
    c.setPosition(std::clamp(Pos + 1, 0, TextLength()));
    return c.charFormat();
}

TColor TRichEdit::CharColor(int Pos) const
{
    const QTextCharFormat f = FormatAt(Pos);
    // Text with no colour of its own shows the default window text colour.
    if (f.foreground().style() != Qt::NoBrush)
        return f.foreground().color();
    return clWindowText;
}

TFontStyles TRichEdit::CharStyle(int Pos) const
{
    const QTextCharFormat f = FormatAt(Pos);
    TFontStyles s = 0;
    // Any weight from bold upwards counts as bold.
    if (f.fontWeight() >= QFont::Bold)
        s |= fsBold;
    if (f.fontItalic())
        s |= fsItalic;
    if (f.fontUnderline())
        s |= fsUnderline;
    return s;
}

QPalette::ColorRole TRichEdit::TextRole() const { return QPalette::Text; }
QPalette::ColorRole TRichEdit::BackgroundRole() const { return QPalette::Base; }

void TRichEdit::ApplyColor(const TColor &C)
{
    TControl::ApplyColor(C);
    // The style draws the window's face in a shade of its own (a page of a page control is
    // lighter than the button face): on the face, the edit paints no background and shows that
    // shade, rather than a box of the plain button-face colour.
    const bool face = C == clBtnFace;
    // Every other colour fills the edit and its viewport with it.
    setAutoFillBackground(!face);
    viewport()->setAutoFillBackground(!face);
}
