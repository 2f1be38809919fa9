#include "Forms.h"
#include "Application.h"
#include "ControlsPrivate.h"
#include "Dialogs.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TForm::TForm(QWidget *AParent) : QDialog(AParent), TControl(this)
{
    setSizeGripEnabled(false);
    resize(320, 240);
}

int TForm::Left() const { return frameGeometry().x(); }
int TForm::Top() const { return frameGeometry().y(); }
int TForm::Width() const { return frameGeometry().width(); }
int TForm::Height() const { return frameGeometry().height(); }

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const int extraW = frameGeometry().width() - width();
    const int extraH = frameGeometry().height() - height();
    AWidth = std::max(AWidth, MinWidth());
    AHeight = std::max(AHeight, MinHeight());
    move(ALeft, ATop);
    resize(std::max(0, AWidth - extraW), std::max(0, AHeight - extraH));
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
