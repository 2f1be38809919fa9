// A window's placement kept in the registry and put back, and the registry texts beneath it.
#include "RegTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

const QString Key = QStringLiteral("software\\Vostrel\\Tarnwick");
const QString Absent = QStringLiteral("<absent>");
const QString DwordPrefix = QStringLiteral("<dword>");
const QRect Designed(30, 40, 640, 480);

// A window as its form defines it: outer frame at Designed.
std::unique_ptr<QWidget> DesignedForm(int MinWidth = 0)
{
    auto form = std::make_unique<QWidget>();
    form->setMinimumWidth(MinWidth);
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
        reg.WriteInteger(Name, Value.mid(DwordPrefix.size()).toInt());
        return;
    }
    RegWriteText(TRootKey::CurrentUser, Key, Name, Value);
}

QString Get(const QString &Name)
{
    return RegReadText(TRootKey::CurrentUser, Key, Name);
}

} // namespace

class TstPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        TRegistry::SetFolder(FDir->path());
    }
    void cleanup()
    {
        QFile::setPermissions(TRegistry::FileName(TRootKey::CurrentUser),
                              QFile::ReadOwner | QFile::WriteOwner);
        TRegistry::SetFolder(QString());
        FDir.reset();
    }

    void firstStartAppliesNothingAndCloseWritesAllFive();
    void normalWindowComesBackExactly();
    void maximizedWindowKeepsItsDesignedNormalBounds();
    void storedValuesAreAppliedByTheRules_data();
    void storedValuesAreAppliedByTheRules();
    void registryWithoutRightsChangesNothingAndReportsNothing();
    void readOfTheLocalMachineRootCreatesTheKey();

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstPlacement::firstStartAppliesNothingAndCloseWritesAllFive()
{
    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    QCOMPARE(form->frameGeometry(), Designed);
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    TRegTool reg;
    QVERIFY(reg.KeyExists(Key)); // the read made the key

    SaveFormPlacement(form.get(), Key);
    QCOMPARE(Get(QStringLiteral("WindowState")), QStringLiteral("Normal"));
    QCOMPARE(Get(QStringLiteral("WindowTop")), QStringLiteral("40"));
    QCOMPARE(Get(QStringLiteral("WindowLeft")), QStringLiteral("30"));
    QCOMPARE(Get(QStringLiteral("WindowWidth")), QStringLiteral("640"));
    QCOMPARE(Get(QStringLiteral("WindowHeight")), QStringLiteral("480"));
    QVERIFY(reg.OpenKey(QStringLiteral("SOFTWARE\\vostrel\\tarnwick"), false));
    QCOMPARE(reg.GetDataType(QStringLiteral("WindowHeight")), TRegDataType::String);
}

void TstPlacement::normalWindowComesBackExactly()
{
    {
        auto form = DesignedForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->move(100, 50);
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
    QCOMPARE(form->frameGeometry(), QRect(100, 50, 900, 700));
}

void TstPlacement::maximizedWindowKeepsItsDesignedNormalBounds()
{
    {
        auto form = DesignedForm();
        form->move(200, 200);
        form->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        SaveFormPlacement(form.get(), Key);
    }
    QCOMPARE(Get(QStringLiteral("WindowState")), QStringLiteral("Maximized"));
    QVERIFY(!Get(QStringLiteral("WindowWidth")).isEmpty()); // the numbers are written anyway

    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    QVERIFY(form->windowState().testFlag(Qt::WindowMaximized));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->isMaximized());
    form->showNormal();
    // Restored, it stands where the same window shown from its definition stands.
    auto reference = DesignedForm();
    reference->show();
    QVERIFY(QTest::qWaitForWindowExposed(reference.get()));
    QTRY_COMPARE(form->frameGeometry(), reference->frameGeometry());
}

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
    QTest::newRow("blank-led and hexadecimal read as 100")
        << "Normal" << " 100" << "$64" << "12px" << "" << 0 << normal
        << QRect(100, 100, 640, 480);
    QTest::newRow("fraction and missing") << "Normal" << "1" << "2" << "1.5" << Absent << 0
                                          << normal << QRect(2, 1, 640, 480);
    QTest::newRow("trailing blank is no number")
        << "Normal" << "5 " << "6" << "0x2A0" << "$FFFFFFFF1" << 0 << normal
        << QRect(6, 40, 672, 480);
    QTest::newRow("numbers stored as another type")
        << "Normal" << DwordPrefix + "50" << "100" << "900" << DwordPrefix + "700" << 0 << normal
        << QRect(100, 40, 900, 480);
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
    QCOMPARE(int(form->windowState()), expectedState);
    // Nothing applied: the window keeps the bounds of its definition. Otherwise its outer frame
    // stands where the values say.
    if (expected == Designed)
        QCOMPARE(form->geometry(), Designed);
    else
        QCOMPARE(form->frameGeometry(), expected);
}

void TstPlacement::registryWithoutRightsChangesNothingAndReportsNothing()
{
    Put(QStringLiteral("WindowState"), QStringLiteral("Normal"));
    Put(QStringLiteral("WindowLeft"), QStringLiteral("100"));
    const QString file = TRegistry::FileName(TRootKey::CurrentUser);
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    // A read needs full access: the value exists but reads as ''.
    QCOMPARE(Get(QStringLiteral("WindowState")), QString());
    auto form = DesignedForm();
    LoadFormPlacement(form.get(), Key);
    QCOMPARE(form->frameGeometry(), Designed);

    form->move(300, 300);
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
    QCOMPARE(RegReadLocalMachine(game, QStringLiteral("Path")), QString());
    TRegTool machine;
    machine.SetRootKey(TRootKey::LocalMachine);
    QVERIFY(machine.KeyExists(game));
    TRegTool user;
    QVERIFY(!user.KeyExists(game)); // only under the root asked

    RegWriteText(TRootKey::LocalMachine, game, QStringLiteral("Path"),
                 QStringLiteral("D:\\Apps\\Play\\run.exe"));
    QCOMPARE(RegReadLocalMachine(QStringLiteral("SOFTWARE\\arenanet\\guild wars"),
                                 QStringLiteral("path")),
             QStringLiteral("D:\\Apps\\Play\\run.exe"));
    QCOMPARE(RegReadText(TRootKey::CurrentUser, game, QStringLiteral("Path")), QString());
}

QTEST_MAIN(TstPlacement)
#include "tst_placement.moc"
