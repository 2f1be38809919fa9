#include "Buttons.h"
#include "ControlsPrivate.h"
#include <QStyleOptionFocusRect>
#include <QStylePainter>

TSpeedButton::TSpeedButton(QWidget *AParent) : QToolButton(AParent), TControl(this)
{
    resize(23, 22);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { RunUserEvent([this] { DoClick(); }); });
}

void TSpeedButton::SetCaption(const QString &C)
{
    setText(C);
    setToolButtonStyle(C.isEmpty() || icon().isNull() ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
    if (icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSpeedButton::SetGlyph(const QPixmap &P)
{
    setIcon(QIcon(P));
    setIconSize(P.size());
    SetCaption(text());
}

void TSpeedButton::Click()
{
    click();
}

void TSpeedButton::paintEvent(QPaintEvent *E)
{
    QToolButton::paintEvent(E);
    if (!hasFocus())
        return;
    // The style puts a tool button's focus mark inside its edge, where a picture that fills the
    // button covers it: the mark is drawn again over the picture, on the button's edge.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Button);
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

TBitBtn::TBitBtn(QWidget *AParent) : QPushButton(AParent), TControl(this)
{
    setAutoDefault(false);
    setDefault(false);
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] { RunUserEvent([this] { DoClick(); }); });
}

void TBitBtn::SetGlyph(const QPixmap &P)
{
    setIcon(QIcon(P));
    setIconSize(P.size());
}

void TBitBtn::Click()
{
    click();
}
