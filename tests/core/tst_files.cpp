// Writing, renaming and deleting build files: exact bytes, the old file whole until the new one
// is complete, and every refusal raised with the file's name and the system's reason.
#include "Common.h"
#include "Exceptions.h"
#include "FileAccess.h"
#include "FileRights.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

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

// The writes below the writing routine fail as Fault says, for the scope of this object.
class TFaultForScope {
public:
    TFaultForScope(TWriteFault Fault, qint64 AfterBytes) { SetWriteFaultForTesting(Fault, AfterBytes); }
    ~TFaultForScope() { SetWriteFaultForTesting(TWriteFault::None); }
    TFaultForScope(const TFaultForScope &) = delete;
    TFaultForScope &operator=(const TFaultForScope &) = delete;
};

TWriteFault FaultNamed(const QString &Name)
{
    if (Name == "disk full")
        return TWriteFault::DiskFull;
    if (Name == "quota")
        return TWriteFault::QuotaExceeded;
    if (Name == "I/O error")
        return TWriteFault::IoError;
    return TWriteFault::None;
}

// The message of the error that Write raises, or '' when it raises none.
QString ErrorOf(const std::function<void()> &Write)
{
    try {
        Write();
    } catch (const EFileError &E) {
        return E.Message();
    }
    return QString();
}

// Writes with the system itself refusing every byte past AfterBytes: the process's limit on the
// size of the files it writes, whose excess writes fail with "File too large".
QString ErrorUnderSizeLimit(qint64 AfterBytes, const std::function<void()> &Write)
{
#ifdef Q_OS_UNIX
    rlimit Before{};
    getrlimit(RLIMIT_FSIZE, &Before);
    rlimit Limited = Before;
    Limited.rlim_cur = rlim_t(AfterBytes);
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &Limited);
    const QString Message = ErrorOf(Write);
    setrlimit(RLIMIT_FSIZE, &Before);
    std::signal(SIGXFSZ, OldHandler);
    return Message;
#else
    Q_UNUSED(AfterBytes);
    Q_UNUSED(Write);
    QSKIP("no file size limit on this system");
    return QString();
#endif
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

    // A write that the disk refuses, wherever it shows (a write, the flush to the disk), is told
    // and leaves the old file byte for byte, with no temporary file behind.
    void refusedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("fault"); // an injected fault, or the system's "size limit"
        QTest::addColumn<qint64>("after");  // bytes taken before it strikes
        QTest::addColumn<QString>("reason");
        const QString Full = "No space left on device";
        const QString Io = "Input/output error";
        QTest::newRow("disk full before the first byte") << "disk full" << qint64(0) << Full;
        QTest::newRow("disk full after a few bytes") << "disk full" << qint64(5) << Full;
        QTest::newRow("quota exceeded") << "quota" << qint64(5) << "Disk quota exceeded";
        QTest::newRow("I/O error while writing") << "I/O error" << qint64(5) << Io;
        QTest::newRow("I/O error found at the flush to the disk") << "I/O error" << qint64(1000) << Io;
        QTest::newRow("the system's own refusal past a size limit") << "size limit" << qint64(5)
                                                                    << "File too large";
    }
    void refusedWriteLeavesTheOldFile()
    {
        QFETCH(QString, fault);
        QFETCH(qint64, after);
        QFETCH(QString, reason);
        QTemporaryDir Root;
        QVERIFY(QDir(Root.path()).mkdir("builds"));
        const QString Folder = Root.filePath("builds");
        const QString FileName = Folder + "/build.txt";
        WriteBytes(FileName, "old code");
        const QString Link = Root.filePath("link");
        std::filesystem::create_hard_link(FileName.toStdString(), Link.toStdString());

        const auto Write = [&] { WriteStringToFile(FileName, "a new and longer code"); };
        QString Message;
        if (fault == "size limit") {
            Message = ErrorUnderSizeLimit(after, Write);
        } else {
            TFaultForScope Fault(FaultNamed(fault), after);
            Message = ErrorOf(Write);
        }
        QCOMPARE(Message, "Cannot write file \"" + FileName + "\": " + reason);
        QCOMPARE(ReadBytes(FileName), QByteArray("old code"));
        QCOMPARE(ReadBytes(Link), QByteArray("old code"));
        QCOMPARE(QDir(Folder).entryList(QDir::Files | QDir::Hidden), QStringList{"build.txt"});
    }

    // Where the folder takes no new file, the old bytes are overwritten only once the space for
    // the new ones is reserved; a failure after that is still told.
    void inPlaceWriteNeedsRoomForTheNewBytes_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QString>("outcome"); // "written", "kept" (refused) or "told"
        QTest::addColumn<QString>("reason");
        // The new text is 13 bytes longer than the old one. Until the old bytes are
        // overwritten, a failure leaves the file as it was.
        const QString Full = "No space left on device";
        const QString Io = "Input/output error";
        QTest::newRow("room enough") << "disk full" << qint64(13) << "written" << "";
        QTest::newRow("disk full") << "disk full" << qint64(0) << "kept" << Full;
        QTest::newRow("quota a byte short") << "quota" << qint64(12) << "kept" << "Disk quota exceeded";
        QTest::newRow("the system's own refusal past a size limit") << "size limit" << qint64(15)
                                                                    << "kept" << "File too large";
        QTest::newRow("I/O error past the old end") << "I/O error" << qint64(3) << "kept" << Io;
        QTest::newRow("I/O error over the old bytes") << "I/O error" << qint64(13) << "told" << Io;
        QTest::newRow("I/O error found at the flush to the disk") << "I/O error" << qint64(1000)
                                                                  << "told" << Io;
    }
    void inPlaceWriteNeedsRoomForTheNewBytes()
    {
        QFETCH(QString, fault);
        QFETCH(qint64, after);
        QFETCH(QString, outcome);
        QFETCH(QString, reason);
        SKIP_UNLESS_FILE_RIGHTS_HOLD();
        QTemporaryDir Root;
        QVERIFY(QDir(Root.path()).mkdir("builds"));
        const QString Folder = Root.filePath("builds");
        const QString FileName = Folder + "/build.txt";
        WriteBytes(FileName, "old code");
        TRightsForScope FolderRights(Folder, TRightsForScope::ReadOnlyFolder);

        const auto Write = [&] { WriteStringToFile(FileName, "a new and longer code"); };
        QString Message;
        if (fault == "size limit") {
            Message = ErrorUnderSizeLimit(after, Write);
        } else {
            TFaultForScope Fault(FaultNamed(fault), after);
            Message = ErrorOf(Write);
        }
        if (outcome == "written") {
            QCOMPARE(Message, QString());
            QCOMPARE(ReadBytes(FileName), QByteArray("a new and longer code"));
            return;
        }
        QCOMPARE(Message, "Cannot write file \"" + FileName + "\": " + reason);
        if (outcome == "kept")
            QCOMPARE(ReadBytes(FileName), QByteArray("old code"));
    }

    // Every name that the system takes can be written and written over, the longest included:
    // the temporary file's name does not grow with it.
    void nameOfAnyLengthIsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folderWritable");
        const QString Ascii = QString(251, 'n') + ".txt";
        const QString TwoByte = QString(125, QChar(0xe9)) + "x.txt"; // 250 + 5 bytes in UTF-8
        QTest::newRow("255 bytes") << Ascii << true;
        QTest::newRow("255 bytes of two-byte letters") << TwoByte << true;
        QTest::newRow("255 bytes, folder without write right") << Ascii << false;
    }
    void nameOfAnyLengthIsWritten()
    {
        QFETCH(QString, name);
        QFETCH(bool, folderWritable);
        QCOMPARE(QFile::encodeName(name).size(), 255);
        if (!folderWritable)
            SKIP_UNLESS_FILE_RIGHTS_HOLD();
        QTemporaryDir Dir;
        const QString FileName = Dir.filePath(name);
        WriteBytes(FileName, "old code");
        std::optional<TRightsForScope> FolderRights;
        if (!folderWritable)
            FolderRights.emplace(Dir.path(), TRightsForScope::ReadOnlyFolder);
        WriteStringToFile(FileName, "new code");
        QCOMPARE(ReadBytes(FileName), QByteArray("new code"));
        QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // A pipe (or a device) or a link to nothing is never written: it would hang the program, or
    // send the text elsewhere. It stays as it was. (No device here: a writer that failed this
    // would replace it, and the system's devices are not the test's to lose.)
    void onlyRegularFilesAreWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("folderWritable");
        QTest::newRow("pipe") << "pipe" << true;
        QTest::newRow("pipe, folder without write right") << "pipe" << false;
        QTest::newRow("link to a pipe") << "link to a pipe" << true;
        QTest::newRow("link to nothing") << "nothing" << true;
    }
    void onlyRegularFilesAreWritten()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, kind);
        QFETCH(bool, folderWritable);
        if (!folderWritable)
            SKIP_UNLESS_FILE_RIGHTS_HOLD();
        QTemporaryDir Root;
        QVERIFY(QDir(Root.path()).mkdir("builds"));
        const QString Folder = Root.filePath("builds");
        const QString FileName = Folder + "/build.txt";
        const QString Nowhere = Root.filePath("nowhere.txt");
        const QString Pipe = Root.filePath("pipe");
        if (kind == "pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(FileName).constData(), 0666), 0);
        } else if (kind == "link to a pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(Pipe).constData(), 0666), 0);
            QVERIFY(QFile::link(Pipe, FileName));
        } else {
            QVERIFY(QFile::link(Nowhere, FileName));
        }
        std::optional<TRightsForScope> FolderRights;
        if (!folderWritable)
            FolderRights.emplace(Folder, TRightsForScope::ReadOnlyFolder);

        QCOMPARE(ErrorOf([&] { WriteStringToFile(FileName, "code"); }),
                 "Cannot create file \"" + FileName + "\": it is not a regular file");
        const QFileInfo After(FileName);
        QCOMPARE(After.isSymLink(), kind != "pipe");
        QVERIFY(!After.isFile());
        QVERIFY(!QFileInfo::exists(Nowhere));
        if (kind == "link to a pipe")
            QVERIFY(!QFileInfo(Pipe).isFile());
        QCOMPARE(QDir(Folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"build.txt"});
#else
        QSKIP("pipes and links are made here with calls of other systems");
#endif
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
