#include "FileCalls.h"
#include "FileAccess.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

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

// Runs Call until the system answers other than "interrupted": 0, or the error.
template <typename TCall> int Retried(TCall Call)
{
    while (Call() != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

QByteArray ShortName()
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray Name = ".save-";
    for (int I = 0; I < 6; ++I)
        Name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return Name + ".tmp";
}

// The answers that say a file system makes no file without a name.
bool NoUnnamedFiles(int Error)
{
    return Error == EOPNOTSUPP || Error == ENOTSUP || Error == EISDIR || Error == EINVAL || Error == ENOSYS;
}

// Flushes the file or folder Fd, or the whole file system that holds it: 0, or the error. A
// folder that its file system does not flush passes.
int Flush(int Fd, bool WholeDisk)
{
    if (Faults.FolderSyncError)
        return Injected(Faults.FolderSyncError);
    if (WholeDisk)
        return Retried([Fd] { return ::syncfs(Fd); });
    const int Error = Retried([Fd] { return ::fsync(Fd); });
    return Error == EINVAL || Error == ENOTSUP || Error == ENOSYS || Error == EBADF || Error == EROFS ? 0 : Error;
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
    const int Error = Retried([Fd] { return ::fsync(Fd); });
    return Error == EINVAL || Error == ENOTSUP || Error == ENOSYS ? 0 : Error; // nothing to flush
}

int Reserve(int Fd, qint64 OldSize, qint64 Size)
{
    if (SpaceFault() && Size - OldSize > SpaceLeft) {
        // The device reserves what it still has, then has no more: a real reservation, as the
        // system leaves one that it could not finish.
        if (SpaceLeft > 0)
            (void)::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, off_t(OldSize + SpaceLeft));
        SpaceLeft = 0;
        return Strike();
    }
    const int Error = Retried([&] { return ::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, off_t(Size)); });
    return Error == ENOSYS || Error == ENOTSUP || Error == EOPNOTSUPP ? 0 : Error;
}

int Cut(int Fd, qint64 Size)
{
    if (Faults.CutError)
        return Injected(Faults.CutError);
    return Retried([&] { return ::ftruncate(Fd, off_t(Size)); });
}

TRoom RoomFor(int Fd)
{
    TRoom Room;
    struct statvfs Disk {};
    if (::fstatvfs(Fd, &Disk) == 0 && Disk.f_blocks > 0) {
        Room.Known = true;
        Room.Block = qint64(std::max<unsigned long>(Disk.f_frsize, 512));
        const quint64 Most = (quint64(1) << 62) / quint64(Room.Block);
        Room.Free = qint64(std::min<quint64>(quint64(Disk.f_bavail), Most)) * Room.Block;
    }
    if (SpaceFault()) {
        Room.Known = true;
        Room.Free = Faults.ShowsFree >= 0 ? Faults.ShowsFree : SpaceLeft;
    }
    return Room;
}

bool CopiesOnWrite(int Fd)
{
    if (Faults.CopyOnWrite)
        return true;
    // Btrfs, bcachefs and ZFS write every change to new blocks.
    constexpr unsigned long Bcachefs = 0xca451a4e, Zfs = 0x2fc12fc1;
    struct statfs Disk {};
    if (::fstatfs(Fd, &Disk) == 0) {
        const auto Kind = (unsigned long)Disk.f_type;
        if (Kind == BTRFS_SUPER_MAGIC || Kind == Bcachefs || Kind == Zfs)
            return true;
    }
    // Elsewhere blocks shared with another file (a copy made by reference) are copied first.
    constexpr unsigned Count = 32;
    alignas(struct fiemap) char Buffer[sizeof(struct fiemap) + Count * sizeof(struct fiemap_extent)];
    auto *Map = reinterpret_cast<struct fiemap *>(Buffer);
    quint64 Start = 0;
    for (;;) {
        std::fill(std::begin(Buffer), std::end(Buffer), 0);
        Map->fm_start = Start;
        Map->fm_length = FIEMAP_MAX_OFFSET - Start;
        Map->fm_extent_count = Count;
        if (::ioctl(Fd, FS_IOC_FIEMAP, Map) != 0 || Map->fm_mapped_extents == 0)
            return false;
        for (unsigned I = 0; I < Map->fm_mapped_extents; ++I) {
            const struct fiemap_extent &Extent = Map->fm_extents[I];
            if (Extent.fe_flags & FIEMAP_EXTENT_SHARED)
                return true;
            if (Extent.fe_flags & FIEMAP_EXTENT_LAST || Extent.fe_logical + Extent.fe_length <= Start)
                return false;
            Start = Extent.fe_logical + Extent.fe_length;
        }
    }
}

std::vector<std::pair<qint64, qint64>> Holes(int Fd, qint64 Size)
{
    std::vector<std::pair<qint64, qint64>> Found;
    for (qint64 At = 0; At < Size;) {
        const off_t Hole = ::lseek(Fd, off_t(At), SEEK_HOLE);
        if (Hole < 0 || Hole >= Size)
            break;
        const off_t Data = ::lseek(Fd, Hole, SEEK_DATA);
        const qint64 End = Data < 0 ? Size : std::min<qint64>(Data, Size);
        Found.emplace_back(Hole, End);
        At = End;
    }
    return Found;
}

int PunchHole(int Fd, qint64 From, qint64 To)
{
    return Retried([&] {
        return ::fallocate(Fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(From), off_t(To - From));
    });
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
    return ::fsetxattr(Fd, Name.constData(), Value.constData(), size_t(Value.size()), 0) == 0 ? 0 : errno;
}

int RemoveAttribute(int Fd, const QByteArray &Name)
{
    if (Faults.AttributeError)
        return Injected(Faults.AttributeError);
    return ::fremovexattr(Fd, Name.constData()) == 0 ? 0 : errno;
}

int SetFlags(int Fd, int Flags)
{
    if (Faults.FlagError)
        return Injected(Faults.FlagError);
    return ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0 ? 0 : errno;
}

int SetProject(int Fd, quint32 Project)
{
    if (Faults.FlagError)
        return Injected(Faults.FlagError);
    struct fsxattr Attributes {};
    if (::ioctl(Fd, FS_IOC_FSGETXATTR, &Attributes) != 0)
        return errno;
    Attributes.fsx_projid = Project;
    return ::ioctl(Fd, FS_IOC_FSSETXATTR, &Attributes) == 0 ? 0 : errno;
}

int MakeTemporary(int Folder, mode_t Mode, int &Fd, QByteArray &Name)
{
    Name.clear();
    if (!Faults.NamedOnly) {
        Fd = ::openat(Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
        if (Fd >= 0)
            return 0;
        if (!NoUnnamedFiles(errno))
            return errno;
    }
    for (int Try = 0; Try < 100; ++Try) {
        Name = ShortName();
        Fd = ::openat(Folder, Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, Mode);
        if (Fd >= 0)
            return 0;
        if (errno != EEXIST)
            break;
    }
    Name.clear();
    return errno;
}

int NameTemporary(int Fd, int Folder, QByteArray &Name)
{
    // Linking a handle takes a right that not every user has; its entry under /proc serves them.
    const QByteArray Self = "/proc/self/fd/" + QByteArray::number(Fd);
    int Error = EEXIST;
    for (int Try = 0; Try < 100 && Error == EEXIST; ++Try) {
        Name = ShortName();
        if (::linkat(Fd, "", Folder, Name.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        Error = errno;
        if (Error == EEXIST)
            continue;
        Error = ::linkat(AT_FDCWD, Self.constData(), Folder, Name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }
    if (Error)
        Name.clear();
    return Error;
}

int Rename(int Folder, const QByteArray &From, const QByteArray &To)
{
    if (Faults.RenameError)
        return Injected(Faults.RenameError);
    return ::renameat(Folder, From.constData(), Folder, To.constData()) == 0 ? 0 : errno;
}

int SyncFolder(int Folder, int File)
{
    // The handle names the folder only; flushing takes one opened for reading. A folder that may
    // be written and entered but not read is flushed with the rest of its file system.
    const int Fd = ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0)
        return Flush(File, true);
    const int Error = Flush(Fd, false);
    ::close(Fd);
    return Error;
}

void Meanwhile()
{
    if (!Faults.Meanwhile)
        return;
    const std::function<void()> Act = std::move(Faults.Meanwhile);
    Faults.Meanwhile = nullptr;
    Act();
}

} // namespace FileCalls
