#pragma once
// Message boxes, the folder-browse dialog and modal forms, all behind one seam.
//
// Production: QMessageBox, QFileDialog::getExistingDirectory and QDialog::exec.
//
// Every dialog (box, folder dialog, form shown modally) has the same frame: a title bar with the
// system menu and the close box, no minimize or maximize button, and it belongs to the main
// window while that shows.
//
// Scripted mode (tests): every request is recorded (kind, text, caption, start folder, form) and
// answered from a queue of answers that the test fills before it runs the handler:
//     TDialogs::Queue(TDialogAnswer::Cancel());
//     form.BtnSaveClick();
//     QCOMPARE(TDialogs::Requests().last().Kind, TDialogKind::Question);
// Scripted mode is on whenever the platform is headless ("offscreen" or "minimal"), where no user
// could ever answer a real dialog, and can be switched explicitly with SetScripted.
//
// A request that finds the queue empty in scripted mode never blocks: it is recorded with
// Answered == false, a warning "Unanswered dialog: ..." is printed, and the safe answer is given:
// OK for an error box or a plain message, Cancel (false) for a question, no folder for the
// folder dialog, and QDialog::Rejected for a modal form (which is then not shown at all). A test
// sees the mistake through Unanswered() or by failing on that warning (QTest::failOnWarning).
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

enum class TDialogKind {
    Error,        // error icon, one OK button
    Question,     // question icon, OK and Cancel
    Message,      // no icon, one OK button, centred, the application's title as caption
    BrowseFolder, // choose an existing folder
    Modal,        // a form shown modally
};

// How the user left a dialog.
enum class TDialogButton { Ok, Cancel, Escape, CloseBox };

struct TDialogAnswer {
    TDialogButton Button = TDialogButton::Ok;
    // The folder dialog: the folder chosen (with Button Ok).
    QString Folder;
    // A modal form: what the user does in it while it is shown (set its fields, click its
    // buttons). A form still open afterwards is closed through its close box (rejected).
    std::function<void(QWidget &)> Act;
    // Set by the answers that suit only one kind of request.
    std::optional<TDialogKind> Kind;

    static TDialogAnswer Ok() { return {TDialogButton::Ok, {}, {}, {}}; }
    static TDialogAnswer Cancel() { return {TDialogButton::Cancel, {}, {}, {}}; }
    static TDialogAnswer Escape() { return {TDialogButton::Escape, {}, {}, {}}; }
    static TDialogAnswer CloseBox() { return {TDialogButton::CloseBox, {}, {}, {}}; }
    static TDialogAnswer ChooseFolder(const QString &Folder)
    {
        return {TDialogButton::Ok, Folder, {}, TDialogKind::BrowseFolder};
    }
    static TDialogAnswer Modal(std::function<void(QWidget &)> Act)
    {
        return {TDialogButton::Ok, {}, std::move(Act), TDialogKind::Modal};
    }
};

struct TDialogRequest {
    TDialogKind Kind = TDialogKind::Error;
    QString Text;        // the message; empty for the folder dialog and modal forms
    QString Caption;     // the title shown (a modal form's window title)
    QString StartFolder; // the folder dialog's start folder
    QPointer<QWidget> Form;
    bool Answered = false;
};

class TDialogs {
public:
    // Error box: error icon, OK. Text as message, Caption as title (an empty Caption gives an
    // empty title). Texts show as plain text.
    static void ErrorBox(const QString &Text, const QString &Caption);
    // OK/Cancel question with the question icon; true only for OK. Escape and the close box
    // count as Cancel. Caption and texts as for ErrorBox.
    static bool OkCancelBox(const QString &Text, const QString &Caption);
    // Plain message: no icon, OK, centred on the screen, the application's title as caption.
    static void ShowMessage(const QString &Text);
    // The folder-browse dialog: only existing folders can be chosen, none created. A start folder
    // that does not exist is replaced by none. Gives the chosen folder, or nothing on Cancel.
    static std::optional<QString> BrowseFolder(const QString &Title, const QString &StartFolder);
    // Shows Form modally, in the dialogs' frame, and gives its result (QDialog::Accepted,
    // Rejected or what it set through done()).
    static int ShowModal(QDialog &Form);
    // The seam for forms that run their own modal showing (TForm::ShowModal), to be called when
    // Scripted(): records the request and takes the next answer; nothing when none is queued
    // (the form is then taken as cancelled, without being shown). The form shows itself, runs
    // the answer's Act on itself, or for an answer without Act ends with OK (Button Ok) or
    // Cancel (any other button).
    static std::optional<TDialogAnswer> TakeModalAnswer(QWidget &Form);

    // ---- the seam ------------------------------------------------------------------------
    static bool Scripted();
    // Forces scripted mode on or off; std::nullopt returns to the platform's default.
    static void SetScripted(std::optional<bool> On);
    static void Queue(const TDialogAnswer &Answer);
    static int PendingAnswers();
    static const QList<TDialogRequest> &Requests();
    static QList<TDialogRequest> Unanswered();
    // Forgets the queue and the recorded requests.
    static void Reset();
};
