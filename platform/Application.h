#pragma once
// The application object: the program's title, the message loop and the guard around every
// event handler.
//
// Every event that reaches one of the programs' handlers goes through Application->Guard, so an
// exception that leaves a handler (Exception or any std::exception) is shown in the standard
// error box (its message, the error icon, the application's title as caption) and the program
// goes on with the next event. No exception ever unwinds through Qt's event dispatch.
//
// Program block:
//     QApplication qt(argc, argv);
//     Application->SetTitle("Tarnwick");   // or QGuiApplication::setApplicationDisplayName(...)
//     Form1 = new TForm1;                            // the first form added is the main window
//     Application->AddForm(Form1);
//     Application->Guard([] { Form1->FormCreate(); });
//     ...
//     return Application->Run();
// A creation handler that calls Application->Terminate() ends the program before the main
// window is ever shown: Run() then returns at once.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QEventLoop;

class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // The program's name as its user knows it: the caption of the plain message dialog and of
    // the exception box, and the title that a form with an empty caption shows (message boxes
    // asked for with an empty caption show an empty title, see Dialogs.h). Set by SetTitle, or
    // by the display name that the program block gives
    // QGuiApplication::setApplicationDisplayName; without either, the program file's name
    // without extension. Every other caption shows as it is given.
    QString Title() const;
    void SetTitle(const QString &Title);

    // Runs one event handler. An exception that leaves it is shown with ShowException and
    // swallowed. Returns true when the handler ran to its end.
    bool Guard(const std::function<void()> &Handler);
    // The standard error box for an exception message.
    void ShowException(const QString &Message);

    // Makes the application own Form (deleted after the message loop, last added first). The
    // first form added becomes the main window.
    void AddForm(QWidget *Form);
    // Constructs a form, stores it in Reference before anything else runs, and adds it.
    template <class T> void CreateForm(T *&Reference)
    {
        Reference = new T();
        AddForm(Reference);
    }
    QWidget *MainForm() const { return FMainForm; }
    void SetMainForm(QWidget *Form);

    // Asks the program to end: before the message loop starts, Run() returns without showing
    // the main window; during it, the loop ends.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Shows the main window and runs the message loop until the main window closes or
    // Terminate() is called; then deletes the forms the application owns. Returns the exit code.
    int Run();

    // Forgets the main window, the owned forms (without deleting them) and the terminate request,
    // so a test can run another program block in the same process.
    void Reset();

    // Takes the display name just set on the application as the program's name (see Title).
    void TakeDisplayName();

private:
    bool FilterMainFormEvent(QEvent *Event);
    void ShowTitleForEmptyCaptions();
    friend class TMainFormWatcher;

    QString FTitle;
    bool FTitleSet = false;
    QString FDisplayName;
    bool FTerminated = false;
    QPointer<QWidget> FMainForm;
    QList<QPointer<QWidget>> FForms;
    QEventLoop *FLoop = nullptr;
};

extern TApplication *const Application;
