#pragma once
// Image, panel and splitter.
#include "Controls.h"
#include <QPixmap>
#include <QWidget>

// A picture (possibly empty) drawn at the top left, centred or stretched. Skill slots keep the
// skill id in the hint.
class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget *AParent = nullptr);
    const QPixmap &Picture() const { return FPicture; }
    void SetPicture(const QPixmap &P);
    void ClearPicture();
    bool HasPicture() const { return !FPicture.isNull(); }
    bool Center() const { return FCenter; }
    void SetCenter(bool C);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool S);
    // A transparent image does not paint its background (the parent shows through).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool T);

protected:
    void paintEvent(QPaintEvent *E) override;

private:
    QPixmap FPicture;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A container with an optional caption (shown as plain text) and bevels. Each bevel takes one
// pixel of its client area on every side.
class TPanel : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TPanel(QWidget *AParent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &C);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment A);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut B);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut B);

protected:
    QRect FrameRect() const override;
    void paintEvent(QPaintEvent *E) override;

private:
    QString FCaption;
    TAlignment FAlignment = taCenter;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
};

// A bar between two docked controls; dragging it resizes the control docked before it on the
// same side (for an alLeft splitter: the alLeft control just before it), keeping that control at
// least MinSize wide and the client control at least its minimum width.
class TSplitter : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TSplitter(QWidget *AParent = nullptr); // alLeft, 3 wide
    int MinSize() const { return FMinSize; }
    void SetMinSize(int M) { FMinSize = M; }
    // The control the splitter resizes, or null.
    TControl *Neighbour() const;
    // Moves the splitter by Delta pixels (positive: right or down), as a mouse drag does.
    void MoveBy(int Delta);

protected:
    bool ControlEvent(QObject *Watched, QEvent *E) override;

private:
    int FMinSize = 30;
    int FDragStart = 0;
    bool FDragging = false;
};
