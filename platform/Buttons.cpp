#include "Buttons.h"
#include "ControlsPrivate.h"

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
