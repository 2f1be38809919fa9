#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

namespace {

const QString NotRegular = QStringLiteral("it is not a regular file");

struct TInjectedFault {
    TWriteFault Kind = TWriteFault::None;
    qint64 Left = 0; // bytes the device still takes
};
TInjectedFault Fault;

} // namespace

void SetWriteFaultForTesting(TWriteFault Kind, qint64 AfterBytes)
{
    Fault = {Kind, AfterBytes};
}

#ifdef Q_OS_UNIX

namespace {

TFileFailure Failed(const char *Action, int Error)
{
    return {QString::fromLatin1(Action), qt_error_string(Error)};
}

TFileFailure Failed(const char *Action, const QString &Reason)
{
    return {QString::fromLatin1(Action), Reason};
}

// Opened without waiting (a pipe would wait for its other end), then known to be a regular file:
// its reads and writes wait as usual again, since some file systems honour the flag for such
// files too and would answer "try again" in the middle of a file.
void WaitAgain(int Fd)
{
    const int Flags = ::fcntl(Fd, F_GETFL);
    if (Flags >= 0)
        (void)::fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK);
}

int FaultError()
{
    switch (Fault.Kind) {
    case TWriteFault::DiskFull:
        return ENOSPC;
    case TWriteFault::QuotaExceeded:
        return EDQUOT;
    default:
        return EIO;
    }
}

// pwrite(2), or the injected fault's answer. Overwriting bytes the file holds takes no new
// space, so a full disk does not refuse it.
ssize_t WriteSome(int Fd, const char *Data, qint64 Size, qint64 Offset, bool NewSpace)
{
    const bool Faulty = Fault.Kind == TWriteFault::IoError || (Fault.Kind != TWriteFault::None && NewSpace);
    if (Faulty) {
        if (Fault.Left <= 0) {
            errno = FaultError();
            return -1;
        }
        Size = std::min(Size, Fault.Left);
    }
    const ssize_t Written = ::pwrite(Fd, Data, size_t(Size), off_t(Offset));
    if (Written > 0 && Faulty)
        Fault.Left -= Written;
    return Written;
}

// Writes Bytes from From to To at the same place in the file: 0, or the error that stopped it.
int WriteRange(int Fd, const QByteArray &Bytes, qint64 From, qint64 To, bool NewSpace)
{
    qint64 Done = From;
    while (Done < To) {
        const ssize_t Written = WriteSome(Fd, Bytes.constData() + Done, To - Done, Done, NewSpace);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written < 0)
            return errno;
        if (Written == 0)
            return ENOSPC;
        Done += Written;
    }
    return 0;
}

// Makes the written bytes reach the disk, where the errors that a write left for later show.
int SyncToDisk(int Fd)
{
    if (Fault.Kind == TWriteFault::IoError)
        return EIO;
    while (::fsync(Fd) != 0) {
        if (errno == EINVAL || errno == ENOTSUP || errno == ENOSYS)
            return 0; // a file system with nothing to flush
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Reserves the space for Size bytes from the file's start, its size and bytes unchanged: 0, or
// the error. A file system that cannot reserve passes: the caller proves the room by writing.
int Reserve(int Fd, qint64 OldSize, qint64 Size)
{
    if (Size <= OldSize)
        return 0;
    if ((Fault.Kind == TWriteFault::DiskFull || Fault.Kind == TWriteFault::QuotaExceeded) &&
        Size - OldSize > Fault.Left)
        return FaultError();
#ifdef Q_OS_LINUX
    while (::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, off_t(Size)) != 0) {
        if (errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP)
            return 0;
        if (errno != EINTR)
            return errno;
    }
#else
    Q_UNUSED(Fd);
#endif
    return 0;
}

QByteArray RandomLetters(int Count)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray Result;
    for (int I = 0; I < Count; ++I)
        Result += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return Result;
}

// The last resort, for a folder that takes no new file: the old bytes are overwritten, so the
// new ones must fit first. The space is reserved, and what lies past the old end is written
// before the first old byte changes: until then a failure cuts the file back to its old size,
// and nothing of it is lost.
std::optional<TFileFailure> WriteInPlace(const QByteArray &Path, const QByteArray &Bytes)
{
    const int Fd = ::open(Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        return Failed("create", errno);
    const auto Fail = [Fd](const TFileFailure &F) {
        ::close(Fd);
        return F;
    };
    struct stat Old {};
    if (::fstat(Fd, &Old) != 0)
        return Fail(Failed("create", errno));
    if (!S_ISREG(Old.st_mode))
        return Fail(Failed("create", NotRegular));
    WaitAgain(Fd);
    const qint64 OldSize = Old.st_size;
    const qint64 Size = Bytes.size();
    if (const int Error = Reserve(Fd, OldSize, Size))
        return Fail(Failed("write", Error));
    if (Size > OldSize) {
        if (const int Error = WriteRange(Fd, Bytes, OldSize, Size, true)) {
            (void)::ftruncate(Fd, off_t(OldSize));
            return Fail(Failed("write", Error));
        }
    }
    if (const int Error = WriteRange(Fd, Bytes, 0, std::min(Size, OldSize), false))
        return Fail(Failed("write", Error));
    if (Size < OldSize && ::ftruncate(Fd, off_t(Size)) != 0)
        return Fail(Failed("write", errno));
    if (const int Error = SyncToDisk(Fd))
        return Fail(Failed("write", Error));
    if (::close(Fd) != 0 && errno != EINTR)
        return Failed("write", errno);
    return std::nullopt;
}

} // namespace

TFileRead ReadRegularFile(const QString &FileName, qint64 Limit)
{
    TFileRead Result;
    // Without waiting: a pipe opened for reading would wait for a writer.
    const int Fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        Result.Failure = Failed("open", errno);
        return Result;
    }
    struct stat Info {};
    if (::fstat(Fd, &Info) != 0) {
        Result.Failure = Failed("open", errno);
    } else if (!S_ISREG(Info.st_mode)) {
        Result.Failure = Failed("open", NotRegular);
    } else if (Info.st_size >= Limit) {
        Result.TooBig = true;
    } else {
        // The size is only a hint: the file may grow, or claim none (files of the kernel).
        WaitAgain(Fd);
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

    // A link stays a link: the file it names is replaced, beside itself.
    QString Target = Exists ? QFileInfo(FileName).canonicalFilePath() : FileName;
    if (Target.isEmpty())
        Target = FileName;
    const QByteArray TargetPath = QFile::encodeName(Target);
    const QByteArray Folder = QFile::encodeName(QFileInfo(Target).absolutePath());

    // A short name of its own, whatever the length of the file's name.
    QByteArray Temp;
    int Fd = -1;
    int Error = 0;
    for (int Try = 0; Try < 100 && Fd < 0; ++Try) {
        Temp = Folder + "/.save-" + RandomLetters(6) + ".tmp";
        Fd = ::open(Temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Exists ? 0600 : 0666);
        Error = errno;
        if (Fd < 0 && Error != EEXIST)
            break;
    }
    if (Fd < 0) {
        if (Exists && (Error == EACCES || Error == EPERM))
            return WriteInPlace(TargetPath, Bytes);
        return Failed("create", Error);
    }

    const auto Abandon = [&](const TFileFailure &F) {
        if (Fd >= 0)
            ::close(Fd);
        ::unlink(Temp.constData());
        return F;
    };
    if (Exists)
        ::fchmod(Fd, Old.st_mode & 07777); // as far as the file system keeps rights
    if (const int E = WriteRange(Fd, Bytes, 0, Bytes.size(), true))
        return Abandon(Failed("write", E));
    if (const int E = SyncToDisk(Fd))
        return Abandon(Failed("write", E));
    struct stat Written {};
    if (::fstat(Fd, &Written) != 0)
        return Abandon(Failed("write", errno));
    if (Written.st_size != Bytes.size())
        return Abandon(Failed("write", QStringLiteral("the file was not written whole")));
    const int Closed = ::close(Fd);
    Fd = -1;
    if (Closed != 0 && errno != EINTR)
        return Abandon(Failed("write", errno));
    if (::rename(Temp.constData(), TargetPath.constData()) != 0)
        return Abandon(Failed("write", errno));
    return std::nullopt;
}

#else // elsewhere: the same rules through Qt's file class and the standard rename, without
      // the in-place writing

TFileRead ReadRegularFile(const QString &FileName, qint64 Limit)
{
    TFileRead Result;
    QFile File(FileName);
    if (QFileInfo::exists(FileName) && !QFileInfo(FileName).isFile()) {
        Result.Failure = TFileFailure{QStringLiteral("open"), NotRegular};
    } else if (!File.open(QIODevice::ReadOnly)) {
        Result.Failure = TFileFailure{QStringLiteral("open"), File.errorString()};
    } else if (File.size() >= Limit) {
        Result.TooBig = true;
    } else {
        const QByteArray Bytes = File.read(Limit);
        if (File.error() != QFileDevice::NoError)
            Result.Failure = TFileFailure{QStringLiteral("read"), File.errorString()};
        else if (Bytes.size() >= Limit)
            Result.TooBig = true;
        else
            Result.Bytes = Bytes;
    }
    return Result;
}

std::optional<TFileFailure> WriteRegularFile(const QString &FileName, const QByteArray &Bytes)
{
    const QFileInfo Info(FileName);
    if (Info.exists() && !Info.isFile())
        return TFileFailure{QStringLiteral("create"), NotRegular};
    if (Info.exists() && !Info.isWritable())
        return TFileFailure{QStringLiteral("create"), QStringLiteral("the file is not writable")};
    QFile Temp(Info.absolutePath() + QStringLiteral("/.save-") +
               QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
    if (!Temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return TFileFailure{QStringLiteral("create"), Temp.errorString()};
    if (Temp.write(Bytes) != Bytes.size() || !Temp.flush() || Temp.size() != Bytes.size()) {
        const QString Reason = Temp.errorString();
        Temp.remove();
        return TFileFailure{QStringLiteral("write"), Reason};
    }
    Temp.close();
    // Replaces the old file in one step, as the system's rename does.
    std::error_code Error;
    std::filesystem::rename(std::filesystem::path(Temp.fileName().toStdU16String()),
                            std::filesystem::path(FileName.toStdU16String()), Error);
    if (Error) {
        Temp.remove();
        return TFileFailure{QStringLiteral("write"), QString::fromLocal8Bit(Error.message())};
    }
    return std::nullopt;
}

#endif
