#include "FileCalls.h"
#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace {

TWriteFaults Faults;
qint64 SpaceLeft = 0; // bytes a faulty device still takes

bool SpaceFault()
{
    return Faults.Kind == TWriteFault::DiskFull || Faults.Kind == TWriteFault::QuotaExceeded;
}

// The device's error; a fault that strikes once is gone after it.
int Strike()
{
    const int Error = Faults.Kind == TWriteFault::DiskFull        ? ENOSPC
                      : Faults.Kind == TWriteFault::QuotaExceeded ? EDQUOT
                                                                  : EIO;
    if (Faults.Once)
        Faults.Kind = TWriteFault::None;
    return Error;
}

// pwrite(2), or the injected fault's answer: -1 with errno set, or the bytes written.
ssize_t WriteSome(int Fd, const char *Data, qint64 Size, qint64 Offset, bool NewSpace)
{
    const bool Faulty = Faults.Kind == TWriteFault::IoError ||
                        (SpaceFault() && (NewSpace || Faults.CopyOnWrite));
    if (Faulty) {
        if (SpaceLeft <= 0) {
            errno = Strike();
            return -1;
        }
        Size = std::min(Size, SpaceLeft);
    }
    const ssize_t Written = ::pwrite(Fd, Data, size_t(Size), off_t(Offset));
    if (Written > 0 && Faulty)
        SpaceLeft -= Written;
    return Written;
}

// An injected answer of the system: Error, taken once where the faults strike once.
int Injected(int &Error)
{
    const int Result = Error;
    if (Faults.Once)
        Error = 0;
    return Result;
}

} // namespace

void SetWriteFaultsForTesting(const TWriteFaults &F)
{
    Faults = F;
    SpaceLeft = F.AfterBytes;
}

void SetWriteFaultForTesting(TWriteFault Fault, qint64 AfterBytes)
{
    TWriteFaults F;
    F.Kind = Fault;
    F.AfterBytes = AfterBytes;
    SetWriteFaultsForTesting(F);
}

namespace FileCalls {

int ReadRange(int Fd, qint64 Size, QByteArray &Bytes)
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
            return EIO;
        Done += Got;
    }
    if (!Faults.GrowBy.isEmpty()) {
        // Another program appends to the file now, between its reading and its writing.
        struct stat Info {};
        if (::fstat(Fd, &Info) == 0)
            (void)!::pwrite(Fd, Faults.GrowBy.constData(), size_t(Faults.GrowBy.size()), Info.st_size);
        Faults.GrowBy.clear();
    }
    return 0;
}

int WriteRange(int Fd, const QByteArray &Bytes, qint64 From, qint64 To, qint64 Past, qint64 *Reached)
{
    qint64 Done = From;
    const auto Stop = [&](int Error) {
        if (Reached)
            *Reached = Done;
        return Error;
    };
    while (Done < To) {
        // A write that crosses the old end is split there, so each part takes what it takes.
        const qint64 End = Done < Past ? std::min(To, Past) : To;
        const ssize_t Written = WriteSome(Fd, Bytes.constData() + Done, End - Done, Done, Done >= Past);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written < 0)
            return Stop(errno);
        if (Written == 0)
            return Stop(ENOSPC);
        Done += Written;
    }
    return Stop(0);
}

int SyncFile(int Fd)
{
    if (Faults.Kind == TWriteFault::IoError)
        return Strike();
    while (::fsync(Fd) != 0) {
        if (errno == EINVAL || errno == ENOTSUP || errno == ENOSYS)
            return 0; // a file system with nothing to flush
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int Reserve(int Fd, qint64 OldSize, qint64 Size)
{
    if (Size <= OldSize || Faults.CopyOnWrite)
        return 0;
#ifdef __linux__
    if (SpaceFault() && Size - OldSize > SpaceLeft) {
        // The device reserves what it still has, then has no more: a real reservation, as the
        // system leaves one that it could not finish.
        if (SpaceLeft > 0)
            (void)::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, off_t(OldSize + SpaceLeft));
        SpaceLeft = 0;
        return Strike();
    }
    // More than the disk holds free is refused before any of it is reserved: a reservation
    // given back may still leave the file system's own record of it (ext4's extent index).
    struct statvfs Disk {};
    if (::fstatvfs(Fd, &Disk) == 0 && Disk.f_blocks > 0 && quint64(Size - OldSize) > quint64(Disk.f_bfree) * Disk.f_frsize)
        return ENOSPC;
    while (::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, off_t(Size)) != 0) {
        if (errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP)
            return 0;
        if (errno != EINTR)
            return errno;
    }
#else
    if (SpaceFault() && Size - OldSize > SpaceLeft)
        return Strike();
    (void)Fd;
#endif
    return 0;
}

int GiveOwner(int Fd, uid_t Owner, gid_t Group)
{
    if (Faults.OwnerError)
        return Injected(Faults.OwnerError);
    return ::fchown(Fd, Owner, Group) == 0 ? 0 : errno;
}

int SetAttribute(int Fd, const QByteArray &Name, const QByteArray &Value)
{
    if (Faults.AttributeError)
        return Injected(Faults.AttributeError);
#ifdef __linux__
    return ::fsetxattr(Fd, Name.constData(), Value.constData(), size_t(Value.size()), 0) == 0 ? 0 : errno;
#else
    (void)Fd, (void)Name, (void)Value;
    return ENOTSUP;
#endif
}

int RemoveAttribute(int Fd, const QByteArray &Name)
{
    if (Faults.AttributeError)
        return Injected(Faults.AttributeError);
#ifdef __linux__
    return ::fremovexattr(Fd, Name.constData()) == 0 ? 0 : errno;
#else
    (void)Fd, (void)Name;
    return ENOTSUP;
#endif
}

int Rename(int Folder, const QByteArray &From, const QByteArray &To)
{
    if (Faults.RenameError)
        return Injected(Faults.RenameError);
    return ::renameat(Folder, From.constData(), Folder, To.constData()) == 0 ? 0 : errno;
}

int SyncFolder(int Folder)
{
    if (Faults.FolderSyncError)
        return Injected(Faults.FolderSyncError);
    // The handle names the folder only; flushing takes one opened for reading.
    const int Fd = ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0)
        return 0;
    int Error = 0;
    while (::fsync(Fd) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EINVAL && errno != ENOTSUP && errno != ENOSYS && errno != EBADF && errno != EROFS)
            Error = errno;
        break;
    }
    ::close(Fd);
    return Error;
}

} // namespace FileCalls
