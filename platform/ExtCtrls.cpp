/*
 * Implements three controls: an image that paints a pixmap at its top left, centred or stretched;
 * a panel that draws up to two one-pixel bevels and a caption inside them; and a splitter that
 * resizes the control docked just before it as the mouse drags it. Each setter stores its value
 * and asks for a repaint. The splitter finds that neighbour among its parent's children, clamps
 * the new size between the neighbour's minimum and the room the client control can give up, then
 * realigns the parent.
 */
#include "ExtCtrls.h"
#include "ControlsPrivate.h"
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

// ---- TImage -----------------------------------------------------------------------------------

TImage::TImage(QWidget *AParent) : QWidget(AParent), TControl(this)
{
    FGenericClick = true;
    resize(105, 105);
}

void TImage::SetPicture(const QPixmap &P)
{
    FPicture = P;
    update();
}

void TImage::ClearPicture()
{
    FPicture = QPixmap();
    update();
}

void TImage::SetCenter(bool C)
{
    FCenter = C;
    update();
}

void TImage::SetStretch(bool S)
{
    FStretch = S;
    update();
}

void TImage::SetTransparent(bool T)
{
    FTransparent = T;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background is filled only when the widget auto-fills it; a transparent image leaves
    // whatever lies beneath.
    if (!FTransparent && autoFillBackground())
        p.fillRect(rect(), palette().color(QPalette::Window));
    if (FPicture.isNull())
        return;
    if (FStretch) {
        p.drawPixmap(rect(), FPicture);
        return;
    }
    QPoint at(0, 0);
    // Centred with a 105-wide widget and a 45-wide picture gives x = 30; a picture larger than the
    // widget gets a negative offset and is cropped equally on both sides.
    if (FCenter)
        at = QPoint((width() - FPicture.width()) / 2, (height() - FPicture.height()) / 2);
    p.drawPixmap(at, FPicture);
}

// ---- TPanel -----------------------------------------------------------------------------------

TPanel::TPanel(QWidget *AParent) : QWidget(AParent), TControl(this)
{
    FGenericClick = true;
    resize(185, 41);
}

void TPanel::SetCaption(const QString &C)
{
    FCaption = C;
    update();
}

void TPanel::SetAlignment(TAlignment A)
{
    FAlignment = A;
    update();
}

void TPanel::SetBevelOuter(TBevelCut B)
{
    FBevelOuter = B;
    // A bevel added or removed changes the inset FrameRect gives by one pixel on each side.
    Realign();
    update();
}

void TPanel::SetBevelInner(TBevelCut B)
{
    FBevelInner = B;
    Realign();
    update();
}

QRect TPanel::FrameRect() const
{
    // Each bevel is one pixel wide, so an outer and an inner bevel together inset the caption area
    // by 2 on every side.
    const int bevels = (FBevelOuter != bvNone ? 1 : 0) + (FBevelInner != bvNone ? 1 : 0);
    return rect().adjusted(bevels, bevels, -bevels, -bevels);
}

namespace {
void DrawBevel(QPainter &p, QRect r, TBevelCut cut, const QPalette &pal)
{
    if (cut == bvNone)
        return;
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    // A raised bevel is light at the top left and dark at the bottom right; a lowered one swaps
    // the two colours.
    const QColor topLeft = cut == bvRaised ? light : dark;
    const QColor bottomRight = cut == bvRaised ? dark : light;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
} // namespace

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    DrawBevel(p, r, FBevelOuter, palette());
    // The inner bevel is drawn one pixel inside the outer one, or on the edge itself when there is
    // no outer bevel.
    if (FBevelOuter != bvNone)
        r.adjust(1, 1, -1, -1);
    DrawBevel(p, r, FBevelInner, palette());
    if (FCaption.isEmpty())
        return;
    Qt::Alignment a = Qt::AlignVCenter;
    a |= FAlignment == taLeftJustify    ? Qt::AlignLeft
         : FAlignment == taRightJustify ? Qt::AlignRight
                                        : Qt::AlignHCenter;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(FrameRect(), int(a), FCaption);
}

// ---- TSplitter --------------------------------------------------------------------------------

TSplitter::TSplitter(QWidget *AParent) : QWidget(AParent), TControl(this)
{
    resize(3, 100);
    SetAlign(alLeft);
    setCursor(Qt::SplitHCursor);
}

TControl *TSplitter::Neighbour() const
{
    // The control docked to the same side just before the splitter, in docking order.
    TControl *parent = Parent();
    if (!parent)
        return nullptr;
    TControl *last = nullptr;
    // Children are walked in order, so the neighbour is the last visible control with the
    // splitter's Align that comes before it.
    for (QObject *o : parent->Widget()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w == this)
            return last;
        TControl *c = FromWidget(w);
        if (c && c->Align() == Align() && c->Visible())
            last = c;
    }
    return nullptr;
}

void TSplitter::MoveBy(int Delta)
{
    TControl *n = Neighbour();
    TControl *parent = Parent();
    if (!n || !parent || Delta == 0)
        return;
    const bool horizontal = Align() == alLeft || Align() == alRight;
    // Growing the neighbour takes room from the client control, which keeps its minimum size.
    int clientMin = 0, clientSize = 0;
    // With several visible client controls, the last one found sets the limit.
    for (QObject *o : parent->Widget()->children()) {
        TControl *c = FromWidget(qobject_cast<QWidget *>(o));
        if (c && c->Align() == alClient && c->Visible()) {
            clientMin = horizontal ? c->MinWidth() : c->MinHeight();
            clientSize = horizontal ? c->Width() : c->Height();
        }
    }
    // Docked left or top, dragging right or down grows the neighbour; docked right or bottom, the
    // same drag shrinks it.
    const int sign = (Align() == alLeft || Align() == alTop) ? 1 : -1;
    const int current = horizontal ? n->Width() : n->Height();
    const int nMin = std::max(FMinSize, horizontal ? n->MinWidth() : n->MinHeight());
    int size = current + sign * Delta;
    // With the neighbour at 100, Delta 50, and the client at 200 with a minimum of 180, growth is
    // capped at 20, giving 120. The neighbour's minimum is applied afterwards, so it wins when the
    // two conflict.
    size = std::min(size, current + std::max(0, clientSize - clientMin));
    size = std::max(size, nMin);
    if (size == current)
        return;
    if (horizontal)
        n->SetWidth(size);
    else
        n->SetHeight(size);
    parent->Realign();
}

bool TSplitter::ControlEvent(QObject *Watched, QEvent *E)
{
    if (Watched == this) {
        auto global = [E] { return static_cast<QMouseEvent *>(E)->globalPosition().toPoint(); };
        const bool horizontal = Align() == alLeft || Align() == alRight;
        switch (E->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(E)->button() == Qt::LeftButton) {
                FDragging = true;
                FDragStart = horizontal ? global().x() : global().y();
            }
            // Every press on the splitter is consumed, so none reaches the base handling.
            return true;
        case QEvent::MouseMove:
            if (FDragging) {
                const int now = horizontal ? global().x() : global().y();
                // Only one coordinate changes for a splitter docked to one side, so the sum
                // measures how far it moved. Advancing FDragStart by that amount keeps a clamped
                // drag from piling up distance the splitter never moved.
                const int before = Left() + Top();
                MoveBy(now - FDragStart);
                // Only the distance the splitter really moved counts as done.
                FDragStart += Left() + Top() - before;
            }
            return true;
        case QEvent::MouseButtonRelease:
            FDragging = false;
            return true;
        default:
            break;
        }
    }
    return TControl::ControlEvent(Watched, E);
}
