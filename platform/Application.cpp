#include "Application.h"

#include "Dialogs.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>

namespace {

TApplication TheApplication;

// A display name can be set as soon as the application object exists: watch for it from then on.
void WatchDisplayName()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::applicationDisplayNameChanged, app,
                         [] { Application->TakeDisplayName(); });
}
Q_COREAPP_STARTUP_FUNCTION(WatchDisplayName)

} // namespace

TApplication *const Application = &TheApplication;

// Watches the main window for its close: once a close has gone through (the window is hidden
// or gone) the message loop ends.
class TMainFormWatcher : public QObject {
public:
    explicit TMainFormWatcher(TApplication &App) : FApp(App) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FApp.FMainForm && Event->type() == QEvent::Close)
            FApp.FilterMainFormEvent(Event);
        return false;
    }

private:
    TApplication &FApp;
};

QString TApplication::Title() const
{
    if (FTitleSet)
        return FTitle;
    if (!FDisplayName.isEmpty())
        return FDisplayName;
    if (!QCoreApplication::instance())
        return QString();
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void TApplication::SetTitle(const QString &Title)
{
    FTitle = Title;
    FTitleSet = true;
    ShowTitleForEmptyCaptions();
}

void TApplication::TakeDisplayName()
{
    const QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty())
        return;
    FDisplayName = name;
    // Qt appends a display name to every window's title ("ERROR — Tarnholm") except one that
    // already ends with it; an empty display name is a suffix of every title, so it appends none.
    QGuiApplication::setApplicationDisplayName(QString());
    ShowTitleForEmptyCaptions();
}

void TApplication::ShowTitleForEmptyCaptions()
{
    // A window whose title is empty shows the application's name.
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(Title());
}

bool TApplication::Guard(const std::function<void()> &Handler)
{
    try {
        Handler();
        return true;
    } catch (const Exception &e) {
        ShowException(e.Message());
    } catch (const std::exception &e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
    return false;
}

void TApplication::ShowException(const QString &Message)
{
    TDialogs::ErrorBox(Message, Title());
}

void TApplication::AddForm(QWidget *Form)
{
    if (!Form)
        return;
    FForms.append(Form);
    if (!FMainForm)
        FMainForm = Form;
}

void TApplication::SetMainForm(QWidget *Form)
{
    FMainForm = Form;
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (FLoop)
        FLoop->quit();
}

bool TApplication::FilterMainFormEvent(QEvent *)
{
    // The window's own close handler may still refuse the close: look once it has run.
    if (FLoop) {
        QEventLoop *loop = FLoop;
        QPointer<QWidget> form = FMainForm;
        QMetaObject::invokeMethod(
            loop,
            [loop, form] {
                if (!form || !form->isVisible())
                    loop->quit();
            },
            Qt::QueuedConnection);
    }
    return false;
}

int TApplication::Run()
{
    if (!FTerminated && FMainForm) {
        TMainFormWatcher watcher(*this);
        QEventLoop loop;
        FLoop = &loop;
        FMainForm->installEventFilter(&watcher);
        QObject::connect(FMainForm.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                             &QEventLoop::quit);
        FMainForm->show();
        if (!FTerminated && FMainForm && FMainForm->isVisible())
            loop.exec();
        FLoop = nullptr;
        if (FMainForm)
            FMainForm->removeEventFilter(&watcher);
    }
    // The application owns its forms: they go after the loop, the last made first.
    QList<QPointer<QWidget>> forms;
    forms.swap(FForms);
    std::reverse(forms.begin(), forms.end());
    for (const QPointer<QWidget> &form : forms)
        delete form.data();
    FMainForm = nullptr;
    return 0;
}

void TApplication::Reset()
{
    FTerminated = false;
    FMainForm = nullptr;
    FForms.clear();
    FLoop = nullptr;
}
