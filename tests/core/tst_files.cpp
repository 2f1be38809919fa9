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

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include <climits>
#include <fcntl.h>
#include <csignal>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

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

// The system below the writing routine fails as Faults say, for the scope of this object.
class TFaultForScope {
public:
    TFaultForScope(TWriteFault Fault, qint64 AfterBytes) { SetWriteFaultForTesting(Fault, AfterBytes); }
    explicit TFaultForScope(const TWriteFaults &Faults) { SetWriteFaultsForTesting(Faults); }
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

// A folder "builds" of its own in a temporary folder, for build.txt; Root holds what lies
// outside it.
struct TBuildsFolder {
    QTemporaryDir Root;
    QString Folder = Root.filePath(QStringLiteral("builds"));
    QString FileName = Folder + QStringLiteral("/build.txt");
    TBuildsFolder() { QDir(Root.path()).mkdir(QStringLiteral("builds")); }
};

// What names a file's node: a file replaced by a new one gets another.
ino_t NodeOf(const QString &FileName)
{
    struct stat Info {};
    return ::stat(QFile::encodeName(FileName).constData(), &Info) == 0 ? Info.st_ino : 0;
}

// Gives the file a modification time long past, which a writing would change.
void SetOldTime(const QString &FileName)
{
    const timespec Times[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(FileName).constData(), Times, 0), 0);
}

struct stat StatOf(const QString &FileName)
{
    struct stat Info {};
    ::stat(QFile::encodeName(FileName).constData(), &Info);
    return Info;
}

// A file's extended attributes (its access list among them), by name.
QMap<QByteArray, QByteArray> AttributesOf(const QString &FileName)
{
    const QByteArray Path = QFile::encodeName(FileName);
    QMap<QByteArray, QByteArray> Attributes;
    QByteArray Names(64 * 1024, '\0');
    const ssize_t Size = ::listxattr(Path.constData(), Names.data(), size_t(Names.size()));
    for (const QByteArray &Name : Names.left(qsizetype(std::max<ssize_t>(Size, 0))).split('\0')) {
        if (Name.isEmpty())
            continue;
        QByteArray Value(64 * 1024, '\0');
        const ssize_t Got = ::getxattr(Path.constData(), Name.constData(), Value.data(), size_t(Value.size()));
        Attributes.insert(Name, Got < 0 ? QByteArray("<unreadable>") : Value.left(qsizetype(Got)));
    }
    return Attributes;
}

// A file's inode flags (as chattr sets them), or -1 where its file system keeps none.
int FlagsOf(const QString &FileName)
{
    const int Fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_CLOEXEC);
    int Flags = 0;
    const bool Read = Fd >= 0 && ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
    if (Fd >= 0)
        ::close(Fd);
    return Read ? Flags : -1;
}

// Gives the file the inode flags Added beside its own: false where its file system keeps none.
bool SetFlagsOf(const QString &FileName, int Added)
{
    const int Fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_CLOEXEC);
    int Flags = 0;
    bool Set = Fd >= 0 && ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
    Flags |= Added;
    Set = Set && ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
    if (Fd >= 0)
        ::close(Fd);
    return Set && (FlagsOf(FileName) & Added) == Added;
}

// An access list as the system keeps it in the attribute system.posix_acl_access (or _default):
// entries of a tag (1 the owner, 2 a user, 4 the group, 8 a group, 16 the mask, 32 others),
// rights (4 read, 2 write, 1 run) and the id of a user or group.
QByteArray AccessList(std::initializer_list<std::array<quint32, 3>> Entries)
{
    QByteArray Acl("\x02\0\0\0", 4);
    for (const auto &[Tag, Rights, Id] : Entries) {
        const quint32 Entry[2] = {Tag | Rights << 16, Id};
        Acl.append(reinterpret_cast<const char *>(Entry), sizeof Entry);
    }
    return Acl;
}
constexpr quint32 NoId = 0xffffffffu;

// What a refusal that changed nothing adds to its reason.
const QString KeepsOldCode = QStringLiteral("; the file keeps its old code");

QStringList FolderEntries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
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
}

// Runs Act in a process of its own, which Enter makes what it must be (false: it could not) after
// Prepare, run by this process with that process's id, has readied what it needs: what Act
// reports, or "not entered" where Enter failed.
QByteArray InProcess(const std::function<bool()> &Enter, const std::function<bool(pid_t)> &Prepare,
                     const std::function<QByteArray()> &Act)
{
    int Report[2], Go[2];
    if (::pipe(Report) != 0 || ::pipe(Go) != 0)
        return "no pipe";
    const pid_t Child = ::fork();
    if (Child == 0) {
        ::close(Report[0]);
        ::close(Go[1]);
        if (!Enter())
            ::_exit(3);
        (void)!::write(Report[1], "+", 1);
        char Ready = 0;
        if (::read(Go[0], &Ready, 1) != 1)
            ::_exit(2);
        const QByteArray Told = Act();
        (void)!::write(Report[1], Told.constData(), size_t(Told.size()));
        ::_exit(0);
    }
    ::close(Report[1]);
    ::close(Go[0]);
    char Entered = 0;
    const bool Ready = ::read(Report[0], &Entered, 1) == 1 && Prepare(Child);
    if (Ready)
        (void)!::write(Go[1], "+", 1);
    ::close(Go[1]);
    QByteArray Told;
    char Buffer[512];
    for (ssize_t Got; (Got = ::read(Report[0], Buffer, sizeof Buffer)) > 0;)
        Told.append(Buffer, Got);
    ::close(Report[0]);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == 3)
        return "not entered";
    if (!Ready || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        return "the process did not run";
    return Told;
}

// Writes in a process of its own, made another writer by Enter (see InProcess): the failure, or
// '' when the writing succeeded; "not entered" where Enter failed.
QString WriteInProcess(const std::function<bool()> &Enter, const std::function<bool(pid_t)> &Prepare,
                       const QString &FileName, const QByteArray &Bytes)
{
    return QString::fromUtf8(InProcess(Enter, Prepare, [&] {
        const std::optional<TFileFailure> Failure = WriteRegularFile(FileName, Bytes);
        return Failure ? (Failure->Action + ": " + Failure->Reason).toUtf8() : QByteArray();
    }));
}

// Writes as the unprivileged user Name.
QString WriteAsUser(const char *Name, const QString &FileName, const QByteArray &Bytes)
{
    const passwd *User = getpwnam(Name);
    if (!User)
        return QStringLiteral("no user %1").arg(QLatin1String(Name));
    return WriteInProcess(
        [User] { return ::setgroups(0, nullptr) == 0 && ::setgid(User->pw_gid) == 0 && ::setuid(User->pw_uid) == 0; },
        [](pid_t) { return true; }, FileName, Bytes);
}

// Writes as root of a user namespace of its own that maps only root and the overflow id (65534),
// as a rootless container does: files of any other owner or group show it as the overflow id.
QString WriteInUserNamespace(const QString &FileName, const QByteArray &Bytes)
{
    const auto Map = [](pid_t Child, const char *Which) {
        QFile MapFile(QStringLiteral("/proc/%1/%2").arg(Child).arg(QLatin1String(Which)));
        return MapFile.open(QIODevice::WriteOnly) && MapFile.write("0 0 1\n65534 65534 1\n") > 0 && MapFile.flush();
    };
    return WriteInProcess([] { return ::unshare(CLONE_NEWUSER) == 0; },
                          [&](pid_t Child) { return Map(Child, "uid_map") && Map(Child, "gid_map"); }, FileName,
                          Bytes);
}


// Runs Act in a process of its own, in user and mount namespaces of its own, with a memory disk
// of Size bytes mounted at MountPoint: what Act reports, or "not entered" where the system makes
// no such namespaces or disk.
QByteArray OnSmallDisk(const QString &MountPoint, qint64 Size, const std::function<QByteArray()> &Act)
{
    const QByteArray UserMap = "0 " + QByteArray::number(::geteuid()) + " 1";
    const QByteArray GroupMap = "0 " + QByteArray::number(::getegid()) + " 1";
    const QByteArray Point = QFile::encodeName(MountPoint);
    const QByteArray Options = "size=" + QByteArray::number(Size);
    const auto Put = [](const char *File, const QByteArray &Text) {
        const int Fd = ::open(File, O_WRONLY | O_CLOEXEC);
        const bool Done = Fd >= 0 && ::write(Fd, Text.constData(), size_t(Text.size())) == Text.size();
        if (Fd >= 0)
            ::close(Fd);
        return Done;
    };
    return InProcess(
        [&] {
            return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && Put("/proc/self/setgroups", "deny") &&
                   Put("/proc/self/uid_map", UserMap) && Put("/proc/self/gid_map", GroupMap) &&
                   ::mount("tw-test", Point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, Options.constData()) == 0;
        },
        [](pid_t) { return true; }, Act);
}

// Fills the disk of FileName with it, then leaves Blocks blocks of 4 KiB free.
bool FillDisk(const QString &FileName, int Blocks)
{
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    const QByteArray Block(4096, 'f');
    while (File.write(Block) == Block.size() && File.flush())
        ;
    File.close();
    return QFile::resize(FileName, std::max<qint64>(0, QFileInfo(FileName).size() - 4096 * qint64(Blocks)));
}

// The free blocks of the disk that holds Path.
qint64 FreeBlocks(const QString &Path)
{
    struct statvfs Disk {};
    return ::statvfs(QFile::encodeName(Path).constData(), &Disk) == 0 ? qint64(Disk.f_bfree) : -1;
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

    // Where a temporary file can be made the old file is replaced only by a complete new one (a
    // node of its own). Where the folder takes no new file, a file that can be written is written
    // in place (its node stays); anything else is refused and leaves the old file as it was.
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

        TBuildsFolder Builds;
        const QString &Folder = Builds.Folder;
        const QString &FileName = Builds.FileName;
        if (exists)
            WriteBytes(FileName, "old code");
        const ino_t Node = NodeOf(FileName);
        const QStringList Before = FolderEntries(Folder);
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
            QCOMPARE(NodeOf(FileName) == Node, outcome == "in place");
        }
        // No temporary file is left behind.
        QCOMPARE(FolderEntries(Folder), Before);
    }

    // A save keeps what the file is beside its bytes: its other names, its rights, its access
    // list and other extended attributes, the flags its owner set, a link to it; and takes nothing
    // from the folder (the access list that a folder gives its new files). Where the system will
    // not let the new file take the old one's name, owner, attributes or flags (a sticky folder
    // holding another user's file,
    // a name mounted over, a file of another user), the file is written in place, as a plain
    // writing would; the folder keeps no temporary file.
    void saveKeepsWhatTheFileIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("renameError");
        QTest::addColumn<int>("ownerError");
        QTest::addColumn<int>("attributeError");
        QTest::addColumn<int>("flagError");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<bool>("namedOnly"); // a file system that makes no file without a name
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("plain file") << "plain" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("rights of a shared file") << "mode 0664" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("private file") << "mode 0600" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("second hard link") << "hard link" << 0 << 0 << 0 << 0 << false << false << true;
        QTest::newRow("access list") << "access list" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("user attribute") << "user attribute" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("attribute not to be given") << "user attribute" << 0 << 0 << EPERM << 0 << false << false
                                                   << true;
        QTest::newRow("folder's access list for new files") << "folder access list" << 0 << 0 << 0 << 0 << false
                                                            << false << false;
        QTest::newRow("flags (no dump, no access time)") << "flags" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("flag not to be given") << "flags" << 0 << 0 << 0 << EPERM << false << false << true;
        QTest::newRow("symbolic link") << "symbolic link" << 0 << 0 << 0 << 0 << false << false << false;
        QTest::newRow("file system without unnamed files") << "plain" << 0 << 0 << 0 << 0 << false << true << false;
        QTest::newRow("name not to be replaced (sticky folder)") << "plain" << EPERM << 0 << 0 << 0 << false << false
                                                                 << true;
        QTest::newRow("name mounted over") << "plain" << EBUSY << 0 << 0 << 0 << false << false << true;
        QTest::newRow("owner not to be given") << "mode 0600" << 0 << EPERM << 0 << 0 << false << false << true;
        QTest::newRow("no room for a second copy") << "plain" << 0 << 0 << 0 << 0 << true << false << true;
    }
    void saveKeepsWhatTheFileIs()
    {
        QFETCH(QString, kind);
        QFETCH(int, renameError);
        QFETCH(int, ownerError);
        QFETCH(int, attributeError);
        QFETCH(int, flagError);
        QFETCH(bool, diskFull);
        QFETCH(bool, namedOnly);
        QFETCH(bool, inPlace);
        TBuildsFolder Builds;
        const QTemporaryDir &Root = Builds.Root;
        const QString &Folder = Builds.Folder;
        const QString &Real = Builds.FileName;
        const QByteArray RealPath = QFile::encodeName(Real);
        WriteBytes(Real, "an old code, longer than the new one");
        QString FileName = Real;
        const QString Other = Root.filePath(kind == "symbolic link" ? "link.txt" : "other name.txt");
        if (kind.startsWith("mode "))
            QCOMPARE(::chmod(RealPath.constData(), kind.mid(5).toUInt(nullptr, 8)), 0);
        if (kind == "hard link")
            QCOMPARE(::link(RealPath.constData(), QFile::encodeName(Other).constData()), 0);
        if (kind == "symbolic link") {
            QVERIFY(QFile::link(Real, Other));
            FileName = Other;
        }
        const auto Attribute = [](const QString &Path, const char *Name, const QByteArray &Value) {
            return ::setxattr(QFile::encodeName(Path).constData(), Name, Value.constData(), size_t(Value.size()), 0) == 0;
        };
        bool Kept = true;
        if (kind == "access list")
            Kept = Attribute(Real, "system.posix_acl_access",
                             AccessList({{1, 6, NoId}, {2, 4, 4242}, {4, 4, NoId}, {16, 4, NoId}, {32, 0, NoId}}));
        if (kind == "user attribute")
            Kept = Attribute(Real, "user.note", "keep");
        // Given to the folder after the file was made: new files get it, the old one has none. It
        // lets a user of its own in and keeps the group out.
        if (kind == "folder access list")
            Kept = Attribute(Folder, "system.posix_acl_default",
                             AccessList({{1, 6, NoId}, {2, 6, 4242}, {4, 0, NoId}, {16, 6, NoId}, {32, 0, NoId}}));
        if (kind == "flags")
            Kept = SetFlagsOf(Real, FS_NODUMP_FL | FS_NOATIME_FL);
        if (!Kept)
            QSKIP("this file system keeps no such attribute or flag");
        const struct stat Before = StatOf(Real);
        const auto AttributesBefore = AttributesOf(Real);
        const int FlagsBefore = FlagsOf(Real);

        TWriteFaults Faults;
        Faults.RenameError = renameError;
        Faults.OwnerError = ownerError;
        Faults.AttributeError = attributeError;
        Faults.FlagError = flagError;
        Faults.NamedOnly = namedOnly;
        Faults.Kind = diskFull ? TWriteFault::DiskFull : TWriteFault::None;
        {
            TFaultForScope Fault(Faults);
            QCOMPARE(ErrorOf([&] { WriteStringToFile(FileName, "a new code"); }), QString());
        }
        QCOMPARE(ReadBytes(Real), QByteArray("a new code"));
        const struct stat After = StatOf(Real);
        QCOMPARE(After.st_ino == Before.st_ino, inPlace);
        QCOMPARE(After.st_mode, Before.st_mode);
        QCOMPARE(After.st_uid, Before.st_uid);
        QCOMPARE(After.st_gid, Before.st_gid);
        QCOMPARE(AttributesOf(Real), AttributesBefore);
        QCOMPARE(FlagsOf(Real), FlagsBefore);
        if (kind == "hard link")
            QCOMPARE(ReadBytes(Other), QByteArray("a new code"));
        if (kind == "symbolic link")
            QCOMPARE(QFileInfo(Other).symLinkTarget(), Real);
        QCOMPARE(FolderEntries(Folder), QStringList{"build.txt"});
    }

    // Files of other users, for real: root's save gives the new file the old one's owner and
    // group, so the owner can still read a private file; a user's save of a writable file he
    // does not own is made in place, in a sticky folder (where the name cannot be taken) as in a
    // folder of his own (where the owner cannot be given). In a user namespace, a file whose
    // owner or group the namespace does not map shows the overflow id, which is no owner to give
    // a new file: it is written in place too.
    void otherUsersFilesKeepTheirOwners_data()
    {
        QTest::addColumn<QString>("owner"); // of the file: a user's name, or "user:group" ids
        QTest::addColumn<QString>("saver");
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("fileMode");
        QTest::newRow("root saves a user's private file") << "nobody" << "root" << 0755u << 0600u;
        QTest::newRow("a user saves root's file in a sticky folder") << "root" << "nobody" << 01777u << 0666u;
        QTest::newRow("a user saves root's file in his own folder") << "root" << "nobody" << 0777u << 0666u;
        QTest::newRow("owner and group not mapped in the namespace") << "1000:1000" << "namespace root" << 0777u
                                                                     << 0666u;
        QTest::newRow("group not mapped in the namespace") << "0:1000" << "namespace root" << 0777u << 0666u;
    }
    void otherUsersFilesKeepTheirOwners()
    {
        QFETCH(QString, owner);
        QFETCH(QString, saver);
        QFETCH(uint, folderMode);
        QFETCH(uint, fileMode);
        if (::geteuid() != 0)
            QSKIP("only root can make files of other users");
        const passwd *Nobody = getpwnam("nobody");
        if (!Nobody)
            QSKIP("no user nobody");
        TBuildsFolder Builds;
        QCOMPARE(::chmod(QFile::encodeName(Builds.Root.path()).constData(), 0755), 0);
        const QString &Folder = Builds.Folder;
        const QByteArray FolderPath = QFile::encodeName(Folder);
        QCOMPARE(::chmod(FolderPath.constData(), folderMode), 0);
        if (folderMode == 0777u && saver == "nobody")
            QCOMPARE(::chown(FolderPath.constData(), Nobody->pw_uid, Nobody->pw_gid), 0);
        const QString &FileName = Builds.FileName;
        WriteBytes(FileName, "old code");
        const QByteArray Path = QFile::encodeName(FileName);
        if (owner == "nobody")
            QCOMPARE(::chown(Path.constData(), Nobody->pw_uid, Nobody->pw_gid), 0);
        if (owner.contains(':'))
            QCOMPARE(::chown(Path.constData(), owner.section(':', 0, 0).toUInt(), owner.section(':', 1).toUInt()), 0);
        QCOMPARE(::chmod(Path.constData(), fileMode), 0);
        const struct stat Before = StatOf(FileName);

        QString Told;
        if (saver == "root")
            Told = ErrorOf([&] { WriteStringToFile(FileName, "a new code"); });
        else if (saver == "nobody")
            Told = WriteAsUser("nobody", FileName, "a new code");
        else
            Told = WriteInUserNamespace(FileName, "a new code");
        if (Told == "not entered")
            QSKIP("this system makes no user namespaces");
        QCOMPARE(Told, QString());
        QCOMPARE(ReadBytes(FileName), QByteArray("a new code"));
        const struct stat After = StatOf(FileName);
        QCOMPARE(After.st_uid, Before.st_uid);
        QCOMPARE(After.st_gid, Before.st_gid);
        QCOMPARE(After.st_mode, Before.st_mode);
        QCOMPARE(After.st_ino == Before.st_ino, saver != "root");
        QCOMPARE(FolderEntries(Folder), QStringList{"build.txt"});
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
        // Writing in place there takes as many new blocks as a second copy, whatever room the
        // device tells (here it tells plenty, then works again after the refusal).
        QTest::newRow("copy-on-write disk without room for a second copy") << "copy-on-write disk full" << qint64(6)
                                                                           << Full;
    }
    void refusedWriteLeavesTheOldFile()
    {
        QFETCH(QString, fault);
        QFETCH(qint64, after);
        QFETCH(QString, reason);
        TBuildsFolder Builds;
        const QString &Folder = Builds.Folder;
        const QString &FileName = Builds.FileName;
        WriteBytes(FileName, "old code");
        const ino_t Node = NodeOf(FileName);

        const auto Write = [&] { WriteStringToFile(FileName, "a new and longer code"); };
        QString Message;
        TWriteFaults Faults;
        Faults.Kind = FaultNamed(fault);
        Faults.AfterBytes = after;
        if (fault == "copy-on-write disk full") {
            Faults.Kind = TWriteFault::DiskFull;
            Faults.CopyOnWrite = Faults.Once = true;
            Faults.ShowsFree = qint64(1) << 30;
        }
        if (fault == "size limit") {
            Message = ErrorUnderSizeLimit(after, Write);
        } else {
            TFaultForScope Fault(Faults);
            Message = ErrorOf(Write);
        }
        QCOMPARE(Message, "Cannot write file \"" + FileName + "\": " + reason + KeepsOldCode);
        QCOMPARE(ReadBytes(FileName), QByteArray("old code"));
        QCOMPARE(NodeOf(FileName), Node);
        QCOMPARE(FolderEntries(Folder), QStringList{"build.txt"});
    }

    // The new name reaches the disk with the folder, or, where the folder may be written but not
    // read (and so not opened to be flushed), with its whole disk. A flush that the disk fails is
    // told, since the save may be lost on a crash, and so is what the file holds: the new bytes,
    // for an old file as for a new one.
    void flushOfTheFolderIsConfirmedOrTold_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<uint>("folderMode"); // 0: as made
        QTest::addColumn<int>("syncError");
        QTest::newRow("old file") << true << 0u << EIO;
        QTest::newRow("new file") << false << 0u << EIO;
        QTest::newRow("folder that may not be read") << true << 0333u << EIO;
        QTest::newRow("folder that may not be read, flushed") << true << 0333u << 0;
    }
    void flushOfTheFolderIsConfirmedOrTold()
    {
        QFETCH(bool, exists);
        QFETCH(uint, folderMode);
        QFETCH(int, syncError);
        if (folderMode)
            SKIP_UNLESS_FILE_RIGHTS_HOLD();
        TBuildsFolder Builds;
        const QString &FileName = Builds.FileName;
        if (exists)
            WriteBytes(FileName, "old code");
        const ino_t Node = NodeOf(FileName);
        QString Message;
        {
            std::optional<TRightsForScope> FolderRights;
            if (folderMode)
                FolderRights.emplace(Builds.Folder, QFile::Permissions(QFile::WriteOwner | QFile::ExeOwner));
            TWriteFaults Faults;
            Faults.FolderSyncError = syncError;
            TFaultForScope Fault(Faults);
            try {
                WriteStringToFile(FileName, "a new code");
            } catch (const EFileUnconfirmed &E) {
                Message = E.Message();
            }
        }
        QCOMPARE(Message, syncError ? "File \"" + FileName +
                                          "\" was written, but the system could not confirm that it reached the disk: "
                                          "Input/output error"
                                    : QString());
        QCOMPARE(ReadBytes(FileName), QByteArray("a new code"));
        QVERIFY(NodeOf(FileName) != Node);
        QCOMPARE(FolderEntries(Builds.Folder), QStringList{"build.txt"});
    }

    // A save acts only on the file it looked at, whatever another program does to the folder
    // meanwhile: a file or a link put in its place is left as it is and the save says so; a
    // folder swapped for a link to another is not followed; a file written in place is written
    // through the handle on it. The new file has no name until it takes the old one's.
    void saveActsOnlyOnTheFileItLookedAt_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("secondName"); // the file has another name: it is written in place
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing: no other name in the folder") << "look" << false << true;
        QTest::newRow("another file put in its place") << "file" << false << false;
        QTest::newRow("a link to a private file put in its place") << "link" << false << false;
        QTest::newRow("the folder swapped for a link to another") << "folder" << false << true;
        QTest::newRow("another file put in its place, written in place") << "file" << true << true;
        QTest::newRow("a link put in its place, written in place") << "link" << true << true;
    }
    void saveActsOnlyOnTheFileItLookedAt()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, secondName);
        QFETCH(bool, saved);
        TBuildsFolder Builds;
        const QString &Folder = Builds.Folder;
        const QString &FileName = Builds.FileName;
        const QString Moved = Builds.Root.filePath("builds moved");
        const QString Other = Builds.Root.filePath("other name.txt");
        const QString Decoy = Builds.Root.filePath("decoy.txt");
        const QString Private = Builds.Root.filePath("elsewhere/build.txt");
        QVERIFY(QDir(Builds.Root.path()).mkdir("elsewhere"));
        WriteBytes(FileName, "old code");
        WriteBytes(Decoy, "decoy");
        WriteBytes(Private, "private");
        QCOMPARE(::chmod(QFile::encodeName(Private).constData(), 0600), 0);
        if (secondName)
            QCOMPARE(::link(QFile::encodeName(FileName).constData(), QFile::encodeName(Other).constData()), 0);
        const struct stat PrivateBefore = StatOf(Private);

        QStringList Seen;
        TWriteFaults Faults;
        Faults.Meanwhile = [&] {
            Seen = FolderEntries(Folder);
            if (meanwhile == "file")
                QCOMPARE(::rename(QFile::encodeName(Decoy).constData(), QFile::encodeName(FileName).constData()), 0);
            if (meanwhile == "link")
                QVERIFY(QFile::remove(FileName) && QFile::link(Private, FileName));
            if (meanwhile == "folder")
                QVERIFY(QDir().rename(Folder, Moved) && QFile::link(Builds.Root.filePath("elsewhere"), Folder));
        };
        QString Message;
        {
            TFaultForScope Fault(Faults);
            Message = ErrorOf([&] { WriteStringToFile(FileName, "a new code"); });
        }
        QCOMPARE(Seen, QStringList{"build.txt"});
        QCOMPARE(Message, saved ? QString()
                                : "Cannot write file \"" + FileName + "\": the file changed while it was being saved");
        if (meanwhile == "file")
            QCOMPARE(ReadBytes(FileName), QByteArray("decoy"));
        if (meanwhile == "link")
            QCOMPARE(QFileInfo(FileName).symLinkTarget(), Private);
        if (meanwhile == "folder")
            QCOMPARE(ReadBytes(Moved + "/build.txt"), QByteArray("a new code"));
        if (meanwhile == "look")
            QCOMPARE(ReadBytes(FileName), QByteArray("a new code"));
        if (secondName)
            QCOMPARE(ReadBytes(Other), QByteArray("a new code"));
        // What was put in the file's place is as it was, its owner and rights too.
        QCOMPARE(ReadBytes(Private), QByteArray("private"));
        const struct stat PrivateAfter = StatOf(Private);
        QCOMPARE(PrivateAfter.st_ino, PrivateBefore.st_ino);
        QCOMPARE(PrivateAfter.st_mode, PrivateBefore.st_mode);
        QCOMPARE(PrivateAfter.st_uid, PrivateBefore.st_uid);
        QCOMPARE(FolderEntries(meanwhile == "folder" ? Moved : Folder), QStringList{"build.txt"});
    }

    // A file that must be written in place (here: it has a second name) is overwritten only
    // once the room for the new bytes is sure: what the file lacks, or every block where the disk
    // copies on write. It ends with exactly the new bytes, whatever another program appended
    // meanwhile. A failure leaves exactly the old bytes, the old blocks and the old modification
    // time: it puts back the old bytes that were written over, gives back what was reserved or
    // written past the old end, and makes the holes that were filled holes again; only where the
    // putting back fails does the message say that the old bytes are lost.
    void inPlaceWriteLeavesOldOrNewBytes_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("copyOnWrite");
        QTest::addColumn<bool>("once");
        QTest::addColumn<qint64>("shows");    // the free space the device tells; -1: what it takes
        QTest::addColumn<int>("cutError");    // the system's answer to cutting the file
        QTest::addColumn<qint64>("hole");     // bytes of hole that end the old file
        QTest::addColumn<QByteArray>("newBytes");
        QTest::addColumn<QString>("outcome"); // "written", "kept" or "lost" (not put back)
        QTest::addColumn<QString>("reason");
        const QByteArray Longer = "a new code longer than the old one";
        const QByteArray Shorter = "NEW CODE";
        const QByteArray AsLong = "NEW CODE THAT IS LONG";
        const QString Full = "No space left on device";
        const QString Io = "Input/output error";
        const QString NotBack = "; its old bytes could not be put back: ";
        const qint64 Plenty = qint64(1) << 30;
        // The old text is 21 bytes: the longer one adds 13, within the block the file has.
        QTest::newRow("room enough") << "disk full" << qint64(13) << false << false << qint64(-1) << 0 << qint64(0)
                                     << Longer << "written" << "";
        QTest::newRow("disk full") << "disk full" << qint64(0) << false << false << qint64(-1) << 0 << qint64(0)
                                   << Longer << "kept" << Full;
        QTest::newRow("quota a byte short") << "quota" << qint64(12) << false << false << qint64(-1) << 0
                                            << qint64(0) << Longer << "kept" << "Disk quota exceeded";
        QTest::newRow("the system's own refusal past a size limit") << "size limit" << qint64(23) << false << false
                                                                    << qint64(-1) << 0 << qint64(0) << Longer
                                                                    << "kept" << "File too large";
        QTest::newRow("I/O error past the old end") << "I/O error" << qint64(3) << false << false << qint64(-1) << 0
                                                    << qint64(0) << Longer << "kept" << Io;
        QTest::newRow("I/O error over the old bytes") << "I/O error" << qint64(15) << false << true << qint64(-1)
                                                      << 0 << qint64(0) << Longer << "kept" << Io;
        QTest::newRow("I/O error found at the flush to the disk") << "I/O error" << qint64(1000) << false << true
                                                                  << qint64(-1) << 0 << qint64(0) << Shorter
                                                                  << "kept" << Io;
        QTest::newRow("I/O error everywhere") << "I/O error" << qint64(15) << false << false << qint64(-1) << 0
                                              << qint64(0) << Longer << "lost" << Io + NotBack + Io;
        // Nothing to put back: the failure comes before the first old byte changes.
        QTest::newRow("I/O error at the first old byte") << "I/O error" << qint64(13) << false << false
                                                         << qint64(-1) << 0 << qint64(0) << Longer << "kept" << Io;
        // Overwriting takes new blocks: without room for all of them nothing is written.
        QTest::newRow("copy-on-write disk without room for the new bytes")
            << "disk full" << qint64(6) << true << false << qint64(-1) << 0 << qint64(0) << Shorter << "kept" << Full;
        QTest::newRow("copy-on-write disk full at once") << "disk full" << qint64(0) << true << false << qint64(-1)
                                                         << 0 << qint64(0) << Shorter << "kept" << Full;
        // A device that tells more room than it gives fails half way.
        QTest::newRow("copy-on-write overwrite refused half way") << "disk full" << qint64(6) << true << true
                                                                  << Plenty << 0 << qint64(0) << Shorter << "kept"
                                                                  << Full;
        QTest::newRow("copy-on-write overwrite refused half way, old bytes not put back")
            << "disk full" << qint64(6) << true << false << Plenty << 0 << qint64(0) << Shorter << "lost"
            << Full + NotBack + Full;
        // What the file lacks is more than the disk has free: refused before any of it is taken.
        QTest::newRow("more than the disk has free") << "disk full" << qint64(10000) << false << false << qint64(-1)
                                                     << 0 << qint64(0) << QByteArray(20000, 'n') << "kept" << Full;
        // Room for part of what must be reserved, which is given back with the refusal.
        QTest::newRow("disk full past what could be reserved") << "disk full" << qint64(10000) << false << false
                                                               << Plenty << 0 << qint64(0) << QByteArray(20000, 'n')
                                                               << "kept" << Full;
        // The hole that the reservation filled is a hole again.
        QTest::newRow("sparse file") << "I/O error" << qint64(0) << false << false << qint64(-1) << 0
                                     << qint64(256 * 1024) << QByteArray(21 + 256 * 1024, 'n') << "kept" << Io;
        // A file that still has its old size is not cut: a cut takes a block on some disks.
        QTest::newRow("file of its old size not cut") << "I/O error" << qint64(5) << false << true << qint64(-1)
                                                      << ENOSPC << qint64(0) << AsLong << "kept" << Io;
        QTest::newRow("cut to the old size refused") << "I/O error" << qint64(15) << false << true << qint64(-1)
                                                     << ENOSPC << qint64(0) << Longer << "lost" << Io + NotBack + Full;
        // Another program appends to the file meanwhile: the file ends with the new bytes all
        // the same.
        QTest::newRow("file grown meanwhile") << "grown" << qint64(0) << false << false << qint64(-1) << 0
                                              << qint64(0) << Longer << "written" << "";
    }
    void inPlaceWriteLeavesOldOrNewBytes()
    {
        QFETCH(QString, fault);
        QFETCH(qint64, after);
        QFETCH(bool, copyOnWrite);
        QFETCH(bool, once);
        QFETCH(qint64, shows);
        QFETCH(int, cutError);
        QFETCH(qint64, hole);
        QFETCH(QByteArray, newBytes);
        QFETCH(QString, outcome);
        QFETCH(QString, reason);
        QTemporaryDir Root;
        const QString FileName = Root.filePath("build.txt");
        const QByteArray OldBytes = "old code that is long" + QByteArray(hole, '\0');
        WriteBytes(FileName, OldBytes.left(21));
        QVERIFY(QFile::resize(FileName, OldBytes.size()));
        QCOMPARE(::link(QFile::encodeName(FileName).constData(),
                        QFile::encodeName(Root.filePath("other name.txt")).constData()),
                 0);
        SetOldTime(FileName);
        const struct stat Before = StatOf(FileName);

        const auto Write = [&] { WriteStringToFile(FileName, QString::fromLatin1(newBytes)); };
        QString Message;
        if (fault == "size limit") {
            Message = ErrorUnderSizeLimit(after, Write);
        } else {
            TWriteFaults Faults;
            Faults.Kind = FaultNamed(fault);
            Faults.AfterBytes = after;
            Faults.CopyOnWrite = copyOnWrite;
            Faults.Once = once;
            Faults.ShowsFree = shows;
            Faults.CutError = cutError;
            if (fault == "grown")
                Faults.GrowBy = "ADDED-BY-OTHER-WRITER";
            TFaultForScope Fault(Faults);
            Message = ErrorOf(Write);
        }
        const struct stat After = StatOf(FileName);
        QCOMPARE(After.st_ino, Before.st_ino);
        if (outcome == "written") {
            QCOMPARE(Message, QString());
            QCOMPARE(ReadBytes(FileName), newBytes);
            return;
        }
        QCOMPARE(Message, "Cannot write file \"" + FileName + "\": " + reason + (outcome == "kept" ? KeepsOldCode : ""));
        if (outcome == "kept") {
            // The old bytes, blocks and time: nothing reserved or written is kept.
            QCOMPARE(ReadBytes(FileName), OldBytes);
            QCOMPARE(After.st_blocks, Before.st_blocks);
            QCOMPARE(After.st_mtim.tv_sec, Before.st_mtim.tv_sec);
        }
    }

    // On a real disk that is full, or nearly: a code that fits in the blocks the file has is
    // written in place; one that needs more room than is free is refused before any is taken,
    // and the file keeps its bytes, blocks (a sparse file its holes) and time, and the disk its
    // free blocks. The disk is a small memory disk of the test's own.
    void fullDiskLeavesOldOrNewBytes_data()
    {
        QTest::addColumn<qint64>("hole");    // bytes of hole that end the old file
        QTest::addColumn<int>("freeBlocks"); // of 4 KiB, left free on the disk
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("written");
        QTest::newRow("a code that fits in the file's block") << qint64(0) << 0 << 120 << true;
        QTest::newRow("a code that needs another block") << qint64(0) << 0 << 5000 << false;
        QTest::newRow("a code longer than the free blocks") << qint64(0) << 2 << 20000 << false;
        QTest::newRow("a sparse file given more than is free") << qint64(40960) << 4 << 45056 << false;
    }
    void fullDiskLeavesOldOrNewBytes()
    {
        QFETCH(qint64, hole);
        QFETCH(int, freeBlocks);
        QFETCH(int, newSize);
        QFETCH(bool, written);
        QTemporaryDir Disk;
        const QString FileName = Disk.filePath("build.txt");
        const QByteArray OldBytes = QByteArray(27, 'o') + QByteArray(hole, '\0');
        const QByteArray NewBytes(newSize, 'n');
        const QStringList Told = QString::fromUtf8(OnSmallDisk(Disk.path(), 64 * 1024, [&] {
            // Told back to the test, which checks it.
            QByteArray Report;
            QFile Old(FileName);
            const timespec Past[2] = {{1000000000, 0}, {1000000000, 0}};
            if (!Old.open(QIODevice::WriteOnly) || Old.write(OldBytes.left(27)) != 27 || !Old.resize(OldBytes.size()) ||
                ::futimens(Old.handle(), Past) != 0 || !FillDisk(Disk.filePath("filler"), freeBlocks))
                Report += "not made";
            Old.close();
            const struct stat Before = StatOf(FileName);
            const qint64 FreeBefore = FreeBlocks(Disk.path());
            const QString Message = ErrorOf([&] { WriteStringToFile(FileName, QString::fromLatin1(NewBytes)); });
            const struct stat After = StatOf(FileName);
            const QByteArray Bytes = ReadBytes(FileName);
            Report += "\n" + Message.toUtf8();
            Report += Bytes == NewBytes ? "\nnew" : Bytes == OldBytes ? "\nold" : "\nother";
            Report += After.st_ino == Before.st_ino ? "\nsame node" : "\nnew node";
            if (!written) {
                Report += "\nblocks " + QByteArray::number(qint64(Before.st_blocks)) + " to " +
                          QByteArray::number(qint64(After.st_blocks));
                Report += "\nfree " + QByteArray::number(FreeBefore) + " to " +
                          QByteArray::number(FreeBlocks(Disk.path()));
                Report += After.st_mtim.tv_sec == Before.st_mtim.tv_sec ? "\nsame time" : "\nnew time";
            }
            return Report;
        })).split('\n');
        if (Told == QStringList{"not entered"})
            QSKIP("this system makes no disk of a test's own (user and mount namespaces)");
        QCOMPARE(Told.value(0), QString());
        QCOMPARE(Told.value(1), written ? QString()
                                        : "Cannot write file \"" + FileName + "\": No space left on device" + KeepsOldCode);
        QCOMPARE(Told.value(2), written ? "new" : "old");
        QCOMPARE(Told.value(3), "same node");
        if (!written) {
            const QStringList Blocks = Told.value(4).split(' ');
            QCOMPARE(Blocks.value(1), Blocks.value(3));
            const QStringList Free = Told.value(5).split(' ');
            QCOMPARE(Free.value(1), Free.value(3));
            QCOMPARE(Told.value(6), "same time");
        }
    }

    // Every name that the system takes can be written and written over, the longest included,
    // and so can every path: the temporary file's name grows neither.
    void nameOfAnyLengthIsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pathLength"); // of the file, in a folder made that deep; 0: no deeper
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("folderWritable");
        const QString Ascii = QString(251, 'n') + ".txt";
        const QString TwoByte = QString(125, QChar(0xe9)) + "x.txt"; // 250 + 5 bytes in UTF-8
        const int Longest = PATH_MAX - 1;
        QTest::newRow("255 bytes") << Ascii << 0 << true << true;
        QTest::newRow("255 bytes of two-byte letters") << TwoByte << 0 << true << true;
        QTest::newRow("255 bytes, folder without write right") << Ascii << 0 << true << false;
        QTest::newRow("longest path") << "A.txt" << Longest << true << true;
        QTest::newRow("longest path of a new file") << "A.txt" << Longest << false << true;
        QTest::newRow("longest path, folder without write right") << "A.txt" << Longest << true << false;
    }
    void nameOfAnyLengthIsWritten()
    {
        QFETCH(QString, name);
        QFETCH(int, pathLength);
        QFETCH(bool, exists);
        QFETCH(bool, folderWritable);
        if (!folderWritable)
            SKIP_UNLESS_FILE_RIGHTS_HOLD();
        QTemporaryDir Dir;
        QString Folder = Dir.path();
        while (pathLength && Folder.size() + 1 + name.size() < pathLength)
            Folder += '/' + QString(std::min<qsizetype>(255, pathLength - Folder.size() - 2 - name.size()), 'd');
        QVERIFY(QDir().mkpath(Folder));
        const QString FileName = Folder + '/' + name;
        QCOMPARE(QFile::encodeName(pathLength ? FileName : name).size(), pathLength ? pathLength : 255);
        if (exists)
            WriteBytes(FileName, "old code");
        const ino_t Node = NodeOf(FileName);
        std::optional<TRightsForScope> FolderRights;
        if (!folderWritable)
            FolderRights.emplace(Folder, TRightsForScope::ReadOnlyFolder);
        WriteStringToFile(FileName, "new code");
        QCOMPARE(ReadBytes(FileName), QByteArray("new code"));
        QCOMPARE(NodeOf(FileName) == Node, !folderWritable);
        QCOMPARE(QDir(Folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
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
        TBuildsFolder Builds;
        const QTemporaryDir &Root = Builds.Root;
        const QString &Folder = Builds.Folder;
        const QString &FileName = Builds.FileName;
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
