// Writing build files: exact bytes, and the old file survives a failed write.
#include "Common.h"
#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray ReadBytes(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return File.readAll();
}

void WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;
    QString Path(const QString &Name) const { return FDir.filePath(Name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(FDir.isValid()); }

    void writesExactBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("template code") << "OwBj0xf44hbsbA" << QByteArray("OwBj0xf44hbsbA");
        QTest::newRow("empty text, empty file") << "" << QByteArray();
        QTest::newRow("line breaks kept as they are") << "a\r\nb\n" << QByteArray("a\r\nb\n");
        QByteArray All;
        QString AllText;
        for (int B = 0; B < 256; ++B) {
            All += char(B);
            AllText += QChar(B);
        }
        QTest::newRow("every byte, 0x80-0xFF included") << AllText << All;
    }
    void writesExactBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QString FileName = Path("exact.txt");
        WriteStringToFile(FileName, text);
        QCOMPARE(QFileInfo(FileName).size(), qint64(bytes.size()));
        QCOMPARE(ReadBytes(FileName), bytes);
    }

    void overwritesALongerFile()
    {
        const QString FileName = Path("longer.txt");
        WriteBytes(FileName, QByteArray(1000, 'x'));
        WriteStringToFile(FileName, "short");
        QCOMPARE(ReadBytes(FileName), QByteArray("short"));
        WriteStringToFile(FileName, "");
        QCOMPARE(QFileInfo(FileName).size(), qint64(0));
    }

    void leavesNoTemporaryFileBehind()
    {
        QTemporaryDir Dir;
        WriteStringToFile(Dir.filePath("one.txt"), "abc");
        WriteStringToFile(Dir.filePath("one.txt"), "abcd");
        QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"one.txt"}));
    }

    void unwritableTargetsRaise_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("folder that does not exist") << "missing/build.txt";
        QTest::newRow("target is a folder") << "folder";
    }
    void unwritableTargetsRaise()
    {
        QFETCH(QString, target);
        QVERIFY(QDir(FDir.path()).mkpath("folder"));
        QVERIFY_THROWS_EXCEPTION(EFileError, WriteStringToFile(Path(target), "code"));
        QVERIFY(QFileInfo(Path("folder")).isDir());
        QVERIFY(!QFileInfo::exists(Path("missing")));
    }

    void noRightRaisesAndOldFileStaysWhole_data()
    {
        QTest::addColumn<bool>("lockFolder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("folder without write right") << true;
    }
    void noRightRaisesAndOldFileStaysWhole()
    {
        QFETCH(bool, lockFolder);
        QTemporaryDir Dir;
        const QString FileName = Dir.filePath("build.txt");
        WriteBytes(FileName, "old code");
        const QString Locked = lockFolder ? Dir.path() : FileName;
        const QFile::Permissions Before = QFile::permissions(Locked);
        QVERIFY(QFile::setPermissions(Locked, QFile::ReadOwner | QFile::ExeOwner));
        auto Unlock = qScopeGuard([&] { QFile::setPermissions(Locked, Before); });

        // Some accounts (root) write anyway; the refusal can only be seen where it is enforced.
        QFile Probe(lockFolder ? Dir.filePath("probe") : FileName);
        if (Probe.open(QIODevice::ReadWrite))
            QSKIP("file permissions are not enforced for this account");

        try {
            WriteStringToFile(FileName, "new");
            QFAIL("no error for a file that cannot be written");
        } catch (const EFileError &E) {
            QVERIFY2(E.Message().contains(FileName), qPrintable(E.Message()));
        }
        QCOMPARE(ReadBytes(FileName), QByteArray("old code"));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
