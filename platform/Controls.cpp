/*
 * Implements the control base shared by every widget: geometry and docking, colours, hints, a font
 * read from and written to the widget, and mouse handling through an event filter. Each TControl
 * installs a TControlEventFilter on its own widget when it is constructed. The filter forwards
 * every event to ControlEvent, which realigns docked children on resize and show, runs enter,
 * leave, click and double-click handlers through the application's guard, starts automatic drags
 * and holds item-view rows while a button is down. The position and size setters all pass through
 * SetBounds, which realigns the control's own children and, when the control is docked, its
 * parent's. Small string-list helpers and the list index error live here too.
 */
#include "Controls.h"
#include "Application.h"
#include "ControlsPrivate.h"
#include "DragDrop.h"
#include "Exceptions.h"
#include "Fonts.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

// ---- helpers shared by the controls ---------------------------------------------------------

void RunUserEvent(const std::function<void()> &Handler)
{
    // Events that come from the user start at the message loop, where an exception that leaves
    // the handler is reported and the program goes on.
    Application->Guard(Handler);
}

QString ClassNameOf(const QObject *O)
{
    // A null object gives an empty string; otherwise the name comes from Qt's meta-object, i.e.
    // the most derived class that declares Q_OBJECT.
    return O ? QString::fromLatin1(O->metaObject()->className()) : QString();
}

// ---- string lists -----------------------------------------------------------------------------

int TStrings::IndexOf(const QString &S) const
{
    // Linear scan through the virtual Strings; with duplicates the first match wins, and an empty
    // list gives -1.
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (Strings(i) == S)
            return i;
    return -1;
}

QStringList TStrings::ToStringList() const
{
    QStringList result;
    const int n = Count();
    for (int i = 0; i < n; ++i)
        result.append(Strings(i));
    return result;
}

void ThrowListIndex(int Index)
{
    // The message carries the offending index, e.g. "List index out of bounds (5)".
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

// Qt's item views keep their scroll bars' values through a clear until the delayed layout runs;
// a list filled anew before that would open part-way down, its first rows out of sight.
void ScrollToStart(QAbstractScrollArea *List)
{
    List->verticalScrollBar()->setValue(0);
    List->horizontalScrollBar()->setValue(0);
}

// ---- font -------------------------------------------------------------------------------------

TColor TFont::Color() const
{
    // Reads the palette colour of the virtual TextRole, so a control that paints its text in
    // another role reports that role's colour.
    return FOwner->Widget()->palette().color(FOwner->TextRole());
}

void TFont::SetColor(const TColor &C)
{
    // Goes through the virtual ApplyFontColor; the base version sets WindowText, Text and
    // ButtonText together.
    FOwner->ApplyFontColor(C);
}

TFontStyles TFont::Style() const
{
    // Only bold, italic and underline are mapped; bold and underline give 1 | 4 = 5.
    const QFont f = FOwner->Widget()->font();
    TFontStyles s = 0;
    if (f.bold())
        s |= fsBold;
    if (f.italic())
        s |= fsItalic;
    if (f.underline())
        s |= fsUnderline;
    return s;
}

void TFont::SetStyle(TFontStyles S)
{
    // Starts from the current font so family and size are kept; setting it makes the font this
    // widget's own.
    QFont f = FOwner->Widget()->font();
    f.setBold(S & fsBold);
    f.setItalic(S & fsItalic);
    f.setUnderline(S & fsUnderline);
    FOwner->Widget()->setFont(f);
}

int TFont::Size() const
{
    return FOwner->Widget()->font().pointSize();
}

void TFont::SetSize(int Points)
{
    QFont f = FOwner->Widget()->font();
    f.setPointSize(Points);
    FOwner->Widget()->setFont(f);
}

int TFont::Height() const
{
    const QFont f = FOwner->Widget()->font();
    // pixelSize() is -1 for a font sized in points, so QFontInfo then gives the pixel size of the
    // font actually matched.
    return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
}

void TFont::SetHeight(int Pixels)
{
    QFont f = FOwner->Widget()->font();
    f.setPixelSize(Pixels);
    FOwner->Widget()->setFont(f);
}

QString TFont::Name() const
{
    return FOwner->Widget()->font().family();
}

void TFont::SetName(const QString &Family)
{
    ProvideFontFace(Family);
    QFont f = FOwner->Widget()->font();
    f.setFamily(Family);
    FOwner->Widget()->setFont(f);
}

// ---- the event filter -------------------------------------------------------------------------

class TControlEventFilter : public QObject {
public:
    // Parented to the widget, so Qt deletes it with the widget unless the TControl destructor
    // deletes it first.
    TControlEventFilter(TControl *C, QWidget *Parent) : QObject(Parent), FControl(C) {}
    bool eventFilter(QObject *Watched, QEvent *E) override
    {
        return FControl->ControlEvent(Watched, E);
    }

private:
    TControl *FControl;
};

// ---- TControl ---------------------------------------------------------------------------------

TControl::TControl(QWidget *Self, const TColor &DefaultColor)
    : FWidget(Self), FColor(DefaultColor), FFont(this)
{
    // Self is already constructed here; the pointer is kept so the destructor can remove the
    // filter and WatchChild can install it on viewports.
    auto *filter = new TControlEventFilter(this, Self);
    FFilter = filter;
    Self->installEventFilter(filter);
}

TControl::~TControl()
{
    // The widget part outlives this base and still receives events while it is destroyed: the
    // filter must not reach this object any more.
    delete FFilter;
    FFilter = nullptr;
    // Clears the drag-source reference so the drag code never points at a destroyed control.
    if (CurrentDragSourceRef() == this)
        CurrentDragSourceRef() = nullptr;
}

TObject *TControl::AsObject() const
{
    return FWidget;
}

QString TControl::ClassName() const
{
    return ClassNameOf(FWidget);
}

QString TControl::Name() const
{
    return FWidget->objectName();
}

void TControl::SetName(const QString &N)
{
    FWidget->setObjectName(N);
}

TControl *TControl::Parent() const
{
    // A window has no parent control even when it has a parent widget; dynamic_cast gives null for
    // a widget that is no TControl.
    return FromWidget(FWidget->isWindow() ? nullptr : FWidget->parentWidget());
}

TControl *TControl::FromWidget(QWidget *W)
{
    return W ? dynamic_cast<TControl *>(W) : nullptr;
}

TControl *TControl::FromObject(QObject *O)
{
    return O ? dynamic_cast<TControl *>(O) : nullptr;
}

int TControl::Left() const { return FWidget->x(); }
int TControl::Top() const { return FWidget->y(); }
int TControl::Width() const { return FWidget->width(); }
int TControl::Height() const { return FWidget->height(); }

void TControl::SetLeft(int V) { SetBounds(V, Top(), Width(), Height()); }
void TControl::SetTop(int V) { SetBounds(Left(), V, Width(), Height()); }
void TControl::SetWidth(int V) { SetBounds(Left(), Top(), V, Height()); }
void TControl::SetHeight(int V) { SetBounds(Left(), Top(), Width(), V); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Negative sizes are clamped to 0. Then the control lays out its own docked children; a docked
    // control also makes its parent redo its layout, which can replace the geometry just set (an
    // alTop child keeps its height but takes the parent's client width).
    FWidget->setGeometry(ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight));
    Realign();
    if (FAlign != alNone)
        RealignParent();
}

QRect TControl::BoundsRect() const
{
    return QRect(Left(), Top(), Width(), Height());
}

QRect TControl::FrameRect() const
{
    return FWidget->rect();
}

QRect TControl::ClientRect() const
{
    QRect r = FrameRect();
    // Example: a 100x60 frame with BorderWidth 2 and Padding {5,0,0,0} gives x 7, y 2, width 91,
    // height 56; margins larger than the frame clamp the size to 0.
    r.adjust(FBorderWidth + FPadding.Left, FBorderWidth + FPadding.Top,
             -(FBorderWidth + FPadding.Right), -(FBorderWidth + FPadding.Bottom));
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

void TControl::SetAlign(TAlign A)
{
    FAlign = A;
    RealignParent();
}

void TControl::SetPadding(int ALeft, int ATop, int ARight, int ABottom)
{
    FPadding = {ALeft, ATop, ARight, ABottom};
    Realign();
}

void TControl::SetBorderWidth(int W)
{
    FBorderWidth = W;
    Realign();
}

void TControl::SetMinWidth(int W)
{
    FMinWidth = W;
    // Grows the control at once when it is smaller, never shrinks it; later SetWidth calls are not
    // checked against the minimum here.
    if (Width() < W)
        SetWidth(W);
}

void TControl::SetMinHeight(int H)
{
    FMinHeight = H;
    if (Height() < H)
        SetHeight(H);
}

void TControl::RealignParent()
{
    if (TControl *p = Parent())
        p->Realign();
}

void TControl::Realign()
{
    // A call that arrives while this control's layout runs returns at once, so one layout runs at
    // a time per control.
    if (FAligning)
        return;
    FAligning = true;
    QList<TControl *> docked;
    // Only direct, non-window child widgets that are TControls, docked and flagged Visible count;
    // they are taken in children() order, so the first created is placed outermost on its side.
    for (QObject *o : FWidget->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        TControl *c = FromWidget(w);
        if (c && c->FAlign != alNone && c->Visible())
            docked.append(c);
    }
    QRect r = ClientRect();
    // right and bottom are exclusive edges of the space still free.
    int left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
    auto place = [](TControl *c, int x, int y, int w, int h) {
        c->FWidget->setGeometry(x, y, std::max(0, w), std::max(0, h));
        c->Realign();
    };
    // Example: client 200x100, an alTop child 20 high, an alLeft child 30 wide and an alClient
    // child give (0,0,200,20), (0,20,30,80) and (30,20,170,80).
    for (TAlign side : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl *c : docked) {
            if (c->FAlign != side)
                continue;
            switch (side) {
            case alTop:
                // alTop and alBottom keep their own height and span the free width; alLeft and
                // alRight keep their width and span the free height. Each placed child then lays
                // out its own children.
                place(c, left, top, right - left, c->Height());
                top += c->Height();
                break;
            case alBottom:
                place(c, left, bottom - c->Height(), right - left, c->Height());
                bottom -= c->Height();
                break;
            case alLeft:
                place(c, left, top, c->Width(), bottom - top);
                left += c->Width();
                break;
            case alRight:
                place(c, right - c->Width(), top, c->Width(), bottom - top);
                right -= c->Width();
                break;
            default:
                // alClient takes the whole remaining rectangle; several alClient children all
                // receive the same one.
                place(c, left, top, right - left, bottom - top);
                break;
            }
        }
    }
    // A child created after its parent was shown starts hidden in Qt; controls start visible.
    if (FWidget->isVisible())
        for (QObject *o : FWidget->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            TControl *c = w && !w->isWindow() ? FromWidget(w) : nullptr;
            if (c && c->FVisible && w->isHidden())
                w->show();
        }
    FAligning = false;
}

bool TControl::Visible() const
{
    return FVisible;
}

void TControl::SetVisible(bool V)
{
    // The flag is kept apart from the widget because isVisible also depends on the ancestors; the
    // parent realigns so a hidden child gives up its room.
    FVisible = V;
    FWidget->setVisible(V);
    RealignParent();
}

bool TControl::Enabled() const
{
    return FWidget->isEnabled();
}

void TControl::SetEnabled(bool E)
{
    FWidget->setEnabled(E);
}

void TControl::SetHint(const QString &H)
{
    FHint = H;
    // The hint is stored even while ShowHint is off; the tooltip is then empty.
    FWidget->setToolTip(FShowHint ? H : QString());
}

void TControl::SetShowHint(bool S)
{
    FShowHint = S;
    FWidget->setToolTip(S ? FHint : QString());
}

void TControl::SetColor(const TColor &C)
{
    FColor = C;
    ApplyColor(C);
}

QPalette::ColorRole TControl::TextRole() const
{
    return QPalette::WindowText;
}

QPalette::ColorRole TControl::BackgroundRole() const
{
    return QPalette::Window;
}

void TControl::ApplyColor(const TColor &C)
{
    QPalette p = FWidget->palette();
    p.setColor(BackgroundRole(), C);
    FWidget->setPalette(p);
    // Without autoFillBackground the widget would not paint the background colour itself.
    FWidget->setAutoFillBackground(true);
}

void TControl::ApplyFontColor(const TColor &C)
{
    QPalette p = FWidget->palette();
    p.setColor(QPalette::WindowText, C);
    p.setColor(QPalette::Text, C);
    p.setColor(QPalette::ButtonText, C);
    FWidget->setPalette(p);
}

void TControl::DoClick()
{
    if (OnClick)
        OnClick(FWidget);
}

void TControl::DoDblClick()
{
    if (OnDblClick)
        OnDblClick(FWidget);
}

void TControl::WatchChild(QWidget *Child)
{
    // Viewport events then reach ControlEvent with Watched set to the viewport.
    Child->installEventFilter(FFilter);
}

// A press on a list selects the row under the mouse, and that row stays under the mouse until the
// button goes up, as with the platform's lists. Qt's item views scroll a partly visible row into
// view on the press (at once when the program moves the current row, half a second later
// otherwise), follow the mouse with the selection and scroll at their edges: none of that while
// the button is held.
void TControl::HoldRows(bool Hold)
{
    auto *view = qobject_cast<QAbstractItemView *>(FWidget);
    // Does nothing for a control that is no item view or when the state is unchanged; turning
    // autoScroll off stops edge scrolling while the button is held.
    if (!view || Hold == FHoldingRows)
        return;
    FHoldingRows = Hold;
    view->setAutoScroll(!Hold);
}

bool TControl::ControlEvent(QObject *Watched, QEvent *E)
{
    auto onRows = [&] {
        auto *view = qobject_cast<QAbstractItemView *>(FWidget);
        return view && Watched == view->viewport();
    };
    switch (E->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        if (Watched == FWidget)
            Realign();
        break;
    case QEvent::Enter:
        if (Watched == FWidget && OnMouseEnter)
            RunUserEvent([this] { OnMouseEnter(FWidget); });
        break;
    case QEvent::Leave:
        if (Watched == FWidget && OnMouseLeave)
            RunUserEvent([this] { OnMouseLeave(FWidget); });
        break;
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(E);
        // Only a left press on a dmAutomatic control arms a drag; FPressPos is in the coordinates
        // of the watched object.
        FPressed = m->button() == Qt::LeftButton && FDragMode == dmAutomatic;
        FPressPos = m->position().toPoint();
        if (onRows())
            HoldRows(true);
        break;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(E);
        if (FPressed && (m->buttons() & Qt::LeftButton) &&
            (m->position().toPoint() - FPressPos).manhattanLength() >=
                QApplication::startDragDistance()) {
            FPressed = false;
            // The drag takes the mouse from here on.
            HoldRows(false);
            StartDrag(this);
            // Swallowing the move keeps the view from acting on it once the drag has begun.
            return true;
        }
        if (FHoldingRows) {
            // While rows are held, moves with a button down are swallowed, so the view neither
            // moves the selection nor scrolls.
            if (m->buttons() != Qt::NoButton)
                return true;
            HoldRows(false); // the release went elsewhere (a box opened by the press)
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(E);
        FPressed = false;
        if (onRows())
            HoldRows(false);
        // Only a release on the widget itself (not its viewport) and inside its rectangle clicks,
        // so pressing, moving out and releasing runs no click.
        if (FGenericClick && m->button() == Qt::LeftButton && Watched == FWidget &&
            FWidget->rect().contains(m->position().toPoint()))
            RunUserEvent([this] { DoClick(); });
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto *m = static_cast<QMouseEvent *>(E);
        if (onRows())
            HoldRows(true); // the second press of a double click
        // Unlike the click, this does not check which watched object received the event.
        if (FGenericClick && m->button() == Qt::LeftButton)
            RunUserEvent([this] { DoDblClick(); });
        break;
    }
    default:
        break;
    }
    // Every other event still reaches the widget; only the moves handled above are swallowed.
    return false;
}
