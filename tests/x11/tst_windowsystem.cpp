// What only a window system shows, under an X server with a window manager: Tarnwick started,
// resized or maximized, closed and started again keeps its place and size, and Tarnholm keeps
// its own apart; a stored placement that would make the window unusable is made usable, and that
// is what the next close stores; its main window keeps its minimum size; a dialog asks for the
// close box only, belongs to the main window (minimizing it takes the main window along instead
// of leaving it deaf to every click) and shows its caption as given, an empty one as an empty
// title. On screen: Tab goes through the controls as they stand, bold captions look bold and
// the empty description shows the window's colour.
#include "EditorFixture.h"
#include "ViewerFixture.h"
#include "XWindows.h"
#include "data/DataFiles.h"

#include "Application.h"
#include "Dialogs.h"
#include "RegTools.h"
#include "params.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>

using xwin::TWindow;

namespace {

// _MOTIF_WM_HINTS: which of its fields are set, and the bits of its functions and decorations.
enum : quint32 {
    MwmFunctions = 1,
    MwmDecorations = 2,
    MwmAll = 1,
    MwmFuncMinimize = 8,
    MwmFuncMaximize = 16,
    MwmFuncClose = 32,
    MwmDecorMinimize = 32,
    MwmDecorMaximize = 64,
};

const QSize DesignedClient(792, 573);

bool WaitFor(const std::function<bool()> &Condition, int Ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!Condition()) {
        if (t.elapsed() > Ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

bool Maximized(TWindow W)
{
    const QStringList state = xwin::Atoms(W, QStringLiteral("_NET_WM_STATE"));
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
        && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

bool Hidden(TWindow W)
{
    return xwin::Atoms(W, QStringLiteral("_NET_WM_STATE"))
        .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}

// A staged program (Tarnwick unless told, or a copy of its program file in another folder),
// started as a user starts it, its registry under Config.
class TProgram {
public:
    TProgram(const QString &Config, const QString &File = datafiles::BuildPath("tarnwick/tarnwick"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config);
        FProcess.setProcessEnvironment(env);
        FProcess.setProgram(File);
        FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~TProgram()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }

    // Starts it and waits for its first window, framed by the window manager.
    bool Start()
    {
        FProcess.start();
        if (!FProcess.waitForStarted())
            return false;
        return WaitFor([this] {
            Window = xwin::WindowOf(FProcess.processId());
            return Window && xwin::Framed(Window);
        });
    }
    // Closes its window as a user does (Alt+F4, the window manager's close) and waits for the
    // program to end; true when it ended normally.
    bool Close()
    {
        xwin::PressKeys(Window, QStringLiteral("alt+F4"));
        return WaitFor([this] { return FProcess.state() == QProcess::NotRunning; })
            && FProcess.exitStatus() == QProcess::NormalExit && FProcess.exitCode() == 0;
    }

    TWindow Window = 0;

private:
    QProcess FProcess;
};

// Runs Open, which shows a dialog modally and returns once it is closed. While the dialog is up
// and framed, Look examines it; then it is closed as a user closes it (Alt+F4). True when the
// dialog showed and closed.
bool WhileShown(const std::function<void()> &Open, const std::function<void(QWidget &)> &Look)
{
    bool looked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (looked || !dialog || !dialog->isVisible() || !xwin::Framed(dialog->winId()))
            return;
        looked = true;
        poll.stop();
        Look(*dialog);
        xwin::PressKeys(dialog->winId(), QStringLiteral("alt+F4"));
    });
    // A dialog that never shows, or does not close, must not hold the test forever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->hide();
    });
    poll.start(50);
    watchdog.start(30000);
    Open();
    return looked && watchdog.isActive();
}

// The frame every dialog asks for: the close box and no minimize or maximize, functions and
// buttons alike; a dialog window that belongs to Main; the title Title.
void ExpectDialogFrame(TWindow W, TWindow Main, const QString &Title)
{
    const QList<quint32> mwm = xwin::Numbers(W, QStringLiteral("_MOTIF_WM_HINTS"));
    QVERIFY(mwm.size() >= 3);
    QVERIFY(mwm[0] & MwmFunctions);
    QVERIFY(!(mwm[1] & (MwmAll | MwmFuncMinimize | MwmFuncMaximize)));
    QVERIFY(mwm[1] & MwmFuncClose);
    QVERIFY(mwm[0] & MwmDecorations);
    QVERIFY(!(mwm[2] & (MwmAll | MwmDecorMinimize | MwmDecorMaximize)));
    QCOMPARE(xwin::Atoms(W, QStringLiteral("_NET_WM_WINDOW_TYPE")).value(0),
             QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
    if (Main)
        QCOMPARE(xwin::TransientFor(W), Main);
    QCOMPARE(xwin::Text(W, QStringLiteral("_NET_WM_NAME")), Title);
}

// Tarnwick's window in this process, its dialogs shown for real, framed by the window manager;
// its window id, or 0 when it did not start or was not framed in time.
TWindow ShowFramed(TEditorFixture &F)
{
    if (!F.Start())
        return 0;
    TDialogs::SetScripted(false);
    F.Show();
    const TWindow main = F.Form->winId();
    return WaitFor([main] { return xwin::Framed(main); }) ? main : 0;
}

// Tarnwick's placement values under Config, as a program started with Config reads them.
class TStoredPlacement {
public:
    explicit TStoredPlacement(const QString &Config)
    {
        TRegistry::SetFolder(Config + QStringLiteral("/Vostrel"));
    }
    ~TStoredPlacement() { TRegistry::SetFolder(QString()); }
    TStoredPlacement(const TStoredPlacement &) = delete;
    TStoredPlacement &operator=(const TStoredPlacement &) = delete;

    void Put(const QString &Name, const QString &Value)
    {
        RegWriteText(TRootKey::CurrentUser, Key, Name, Value);
    }
    QString Get(const QString &Name) const { return RegReadText(TRootKey::CurrentUser, Key, Name); }

private:
    const QString Key = QStringLiteral("software\\Vostrel\\Tarnwick");
};

using TOpen = std::function<void(TEditorFixture &)>;

// One of the two programs' main windows in this process, shown and framed by the window manager,
// the 01 button with the program's own picture.
class TShownProgram {
public:
    explicit TShownProgram(const QString &Program)
    {
        if (Program == QLatin1String("Tarnholm")) {
            FViewer = std::make_unique<TViewerFixture>();
            if (StagedPictures(*FViewer) && FViewer->Start()) {
                FViewer->Show();
                Form = FViewer->Form;
            }
        } else {
            FEditor = std::make_unique<TEditorFixture>();
            if (StagedPictures(*FEditor) && FEditor->Start()) {
                FEditor->Show();
                Form = FEditor->Form;
            }
        }
        if (Form && !WaitFor([this] { return xwin::Framed(Form->winId()); }))
            Form = nullptr;
    }

    TMainForm *Form = nullptr;

private:
    static bool StagedPictures(TProgramFolder &Folder)
    {
        const QString picture = QStringLiteral("img/bindump.png");
        return QFile::copy(datafiles::BuildPath(QStringLiteral("tarnwick/") + picture),
                           Folder.ExeDir() + picture);
    }
    std::unique_ptr<TEditorFixture> FEditor;
    std::unique_ptr<TViewerFixture> FViewer;
};

// The name of the control that has the keyboard focus (the control a focused inner part, such as
// a page control's tab row, belongs to).
QString FocusedControl()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (TControl *c = TControl::FromWidget(w))
            return c->Name();
    return QString();
}

// The pixels of an image that are text rather than background.
int DarkPixels(const QImage &Image)
{
    int dark = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 160)
                ++dark;
    return dark;
}

// Sets up a bold caption of Tarnwick's window and gives the control that shows it.
using TBoldCaption = std::function<QWidget *(TForm1 &)>;

} // namespace

Q_DECLARE_METATYPE(TOpen)
Q_DECLARE_METATYPE(TBoldCaption)

class TstWindowSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void placementSurvivesCloseAndStart_data();
    void placementSurvivesCloseAndStart();
    void maximizedWindowRestoresToItsDesignedBounds();
    void damagedPlacementIsMadeUsable_data();
    void damagedPlacementIsMadeUsable();
    void mainWindowKeepsItsMinimumSize();
    void viewerKeepsItsPlacementApart();
    void startUpErrorBoxAsksForTheCloseBoxOnly_data();
    void startUpErrorBoxAsksForTheCloseBoxOnly();

    void dialogsAskForTheCloseBoxOnly_data();
    void dialogsAskForTheCloseBoxOnly();
    void minimizingADialogTakesTheMainWindowAlong();

    void tabGoesThroughTheControlsAsTheyStand_data();
    void tabGoesThroughTheControlsAsTheyStand();
    void boldCaptionsLookBold_data();
    void boldCaptionsLookBold();
    void emptyDescriptionShowsTheWindowsColour_data();
    void emptyDescriptionShowsTheWindowsColour();

    // Last: it names the program as Tarnwick's program block does, with its title.
    void emptyCaptionShowsAnEmptyTitle_data();
    void emptyCaptionShowsAnEmptyTitle();
};

void TstWindowSystem::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(QFileInfo::exists(datafiles::BuildPath("tarnwick/tarnwick")), "no staged Tarnwick");
    // Named as Tarnholm's program block names it: a display name, no title.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnholm"));
}

void TstWindowSystem::placementSurvivesCloseAndStart_data()
{
    QTest::addColumn<bool>("maximize");
    QTest::newRow("moved and resized") << false;
    QTest::newRow("maximized") << true;
}

void TstWindowSystem::placementSurvivesCloseAndStart()
{
    QFETCH(bool, maximize);
    QTemporaryDir config;
    QRect frame;
    QRect client;
    {
        TProgram first(config.path());
        QVERIFY(first.Start());
        const TWindow w = first.Window;
        if (maximize) {
            xwin::PressKeys(w, QStringLiteral("alt+F10"));
            QVERIFY(WaitFor([w] { return Maximized(w); }));
        } else {
            xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"),
                                                   QString::number(w), QStringLiteral("942"),
                                                   QStringLiteral("643")});
            xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"),
                                                   QString::number(w), QStringLiteral("60"),
                                                   QStringLiteral("40")});
            QVERIFY(WaitFor([w] {
                return xwin::ClientRect(w).size() == QSize(942, 643)
                    && xwin::FrameRect(w).topLeft() != QPoint(221, 186);
            }));
        }
        frame = xwin::FrameRect(w);
        client = xwin::ClientRect(w);
        QVERIFY(first.Close());
    }
    // Twice: a start must not drift from the last one either.
    for (int start = 2; start <= 3; ++start) {
        TProgram again(config.path());
        QVERIFY(again.Start());
        const TWindow w = again.Window;
        WaitFor([&] { return xwin::FrameRect(w) == frame && xwin::ClientRect(w) == client; },
                5000);
        QCOMPARE(xwin::FrameRect(w), frame);
        QCOMPARE(xwin::ClientRect(w), client);
        QCOMPARE(Maximized(w), maximize);
        QVERIFY(again.Close());
    }
}

void TstWindowSystem::maximizedWindowRestoresToItsDesignedBounds()
{
    QTemporaryDir config;
    QRect designed;
    {
        TProgram first(config.path());
        QVERIFY(first.Start());
        designed = xwin::FrameRect(first.Window);
        QCOMPARE(xwin::ClientRect(first.Window).size(), DesignedClient);
        xwin::PressKeys(first.Window, QStringLiteral("alt+F10"));
        const TWindow w = first.Window;
        QVERIFY(WaitFor([w] { return Maximized(w); }));
        QVERIFY(first.Close());
    }
    TProgram again(config.path());
    QVERIFY(again.Start());
    const TWindow w = again.Window;
    QVERIFY(WaitFor([w] { return Maximized(w); }));
    xwin::PressKeys(w, QStringLiteral("alt+F10"));
    QVERIFY(WaitFor([w] { return !Maximized(w); }));
    WaitFor([&] { return xwin::FrameRect(w) == designed; }, 5000);
    QCOMPARE(xwin::FrameRect(w), designed);
    QVERIFY(again.Close());
}

void TstWindowSystem::damagedPlacementIsMadeUsable_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("expected"); // the outer frame; no size: the designed minimum client

    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // The screen is 1280 x 1024.
    QTest::newRow("largest size") << 100 << 50 << most << most << QRect(100, 50, 1280, 1024);
    QTest::newRow("most negative size") << 100 << 50 << least << least << QRect(100, 50, 0, 0);
    QTest::newRow("far right") << 5000 << 50 << 900 << 700 << QRect(380, 50, 900, 700);
    QTest::newRow("far left and above") << -5000 << -5000 << 900 << 700 << QRect(0, 0, 900, 700);
    QTest::newRow("far below") << 100 << 5000 << 900 << 700 << QRect(100, 324, 900, 700);
    QTest::newRow("partly off the screen, usable: kept")
        << -100 << 600 << 900 << 700 << QRect(-100, 600, 900, 700);
}

void TstWindowSystem::damagedPlacementIsMadeUsable()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, expected);
    QTemporaryDir config;
    {
        TStoredPlacement stored(config.path());
        stored.Put(QStringLiteral("WindowState"), QStringLiteral("Normal"));
        stored.Put(QStringLiteral("WindowTop"), QString::number(top));
        stored.Put(QStringLiteral("WindowLeft"), QString::number(left));
        stored.Put(QStringLiteral("WindowWidth"), QString::number(width));
        stored.Put(QStringLiteral("WindowHeight"), QString::number(height));
    }
    const auto placed = [&](TWindow W) {
        const QRect frame = xwin::FrameRect(W);
        return expected.isEmpty() ? frame.topLeft() == expected.topLeft()
                && xwin::ClientRect(W).size() == DesignedClient
                                  : frame == expected;
    };
    QRect frame;
    {
        TProgram first(config.path());
        QVERIFY(first.Start());
        const TWindow w = first.Window;
        WaitFor([&] { return placed(w); }, 5000);
        frame = xwin::FrameRect(w);
        QCOMPARE(frame.topLeft(), expected.topLeft());
        if (expected.isEmpty())
            QCOMPARE(xwin::ClientRect(w).size(), DesignedClient);
        else
            QCOMPARE(frame, expected);
        QVERIFY(first.Close());
    }
    {
        TStoredPlacement stored(config.path());
        QCOMPARE(stored.Get(QStringLiteral("WindowLeft")), QString::number(frame.x()));
        QCOMPARE(stored.Get(QStringLiteral("WindowTop")), QString::number(frame.y()));
        QCOMPARE(stored.Get(QStringLiteral("WindowWidth")), QString::number(frame.width()));
        QCOMPARE(stored.Get(QStringLiteral("WindowHeight")), QString::number(frame.height()));
    }
    // Started again from what was stored, the window comes back where it was.
    TProgram again(config.path());
    QVERIFY(again.Start());
    WaitFor([&] { return xwin::FrameRect(again.Window) == frame; }, 5000);
    QCOMPARE(xwin::FrameRect(again.Window), frame);
    QVERIFY(again.Close());
}

void TstWindowSystem::mainWindowKeepsItsMinimumSize()
{
    QTemporaryDir config;
    TProgram program(config.path());
    QVERIFY(program.Start());
    const TWindow w = program.Window;
    // The main window offers what a main window offers.
    const QStringList actions = xwin::Atoms(w, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")));
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    QCOMPARE(xwin::Atoms(w, QStringLiteral("_NET_WM_WINDOW_TYPE")).value(0),
             QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"));

    // Made larger first, so that the answer to the request below shows as a change.
    const auto resize = [w](int Width, int Height) {
        xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(w),
                                               QString::number(Width), QString::number(Height)});
    };
    resize(1000, 700);
    QVERIFY(WaitFor([w] { return xwin::ClientRect(w).size() == QSize(1000, 700); }));
    resize(300, 200);
    QVERIFY(WaitFor([w] { return xwin::ClientRect(w).size() != QSize(1000, 700); }));
    QCOMPARE(xwin::ClientRect(w).size(), DesignedClient);
    QVERIFY(program.Close());
}

void TstWindowSystem::viewerKeepsItsPlacementApart()
{
    QTemporaryDir config;
    const QString viewer = datafiles::BuildPath("tarnholm/tarnholm");
    QRect editorFrame;
    {
        TProgram editor(config.path());
        QVERIFY(editor.Start());
        editorFrame = xwin::FrameRect(editor.Window);
        QVERIFY(editor.Close());
    }
    QRect frame;
    {
        TProgram first(config.path(), viewer);
        QVERIFY(first.Start());
        const TWindow w = first.Window;
        QVERIFY(xwin::Text(w, QStringLiteral("_NET_WM_NAME")).startsWith(QStringLiteral("Tarnholm (")));
        QVERIFY(xwin::Text(w, QStringLiteral("_NET_WM_NAME")).endsWith(QLatin1Char(')')));
        xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(w),
                                               QStringLiteral("900"), QStringLiteral("620")});
        xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(w),
                                               QStringLiteral("30"), QStringLiteral("50")});
        QVERIFY(WaitFor([w] { return xwin::ClientRect(w).size() == QSize(900, 620); }));
        frame = xwin::FrameRect(w);
        QVERIFY(first.Close());
    }
    // The editor comes back where it was, the viewer where it was left.
    {
        TProgram editor(config.path());
        QVERIFY(editor.Start());
        WaitFor([&] { return xwin::FrameRect(editor.Window) == editorFrame; }, 5000);
        QCOMPARE(xwin::FrameRect(editor.Window), editorFrame);
        QVERIFY(editor.Close());
    }
    TProgram again(config.path(), viewer);
    QVERIFY(again.Start());
    WaitFor([&] { return xwin::FrameRect(again.Window) == frame; }, 5000);
    QCOMPARE(xwin::FrameRect(again.Window), frame);
    QVERIFY(again.Close());
}

void TstWindowSystem::startUpErrorBoxAsksForTheCloseBoxOnly_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Tarnwick") << QStringLiteral("tarnwick");
    QTest::newRow("Tarnholm") << QStringLiteral("tarnholm");
}

void TstWindowSystem::startUpErrorBoxAsksForTheCloseBoxOnly()
{
    QFETCH(QString, program);
    // The program file alone in a folder: no params.xml, so its start-up shows the error box.
    QTemporaryDir folder;
    QTemporaryDir config;
    const QString file = folder.filePath(program);
    QVERIFY(QFile::copy(datafiles::BuildPath(program + QLatin1Char('/') + program), file));
    TProgram started(config.path(), file);
    QVERIFY(started.Start());
    ExpectDialogFrame(started.Window, 0, QStringLiteral("ERROR"));
    QCOMPARE(xwin::Text(started.Window, QStringLiteral("_NET_WM_NAME")), QStringLiteral("ERROR"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(started.Close()); // the box closed, the program ends
}

void TstWindowSystem::dialogsAskForTheCloseBoxOnly_data()
{
    QTest::addColumn<TOpen>("open");
    QTest::addColumn<QString>("title");
    QTest::newRow("profession picker")
        << TOpen([](TEditorFixture &F) { F.Profs->ShowModal(); }) << QStringLiteral("Professions");
    QTest::newRow("file-name prompt") << TOpen([](TEditorFixture &F) {
        F.Prompt->Title = QStringLiteral("New build");
        F.Prompt->ShowModal();
    }) << QStringLiteral("New build");
    QTest::newRow("bit dump") << TOpen([](TEditorFixture &F) { F.BinDump->ShowModal(); })
                              << QStringLiteral("Bin Dump");
    QTest::newRow("error box with its caption")
        << TOpen([](TEditorFixture &) { TDialogs::ErrorBox(QStringLiteral("Too big"),
                                                           QStringLiteral("ERROR")); })
        << QStringLiteral("ERROR");
    QTest::newRow("question without a caption")
        << TOpen([](TEditorFixture &) { TDialogs::OkCancelBox(QStringLiteral("Save ?"), {}); })
        << QString();
    QTest::newRow("plain message")
        << TOpen([](TEditorFixture &) { TDialogs::ShowMessage(QStringLiteral("Done")); })
        << QStringLiteral("Tarnholm");
}

void TstWindowSystem::dialogsAskForTheCloseBoxOnly()
{
    QFETCH(TOpen, open);
    QFETCH(QString, title);
    TEditorFixture F;
    const TWindow main = ShowFramed(F);
    QVERIFY(main);
    QVERIFY(WhileShown([&] { open(F); },
                       [&](QWidget &Dialog) { ExpectDialogFrame(Dialog.winId(), main, title); }));
}

void TstWindowSystem::minimizingADialogTakesTheMainWindowAlong()
{
    TEditorFixture F;
    const TWindow main = ShowFramed(F);
    QVERIFY(main);
    bool along = false;
    bool back = false;
    QVERIFY(WhileShown([&] { F.Profs->ShowModal(); }, [&](QWidget &Dialog) {
        const TWindow dialog = Dialog.winId();
        xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"),
                                               QString::number(dialog)});
        along = WaitFor([&] { return Hidden(dialog) && Hidden(main); }, 5000);
        // The user brings the main window back: the dialog comes back with it.
        xwin::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                               QString::number(main)});
        back = WaitFor([&] { return !Hidden(dialog) && !Hidden(main); }, 5000);
    }));
    QVERIFY(along);
    QVERIFY(back);
}

void TstWindowSystem::tabGoesThroughTheControlsAsTheyStand_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("stops");
    // Left to right and top to bottom within each panel, from the page tabs on; the cancel
    // button is disabled while the code is as loaded.
    QTest::newRow("Tarnwick") << QStringLiteral("Tarnwick")
                              << QStringList{"PageControl1", "EFolder", "BFolder", "LFiles",
                                             "RenameFile", "AddFile", "DeleteFile", "Refresh",
                                             "LAttrB", "LBSkills", "GWBBCode", "SKCode", "B01",
                                             "BtnSave", "BQuitter"};
    // Tarnholm's code line has an order of its own: the save button before the 01 button.
    QTest::newRow("Tarnholm") << QStringLiteral("Tarnholm")
                              << QStringList{"PageControl1", "EFolder", "BFolder", "LFiles",
                                             "Refresh", "LAttrB", "LBSkills", "GWBBCode",
                                             "SKCode", "BtnSave", "B01"};
}

void TstWindowSystem::tabGoesThroughTheControlsAsTheyStand()
{
    QFETCH(QString, program);
    QFETCH(QStringList, stops);
    TShownProgram shown(program);
    TMainForm *w = shown.Form;
    QVERIFY(w);
    xwin::Tool(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                QString::number(w->winId())});
    QVERIFY(WaitFor([w] { return QApplication::activeWindow() == w; }, 5000));
    w->PageControl1->setFocus(Qt::OtherFocusReason);
    QImage b01Unfocused = w->B01->grab().toImage();
    QImage b01Focused;
    QStringList seen{FocusedControl()};
    // Round once and back to the start.
    for (qsizetype press = 0; press < stops.size(); ++press) {
        QWidget *before = QApplication::focusWidget();
        xwin::PressKeys(w->winId(), QStringLiteral("Tab"));
        QVERIFY(WaitFor([before] { return QApplication::focusWidget() != before; }, 5000));
        seen << FocusedControl();
        if (QApplication::focusWidget() == w->B01) {
            QCoreApplication::processEvents();
            b01Focused = w->B01->grab().toImage();
        }
    }
    QCOMPARE(seen, stops + QStringList{stops.first()});
    // The 01 button shows its focus mark while it has the focus.
    QVERIFY(!b01Focused.isNull());
    QVERIFY(b01Focused != b01Unfocused);
    QCOMPARE(w->B01->grab().toImage(), b01Unfocused);
}

void TstWindowSystem::boldCaptionsLookBold_data()
{
    QTest::addColumn<TBoldCaption>("caption");
    QTest::newRow("Attributes") << TBoldCaption([](TForm1 &W) -> QWidget * { return W.Panel17; });
    QTest::newRow("Skills") << TBoldCaption([](TForm1 &W) -> QWidget * { return W.Panel19; });
    QTest::newRow("skill name") << TBoldCaption([](TForm1 &W) -> QWidget * {
        W.ShowDetail(SkillNodeId(GameDocument()->select_node("//skill").node()));
        return W.SKTitre;
    });
    QTest::newRow("bad code") << TBoldCaption([](TForm1 &W) -> QWidget * {
        W.SKCode->SetText(QStringLiteral("bad"));
        return W.BuildProfs;
    });
}

void TstWindowSystem::boldCaptionsLookBold()
{
    QFETCH(TBoldCaption, caption);
    TShownProgram shown(QStringLiteral("Tarnwick"));
    auto *w = static_cast<TForm1 *>(shown.Form);
    QVERIFY(w);
    QWidget *control = caption(*w);
    QVERIFY(control->isVisible());
    QVERIFY(control->font().bold());
    const int bold = DarkPixels(control->grab().toImage());
    // The same text in the same place, in the regular weight.
    QFont regular = control->font();
    regular.setBold(false);
    control->setFont(regular);
    const int plain = DarkPixels(control->grab().toImage());
    QVERIFY2(bold * 10 >= plain * 12,
             qPrintable(QStringLiteral("%1 dark pixels in bold, %2 in regular").arg(bold).arg(plain)));
}

void TstWindowSystem::emptyDescriptionShowsTheWindowsColour_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("around");
    QTest::newRow("skill details") << "TabSheet2" << "SKText" << "Panel7";
    QTest::newRow("all skills") << "TabSheet1" << "SkillDesc" << "Panel5";
}

void TstWindowSystem::emptyDescriptionShowsTheWindowsColour()
{
    QFETCH(QString, page);
    QFETCH(QString, description);
    QFETCH(QString, around);
    TShownProgram shown(QStringLiteral("Tarnwick"));
    TMainForm *w = shown.Form;
    QVERIFY(w);
    w->PageControl1->SetActivePage(w->findChild<TTabSheet *>(page));
    auto *edit = w->findChild<TRichEdit *>(description);
    auto *panel = w->findChild<TPanel *>(around);
    QVERIFY(edit && panel);
    QVERIFY(edit->isVisible());
    QVERIFY(edit->Text().isEmpty());
    QCoreApplication::processEvents();
    const QImage window = w->grab().toImage();
    // The middle of the description, and the panel's inner margin beside it.
    const QPoint inside = edit->mapTo(w, edit->rect().center());
    const QPoint margin = panel->mapTo(w, QPoint(2, panel->height() / 2));
    QCOMPARE(window.pixelColor(inside), window.pixelColor(margin));
}

void TstWindowSystem::emptyCaptionShowsAnEmptyTitle_data()
{
    QTest::addColumn<TOpen>("open");
    QTest::addColumn<QString>("title");
    QTest::newRow("error box") << TOpen([](TEditorFixture &) {
        TDialogs::ErrorBox(QStringLiteral("rename_error"), QString());
    }) << QString();
    QTest::newRow("question") << TOpen([](TEditorFixture &) {
        TDialogs::OkCancelBox(QStringLiteral("Save ?"), QString());
    }) << QString();
    // The plain message has the application's title.
    QTest::newRow("plain message") << TOpen([](TEditorFixture &) {
        TDialogs::ShowMessage(QStringLiteral("Too big file (> 50 Mb)"));
    }) << QStringLiteral("Tarnwick");
}

void TstWindowSystem::emptyCaptionShowsAnEmptyTitle()
{
    QFETCH(TOpen, open);
    QFETCH(QString, title);
    Application->SetTitle(QStringLiteral("Tarnwick"));
    TEditorFixture F;
    QVERIFY(ShowFramed(F));
    QVERIFY(WhileShown([&] { open(F); }, [&](QWidget &Box) {
        // What the window holds, and what the window manager draws in its title bar.
        for (const char *property : {"_NET_WM_NAME", "WM_NAME", "_NET_WM_VISIBLE_NAME"})
            QVERIFY2(xwin::Text(Box.winId(), QString::fromLatin1(property)) == title, property);
    }));
}

QTEST_MAIN(TstWindowSystem)
#include "tst_windowsystem.moc"
