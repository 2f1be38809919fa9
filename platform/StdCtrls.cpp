#include "StdCtrls.h"
#include "ControlsPrivate.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QStyledItemDelegate>
#include <limits>

namespace {

// The platform's one-line edit takes texts of any length unless a limit is set; Qt's stops at
// 32,767 characters, which would cut a long build file that is loaded and then saved back.
void LiftLengthCap(QLineEdit *E)
{
    E->setMaxLength(std::numeric_limits<int>::max());
}

// The platform's edit shows a text that the program sets from its first character; Qt's puts
// the cursor at the end and scrolls the start out of view.
void ShowFromStart(QLineEdit *E)
{
    E->setCursorPosition(0);
}

// Each blink of the caret repaints the edit, and the toolkit's edit measures and draws its whole
// text in every paint: about 0.13 us a character (Tahoma 8 pt, offscreen, this machine), so the
// caret of a 5 MiB build file keeps a core busy while nothing happens. Over a text longer than
// this the caret holds still, shown. At 4,096 characters one repaint takes about 0.6 ms, 0.1% of
// a core at two blinks a second; build codes and file paths (PATH_MAX is 4,096) stay below it
// and blink as usual.
constexpr qsizetype SteadyCaretLength = 4096;

// The toolkit's edit blinks at the application's caret flash time, which it follows while it
// has the focus; a flash time of 0 shows the caret without blinking. So the flash time is held
// at 0 while one edit needs it, and given back when that edit lets go (only one edit has the
// focus at a time).
const QObject *CaretHolder = nullptr;
int HeldFlashTime = 0;

void HoldCaretStill(const QObject *Edit)
{
    if (CaretHolder == Edit)
        return;
    QStyleHints *hints = QGuiApplication::styleHints();
    if (!CaretHolder)
        HeldFlashTime = hints->cursorFlashTime();
    CaretHolder = Edit;
    hints->setCursorFlashTime(0);
}

void LetCaretBlink(const QObject *Edit)
{
    if (CaretHolder != Edit)
        return;
    CaretHolder = nullptr;
    // Unset, the flash time follows the platform's again; one that the program had set is set
    // again.
    QStyleHints *hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(-1);
    if (hints->cursorFlashTime() != HeldFlashTime)
        hints->setCursorFlashTime(HeldFlashTime);
}

} // namespace

// ---- TLabel -----------------------------------------------------------------------------------

TLabel::TLabel(QWidget *AParent) : QLabel(AParent), TControl(this)
{
    FGenericClick = true;
    // Captions come from the data file and from file names: shown as written, never as markup
    // (a caption that looked like rich text would otherwise be rendered, pictures and all).
    setTextFormat(Qt::PlainText);
    ApplyTextAlignment();
}

void TLabel::SetCaption(const QString &C)
{
    setText(C);
    if (FAutoSize)
        SetBounds(Left(), Top(), sizeHint().width(), sizeHint().height());
}

void TLabel::SetAlignment(TAlignment A)
{
    FAlignment = A;
    ApplyTextAlignment();
}

void TLabel::SetLayout(TVerticalAlignment L)
{
    FLayout = L;
    ApplyTextAlignment();
}

void TLabel::SetTransparent(bool T)
{
    setAutoFillBackground(!T);
}

void TLabel::SetAutoSize(bool A)
{
    FAutoSize = A;
    if (A)
        SetCaption(Caption());
}

void TLabel::ApplyTextAlignment()
{
    Qt::Alignment a = FAlignment == taLeftJustify    ? Qt::AlignLeft
                      : FAlignment == taRightJustify ? Qt::AlignRight
                                                     : Qt::AlignHCenter;
    a |= FLayout == tlTop ? Qt::AlignTop : FLayout == tlBottom ? Qt::AlignBottom : Qt::AlignVCenter;
    setAlignment(a);
}

// ---- TEdit ------------------------------------------------------------------------------------

TEdit::TEdit(QWidget *AParent) : QLineEdit(AParent), TControl(this, clWindow)
{
    resize(121, 21);
    LiftLengthCap(this);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &) {
        if (OnChange)
            RunUserEvent([this] { OnChange(this); });
    });
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateCaretBlink(hasFocus()); });
}

TEdit::~TEdit()
{
    LetCaretBlink(this);
}

void TEdit::UpdateCaretBlink(bool Focused)
{
    if (Focused && text().size() > SteadyCaretLength)
        HoldCaretStill(this);
    else
        LetCaretBlink(this);
}

// Held before the toolkit starts the blink, given back after it stopped it, so that the next
// edit to take the focus blinks at the usual time.
void TEdit::focusInEvent(QFocusEvent *E)
{
    UpdateCaretBlink(true);
    QLineEdit::focusInEvent(E);
}

void TEdit::focusOutEvent(QFocusEvent *E)
{
    QLineEdit::focusOutEvent(E);
    UpdateCaretBlink(false);
}

void TEdit::SetText(const QString &T)
{
    if (T == text())
        return;
    setText(T);
    ShowFromStart(this);
    // Set by the program: the handler runs inside the caller, whose errors are its own.
    if (OnChange)
        OnChange(this);
}

int TEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TEdit::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void TEdit::SetSelStart(int S)
{
    setCursorPosition(S);
}

void TEdit::SetSelLength(int L)
{
    setSelection(SelStart(), L);
}

void TEdit::keyPressEvent(QKeyEvent *E)
{
    if (OnInsertText && E->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        return;
    }
    QString typed = E->text();
    // Several characters in one key event (some input systems send a whole text so) are a text
    // put in at once; without a handler for that, each is typed in turn. Qt's edit would take
    // them all, whatever the first one let through.
    const QList<uint> characters = typed.toUcs4();
    if (characters.size() > 1 && (OnInsertText || OnKeyPress) && !isReadOnly()) {
        E->accept();
        if (OnInsertText) {
            InsertUserText(typed);
            return;
        }
        for (const uint c : characters) {
            const char32_t character = c;
            QKeyEvent one(E->type(), 0, E->modifiers(), QString::fromUcs4(&character, 1));
            keyPressEvent(&one);
        }
        return;
    }
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter)
        typed = QStringLiteral("\r");
    if (!OnKeyPress || typed.size() != 1 || (typed[0].unicode() < 32 && typed[0] != u'\r')) {
        QLineEdit::keyPressEvent(E);
        return;
    }
    QChar key = typed[0];
    RunUserEvent([&] { OnKeyPress(this, key); });
    if (key.isNull())
        return;
    if (key == typed[0]) {
        QLineEdit::keyPressEvent(E);
        return;
    }
    QKeyEvent changed(E->type(), 0, E->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&changed);
}

// The other ways a text gets in go where the keys' paste goes.
void TEdit::contextMenuEvent(QContextMenuEvent *E)
{
    if (!OnInsertText) {
        QLineEdit::contextMenuEvent(E);
        return;
    }
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the menu's entries only by their texts: "&Paste", then its shortcut.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        action->disconnect(this);
        connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(E->globalPos());
}

void TEdit::mouseReleaseEvent(QMouseEvent *E)
{
    if (OnInsertText && E->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteFrom(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(E);
}

void TEdit::dropEvent(QDropEvent *E)
{
    // Every drop comes from elsewhere: the edit drags none of its own text (Qt's line edit starts
    // no drag unless told to, and the platform's edit has none).
    if (!OnInsertText || isReadOnly() || !E->mimeData()->hasText()) {
        QLineEdit::dropEvent(E);
        return;
    }
    E->acceptProposedAction();
    deselect();
    setCursorPosition(cursorPositionAt(E->position().toPoint()));
    InsertUserText(E->mimeData()->text());
    // The drag's moves showed a caret where the text would go; the toolkit hides it again only
    // when the drop or the drag leaves through it.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

void TEdit::inputMethodEvent(QInputMethodEvent *E)
{
    if (!OnInsertText || E->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(E);
        return;
    }
    QString text = E->commitString();
    bool ran = false;
    RunUserEvent([&] {
        OnInsertText(this, text);
        ran = true;
    });
    if (!ran)
        text.clear();
    QInputMethodEvent filtered(E->preeditString(), E->attributes());
    filtered.setCommitString(text, E->replacementStart(), E->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TEdit::InsertUserText(QString Text)
{
    if (isReadOnly())
        return;
    bool ran = false;
    RunUserEvent([&] {
        OnInsertText(this, Text);
        ran = true;
    });
    // A handler that failed lets nothing in.
    if (ran && !Text.isEmpty())
        insert(Text);
}

void TEdit::PasteFrom(QClipboard::Mode Mode)
{
    InsertUserText(QGuiApplication::clipboard()->text(Mode));
}

QPalette::ColorRole TEdit::TextRole() const { return QPalette::Text; }
QPalette::ColorRole TEdit::BackgroundRole() const { return QPalette::Base; }

// ---- list box entries -------------------------------------------------------------------------

class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TListBox *Owner) : FOwner(Owner) {}
    int Count() const override
    {
        FOwner->NeedItems();
        return FOwner->QListWidget::count();
    }
    QString Strings(int Index) const override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        return FOwner->item(Index)->text();
    }
    void SetStrings(int Index, const QString &S) override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        FOwner->item(Index)->setText(S);
    }
    int Add(const QString &S) override
    {
        FOwner->NeedItems();
        return FOwner->AddString(S);
    }
    void Delete(int Index) override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        const QSignalBlocker block(FOwner);
        delete FOwner->takeItem(Index);
    }
    void Clear() override
    {
        const QSignalBlocker block(FOwner);
        FOwner->clear();
        ScrollToStart(FOwner);
    }

private:
    TListBox *FOwner;
};

// ---- TListBox ---------------------------------------------------------------------------------

TListBox::TListBox(QWidget *AParent)
    : QListWidget(AParent), TControl(this, clWindow), FItems(new TListBoxStrings(this))
{
    resize(121, 97);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    WatchChild(viewport());
}

TListBox::~TListBox() = default;

TStrings *TListBox::Items() { return FItems.get(); }
const TStrings *TListBox::Items() const { return FItems.get(); }

int TListBox::Count() const
{
    return FItems->Count();
}

int TListBox::ItemIndex() const
{
    NeedItems();
    const QList<QListWidgetItem *> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

void TListBox::SetItemIndex(int I)
{
    NeedItems();
    const QSignalBlocker block(this);
    if (I < 0 || I >= count()) {
        clearSelection();
        setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    setCurrentRow(I, QItemSelectionModel::ClearAndSelect);
}

void TListBox::SetSorted(bool S)
{
    FSorted = S;
    if (!S)
        return;
    QStringList all = FItems->ToStringList();
    FItems->Clear();
    for (const QString &s : all)
        AddString(s);
}

namespace {

// Rows of one set height, whatever the font's.
class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int Height, QObject *Parent) : QStyledItemDelegate(Parent), FHeight(Height) {}
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(Option, Index);
        s.setHeight(FHeight);
        return s;
    }

private:
    int FHeight;
};

} // namespace

int TListBox::ItemHeight() const
{
    return FItemHeight > 0 ? FItemHeight : sizeHintForRow(0) > 0 ? sizeHintForRow(0)
                                                                  : fontMetrics().height();
}

void TListBox::SetItemHeight(int H)
{
    FItemHeight = H;
    QAbstractItemDelegate *old = itemDelegate();
    setItemDelegate(new TFixedRowDelegate(H, this));
    if (old && old->parent() == this)
        old->deleteLater();
}

int TListBox::AddString(const QString &S)
{
    int at = count();
    if (FSorted) {
        // Case-insensitive order; equal texts keep the order they were added in.
        at = 0;
        while (at < count() && QString::compare(item(at)->text(), S, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    auto *it = new QListWidgetItem(S);
    const QSignalBlocker block(this);
    insertItem(at, it);
    return at;
}

void TListBox::ClickItem(int Index)
{
    NeedItems();
    if (Index < 0 || Index >= count())
        return;
    {
        const QSignalBlocker block(this);
        setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
    }
    UserSelected();
}

void TListBox::UserSelected()
{
    RunUserEvent([this] { DoClick(); });
}

void TListBox::keyPressEvent(QKeyEvent *E)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(E);
    if (currentRow() != before) {
        if (currentItem() && !currentItem()->isSelected())
            currentItem()->setSelected(true);
        UserSelected();
    }
}

bool TListBox::ControlEvent(QObject *Watched, QEvent *E)
{
    // A press below the last entry selects nothing and keeps the selection (Qt's list would
    // clear it, leaving a list with no entry chosen that no handler heard of).
    if (Watched == viewport() &&
        (E->type() == QEvent::MouseButtonPress || E->type() == QEvent::MouseButtonDblClick) &&
        !itemAt(static_cast<QMouseEvent *>(E)->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (Watched == viewport() && E->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(E);
        if (m->button() == Qt::LeftButton && itemAt(m->position().toPoint()))
            UserSelected();
    }
    return TControl::ControlEvent(Watched, E);
}

// Qt's single selection lets Ctrl take the selection off the selected entry (Ctrl+click,
// Ctrl+Space), leaving the list with nothing chosen; the entry stays selected instead.
QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex &Index,
                                                               const QEvent *E) const
{
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(Index, E);
    if (flags & QItemSelectionModel::Deselect)
        flags = (flags & ~QItemSelectionModel::Deselect) | QItemSelectionModel::ClearAndSelect;
    return flags;
}

QPalette::ColorRole TListBox::TextRole() const { return QPalette::Text; }
QPalette::ColorRole TListBox::BackgroundRole() const { return QPalette::Base; }

// ---- TComboBox --------------------------------------------------------------------------------

class TComboStrings : public TStrings {
public:
    explicit TComboStrings(QComboBox *Owner) : FOwner(Owner) {}
    int Count() const override { return FOwner->count(); }
    QString Strings(int Index) const override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        return FOwner->itemText(Index);
    }
    void SetStrings(int Index, const QString &S) override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        FOwner->setItemText(Index, S);
    }
    int Add(const QString &S) override
    {
        const QSignalBlocker block(FOwner);
        const QString text = FOwner->currentText();
        FOwner->addItem(S);
        FOwner->setEditText(text);
        return FOwner->count() - 1;
    }
    void Delete(int Index) override
    {
        if (Index < 0 || Index >= Count())
            ThrowListIndex(Index);
        FOwner->removeItem(Index);
    }
    void Clear() override { FOwner->clear(); }

private:
    QComboBox *FOwner;
};

TComboBox::TComboBox(QWidget *AParent)
    : QComboBox(AParent), TControl(this, clWindow), FItems(new TComboStrings(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    LiftLengthCap(lineEdit());
    resize(145, 21);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &T) {
        if (T == FLastText)
            return;
        FLastText = T;
        if (OnChange)
            RunUserEvent([this] { OnChange(this); });
    });
}

TComboBox::~TComboBox() = default;

void TComboBox::SetText(const QString &T)
{
    if (T == currentText())
        return;
    {
        const QSignalBlocker block(this);
        setEditText(T);
        ShowFromStart(lineEdit());
        FLastText = T;
    }
    if (OnChange)
        OnChange(this);
}

// ---- TGroupBox --------------------------------------------------------------------------------

TGroupBox::TGroupBox(QWidget *AParent) : QGroupBox(AParent), TControl(this)
{
    FGenericClick = true;
    resize(185, 105);
}

QRect TGroupBox::FrameRect() const
{
    // The caption's line at the top, a frame of two pixels around.
    return rect().adjusted(2, fontMetrics().height() + 2, -2, -2);
}

// ---- TButton ----------------------------------------------------------------------------------

TButton::TButton(QWidget *AParent) : QPushButton(AParent), TControl(this)
{
    setAutoDefault(false);
    setDefault(false);
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] { RunUserEvent([this] { DoClick(); }); });
}

void TButton::Click()
{
    click();
}
