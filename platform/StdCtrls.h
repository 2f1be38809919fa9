#pragma once
// Label, edit, combo box, list box, group box and push button.
#include "Controls.h"
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

// A label. Its caption shows as plain text: nothing in it is read as markup.
class TLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget *AParent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &C);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment A);
    TVerticalAlignment Layout() const { return FLayout; }
    void SetLayout(TVerticalAlignment L);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool W) { setWordWrap(W); }
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool T);
    // With AutoSize the label takes the size of its caption whenever the caption changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool A);

private:
    void ApplyTextAlignment();
    TAlignment FAlignment = taLeftJustify;
    TVerticalAlignment FLayout = tlTop;
    bool FAutoSize = false;
};

// A one-line text box. OnChange runs whenever the text changes: typed by the user or set by the
// program (setting the text it already holds changes nothing and runs nothing). It holds a text
// of any length, and shows a text set by the program from its first character. Over a long text
// its caret holds still (shown) instead of blinking, so that an idle window stays idle.
class TEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TEdit(QWidget *AParent = nullptr);
    ~TEdit() override;
    QString Text() const { return text(); }
    void SetText(const QString &T);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool R) { setReadOnly(R); }
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int S);
    void SetSelLength(int L);
    void SelectAll() { selectAll(); }

    TNotifyEvent OnChange;
    // Runs for every character typed (Enter gives '\r') before it reaches the text; also for each
    // character of a key event that carries several, when OnInsertText is unset.
    TKeyPressEvent OnKeyPress;
    // Runs for a text that the user puts in at once, before it reaches the text: pasted (keys,
    // context menu, middle button), dropped from elsewhere, composed by an input method, or
    // carried whole by one key event. The selection and the caret stand where it goes. The
    // handler may change the text; an empty one puts nothing in. Unset, such a text goes in as it
    // is.
    TInsertTextEvent OnInsertText;

protected:
    void keyPressEvent(QKeyEvent *E) override;
    void contextMenuEvent(QContextMenuEvent *E) override;
    void mouseReleaseEvent(QMouseEvent *E) override;
    void dropEvent(QDropEvent *E) override;
    void inputMethodEvent(QInputMethodEvent *E) override;
    void focusInEvent(QFocusEvent *E) override;
    void focusOutEvent(QFocusEvent *E) override;
    QPalette::ColorRole TextRole() const override;
    QPalette::ColorRole BackgroundRole() const override;

private:
    // Holds the caret still while the edit has the focus and a long text, lets it blink else.
    void UpdateCaretBlink(bool Focused);
    // Puts a text of the user's in through OnInsertText, in place of the selection.
    void InsertUserText(QString Text);
    void PasteFrom(QClipboard::Mode Mode);
};

// A list box: one selectable entry, optionally kept in order by itself (Sorted: case-insensitive
// order, as its entries are added). OnClick runs when the user selects an entry (mouse or keys);
// selecting from the program (SetItemIndex) runs nothing. The user cannot leave it without a
// selection: a click, with any modifier key held, selects the entry under the mouse.
class TListBox : public QListWidget, public TControl {
    Q_OBJECT
public:
    explicit TListBox(QWidget *AParent = nullptr);
    ~TListBox() override;
    TStrings *Items();
    const TStrings *Items() const;
    int Count() const;
    int ItemIndex() const;
    virtual void SetItemIndex(int I); // -1: none; outside the list: none
    bool Sorted() const { return FSorted; }
    void SetSorted(bool S);
    // The height of every entry: the font's line unless set.
    int ItemHeight() const;
    void SetItemHeight(int H);
    // Selects entry Index as the user's mouse click does, with the same events.
    virtual void ClickItem(int Index);

protected:
    friend class TListBoxStrings;
    // Called before any access to the entries (a list that fills itself lazily fills here).
    virtual void NeedItems() const {}
    // The user changed the selection (mouse or keys); the base runs OnClick.
    virtual void UserSelected();
    int AddString(const QString &S);
    void keyPressEvent(QKeyEvent *E) override;
    bool ControlEvent(QObject *Watched, QEvent *E) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &Index,
                                                         const QEvent *E = nullptr) const override;
    QPalette::ColorRole TextRole() const override;
    QPalette::ColorRole BackgroundRole() const override;

private:
    std::unique_ptr<TStrings> FItems;
    bool FSorted = false;
    int FItemHeight = 0; // 0: the font's
};

// A combo box with an editable text; OnChange, length and a set text's view as for TEdit.
class TComboBox : public QComboBox, public TControl {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *AParent = nullptr);
    ~TComboBox() override;
    QString Text() const { return currentText(); }
    void SetText(const QString &T);
    TStrings *Items() { return FItems.get(); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int I) { setCurrentIndex(I); }

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TStrings> FItems;
    QString FLastText;
};

// A group box: a frame with a caption; its client area lies inside the frame, below the caption.
class TGroupBox : public QGroupBox, public TControl {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget *AParent = nullptr);
    QString Caption() const { return title(); }
    void SetCaption(const QString &C) { setTitle(C); }

protected:
    QRect FrameRect() const override;
};

// A standard push button; Click() runs OnClick as a press does.
class TButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TButton(QWidget *AParent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &C) { setText(C); }
    void Click();
};
