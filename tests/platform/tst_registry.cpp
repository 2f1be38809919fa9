// The registry stand-in: keys that ignore letter case, two separate roots, typed values, and a
// root without rights.
#include "Exceptions.h"
#include "Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test runs against a fresh temporary folder. init points the static TRegistry folder at it,
// so every TRegistry made in a test reads and writes the same per-root files there.
class TstRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // init runs before every test function and before every data row, so no row sees values
        // written by another.
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        TRegistry::SetFolder(FDir->path());
    }
    void cleanup()
    {
        // rootWithoutRightsCanBeReadButNotOpenedWithFullAccess leaves the current-user file
        // read-only. Owner read and write are put back on both root files before the folder is
        // dropped.
        for (TRootKey root : {TRootKey::CurrentUser, TRootKey::LocalMachine})
            QFile::setPermissions(TRegistry::FileName(root),
                                  QFile::ReadOwner | QFile::WriteOwner);
        TRegistry::SetFolder(QString());
        // Destroying the QTemporaryDir removes the folder together with the root files written
        // into it.
        FDir.reset();
    }

    void keysAndValueNamesIgnoreLetterCase_data();
    void keysAndValueNamesIgnoreLetterCase();
    void stringsComeBackUnchanged_data();
    void stringsComeBackUnchanged();
    void rootsAreSeparateFiles();
    void openingCreatesOnlyWhenAsked();
    void otherTypesAreToldApart();
    void rootWithoutRightsCanBeReadButNotOpenedWithFullAccess();

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstRegistry::keysAndValueNamesIgnoreLetterCase_data()
{
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("readName");
    QTest::newRow("same") << "Software\\Vostrel\\Tarnwick" << "WindowState";
    QTest::newRow("lower") << "software\\vostrel\\tarnwick" << "windowstate";
    QTest::newRow("upper") << "SOFTWARE\\VOSTREL\\TARNWICK" << "WINDOWSTATE";
    // Leading, doubled and trailing backslashes still name the same three-level key.
    QTest::newRow("stray delimiters") << "\\software\\\\Vostrel\\tarnwick\\" << "WindowState";
}

void TstRegistry::keysAndValueNamesIgnoreLetterCase()
{
    QFETCH(QString, readKey);
    QFETCH(QString, readName);
    {
        // The write happens in its own scope, so the read below goes through a second object and
        // must find the value in the store itself.
        TRegistry reg;
        QVERIFY(reg.OpenKey(QStringLiteral("Software\\Vostrel\\Tarnwick"), true));
        reg.WriteString(QStringLiteral("WindowState"), QStringLiteral("Maximized"));
    }
    TRegistry reg;
    QVERIFY(reg.OpenKey(readKey, false));
    QCOMPARE(reg.ReadString(readName), QStringLiteral("Maximized"));
    // A key whose name only resembles it is another key.
    QVERIFY(!reg.KeyExists(QStringLiteral("Software\\Vostrel\\Tarnwick2")));
}

void TstRegistry::stringsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks kept") << QStringLiteral("  C:\\Games\\GW\\ ");
    QTest::newRow("list-like") << QStringLiteral("a, b,c");
    QTest::newRow("quotes and equals") << QStringLiteral("x=\"1\";y");
    QTest::newRow("settings escape") << QStringLiteral("@Variant(abc)");
    QTest::newRow("line break") << QStringLiteral("one\r\ntwo");
    QTest::newRow("non-ASCII") << QStringLiteral("Élémentaliste ✓");
    // The rows cover blanks at the ends, commas, quotes, '=', a leading '@', CR LF, non-ASCII text
    // and both slash kinds. Each must read back character for character.
    QTest::newRow("slashes") << QStringLiteral("D:/a\\b/%2F");
}

void TstRegistry::stringsComeBackUnchanged()
{
    QFETCH(QString, text);
    // The value name itself holds both delimiters and '=', yet it must still name one value in the
    // key.
    const QString name = QStringLiteral("Path / with \\ odd = name");
    {
        TRegistry reg(TRegAccess::AllAccess);
        reg.SetRootKey(TRootKey::LocalMachine);
        QVERIFY(reg.OpenKey(QStringLiteral("Software\\ArenaNet\\Guild Wars"), true));
        reg.WriteString(name, text);
    }
    TRegistry reg;
    reg.SetRootKey(TRootKey::LocalMachine);
    QVERIFY(reg.OpenKey(QStringLiteral("Software\\ArenaNet\\Guild Wars"), false));
    // The stored type is checked as well, so a text that looks like a number or a list must not
    // come back typed as something else.
    QCOMPARE(reg.GetDataType(name), TRegDataType::String);
    QCOMPARE(reg.ReadString(name), text);
}

void TstRegistry::rootsAreSeparateFiles()
{
    const QString key = QStringLiteral("Software\\Vostrel\\Tarnholm");
    for (TRootKey root : {TRootKey::CurrentUser, TRootKey::LocalMachine}) {
        TRegistry reg;
        reg.SetRootKey(root);
        QVERIFY(reg.OpenKey(key, true));
        reg.WriteString(QStringLiteral("Who"),
                        root == TRootKey::CurrentUser ? QStringLiteral("user")
                                                      : QStringLiteral("machine"));
    }
    // Each root has its own file in the folder given to SetFolder, and this test pins both file
    // names.
    QCOMPARE(TRegistry::FileName(TRootKey::CurrentUser),
             FDir->filePath(QStringLiteral("registry-current-user.ini")));
    QCOMPARE(TRegistry::FileName(TRootKey::LocalMachine),
             FDir->filePath(QStringLiteral("registry-local-machine.ini")));
    QVERIFY(QFile::exists(TRegistry::FileName(TRootKey::CurrentUser)));
    QVERIFY(QFile::exists(TRegistry::FileName(TRootKey::LocalMachine)));

    TRegistry reg;
    QVERIFY(reg.OpenKey(key, false));
    QCOMPARE(reg.ReadString(QStringLiteral("Who")), QStringLiteral("user"));
    reg.SetRootKey(TRootKey::LocalMachine);
    // Changing the root closes the open key, so the key has to be opened again under the new root.
    QVERIFY(!reg.HasCurrentKey()); // a new root closes the key
    QVERIFY(reg.OpenKey(key, false));
    QCOMPARE(reg.ReadString(QStringLiteral("Who")), QStringLiteral("machine"));
}

void TstRegistry::openingCreatesOnlyWhenAsked()
{
    TRegistry reg;
    // Opening a missing path without create fails and makes nothing, not even its first level.
    QVERIFY(!reg.OpenKey(QStringLiteral("Software\\Vostrel\\Tarnwick"), false));
    QVERIFY(!reg.KeyExists(QStringLiteral("Software")));
    QVERIFY(reg.OpenKey(QStringLiteral("Software\\Vostrel\\Tarnwick"), true));
    QCOMPARE(reg.CurrentPath(), QStringLiteral("Software\\Vostrel\\Tarnwick"));
    QVERIFY(!reg.ValueExists(QStringLiteral("WindowState")));
    // Reading a value that does not exist gives an empty string rather than an error.
    QCOMPARE(reg.ReadString(QStringLiteral("WindowState")), QString());
    // The keys above it exist too, and an empty key stays after the object is gone.
    TRegistry other;
    QVERIFY(other.KeyExists(QStringLiteral("software")));
    QVERIFY(other.KeyExists(QStringLiteral("software\\vostrel")));
    // A different object, using other letter case, finds the key that the create made above.
    QVERIFY(other.OpenKey(QStringLiteral("SOFTWARE\\Vostrel\\Tarnwick"), false));
    // Writing with no key open is refused.
    TRegistry closed;
    // Writing with no open key throws Exception rather than writing anywhere.
    QVERIFY_THROWS_EXCEPTION(Exception,
                             closed.WriteString(QStringLiteral("x"), QStringLiteral("y")));
}

void TstRegistry::otherTypesAreToldApart()
{
    TRegistry reg;
    QVERIFY(reg.OpenKey(QStringLiteral("Software\\Test"), true));
    reg.WriteInteger(QStringLiteral("Number"), -7);
    reg.WriteBinaryData(QStringLiteral("Bytes"), QByteArray("\x01\x02", 2));
    reg.WriteExpandString(QStringLiteral("Expand"), QStringLiteral("%HOME%\\x"));
    // A QChar(0) inside the text: the read below gives back only the part before it.
    reg.WriteString(QStringLiteral("Nul"), QStringLiteral("before") + QChar(0) + QStringLiteral("after"));

    QCOMPARE(reg.GetDataType(QStringLiteral("Number")), TRegDataType::Integer);
    QCOMPARE(reg.GetDataType(QStringLiteral("Bytes")), TRegDataType::Binary);
    QCOMPARE(reg.GetDataType(QStringLiteral("Missing")), TRegDataType::Unknown);
    // ReadString refuses integer and binary values with Exception, while GetDataType reports a
    // missing name as Unknown without throwing.
    QVERIFY_THROWS_EXCEPTION(Exception, reg.ReadString(QStringLiteral("Number")));
    QVERIFY_THROWS_EXCEPTION(Exception, reg.ReadString(QStringLiteral("Bytes")));
    QCOMPARE(reg.ReadString(QStringLiteral("Expand")), QStringLiteral("%HOME%\\x")); // not expanded
    QCOMPARE(reg.ReadString(QStringLiteral("Nul")), QStringLiteral("before"));

    // A string written over a value of another type replaces it.
    reg.WriteString(QStringLiteral("number"), QStringLiteral("12"));
    // The lower-case name reaches the same value as "Number", which proves name matching ignores
    // case on writes too.
    QCOMPARE(reg.GetDataType(QStringLiteral("Number")), TRegDataType::String);
    QCOMPARE(reg.ReadString(QStringLiteral("Number")), QStringLiteral("12"));
}

void TstRegistry::rootWithoutRightsCanBeReadButNotOpenedWithFullAccess()
{
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(QStringLiteral("Software\\Vostrel\\Tarnwick"), true));
        reg.WriteString(QStringLiteral("WindowState"), QStringLiteral("Normal"));
    }
    // Only read bits are left on the current-user file.
    QVERIFY(QFile::setPermissions(TRegistry::FileName(TRootKey::CurrentUser),
                                  QFile::ReadOwner | QFile::ReadUser));

    TRegistry full;
    // A default object cannot open the existing key with create, nor create a new one. The failed
    // create leaves no key behind.
    QVERIFY(!full.OpenKey(QStringLiteral("Software\\Vostrel\\Tarnwick"), true));
    QVERIFY(!full.OpenKey(QStringLiteral("Software\\Other"), true));
    QVERIFY(!full.KeyExists(QStringLiteral("Software\\Other")));

    // Read access opens the same key. A write through it throws Exception, and the stored text
    // stays unchanged.
    TRegistry reader(TRegAccess::Read);
    QVERIFY(reader.OpenKey(QStringLiteral("Software\\Vostrel\\Tarnwick"), false));
    QCOMPARE(reader.ReadString(QStringLiteral("WindowState")), QStringLiteral("Normal"));
    QVERIFY_THROWS_EXCEPTION(Exception, reader.WriteString(QStringLiteral("WindowState"),
                                                           QStringLiteral("Maximized")));
    QCOMPARE(reader.ReadString(QStringLiteral("WindowState")), QStringLiteral("Normal"));

    // The other root is not affected.
    TRegistry machine;
    // The local-machine file keeps its rights, so creating a key there still succeeds.
    machine.SetRootKey(TRootKey::LocalMachine);
    QVERIFY(machine.OpenKey(QStringLiteral("Software\\Other"), true));
}

// No widget is used, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TstRegistry)
#include "tst_registry.moc"
