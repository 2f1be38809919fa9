#include "Dialogs.h"

#include "Application.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <deque>

#if defined(TW_HAVE_XCB) && QT_CONFIG(xcb)
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace {

struct TSeam {
    std::optional<bool> Forced;
    std::deque<TDialogAnswer> Answers;
    QList<TDialogRequest> Requests;
};

TSeam &Seam()
{
    static TSeam seam;
    return seam;
}

const char *KindName(TDialogKind Kind)
{
    switch (Kind) {
    case TDialogKind::Error: return "error box";
    case TDialogKind::Question: return "question";
    case TDialogKind::Message: return "message";
    case TDialogKind::BrowseFolder: return "folder dialog";
    case TDialogKind::Modal: return "modal form";
    }
    return "dialog";
}

// Records the request and takes its answer from the queue. Without a fitting answer the request
// stays unanswered and the caller gives the safe answer.
std::optional<TDialogAnswer> Script(TDialogRequest Request)
{
    TSeam &seam = Seam();
    std::optional<TDialogAnswer> answer;
    if (!seam.Answers.empty()) {
        answer = std::move(seam.Answers.front());
        seam.Answers.pop_front();
        if (answer->Kind && *answer->Kind != Request.Kind) {
            qWarning("Unanswered dialog: a %s was asked (\"%s\") but the next answer was for a %s",
                     KindName(Request.Kind), qUtf8Printable(Request.Text),
                     KindName(*answer->Kind));
            answer.reset();
        }
    } else {
        qWarning("Unanswered dialog: %s \"%s\" (caption \"%s\") found no queued answer",
                 KindName(Request.Kind), qUtf8Printable(Request.Text),
                 qUtf8Printable(Request.Caption));
    }
    Request.Answered = answer.has_value();
    seam.Requests.append(Request);
    return answer;
}

TDialogRequest MakeRequest(TDialogKind Kind, const QString &Text, const QString &Caption)
{
    TDialogRequest request;
    request.Kind = Kind;
    request.Text = Text;
    request.Caption = Caption;
    return request;
}

// Every dialog's frame: a title bar with the system menu and the close box, and no minimize or
// maximize button. A window manager that offers to minimize it anyway (some ignore what a window
// asks for its buttons) minimizes the main window with it, since the dialog belongs to the main
// window: a hidden dialog never leaves the main window shown but deaf to every click.
void SetDialogFrame(QWidget &Dialog)
{
    const Qt::WindowFlags frame = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
    if (Dialog.windowFlags() != frame)
        Dialog.setWindowFlags(frame);
    QWidget *main = Application->MainForm();
    if (main && main != &Dialog && main->isVisible() && main->windowHandle()) {
        Dialog.winId();
        Dialog.windowHandle()->setTransientParent(main->windowHandle());
    }
}

#if defined(TW_HAVE_XCB) && QT_CONFIG(xcb)
xcb_atom_t Atom(xcb_connection_t *Connection, const char *Name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(Connection, 0, uint16_t(qstrlen(Name)), Name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(Connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}
#endif

// Qt never gives a window an empty title: it shows the application's name instead. A box asked
// for with an empty caption has an empty title, so the title the window system holds is emptied
// once the window exists and before it is shown (the window manager reads it when it maps the
// window). Elsewhere than on X11 the box keeps Qt's title.
void ShowEmptyTitle(QWidget &Window)
{
#if defined(TW_HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto window = xcb_window_t(Window.winId());
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, 0,
                            nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
#else
    Q_UNUSED(Window);
#endif
}

// A box owned by the application rather than by a form: no parent, application-modal. Its
// texts are shown as given, never read as markup.
QMessageBox::StandardButton RunBox(QMessageBox::Icon Icon, const QString &Text,
                                   const QString &Caption, QMessageBox::StandardButtons Buttons)
{
    QMessageBox box(Icon, Caption, QString(), Buttons);
    box.setTextFormat(Qt::PlainText);
    box.setText(Text);
    SetDialogFrame(box);
    box.setWindowModality(Qt::ApplicationModal);
    if (Buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel); // Escape and the close box answer Cancel
    if (Caption.isEmpty())
        ShowEmptyTitle(box);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace

void TDialogs::ErrorBox(const QString &Text, const QString &Caption)
{
    if (Scripted()) {
        Script(MakeRequest(TDialogKind::Error, Text, Caption));
        return;
    }
    RunBox(QMessageBox::Critical, Text, Caption, QMessageBox::Ok);
}

bool TDialogs::OkCancelBox(const QString &Text, const QString &Caption)
{
    if (Scripted()) {
        const auto answer = Script(MakeRequest(TDialogKind::Question, Text, Caption));
        return answer && answer->Button == TDialogButton::Ok;
    }
    return RunBox(QMessageBox::Question, Text, Caption, QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

void TDialogs::ShowMessage(const QString &Text)
{
    const QString caption = Application->Title();
    if (Scripted()) {
        Script(MakeRequest(TDialogKind::Message, Text, caption));
        return;
    }
    // Without a parent the box is centred on the screen.
    RunBox(QMessageBox::NoIcon, Text, caption, QMessageBox::Ok);
}

std::optional<QString> TDialogs::BrowseFolder(const QString &Title, const QString &StartFolder)
{
    const QString start = !StartFolder.isEmpty() && QDir(StartFolder).exists() ? StartFolder
                                                                               : QString();
    if (Scripted()) {
        TDialogRequest request = MakeRequest(TDialogKind::BrowseFolder, QString(), Title);
        request.StartFolder = start;
        const auto answer = Script(request);
        if (!answer || answer->Button != TDialogButton::Ok)
            return std::nullopt;
        return answer->Folder;
    }
    QFileDialog dialog(nullptr, Title, start);
    SetDialogFrame(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Folders only, and a read-only model: no folder can be made, renamed or deleted in it.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

std::optional<TDialogAnswer> TDialogs::TakeModalAnswer(QWidget &Form)
{
    TDialogRequest request = MakeRequest(TDialogKind::Modal, QString(), Form.windowTitle());
    request.Form = &Form;
    return Script(request);
}

int TDialogs::ShowModal(QDialog &Form)
{
    SetDialogFrame(Form);
    if (!Scripted())
        return Form.exec();

    const auto answer = TakeModalAnswer(Form);
    if (!answer)
        return QDialog::Rejected;
    QPointer<QDialog> form(&Form);
    form->setResult(QDialog::Rejected);
    form->show();
    if (answer->Act)
        answer->Act(*form);
    else if (answer->Button == TDialogButton::Ok)
        form->accept();
    else
        form->reject();
    if (!form)
        return QDialog::Rejected;
    if (form->isVisible())
        form->reject(); // the user left it through its close box
    return form->result();
}

bool TDialogs::Scripted()
{
    if (Seam().Forced)
        return *Seam().Forced;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true; // no windows can be shown at all
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void TDialogs::SetScripted(std::optional<bool> On)
{
    Seam().Forced = On;
}

void TDialogs::Queue(const TDialogAnswer &Answer)
{
    Seam().Answers.push_back(Answer);
}

int TDialogs::PendingAnswers()
{
    return int(Seam().Answers.size());
}

const QList<TDialogRequest> &TDialogs::Requests()
{
    return Seam().Requests;
}

QList<TDialogRequest> TDialogs::Unanswered()
{
    QList<TDialogRequest> result;
    for (const TDialogRequest &request : Seam().Requests)
        if (!request.Answered)
            result.append(request);
    return result;
}

void TDialogs::Reset()
{
    Seam().Answers.clear();
    Seam().Requests.clear();
}
