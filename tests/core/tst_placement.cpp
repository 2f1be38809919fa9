// A window's placement kept in the registry and put back, and the registry texts beneath it.
#include "RegTools.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <limits>

namespace {

// The registry key the placement is kept under; key names compare without regard to case.
const QString Key = QStringLiteral("software\\Vostrel\\Tarnwick");
// Marks a value Put leaves unwritten, so the read finds it missing.
const QString Absent = QStringLiteral("<absent>");
// Marks a value Put stores as an integer instead of text; the rest of the string is the number.
const QString DwordPrefix = QStringLiteral("<dword>");
// The outer frame every test window starts with, before any stored placement is applied.
const QRect Designed(30, 40, 640, 480);

// The screens the windows stand on: the primary one, a taller one on its left (its top higher)
// and a smaller one on its right, lower down.
const QRect PrimaryScreen(0, 0, 1280, 1024);
// Spans x -1280 to 0 and y -56 to 1024, so its top stands 56 pixels above the primary's.
const QRect LeftScreen(-1280, -56, 1280, 1080);
// Spans x 1280 to 2080 and y 200 to 800.
const QRect RightScreen(1280, 200, 800, 600);

// A window as its form defines it: outer frame at Designed.
std::unique_ptr<QWidget> DesignedForm(int MinWidth = 0, int MinHeight = 0)
{
    // A minimum of 0 × 0 sets no minimum. The window is never shown here, so move and resize set
    // the frame and the client area alike.
    auto form = std::make_unique<QWidget>();
    form->setMinimumSize(MinWidth, MinHeight);
    form->move(Designed.topLeft());
    form->resize(Designed.size());
    return form;
}

// Stores a value as the programs would, or as a number, or not at all.
void Put(const QString &Name, const QString &Value)
{
    if (Value == Absent)
        return;
    if (Value.startsWith(DwordPrefix)) {
        TRegTool reg;
        QVERIFY(reg.OpenKey(Key, true));
        // The value is written as a number, to check that readers of text refuse it.
        reg.WriteInteger(Name, Value.mid(DwordPrefix.size()).toInt());
        return;
    }
    RegWriteText(TRootKey::CurrentUser, Key, Name, Value);
}

// Returns an empty string when the value is missing or cannot be read.
QString Get(const QString &Name)
{
    return RegReadText(TRootKey::CurrentUser, Key, Name);
}

} // namespace

class TstPlacement : public QObject {
    Q_OBJECT

public:
    // The headless platform is given the screens above before the application starts.
    static void initMain()
    {
        // Static, so the folder and the configuration survive until the platform plugin reads them
        // at application start; a local would be deleted on return.
        static QTemporaryDir Dir;
        QJsonArray screens;
        // Names are numbered before each append, giving "screen 0" to "screen 2" in the order
        // primary, left, right, so the primary screen comes first.
        for (const QRect &r : {PrimaryScreen, LeftScreen, RightScreen})
            screens.append(QJsonObject{{"name", QStringLiteral("screen %1").arg(screens.size())},
                                       {"x", r.x()},
                                       {"y", r.y()},
                                       {"width", r.width()},
                                       {"height", r.height()}});
        QFile config(Dir.filePath(QStringLiteral("screens.json")));
        // write returns -1 on error; no tests can run without the screens, so the run stops.
        if (!config.open(QIODevice::WriteOnly)
            || config.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson()) <= 0)
            qFatal("no screen configuration");
        config.close();
        // Must be set before the application is created, which is why it happens in initMain.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }

private Q_SLOTS:
    void init()
    {
        // A fresh folder for each test, so values stored by one test never reach the next.
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        TRegistry::SetFolder(FDir->path());
    }
    void cleanup()
    {
        // Gives the owner write access back to the file, which one test makes read-only, before
        // its folder is removed.
        QFile::setPermissions(TRegistry::FileName(TRootKey::CurrentUser),
                              QFile::ReadOwner | QFile::WriteOwner);
        // Unset before FDir is deleted, so the registry does not keep pointing at a removed
        // folder.
        TRegistry::SetFolder(QString());
        FDir.reset();
    }

    void firstStartAppliesNothingAndCloseWritesAllFive();
    void normalWindowComesBackExactly();
    void maximizedWindowKeepsItsDesignedNormalBounds();
    void storedValuesAreAppliedByTheRules_data();
    void storedValuesAreAppliedByTheRules();
    void placementIsKeptUsableOnTheScreens_data();
    void placementIsKeptUsableOnTheScreens();
    void registryWithoutRightsChangesNothingAndReportsNothing();
    void readOfTheLocalMachineRootCreatesTheKey();

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstPlacement::firstStartAppliesNothingAndCloseWritesAllFive()
{
    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    // Nothing is stored yet, so the window keeps its designed frame.
    QCOMPARE(form->frameGeometry(), Designed);
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    TRegTool reg;
    QVERIFY(reg.KeyExists(Key)); // the read made the key

    SaveFormPlacement(form.get(), Key);
    // Saving writes all five values, the position and size taken from Designed.
    QCOMPARE(Get(QStringLiteral("WindowState")), QStringLiteral("Normal"));
    QCOMPARE(Get(QStringLiteral("WindowTop")), QStringLiteral("40"));
    QCOMPARE(Get(QStringLiteral("WindowLeft")), QStringLiteral("30"));
    QCOMPARE(Get(QStringLiteral("WindowWidth")), QStringLiteral("640"));
    QCOMPARE(Get(QStringLiteral("WindowHeight")), QStringLiteral("480"));
    // Opening the same key in other letter case succeeds, since key names compare without regard
    // to case.
    QVERIFY(reg.OpenKey(QStringLiteral("SOFTWARE\\vostrel\\tarnwick"), false));
    // Numbers are stored as text, not as integers.
    QCOMPARE(reg.GetDataType(QStringLiteral("WindowHeight")), TRegDataType::String);
}

void TstPlacement::normalWindowComesBackExactly()
{
    {
        // The inner scope destroys the first window before the second is built, as a program
        // restart would.
        auto form = DesignedForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->move(100, 50);
        // resize sets the client size, so the frame's decoration is subtracted to make the outer
        // frame exactly 900 × 700.
        form->resize(900 - (form->frameGeometry().width() - form->width()),
                     700 - (form->frameGeometry().height() - form->height()));
        QCOMPARE(form->frameGeometry(), QRect(100, 50, 900, 700));
        SaveFormPlacement(form.get(), Key);
    }
    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    // The outer frame, not the client area, comes back unchanged.
    QCOMPARE(form->frameGeometry(), QRect(100, 50, 900, 700));
}

void TstPlacement::maximizedWindowKeepsItsDesignedNormalBounds()
{
    {
        auto form = DesignedForm();
        // Sets a normal position that must not come back, because a maximized window is restored
        // with its designed bounds.
        form->move(200, 200);
        form->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        SaveFormPlacement(form.get(), Key);
    }
    QCOMPARE(Get(QStringLiteral("WindowState")), QStringLiteral("Maximized"));
    // The numbers are written even though the state is Maximized.
    QVERIFY(!Get(QStringLiteral("WindowWidth")).isEmpty()); // the numbers are written anyway

    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    // The maximized state is set before the window is shown.
    QVERIFY(form->windowState().testFlag(Qt::WindowMaximized));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->isMaximized());
    form->showNormal();
    // Restored, it stands where the same window shown from its definition stands.
    auto reference = DesignedForm();
    reference->show();
    QVERIFY(QTest::qWaitForWindowExposed(reference.get()));
    // Polls, since restoring from maximized may only take effect after events are processed.
    QTRY_COMPARE(form->frameGeometry(), reference->frameGeometry());
}

// A state other than exactly "Normal", whether missing, in lower case, with a leading blank or
// stored as a number, applies nothing; "Minimized" and "Maximized" set only the state. With
// "Normal", each number applies on its own, and a missing or unreadable one keeps the designed
// value.
void TstPlacement::storedValuesAreAppliedByTheRules_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("expectedState");
    QTest::addColumn<QRect>("expected");

    const int normal = Qt::WindowNoState;
    QTest::newRow("all applied") << "Normal" << "50" << "100" << "900" << "700" << 0 << normal
                                 << QRect(100, 50, 900, 700);
    QTest::newRow("left of the primary monitor")
        << "Normal" << "-20" << "-1280" << "900" << "700" << 0 << normal
        << QRect(-1280, -20, 900, 700);
    QTest::newRow("top not a number") << "Normal" << "abc" << "100" << "900" << "700" << 0
                                      << normal << QRect(100, 40, 900, 700);
    // Top " 100" reads as 100 and left "$64" as hexadecimal 100, while "12px" and "" are refused,
    // so the size stays 640 × 480.
    QTest::newRow("blank-led and hexadecimal read as 100")
        << "Normal" << " 100" << "$64" << "12px" << "" << 0 << normal
        << QRect(100, 100, 640, 480);
    QTest::newRow("fraction and missing") << "Normal" << "1" << "2" << "1.5" << Absent << 0
                                          << normal << QRect(2, 1, 640, 480);
    // "5 " is refused, so top stays 40; "0x2A0" reads as 672, and "$FFFFFFFF1" is too large, so
    // height stays 480.
    QTest::newRow("trailing blank is no number")
        << "Normal" << "5 " << "6" << "0x2A0" << "$FFFFFFFF1" << 0 << normal
        << QRect(6, 40, 672, 480);
    // Top and height are stored as integers and refused, leaving 40 and 480.
    QTest::newRow("numbers stored as another type")
        << "Normal" << DwordPrefix + "50" << "100" << "900" << DwordPrefix + "700" << 0 << normal
        << QRect(100, 40, 900, 480);
    // A width of 10 is raised to the window's minimum of 200.
    QTest::newRow("width below the window's minimum")
        << "Normal" << "50" << "100" << "10" << "700" << 200 << normal
        << QRect(100, 50, 200, 700);
    QTest::newRow("no state") << Absent << "50" << "100" << "900" << "700" << 0 << normal
                              << Designed;
    QTest::newRow("state in lower case") << "normal" << "50" << "100" << "900" << "700" << 0
                                         << normal << Designed;
    QTest::newRow("state with a leading blank") << " Normal" << "50" << "100" << "900" << "700"
                                                << 0 << normal << Designed;
    QTest::newRow("state stored as another type")
        << DwordPrefix + "1" << "50" << "100" << "900" << "700" << 0 << normal << Designed;
    QTest::newRow("minimized") << "Minimized" << "50" << "100" << "900" << "700" << 0
                               << int(Qt::WindowMinimized) << Designed;
    QTest::newRow("maximized") << "Maximized" << "50" << "100" << "900" << "700" << 0
                               << int(Qt::WindowMaximized) << Designed;
}

void TstPlacement::storedValuesAreAppliedByTheRules()
{
    QFETCH(QString, state);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, minWidth);
    QFETCH(int, expectedState);
    QFETCH(QRect, expected);

    Put(QStringLiteral("WindowState"), state);
    Put(QStringLiteral("WindowTop"), top);
    Put(QStringLiteral("WindowLeft"), left);
    Put(QStringLiteral("WindowWidth"), width);
    Put(QStringLiteral("WindowHeight"), height);

    auto form = DesignedForm(minWidth);
    LoadFormPlacement(form.get(), Key);
    // windowState() returns flags, so it is cast to compare with the int column.
    QCOMPARE(int(form->windowState()), expectedState);
    // Nothing applied: the window keeps the bounds of its definition. Otherwise its outer frame
    // stands where the values say.
    if (expected == Designed)
        QCOMPARE(form->geometry(), Designed);
    else
        QCOMPARE(form->frameGeometry(), expected);
}

void TstPlacement::placementIsKeptUsableOnTheScreens_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("expected");

    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // The box around the three screens: x from -1280 to 2080 is 3360 wide, and y from -56 to 1024
    // is 1080 high.
    const QSize screens(3360, 1080); // what the three screens together can show

    // Usable: applied exactly as stored, wherever the window lies.
    QTest::newRow("across two screens") << -400 << 100 << 900 << 700 << QRect(-400, 100, 900, 700);
    QTest::newRow("partly off the right and the bottom")
        << 1000 << 900 << 900 << 700 << QRect(1000, 900, 900, 700);
    QTest::newRow("title bar partly above the screen")
        << 100 << -10 << 900 << 700 << QRect(100, -10, 900, 700);
    QTest::newRow("as large as the screens together")
        << -1280 << -56 << screens.width() << screens.height()
        << QRect(QPoint(-1280, -56), screens);

    // Larger than the screens can show, or negative: cut to the screens, or the window's minimum
    // (200 x 150).
    QTest::newRow("largest size") << 100 << 50 << most << most << QRect(QPoint(100, 50), screens);
    // A negative size is raised to the window's minimum.
    QTest::newRow("most negative size") << 100 << 50 << least << least << QRect(100, 50, 200, 150);

    // Title bar off every screen: moved onto the nearest screen, as far in as its size allows.
    QTest::newRow("far right: onto the right screen, too small for it")
        << 5000 << 50 << 900 << 700 << QRect(1280, 200, 900, 700);
    // x moves to the left screen's edge at -1280, and y 50 is kept.
    QTest::newRow("far left") << -5000 << 50 << 900 << 700 << QRect(-1280, 50, 900, 700);
    // y moves to the primary's top at 0, and x 1000 becomes 1280 - 900 = 380, so the window ends
    // inside the primary.
    QTest::newRow("far above") << 1000 << -5000 << 900 << 700 << QRect(380, 0, 900, 700);
    // y becomes 1024 - 700 = 324, putting the window's bottom at the primary's.
    QTest::newRow("far below") << 100 << 5000 << 900 << 700 << QRect(100, 324, 900, 700);
    // At 1500, 900 the title bar lies under the right screen, which ends at 800, and right of the
    // primary; the right screen is nearest, so the window goes to its corner.
    QTest::newRow("below the right screen, beside the primary")
        << 1500 << 900 << 900 << 700 << QRect(1280, 200, 900, 700);
    // The size is cut to the screens' box, and the position goes to the right screen's corner, its
    // nearest.
    QTest::newRow("largest numbers everywhere")
        << most << most << most << most << QRect(RightScreen.topLeft(), screens);
    // The size is raised to the minimum, and the position goes to the left screen's top-left at
    // -1280, -56.
    QTest::newRow("smallest numbers everywhere")
        << least << least << least << least << QRect(-1280, -56, 200, 150);
}

void TstPlacement::placementIsKeptUsableOnTheScreens()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, expected);
    // Confirms that initMain's screen configuration took effect.
    QCOMPARE(QGuiApplication::screens().size(), 3);

    Put(QStringLiteral("WindowState"), QStringLiteral("Normal"));
    Put(QStringLiteral("WindowTop"), QString::number(top));
    Put(QStringLiteral("WindowLeft"), QString::number(left));
    Put(QStringLiteral("WindowWidth"), QString::number(width));
    Put(QStringLiteral("WindowHeight"), QString::number(height));

    auto form = DesignedForm(200, 150);
    LoadFormPlacement(form.get(), Key);
    QCOMPARE(form->frameGeometry(), expected);

    // Closed, the window stores where it stands: the next start finds a usable placement.
    SaveFormPlacement(form.get(), Key);
    // Each value saved equals the adjusted frame, not the numbers first stored.
    QCOMPARE(Get(QStringLiteral("WindowLeft")), QString::number(expected.x()));
    QCOMPARE(Get(QStringLiteral("WindowTop")), QString::number(expected.y()));
    QCOMPARE(Get(QStringLiteral("WindowWidth")), QString::number(expected.width()));
    QCOMPARE(Get(QStringLiteral("WindowHeight")), QString::number(expected.height()));
}

void TstPlacement::registryWithoutRightsChangesNothingAndReportsNothing()
{
    Put(QStringLiteral("WindowState"), QStringLiteral("Normal"));
    Put(QStringLiteral("WindowLeft"), QStringLiteral("100"));
    const QString file = TRegistry::FileName(TRootKey::CurrentUser);
    // Only read permission remains, so any write to the registry file must fail.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    // A read needs full access: the value exists but reads as ''.
    QCOMPARE(Get(QStringLiteral("WindowState")), QString());
    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    // The state reads as empty, so nothing is applied.
    QCOMPARE(form->frameGeometry(), Designed);

    form->move(300, 300);
    // Neither write may raise an error, and both leave the file byte for byte unchanged.
    SaveFormPlacement(form.get(), Key);
    RegWriteText(TRootKey::CurrentUser, QStringLiteral("Software\\New"), QStringLiteral("A"),
                 QStringLiteral("B"));
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), content);
}

void TstPlacement::readOfTheLocalMachineRootCreatesTheKey()
{
    const QString game = QStringLiteral("Software\\ArenaNet\\Guild Wars");
    // The value is missing, so the read gives an empty string, yet it creates the key.
    QCOMPARE(RegReadLocalMachine(game, QStringLiteral("Path")), QString());
    TRegTool machine;
    machine.SetRootKey(TRootKey::LocalMachine);
    // The key exists under the local-machine root.
    QVERIFY(machine.KeyExists(game));
    TRegTool user;
    QVERIFY(!user.KeyExists(game)); // only under the root asked

    RegWriteText(TRootKey::LocalMachine, game, QStringLiteral("Path"),
                 QStringLiteral("D:\\Apps\\Play\\run.exe"));
    // Key and value names are both matched without regard to case.
    QCOMPARE(RegReadLocalMachine(QStringLiteral("SOFTWARE\\arenanet\\guild wars"),
                                 QStringLiteral("path")),
             QStringLiteral("D:\\Apps\\Play\\run.exe"));
    // A value under the local-machine root is not visible under the current user's root.
    QCOMPARE(RegReadText(TRootKey::CurrentUser, game, QStringLiteral("Path")), QString());
}

// Widgets need a QApplication; Qt Test calls initMain before creating it.
QTEST_MAIN(TstPlacement)
#include "tst_placement.moc"
