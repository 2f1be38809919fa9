#pragma once
// Icon buttons: the flat speed button and the bit button (a push button with a picture).
#include "Controls.h"
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

// A flat icon button. Tab stops on it, and it then shows its focus mark around its picture.
class TSpeedButton : public QToolButton, public TControl {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *AParent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &C);
    void SetGlyph(const QPixmap &P);
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool F) { setAutoRaise(F); }
    void Click();

protected:
    void paintEvent(QPaintEvent *E) override;
};

class TBitBtn : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *AParent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &C) { setText(C); }
    void SetGlyph(const QPixmap &P);
    void Click();
};
