#pragma once
// TForm: a window (the main windows and the dialogs). Its children dock into its client area.
#include "Controls.h"
#include <QDialog>
#include <optional>

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Gives the window Window an outer width and/or height (frame included); a dimension not given
// keeps its size. A window system that frames a window only once it shows (X11) tells the width
// of the frame late: until then the client area takes the whole size, and it is made smaller by
// the frame as soon as the frame is known, before the window first paints. So an outer size
// taken from a framed window comes back as the same outer size.
void SetOuterSize(QWidget *Window, std::optional<int> Width, std::optional<int> Height);

// Modal results
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;

// A form is a QDialog so that it can be shown modally through the dialog seam (TDialogs). It is a
// plain top-level window, with minimize and maximize buttons, until it is shown modally: a form
// shown modally takes the frame of every dialog (TDialogs::ShowModal). Escape closes nothing and
// no button is a default button.
class TForm : public QDialog, public TControl {
    Q_OBJECT
public:
    explicit TForm(QWidget *AParent = nullptr);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &C) { setWindowTitle(C); }

    // Outer position and size (frame included); ClientWidth/ClientHeight are the inside.
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetWidth(int V) override;
    void SetHeight(int V) override;
    void SetClientSize(int AWidth, int AHeight);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState S);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition P) { FPosition = P; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle B);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool D) { FDoubleBuffered = D; }

    // Shows the form modally through TDialogs::ShowModal: OnShow runs, then the user (or a test's
    // answer) works with it until ModalResult is set or the form is closed; gives the ModalResult
    // (mrCancel when closed). Close() inside a modal showing ends it with mrCancel.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int R);
    bool Modal() const { return FModal; }
    // Closes the form: OnClose runs (Action caHide, or caFree for a main window); caNone keeps
    // the form open.
    void Close();

    TNotifyEvent OnShow;
    TCloseEvent OnClose;

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;
    void keyPressEvent(QKeyEvent *E) override;

private:
    void CenterOn(QWidget *Other);
    TPosition FPosition = poDesigned;
    TFormBorderStyle FBorderStyle = bsSizeable;
    bool FDoubleBuffered = false;
    bool FModal = false;
    int FModalResult = mrNone;
    bool FShownOnce = false;
};
