#include "Forms.h"
#include "Application.h"
#include "ControlsPrivate.h"
#include "Dialogs.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

QSize FrameExtra(const QWidget *Window)
{
    return Window->frameGeometry().size() - Window->size();
}

// The inside length of an outer length Outer around which the frame takes Extra; any int may be
// asked for, so the difference is taken without overflowing and kept to what a widget can be.
int Inside(int Outer, int Extra)
{
    return int(std::clamp<qint64>(qint64(Outer) - Extra, 0, QWIDGETSIZE_MAX));
}

const char *const OuterSizeName = "OuterSizeKeeper";

// The outer size asked for a window whose frame is not known yet: applied again, less the frame,
// at the first show, move or resize that finds the window framed. Given up when the window hides,
// is shown minimized, maximized or full screen (its size is then the window system's), or was
// given another size in the meantime.
class TOuterSizeKeeper : public QObject {
public:
    TOuterSizeKeeper(QWidget *Window, std::optional<int> Width, std::optional<int> Height)
        : QObject(Window), FWindow(Window), FWidth(Width), FHeight(Height), FSize(Window->size())
    {
        setObjectName(QLatin1String(OuterSizeName));
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched != FWindow)
            return false;
        switch (Event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            break;
        case QEvent::Hide:
            Done();
            return false;
        default:
            return false;
        }
        if (!FWindow->isVisible())
            return false;
        if (FWindow->size() != FSize
            || FWindow->windowState()
                & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
            Done();
            return false;
        }
        const QSize extra = FrameExtra(FWindow);
        if (extra.isNull())
            return false; // not framed yet
        Done();
        FWindow->resize(FWidth ? Inside(*FWidth, extra.width()) : FWindow->width(),
                        FHeight ? Inside(*FHeight, extra.height()) : FWindow->height());
        return false;
    }

private:
    void Done()
    {
        FWindow->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> FWindow;
    std::optional<int> FWidth;
    std::optional<int> FHeight;
    QSize FSize; // the client size given with the outer size
};

} // namespace

void SetOuterSize(QWidget *Window, std::optional<int> Width, std::optional<int> Height)
{
    if (!Window || (!Width && !Height))
        return;
    for (QObject *old : Window->findChildren<QObject *>(QLatin1String(OuterSizeName),
                                                        Qt::FindDirectChildrenOnly))
        delete old;
    const QSize extra = FrameExtra(Window);
    Window->resize(Width ? Inside(*Width, extra.width()) : Window->width(),
                   Height ? Inside(*Height, extra.height()) : Window->height());
    if (extra.isNull() && Window->isWindow()
        && !Window->windowFlags().testFlag(Qt::FramelessWindowHint))
        new TOuterSizeKeeper(Window, Width, Height);
}

TForm::TForm(QWidget *AParent) : QDialog(AParent), TControl(this)
{
    setWindowFlags(Qt::Window);
    setSizeGripEnabled(false);
    resize(320, 240);
}

int TForm::Left() const { return frameGeometry().x(); }
int TForm::Top() const { return frameGeometry().y(); }
int TForm::Width() const { return frameGeometry().width(); }
int TForm::Height() const { return frameGeometry().height(); }

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    move(ALeft, ATop);
    SetOuterSize(this, std::max(AWidth, MinWidth()), std::max(AHeight, MinHeight()));
    Realign();
}

void TForm::SetWidth(int V) { SetBounds(Left(), Top(), V, Height()); }
void TForm::SetHeight(int V) { SetBounds(Left(), Top(), Width(), V); }

void TForm::SetClientSize(int AWidth, int AHeight)
{
    resize(AWidth, AHeight);
    Realign();
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState S)
{
    setWindowState(S == wsMinimized   ? Qt::WindowMinimized
                   : S == wsMaximized ? Qt::WindowMaximized
                                      : Qt::WindowNoState);
}

void TForm::SetBorderStyle(TFormBorderStyle B)
{
    FBorderStyle = B;
    const bool fixed = B == bsSingle || B == bsDialog || B == bsToolWindow || B == bsNone;
    if (fixed)
        setFixedSize(size());
    else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

int TForm::ShowModal()
{
    FModal = true;
    FModalResult = mrNone;
    const int r = TDialogs::ShowModal(*this);
    FModal = false;
    FModalResult = r == QDialog::Rejected ? int(mrCancel) : r;
    return FModalResult;
}

void TForm::SetModalResult(int R)
{
    FModalResult = R;
    if (FModal && R != mrNone)
        done(R == mrCancel ? int(QDialog::Rejected) : R);
}

void TForm::Close()
{
    close();
}

void TForm::CenterOn(QWidget *Other)
{
    QRect area;
    if (Other && Other != this)
        area = Other->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void TForm::showEvent(QShowEvent *E)
{
    if (FPosition == poMainFormCenter || FPosition == poOwnerFormCenter)
        CenterOn(FPosition == poOwnerFormCenter && parentWidget() ? parentWidget()->window()
                                                                   : Application->MainForm());
    else if (FPosition == poScreenCenter)
        CenterOn(nullptr);
    QDialog::showEvent(E);
    Realign();
    if (OnShow)
        RunUserEvent([this] { OnShow(this); });
}

void TForm::closeEvent(QCloseEvent *E)
{
    TCloseAction action = caHide;
    if (OnClose)
        RunUserEvent([this, &action] { OnClose(this, action); });
    if (action == caNone) {
        E->ignore();
        return;
    }
    QDialog::closeEvent(E);
}

void TForm::keyPressEvent(QKeyEvent *E)
{
    // No default and no cancel button: Escape and Enter do nothing at the window's level.
    QWidget::keyPressEvent(E);
}
