#include "FileAccess.h"
#include "FileCalls.h"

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
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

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

// Reads the Size bytes of the file from its start: 0, or the error.
int ReadAll(int Fd, qint64 Size, QByteArray &Bytes)
{
    Bytes.resize(qsizetype(Size));
    qint64 Done = 0;
    while (Done < Size) {
        const ssize_t Got = ::pread(Fd, Bytes.data() + Done, size_t(Size - Done), off_t(Done));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            return errno;
        if (Got == 0)
            return EIO; // shorter than it said: not the bytes to put back
        Done += Got;
    }
    return 0;
}

// Whether the file's own node must stay: a new file would not be what its other names show,
// and the system's access list of a file is not carried over here.
bool MustStay(const QByteArray &Path, const struct stat &Info)
{
    if (Info.st_nlink > 1)
        return true;
#ifdef Q_OS_LINUX
    return ::getxattr(Path.constData(), "system.posix_acl_access", nullptr, 0) > 0;
#else
    Q_UNUSED(Path);
    return false;
#endif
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

// Puts the old bytes back after a failure over them; the failure told says whether that worked.
TFileFailure PutBack(int Fd, const std::optional<QByteArray> &Old, int Error)
{
    QString Reason = qt_error_string(Error);
    if (!Old) {
        Reason += QStringLiteral("; the file may hold part of the new bytes");
        return Failed("write", Reason);
    }
    int Again = WriteRange(Fd, *Old, 0, Old->size(), Old->size());
    if (!Again && ::ftruncate(Fd, off_t(Old->size())) != 0)
        Again = errno;
    if (!Again)
        Again = SyncFile(Fd);
    if (Again)
        Reason += QStringLiteral("; its old bytes could not be put back: ") + qt_error_string(Again);
    return Failed("write", Reason);
}

// Where the file cannot be replaced by a new one: its old bytes are overwritten, so the new
// ones must fit first. The space is reserved, and what lies past the old end is written before
// the first old byte changes: until then a failure cuts the file back to its old size. After
// that (a copy-on-write file system, or one that cannot reserve, may still run out of room) a
// failure puts the old bytes back, which were read before.
std::optional<TFileFailure> WriteInPlace(const QByteArray &Path, const QByteArray &Bytes)
{
    struct stat Info {};
    int Fd = OpenRegular(Path, O_RDWR, Info);
    bool Readable = true;
    if (Fd < 0 && errno == EACCES) {
        // A file that may be written but not read: its old bytes cannot be kept aside.
        Fd = OpenRegular(Path, O_WRONLY, Info);
        Readable = false;
    }
    if (Fd < 0)
        return OpenFailure("create");
    const auto Fail = [Fd](const TFileFailure &F) {
        ::close(Fd);
        return F;
    };
    const qint64 OldSize = Info.st_size;
    const qint64 Size = Bytes.size();
    std::optional<QByteArray> Old;
    if (Readable) {
        Old.emplace();
        if (const int Error = ReadAll(Fd, OldSize, *Old))
            return Fail(Failed("read", Error));
    }
    if (const int Error = Reserve(Fd, OldSize, Size))
        return Fail(Failed("write", Error));
    if (Size > OldSize) {
        if (const int Error = WriteRange(Fd, Bytes, OldSize, Size, OldSize)) {
            (void)::ftruncate(Fd, off_t(OldSize));
            return Fail(Failed("write", Error));
        }
    }
    int Error = WriteRange(Fd, Bytes, 0, std::min(Size, OldSize), OldSize);
    if (!Error && Size < OldSize && ::ftruncate(Fd, off_t(Size)) != 0)
        Error = errno;
    if (!Error)
        Error = SyncFile(Fd);
    if (Error)
        return Fail(PutBack(Fd, Old, Error));
    if (::close(Fd) != 0 && errno != EINTR)
        return Failed("write", errno);
    return std::nullopt;
}

// Gives the new file the old one's owner, group and rights: false where the system refuses
// (giving one's own file the owner it has is always allowed). The owner goes first: giving one
// clears the set-user and set-group bits.
bool TakeOver(int Fd, const struct stat &Old)
{
    if (const int Error = GiveOwner(Fd, Old.st_uid, Old.st_gid)) {
        errno = Error;
        return false;
    }
    return ::fchmod(Fd, Old.st_mode & 07777) == 0;
}

// What making the new file beside the old one came to.
enum class TReplaced { Done, Refused, Failed };

// Writes Bytes to a temporary file beside Target and gives it Target's name. Refused: the
// folder or the name does not take the new file, the disk has no room for it beside the old
// one, or Old's owner, group and rights cannot be given to it; nothing is left behind then, and
// Failure holds the system's reason.
TReplaced Replace(const QByteArray &Target, const QByteArray &Folder, const QByteArray &Bytes,
                  const struct stat *Old, TFileFailure &Failure)
{
    // A short name of its own, whatever the length of the file's name.
    QByteArray Temp;
    int Fd = -1;
    int Error = 0;
    for (int Try = 0; Try < 100 && Fd < 0; ++Try) {
        Temp = Folder + "/.save-" + RandomLetters(6) + ".tmp";
        Fd = ::open(Temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                    Old ? 0600 : 0666);
        Error = errno;
        if (Fd < 0 && Error != EEXIST)
            break;
    }
    if (Fd < 0) {
        Failure = Failed("create", Error);
        return Old && (NameRefused(Error) || NoRoom(Error)) ? TReplaced::Refused : TReplaced::Failed;
    }

    const auto Abandon = [&](TReplaced How, const TFileFailure &F) {
        if (Fd >= 0)
            ::close(Fd);
        ::unlink(Temp.constData());
        Failure = F;
        return How;
    };
    if (Old && !TakeOver(Fd, *Old))
        return Abandon(TReplaced::Refused, Failed("create", errno));
    const auto AbandonWrite = [&](int E) {
        return Abandon(Old && NoRoom(E) ? TReplaced::Refused : TReplaced::Failed, Failed("write", E));
    };
    if (const int E = WriteRange(Fd, Bytes, 0, Bytes.size(), 0))
        return AbandonWrite(E);
    if (const int E = SyncFile(Fd))
        return AbandonWrite(E);
    struct stat Written {};
    if (::fstat(Fd, &Written) != 0)
        return Abandon(TReplaced::Failed, Failed("write", errno));
    if (Written.st_size != Bytes.size())
        return Abandon(TReplaced::Failed, Failed("write", QStringLiteral("the file was not written whole")));
    const int Closed = ::close(Fd);
    Fd = -1;
    if (Closed != 0 && errno != EINTR)
        return Abandon(TReplaced::Failed, Failed("write", errno));
    if (const int E = Rename(Temp, Target))
        return Abandon(Old && NameRefused(E) ? TReplaced::Refused : TReplaced::Failed, Failed("write", E));
    // The new name is on the disk only once the folder is.
    if (const int E = SyncFolder(Folder)) {
        Failure = Failed("write", E);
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

    if (Exists && MustStay(TargetPath, Old))
        return WriteInPlace(TargetPath, Bytes);
    TFileFailure Failure;
    switch (Replace(TargetPath, Folder, Bytes, Exists ? &Old : nullptr, Failure)) {
    case TReplaced::Done:
        return std::nullopt;
    case TReplaced::Refused:
        return WriteInPlace(TargetPath, Bytes);
    case TReplaced::Failed:
        break;
    }
    return Failure;
}
