#include "FileAccess.h"
#include "FileCalls.h"
#include "FileTraits.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifndef Q_OS_UNIX
#error "Files are read and written here through the calls of Unix systems"
#endif

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FileCalls;

namespace {

const QString NotRegular = QStringLiteral("it is not a regular file");

TFileFailure Failed(const char *Action, int Error)
{
    return {QString::fromLatin1(Action), qt_error_string(Error)};
}

TFileFailure Failed(const char *Action, const QString &Reason)
{
    return {QString::fromLatin1(Action), Reason};
}

// Opens the regular file Path, known as such by its kind before: without waiting (a pipe
// swapped in meanwhile would wait for its other end), never as the controlling terminal, and
// checked again on the open handle. Then its reads and writes wait as usual again, since some
// file systems honour the flag for regular files too and would answer "try again" in the middle
// of one. The handle, with what the system tells of the file in Info, or -1 with errno set.
int OpenRegular(const QByteArray &Path, int Access, struct stat &Info)
{
    const int Fd = ::open(Path.constData(), Access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0)
        return -1;
    const int Error = ::fstat(Fd, &Info) != 0 ? errno : 0;
    if (Error || !S_ISREG(Info.st_mode)) {
        ::close(Fd);
        errno = Error;
        return -1; // errno 0: not a regular file
    }
    const int Flags = ::fcntl(Fd, F_GETFL);
    if (Flags >= 0)
        (void)::fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK);
    return Fd;
}

TFileFailure OpenFailure(const char *Action)
{
    return errno == 0 ? Failed(Action, NotRegular) : Failed(Action, errno);
}

// An open file or folder, closed with this object.
class THandle {
public:
    explicit THandle(int Fd = -1) : FFd(Fd) {}
    ~THandle() { Close(); }
    THandle(const THandle &) = delete;
    THandle &operator=(const THandle &) = delete;
    int Fd() const { return FFd; }
    void Take(int Fd)
    {
        Close();
        FFd = Fd;
    }
    // Closes it now: 0, or the error of a close that failed for real.
    int Close()
    {
        const int Fd = FFd;
        FFd = -1;
        return Fd >= 0 && ::close(Fd) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int FFd;
};

// What a new file must be of the old one to take its place.
struct TOldFile {
    struct stat Info {};
    TAttributes Attributes;
};

// Whether the file's own node must stay: a new file would not be what its other names show, and
// an owner or group that the system may show in place of one it cannot name cannot be given.
bool MustStay(const struct stat &Info)
{
    return Info.st_nlink > 1 || OwnerMayBeUnmapped(Info.st_uid) || GroupMayBeUnmapped(Info.st_gid);
}

// The answers that say the folder or the name will not take a new file, while the file itself
// may still be written.
bool NameRefused(int Error)
{
    return Error == EACCES || Error == EPERM || Error == EBUSY || Error == EROFS || Error == EXDEV;
}

// The answers that say there is no room for a second copy of the file, while the new bytes may
// still fit where the old ones are.
bool NoRoom(int Error)
{
    return Error == ENOSPC || Error == EDQUOT;
}

QByteArray RandomLetters(int Count)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray Result;
    for (int I = 0; I < Count; ++I)
        Result += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return Result;
}

// A writing in place that failed with Error: the file gets its old bytes back, those of the first
// Changed that were written over (Old holds them, where the file could be read), and its old
// size, which gives back what was reserved or written past its old end. The failure told says
// whether the old bytes are there again. Past: where the file ends now.
TFileFailure Undo(int Fd, const std::optional<QByteArray> &Old, qint64 OldSize, qint64 Changed,
                  qint64 Past, int Error)
{
    QString Reason = qt_error_string(Error);
    if (Changed > 0 && !Old)
        return Failed("write", Reason + QStringLiteral("; the file may hold part of the new bytes"));
    int Again = Changed > 0 ? WriteRange(Fd, *Old, 0, Changed, Past) : 0;
    if (!Again && ::ftruncate(Fd, off_t(OldSize)) != 0)
        Again = errno;
    if (!Again && Changed > 0)
        Again = SyncFile(Fd);
    if (Again)
        Reason += QStringLiteral("; its old bytes could not be put back: ") + qt_error_string(Again);
    return Failed("write", Reason);
}

// Where the file cannot be replaced by a new one: its old bytes are overwritten, so the new
// ones must fit first. The space is reserved, and what lies past the old end is written before
// the first old byte changes. A copy-on-write file system, or one that cannot reserve, may still
// run out of room after that: a failure then puts back the old bytes that were written over,
// which were read before. The file ends cut to its new size, or on failure to its old one,
// whatever another program appended meanwhile.
std::optional<TFileFailure> WriteInPlace(const QByteArray &Path, const QByteArray &Bytes)
{
    struct stat Info {};
    int Opened = OpenRegular(Path, O_RDWR, Info);
    bool Readable = true;
    if (Opened < 0 && errno == EACCES) {
        // A file that may be written but not read: its old bytes cannot be kept aside.
        Opened = OpenRegular(Path, O_WRONLY, Info);
        Readable = false;
    }
    if (Opened < 0)
        return OpenFailure("create");
    THandle File(Opened);
    const int Fd = File.Fd();
    const qint64 OldSize = Info.st_size;
    const qint64 Size = Bytes.size();
    std::optional<QByteArray> Old;
    if (Readable) {
        Old.emplace();
        if (const int Error = ReadRange(Fd, OldSize, *Old))
            return Failed("read", Error);
    }
    qint64 Changed = 0; // old bytes written over, from the start
    qint64 Past = OldSize;
    int Error = Reserve(Fd, OldSize, Size);
    if (!Error && Size > OldSize)
        Error = WriteRange(Fd, Bytes, OldSize, Size, OldSize);
    if (!Error)
        Error = WriteRange(Fd, Bytes, 0, std::min(Size, OldSize), OldSize, &Changed);
    if (!Error) {
        if (::ftruncate(Fd, off_t(Size)) == 0) {
            Changed = OldSize;
            Past = Size;
        } else {
            Error = errno;
        }
    }
    if (!Error)
        Error = SyncFile(Fd);
    if (Error)
        return Undo(Fd, Old, OldSize, Changed, Past, Error);
    if (const int Closed = File.Close())
        return Failed("write", Closed);
    return std::nullopt;
}

// Gives the new file the old one's owner, group, extended attributes and rights: 0, or the
// system's refusal (giving one's own file the owner it has is always allowed). The owner goes
// first, since giving one clears the set-user and set-group bits and a file's capabilities; the
// rights last, since they may keep the writer from giving attributes.
int TakeOver(int Fd, const TOldFile &Old)
{
    if (const int Error = GiveOwner(Fd, Old.Info.st_uid, Old.Info.st_gid))
        return Error;
    if (const int Error = MakeAttributes(Fd, Old.Attributes))
        return Error;
    return ::fchmod(Fd, Old.Info.st_mode & 07777) == 0 ? 0 : errno;
}

// Whether the new file is now the old one in owner, group, rights and extended attributes.
bool SameAs(int Fd, const TOldFile &Old)
{
    struct stat Info {};
    TAttributes Attributes;
    return ::fstat(Fd, &Info) == 0 && Info.st_uid == Old.Info.st_uid && Info.st_gid == Old.Info.st_gid &&
           (Info.st_mode & 07777) == (Old.Info.st_mode & 07777) && ReadAttributes(Fd, Attributes) == 0 &&
           Attributes == Old.Attributes;
}

// What making the new file beside the old one came to.
enum class TReplaced { Done, Refused, Failed };

// Writes Bytes to a temporary file beside Target and gives it Target's name. Refused: the
// folder or the name does not take the new file, the disk has no room for it beside the old
// one, or it cannot be made the old one (Old); nothing is left behind then, and Failure holds the
// reason. The names are made and given within the folder, known by a handle, so that the
// temporary name, longer than a short file name, never makes a path longer than the system takes.
TReplaced Replace(const QByteArray &Target, const QByteArray &Folder, const QByteArray &Bytes,
                  const TOldFile *Old, TFileFailure &Failure)
{
#ifdef O_PATH
    THandle Dir(::open(Folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#else
    THandle Dir(::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
#endif
    if (Dir.Fd() < 0) {
        const int Error = errno;
        Failure = Failed("create", Error);
        return Old && NameRefused(Error) ? TReplaced::Refused : TReplaced::Failed;
    }
    const QByteArray Name = Target.mid(Target.lastIndexOf('/') + 1);
    // A short name of its own, whatever the length of the file's name.
    QByteArray Temp;
    THandle File;
    int Error = 0;
    for (int Try = 0; Try < 100 && File.Fd() < 0; ++Try) {
        Temp = ".save-" + RandomLetters(6) + ".tmp";
        const int Fd = ::openat(Dir.Fd(), Temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                                Old ? 0600 : 0666);
        Error = errno;
        if (Fd < 0 && Error != EEXIST)
            break;
        File.Take(Fd);
    }
    if (File.Fd() < 0) {
        Failure = Failed("create", Error);
        return Old && (NameRefused(Error) || NoRoom(Error)) ? TReplaced::Refused : TReplaced::Failed;
    }
    const int Fd = File.Fd();

    const auto Abandon = [&](TReplaced How, const TFileFailure &F) {
        File.Close();
        ::unlinkat(Dir.Fd(), Temp.constData(), 0);
        Failure = F;
        return How;
    };
    const auto AbandonWrite = [&](int E) {
        return Abandon(Old && NoRoom(E) ? TReplaced::Refused : TReplaced::Failed, Failed("write", E));
    };
    if (const int E = WriteRange(Fd, Bytes, 0, Bytes.size(), 0))
        return AbandonWrite(E);
    if (Old)
        if (const int E = TakeOver(Fd, *Old))
            return Abandon(TReplaced::Refused, Failed("create", E));
    if (const int E = SyncFile(Fd))
        return AbandonWrite(E);
    struct stat Written {};
    if (::fstat(Fd, &Written) != 0)
        return Abandon(TReplaced::Failed, Failed("write", errno));
    if (Written.st_size != Bytes.size())
        return Abandon(TReplaced::Failed, Failed("write", QStringLiteral("the file was not written whole")));
    if (Old && !SameAs(Fd, *Old))
        return Abandon(TReplaced::Refused, Failed("create", QStringLiteral("the new file differs from the old")));
    if (const int E = File.Close())
        return Abandon(TReplaced::Failed, Failed("write", E));
    if (const int E = Rename(Dir.Fd(), Temp, Name))
        return Abandon(Old && NameRefused(E) ? TReplaced::Refused : TReplaced::Failed, Failed("write", E));
    // The new name is on the disk only once the folder is; the file holds the new bytes already.
    if (const int E = SyncFolder(Dir.Fd())) {
        Failure = Failed("write", E);
        Failure.Written = true;
        return TReplaced::Failed;
    }
    return TReplaced::Done;
}

} // namespace

TFileRead ReadRegularFile(const QString &FileName, qint64 Limit)
{
    TFileRead Result;
    const QByteArray Path = QFile::encodeName(FileName);
    // Known by its kind before it is opened: opening a device may do something.
    struct stat Info {};
    if (::stat(Path.constData(), &Info) != 0) {
        Result.Failure = Failed("open", errno);
        return Result;
    }
    if (!S_ISREG(Info.st_mode)) {
        Result.Failure = Failed("open", NotRegular);
        return Result;
    }
    const int Fd = OpenRegular(Path, O_RDONLY, Info);
    if (Fd < 0) {
        Result.Failure = OpenFailure("open");
        return Result;
    }
    if (Info.st_size >= Limit) {
        Result.TooBig = true;
    } else {
        // The size is only a hint: the file may grow, or claim none (files of the kernel).
        QByteArray Bytes;
        Bytes.reserve(qsizetype(Info.st_size));
        char Buffer[64 * 1024];
        for (;;) {
            const qint64 Want = std::min<qint64>(sizeof Buffer, Limit - Bytes.size());
            const ssize_t Got = ::read(Fd, Buffer, size_t(Want));
            if (Got < 0 && errno == EINTR)
                continue;
            if (Got < 0) {
                Result.Failure = Failed("read", errno);
                break;
            }
            if (Got == 0) {
                Result.Bytes = Bytes;
                break;
            }
            Bytes.append(Buffer, Got);
            if (Bytes.size() >= Limit) {
                Result.TooBig = true;
                break;
            }
        }
    }
    ::close(Fd);
    return Result;
}

std::optional<TFileFailure> WriteRegularFile(const QString &FileName, const QByteArray &Bytes)
{
    const QByteArray Path = QFile::encodeName(FileName);
    struct stat Old {};
    const bool Exists = ::stat(Path.constData(), &Old) == 0;
    if (!Exists) {
        const int Error = errno;
        if (Error != ENOENT)
            return Failed("create", Error);
        struct stat Link {};
        if (::lstat(Path.constData(), &Link) == 0)
            return Failed("create", NotRegular); // a link to nothing
    } else {
        if (!S_ISREG(Old.st_mode))
            return Failed("create", NotRegular);
        // Renaming over the file would not ask the file's own rights.
        if (::access(Path.constData(), W_OK) != 0)
            return Failed("create", errno == EACCES ? QStringLiteral("the file is not writable")
                                                   : qt_error_string(errno));
    }

    // A link stays a link: the file it names is the one written, beside itself.
    QString Target = Exists ? QFileInfo(FileName).canonicalFilePath() : FileName;
    if (Target.isEmpty())
        Target = FileName;
    const QByteArray TargetPath = QFile::encodeName(Target);
    const QByteArray Folder = QFile::encodeName(QFileInfo(Target).absolutePath());

    std::optional<TOldFile> OldFile;
    if (Exists) {
        if (MustStay(Old))
            return WriteInPlace(TargetPath, Bytes);
        OldFile.emplace();
        OldFile->Info = Old;
        // Attributes that cannot be read cannot be given.
        if (ReadAttributes(TargetPath, OldFile->Attributes) != 0)
            return WriteInPlace(TargetPath, Bytes);
    }
    TFileFailure Failure;
    switch (Replace(TargetPath, Folder, Bytes, OldFile ? &*OldFile : nullptr, Failure)) {
    case TReplaced::Done:
        return std::nullopt;
    case TReplaced::Refused:
        return WriteInPlace(TargetPath, Bytes);
    case TReplaced::Failed:
        break;
    }
    return Failure;
}
