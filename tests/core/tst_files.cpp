// Writing, renaming and deleting build files: exact bytes, the old file whole until the new one
// is complete, and every refusal raised with the file's name and the system's reason.
#include "Common.h"
#include "Exceptions.h"
#include "FileRights.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <optional>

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

    // Where a temporary file can be made the old file is replaced only by a complete new one: a
    // hard link to the old file keeps the old bytes. Where the folder takes no new file, a file
    // that can be written is written in place (the link sees the new bytes); anything else is
    // refused and leaves the old file as it was.
    void rightsDecideHowAFileIsWritten_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("outcome"); // "replaced", "in place" or "refused"
        QTest::newRow("writable file, writable folder") << true << true << true << "replaced";
        QTest::newRow("writable file, folder without write right") << true << true << false << "in place";
        QTest::newRow("read-only file, writable folder") << true << false << true << "refused";
        QTest::newRow("read-only file, folder without write right") << true << false << false << "refused";
        QTest::newRow("new file, folder without write right") << false << true << false << "refused";
    }
    void rightsDecideHowAFileIsWritten()
    {
        QFETCH(bool, exists);
        QFETCH(bool, fileWritable);
        QFETCH(bool, folderWritable);
        QFETCH(QString, outcome);
        if (!fileWritable || !folderWritable)
            SKIP_UNLESS_FILE_RIGHTS_HOLD();

        QTemporaryDir Root;
        QVERIFY(QDir(Root.path()).mkdir("builds"));
        const QString Folder = Root.filePath("builds");
        const QString FileName = Folder + "/build.txt";
        const QString Link = Root.filePath("link");
        if (exists) {
            WriteBytes(FileName, "old code");
            std::filesystem::create_hard_link(FileName.toStdString(), Link.toStdString());
        }
        const QStringList Before = QDir(Folder).entryList(QDir::Files | QDir::Hidden);
        std::optional<TRightsForScope> FileRights, FolderRights;
        if (!fileWritable)
            FileRights.emplace(FileName, TRightsForScope::ReadOnlyFile);
        if (!folderWritable)
            FolderRights.emplace(Folder, TRightsForScope::ReadOnlyFolder);

        if (outcome == "refused") {
            try {
                WriteStringToFile(FileName, "new");
                QFAIL("no error for a file that cannot be written");
            } catch (const EFileError &E) {
                QVERIFY2(E.Message().startsWith("Cannot create file \"" + FileName + "\": "),
                         qPrintable(E.Message()));
            }
            QCOMPARE(ReadBytes(FileName), exists ? QByteArray("old code") : QByteArray("<unreadable>"));
        } else {
            WriteStringToFile(FileName, "new");
            QCOMPARE(ReadBytes(FileName), QByteArray("new"));
            QCOMPARE(ReadBytes(Link), outcome == "replaced" ? QByteArray("old code") : QByteArray("new"));
        }
        // No temporary file is left behind.
        QCOMPARE(QDir(Folder).entryList(QDir::Files | QDir::Hidden), Before);
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
