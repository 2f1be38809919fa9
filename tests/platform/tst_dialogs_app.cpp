// The dialog seam (answers queued before a handler runs, requests read back, safe answers when a
// test forgot one) and the application object (the exception box around event handlers, the
// end before the message loop).
#include "Application.h"
#include "Dialogs.h"
#include "Exceptions.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

namespace {

// A main window that counts its showings.
class TCountingForm : public QWidget {
public:
    // Counts show events across all instances; init() sets it back to zero, and the tests expect 0
    // when Run ends early and 1 when the main window is shown.
    static inline int Shown = 0;

protected:
    // Counts the show and then passes the event on to QWidget, so the form still shows normally.
    void showEvent(QShowEvent *E) override
    {
        ++Shown;
        QWidget::showEvent(E);
    }
};

} // namespace

// Registers TDialogAnswer with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(TDialogAnswer)

class TstDialogsApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with an empty answer queue and request list, a fresh application object and
    // a zero show count.
    void init()
    {
        TDialogs::Reset();
        Application->Reset();
        TCountingForm::Shown = 0;
    }
    // Clears answers a test queued but never used, so they cannot answer the next test's dialogs.
    void cleanup() { TDialogs::Reset(); }

    void questionIsAnsweredFromTheQueue_data();
    void questionIsAnsweredFromTheQueue();
    void requestsWithoutAnAnswerGetTheSafeOneAndAreReported();
    void modalFormIsDrivenByItsAnswer();
    void folderAnswerMustFitTheRequest();
    void exceptionLeavingAHandlerIsShownAndTheProgramGoesOn_data();
    void exceptionLeavingAHandlerIsShownAndTheProgramGoesOn();
    void terminateBeforeTheLoopEndsWithoutShowingTheMainWindow();
    void runEndsWhenTheMainWindowCloses();
};

// Only the OK answer makes the box return true; Cancel, Escape and the close box all return false.
void TstDialogsApp::questionIsAnsweredFromTheQueue_data()
{
    QTest::addColumn<TDialogAnswer>("answer");
    QTest::addColumn<bool>("expected");
    QTest::newRow("OK") << TDialogAnswer::Ok() << true;
    QTest::newRow("Cancel") << TDialogAnswer::Cancel() << false;
    QTest::newRow("Escape") << TDialogAnswer::Escape() << false;
    QTest::newRow("close box") << TDialogAnswer::CloseBox() << false;
}

void TstDialogsApp::questionIsAnsweredFromTheQueue()
{
    QFETCH(TDialogAnswer, answer);
    QFETCH(bool, expected);
    QVERIFY(TDialogs::Scripted());
    // Two answers are queued. The first box takes this one, leaving one pending, and the second
    // box takes the OK.
    TDialogs::Queue(answer);
    TDialogs::Queue(TDialogAnswer::Ok()); // answers are taken in order, one per request

    QCOMPARE(TDialogs::OkCancelBox(QStringLiteral("Save the build?"), QString()), expected);
    QCOMPARE(TDialogs::PendingAnswers(), 1);
    QVERIFY(TDialogs::OkCancelBox(QStringLiteral("Delete?"), QStringLiteral("Files")));

    // Every request is recorded in order, whether it was answered or not; both here were answered,
    // so none is reported.
    QCOMPARE(TDialogs::Requests().size(), 2);
    const TDialogRequest &first = TDialogs::Requests().at(0);
    QCOMPARE(first.Kind, TDialogKind::Question);
    QCOMPARE(first.Text, QStringLiteral("Save the build?"));
    QCOMPARE(first.Caption, QString());
    QVERIFY(first.Answered);
    QCOMPARE(TDialogs::Requests().at(1).Caption, QStringLiteral("Files"));
    QVERIFY(TDialogs::Unanswered().isEmpty());
}

void TstDialogsApp::requestsWithoutAnAnswerGetTheSafeOneAndAreReported()
{
    // Each of the five requests below logs one warning starting "Unanswered dialog". ignoreMessage
    // hides these and fails the test if any is missing.
    const QRegularExpression warning(QStringLiteral("^Unanswered dialog"));
    for (int i = 0; i < 5; ++i)
        QTest::ignoreMessage(QtWarningMsg, warning);
    // ShowMessage takes no caption, so the request records this title as its caption.
    Application->SetTitle(QStringLiteral("Tarnwick"));
    QTemporaryDir dir;

    TDialogs::ErrorBox(QStringLiteral("params.xml is needed !"), QStringLiteral("ERROR"));
    QVERIFY(!TDialogs::OkCancelBox(QStringLiteral("Save?"), QString()));
    TDialogs::ShowMessage(QStringLiteral("Too big file (> 50 Mb)"));
    QCOMPARE(TDialogs::BrowseFolder(QStringLiteral("Pick"), dir.path()), std::nullopt);
    QDialog form;
    QCOMPARE(TDialogs::ShowModal(form), int(QDialog::Rejected));
    QVERIFY(!form.isVisible());

    // Unanswered lists requests in the order they were made: error, question, message, folder,
    // form.
    const QList<TDialogRequest> asked = TDialogs::Unanswered();
    QCOMPARE(asked.size(), 5);
    QCOMPARE(asked.at(0).Kind, TDialogKind::Error);
    QCOMPARE(asked.at(0).Caption, QStringLiteral("ERROR"));
    QCOMPARE(asked.at(2).Kind, TDialogKind::Message);
    QCOMPARE(asked.at(2).Caption, QStringLiteral("Tarnwick")); // the application's title
    QCOMPARE(asked.at(3).Kind, TDialogKind::BrowseFolder);
    QCOMPARE(asked.at(3).StartFolder, dir.path());
    // The request for a modal form points back at the dialog that was shown.
    QCOMPARE(asked.at(4).Form.data(), &form);
}

void TstDialogsApp::modalFormIsDrivenByItsAnswer()
{
    QDialog form;
    form.setWindowTitle(QStringLiteral("New build"));
    auto *edit = new QLineEdit(&form);
    auto *ok = new QPushButton(QStringLiteral("OK"), &form);
    connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    bool wasShown = false;

    // A modal answer is a callback run while the form is visible. This one types into the edit and
    // clicks OK, which accepts the form.
    TDialogs::Queue(TDialogAnswer::Modal([&](QWidget &shown) {
        wasShown = shown.isVisible();
        edit->setText(QStringLiteral("mesmer"));
        QTest::mouseClick(ok, Qt::LeftButton);
    }));
    QCOMPARE(TDialogs::ShowModal(form), int(QDialog::Accepted));
    QVERIFY(wasShown);
    QVERIFY(!form.isVisible());
    QCOMPARE(edit->text(), QStringLiteral("mesmer"));
    // A form's window title is recorded as the request caption.
    QCOMPARE(TDialogs::Requests().last().Caption, QStringLiteral("New build"));

    // A form the answer leaves open is closed through its close box.
    TDialogs::Queue(TDialogAnswer::Modal([&](QWidget &) { edit->clear(); }));
    QCOMPARE(TDialogs::ShowModal(form), int(QDialog::Rejected));
    QVERIFY(!form.isVisible());
    // An OK answer given to a modal form gives Accepted. The same form can be shown again after it
    // was closed.
    TDialogs::Queue(TDialogAnswer::Ok());
    QCOMPARE(TDialogs::ShowModal(form), int(QDialog::Accepted));
}

void TstDialogsApp::folderAnswerMustFitTheRequest()
{
    QTemporaryDir dir;
    // The chosen folder is returned even though the start folder does not exist.
    TDialogs::Queue(TDialogAnswer::ChooseFolder(dir.path()));
    QCOMPARE(TDialogs::BrowseFolder(QStringLiteral("Pick"), QStringLiteral("/no/such/folder")),
             std::optional<QString>(dir.path()));
    QCOMPARE(TDialogs::Requests().last().StartFolder, QString()); // a missing start is dropped

    // A folder answer met by a question is a script error: reported, and the question cancelled.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unanswered dialog")));
    // The wrong-kind answer is still used up, so none is pending. The question gets its safe
    // answer, false, and is listed as unanswered.
    TDialogs::Queue(TDialogAnswer::ChooseFolder(dir.path()));
    QVERIFY(!TDialogs::OkCancelBox(QStringLiteral("Save?"), QString()));
    QCOMPARE(TDialogs::Unanswered().size(), 1);
    QCOMPARE(TDialogs::PendingAnswers(), 0);
}

void TstDialogsApp::exceptionLeavingAHandlerIsShownAndTheProgramGoesOn_data()
{
    // The kind column picks the thrown type: 0 throws Exception, 1 throws EFileError, 2 throws
    // std::out_of_range.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("Exception") << 0 << QStringLiteral("wrong value");
    QTest::newRow("EFileError") << 1 << QStringLiteral("Cannot open file \"a.txt\".");
    QTest::newRow("std::exception") << 2 << QStringLiteral("vector::at");
}

void TstDialogsApp::exceptionLeavingAHandlerIsShownAndTheProgramGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    Application->SetTitle(QStringLiteral("Tarnholm"));

    auto *form = new QWidget;
    auto *button = new QPushButton(QStringLiteral("Go"), form);
    int runs = 0;
    // Guard wraps the handler. The first click throws, and the second returns at once, which shows
    // that events still run after a failure.
    QObject::connect(button, &QPushButton::clicked, [&] {
        Application->Guard([&] {
            ++runs;
            if (runs > 1)
                return;
            if (kind == 0)
                throw Exception(message);
            if (kind == 1)
                throw EFileError(message);
            throw std::out_of_range(message.toStdString());
        });
    });
    QPointer<QWidget> watch(form);
    // The first form added becomes the main form, and closing it ends Run. The test never deletes
    // it; watch checks that the application does.
    Application->AddForm(form);
    // This answers the single error box that Guard shows for the exception.
    TDialogs::Queue(TDialogAnswer::Ok());

    // The user clicks twice, then closes the window, all inside the message loop.
    QTimer::singleShot(0, button, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        form->close();
    });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    connect(&failsafe, &QTimer::timeout, [] { Application->Terminate(); });
    failsafe.start(5000);
    Application->Run();

    QVERIFY(failsafe.isActive()); // the loop ended by the close, not by the failsafe
    QCOMPARE(runs, 2);            // the event after the failure still ran
    // Two clicks give only one box, because the second run returns before throwing.
    QCOMPARE(TDialogs::Requests().size(), 1);
    const TDialogRequest box = TDialogs::Requests().first();
    QCOMPARE(box.Kind, TDialogKind::Error);
    QCOMPARE(box.Text, message);
    QCOMPARE(box.Caption, QStringLiteral("Tarnholm"));
    QVERIFY(watch.isNull()); // the application's forms go after the loop
}

void TstDialogsApp::terminateBeforeTheLoopEndsWithoutShowingTheMainWindow()
{
    // The counting form is the main form, so the test can tell whether Run ever showed it.
    auto *form = new TCountingForm;
    Application->AddForm(form);
    QCOMPARE(Application->MainForm(), form);
    TDialogs::Queue(TDialogAnswer::Ok());
    // A creation handler that finds its data missing: one box, then the request to end.
    QVERIFY(Application->Guard([] {
        TDialogs::ErrorBox(QStringLiteral("params.xml is needed !"), QStringLiteral("ERROR"));
        Application->Terminate();
    }));
    // The request to end is recorded before the loop has started.
    QVERIFY(Application->Terminated());

    QTimer failsafe;
    failsafe.setSingleShot(true);
    bool hung = false;
    connect(&failsafe, &QTimer::timeout, [&] {
        hung = true;
        Application->Terminate();
    });
    failsafe.start(3000);
    // With termination already requested, Run returns 0 without waiting for the failsafe and
    // without showing the main form.
    QCOMPARE(Application->Run(), 0);
    QVERIFY(!hung);
    QCOMPARE(TCountingForm::Shown, 0);
    // Only the error box was requested; ending the program asks nothing.
    QCOMPARE(TDialogs::Requests().size(), 1);
}

void TstDialogsApp::runEndsWhenTheMainWindowCloses()
{
    auto *form = new TCountingForm;
    // The second window stays open, yet closing the main form alone must still end Run.
    auto *second = new QWidget; // another window of the program stays open meanwhile
    Application->AddForm(form);
    Application->AddForm(second);
    second->show();
    // The close is posted so that it runs inside the loop that Run starts.
    QTimer::singleShot(0, form, [form] { form->close(); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    connect(&failsafe, &QTimer::timeout, [] { Application->Terminate(); });
    failsafe.start(5000);
    Application->Run();
    QVERIFY(failsafe.isActive());
    // Run showed the main form exactly once before it was closed.
    QCOMPARE(TCountingForm::Shown, 1);
}

// QTEST_MAIN provides main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstDialogsApp)
#include "tst_dialogs_app.moc"
