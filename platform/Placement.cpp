#include "Placement.h"

#include "Forms.h"

#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Coordinates are worked out in 64 bits: the numbers asked for may be anything an int holds,
// and their sums must not overflow.
struct TSpan {
    qint64 From;
    qint64 Size;
    qint64 End() const { return From + Size; }
};

bool Overlap(TSpan A, TSpan B) { return A.From < B.End() && B.From < A.End(); }

qint64 Gap(TSpan A, TSpan B)
{
    return std::max<qint64>({0, B.From - A.End(), A.From - B.End()});
}

// Where A starts once moved into Area as far as its size allows: at Area's start when it is
// larger.
qint64 Into(TSpan A, TSpan Area)
{
    if (A.Size >= Area.Size)
        return Area.From;
    return std::clamp(A.From, Area.From, Area.End() - A.Size);
}

TSpan Horizontal(const QRect &R) { return {R.x(), R.width()}; }
TSpan Vertical(const QRect &R) { return {R.y(), R.height()}; }

// The part of each screen that windows may take, the primary screen's first.
QList<QRect> ScreenAreas()
{
    QList<QRect> Areas;
    for (const QScreen *Screen : QGuiApplication::screens())
        if (Screen->availableGeometry().isValid())
            Areas << Screen->availableGeometry();
    return Areas;
}

// The height of the window's title bar: its frame above the client area once the window system
// has told it, until then the title bar height of the window's style.
qint64 TitleBarHeight(const QWidget *Window)
{
    const int Top = Window->geometry().y() - Window->frameGeometry().y();
    if (Top > 0)
        return Top;
    return std::max(1, Window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Window));
}

// The outer length that the window takes when asked for Outer: its own limits on the inside
// (Min, Max) apply, with Extra for the frame around it.
qint64 Limited(qint64 Outer, int Extra, int Min, int Max)
{
    return std::clamp<qint64>(Outer - Extra, Min, std::max(Min, Max)) + Extra;
}

} // namespace

void PlaceWindow(QWidget *Window, std::optional<int> Left, std::optional<int> Top,
                 std::optional<int> Width, std::optional<int> Height)
{
    if (!Window)
        return;
    const QList<QRect> Areas = ScreenAreas();
    if (Areas.isEmpty()) {
        if (Left || Top)
            Window->move(Left.value_or(Window->pos().x()), Top.value_or(Window->pos().y()));
        SetOuterSize(Window, Width, Height);
        return;
    }

    // A size the screens together can show.
    QRect Bounds;
    for (const QRect &Area : Areas)
        Bounds |= Area;
    const auto Shown = [](std::optional<int> Asked, int Most) -> std::optional<int> {
        if (!Asked)
            return std::nullopt;
        return std::clamp(*Asked, 0, Most);
    };
    Width = Shown(Width, Bounds.width());
    Height = Shown(Height, Bounds.height());

    // Where the frame would stand, and how large it would be, once the window's limits applied.
    const QRect Frame = Window->frameGeometry();
    const QSize Extra = Frame.size() - Window->size();
    TSpan X{Left.value_or(Window->pos().x()),
            Width ? Limited(*Width, Extra.width(), Window->minimumWidth(), Window->maximumWidth())
                  : Frame.width()};
    TSpan Y{Top.value_or(Window->pos().y()),
            Height ? Limited(*Height, Extra.height(), Window->minimumHeight(),
                             Window->maximumHeight())
                   : Frame.height()};

    // Its title bar must be on a screen, or the user could neither see nor move the window.
    const TSpan TitleX{X.From, std::max<qint64>(X.Size, 1)};
    const TSpan TitleY{Y.From, TitleBarHeight(Window)};
    const bool Reachable = std::any_of(Areas.begin(), Areas.end(), [&](const QRect &Area) {
        return Overlap(TitleX, Horizontal(Area)) && Overlap(TitleY, Vertical(Area));
    });
    if (!Reachable) {
        const auto Distance = [&](const QRect &Area) {
            const double Dx = double(Gap(TitleX, Horizontal(Area)));
            const double Dy = double(Gap(TitleY, Vertical(Area)));
            return Dx * Dx + Dy * Dy;
        };
        const QRect Nearest = *std::min_element(
            Areas.begin(), Areas.end(),
            [&](const QRect &A, const QRect &B) { return Distance(A) < Distance(B); });
        X.From = Into(X, Horizontal(Nearest));
        Y.From = Into(Y, Vertical(Nearest));
    }

    if (Left || Top || !Reachable)
        Window->move(int(X.From), int(Y.From));
    SetOuterSize(Window, Width, Height);
}
