#include "FileAccess.h"
#include "FileCalls.h"
#include "FileTraits.h"

#include <QFile>

#ifndef __linux__
#error "Files are read and written here through the calls of Linux"
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace FileCalls;

namespace {

const QString NotRegular = QStringLiteral("it is not a regular file");
const QString Changed = QStringLiteral("the file changed while it was being saved");

TFileFailure Failed(const char *Action, int Error)
{
    return {QString::fromLatin1(Action), qt_error_string(Error)};
}

TFileFailure Failed(const char *Action, const QString &Reason)
{
    return {QString::fromLatin1(Action), Reason};
}

// Opens the regular file Path (of the folder Dir, a handle, or of the working folder), known as
// such by its kind before: without waiting (a pipe swapped in meanwhile would wait for its other
// end), never as the controlling terminal, and checked again on the open handle. Then its reads
// and writes wait as usual again, since some file systems honour the flag for regular files too
// and would answer "try again" in the middle of one. The handle, with what the system tells of
// the file in Info, or -1 with errno set.
int OpenRegular(int Dir, const QByteArray &Path, int Access, struct stat &Info)
{
    const int Fd = ::openat(Dir, Path.constData(), Access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
    TFlags Flags;
};

TFileFailure KeptOld(TFileFailure Failure)
{
    Failure.Kept = true;
    return Failure;
}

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

bool SameNode(const struct stat &A, const struct stat &B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Where a path leads: the folder that holds the file, known by a handle, the file's name in it,
// and the file as it was seen there (none: no file of that name).
struct TPlace {
    THandle Folder;
    QByteArray Name;
    std::optional<struct stat> Seen;
};

constexpr int LinkToNothing = -1;
constexpr int LinkChanged = -2;

// Follows Path to the place of the file it names, through its links as an opening would, each
// link read in the folder that holds it: 0, LinkToNothing, LinkChanged (a link that is no longer
// there to be read), or the system's error.
int FindPlace(QByteArray Path, TPlace &Place)
{
    for (int Links = 0;; ++Links) {
        const qsizetype Cut = Path.lastIndexOf('/');
        const QByteArray Folder = Cut < 0 ? QByteArray(".") : Cut == 0 ? QByteArray("/") : Path.left(Cut);
        Place.Name = Cut < 0 ? Path : Path.mid(Cut + 1);
        if (Place.Name.isEmpty())
            Place.Name = ".";
        // A link's folder is found from the folder that holds the link.
        const int Fd = ::openat(Links ? Place.Folder.Fd() : AT_FDCWD, Folder.constData(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (Fd < 0)
            return errno;
        Place.Folder.Take(Fd);
        struct stat Info {};
        if (::fstatat(Fd, Place.Name.constData(), &Info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno != ENOENT ? errno : Links ? LinkToNothing : 0;
        if (!S_ISLNK(Info.st_mode)) {
            Place.Seen = Info;
            return 0;
        }
        if (Links == 40)
            return ELOOP;
        Path.resize(std::max<qsizetype>(qsizetype(Info.st_size) + 1, PATH_MAX));
        const ssize_t Got = ::readlinkat(Fd, Place.Name.constData(), Path.data(), size_t(Path.size()));
        if (Got < 0)
            return errno == EINVAL || errno == ENOENT ? LinkChanged : errno;
        if (Got == Path.size())
            return ENAMETOOLONG;
        Path.resize(Got);
    }
}

// Whether the place's name still shows the file that was seen there, or none where none was.
bool StillSeen(const TPlace &Place)
{
    struct stat Now {};
    if (::fstatat(Place.Folder.Fd(), Place.Name.constData(), &Now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT && !Place.Seen;
    return Place.Seen && SameNode(Now, *Place.Seen);
}

constexpr int NotSeen = -3;

// Opens the regular file seen at Place with Access: that very file (NotSeen where a link or
// another file was put in its place meanwhile): 0, NotSeen, or the system's error.
int OpenSeen(const TPlace &Place, int Access, THandle &File, struct stat &Info)
{
    const int Fd = OpenRegular(Place.Folder.Fd(), Place.Name, Access | O_NOFOLLOW, Info);
    if (Fd < 0)
        return errno == ELOOP || errno == 0 ? NotSeen : errno;
    File.Take(Fd);
    return SameNode(Info, *Place.Seen) ? 0 : NotSeen;
}

// The old file as a writing in place found it, and how far the writing changed it.
struct TInPlace {
    int Fd = -1;
    struct stat Info {};
    std::optional<QByteArray> Old; // the old bytes, where the file could be read
    std::vector<std::pair<qint64, qint64>> Holes;
    bool Reserved = false;
    qint64 Changed = 0; // old bytes written over, from the start
    qint64 Past = 0;    // where the file ends now
};

// A writing in place that failed with Error: the file gets back its old bytes (those written
// over), its old size (which gives back what was reserved or written past its old end; a file of
// that size already is not cut, which on some file systems takes a block), its holes and its
// modification time. The failure told says whether the old bytes are there again.
TFileFailure Undo(const TInPlace &W, int Error)
{
    TFileFailure Failure = Failed("write", Error);
    if (W.Changed > 0 && !W.Old) {
        Failure.Reason += QStringLiteral("; the file may hold part of the new bytes");
        return Failure;
    }
    const qint64 OldSize = W.Info.st_size;
    int Again = W.Changed > 0 ? WriteRange(W.Fd, *W.Old, 0, W.Changed, W.Past) : 0;
    struct stat Now {};
    if (!Again && (W.Reserved || ::fstat(W.Fd, &Now) != 0 || Now.st_size != OldSize))
        Again = Cut(W.Fd, OldSize);
    if (!Again) {
        // The bytes read as before either way: a hole that cannot be made again only costs room.
        // A hole up to the end takes the end's block with it.
        const qint64 Block = std::max<qint64>(W.Info.st_blksize, 1);
        for (const auto &[From, To] : W.Holes)
            (void)PunchHole(W.Fd, From, To < OldSize ? To : (OldSize + Block - 1) / Block * Block);
        // Only the file's owner may set its time: for others it stays the writing's.
        const timespec Times[2] = {{0, UTIME_OMIT}, W.Info.st_mtim};
        (void)::futimens(W.Fd, Times);
    }
    if (!Again && W.Changed > 0)
        Again = SyncFile(W.Fd);
    if (Again)
        Failure.Reason += QStringLiteral("; its old bytes could not be put back: ") + qt_error_string(Again);
    Failure.Kept = !Again;
    return Failure;
}

// The room that the blocks a writing adds take beyond their own: the file system's record of
// where they lie (an extent index), which at worst holds an entry of 12 bytes for every block,
// each in a piece of free space of its own, and a block for each level of its tree.
qint64 Margin(qint64 Lacks, qint64 Block)
{
    return (Lacks / Block + 1) * 16 + 4 * Block;
}

// Where the file cannot be replaced by a new one: its old bytes are overwritten, so the new
// ones must fit first. The room is made sure of before anything changes: what the file lacks
// must be free, and is reserved; where the file system copies on write, every block written
// takes new room, which cannot be reserved, so that room must be free (and a disk that had no
// room for the new file beside the old, NoRoomForCopy, has none). What lies past the old
// end is written before the first old byte changes. A file system that fails all the same gets
// back the old bytes that were written over, which were read before. The file ends cut to its
// new size, or on failure to its old one, whatever another program appended meanwhile.
std::optional<TFileFailure> WriteInPlace(THandle &File, bool Readable, const struct stat &Info,
                                         const QByteArray &Bytes, const TFileFailure *NoRoomForCopy)
{
    TInPlace W;
    W.Fd = File.Fd();
    W.Info = Info;
    const qint64 OldSize = Info.st_size;
    const qint64 Size = Bytes.size();
    if (Readable) {
        W.Old.emplace();
        if (const int Error = ReadRange(W.Fd, OldSize, *W.Old))
            return KeptOld(Failed("read", Error));
    }
    const bool CopyOnWrite = CopiesOnWrite(W.Fd);
    // Where every block written takes a new one, the disk that had no room for a new file has
    // none for the new bytes in place either, whatever free space it tells.
    if (CopyOnWrite && NoRoomForCopy)
        return KeptOld(*NoRoomForCopy);
    const TRoom Room = RoomFor(W.Fd);
    const qint64 Whole = (Size + Room.Block - 1) / Room.Block * Room.Block;
    const qint64 Lacks = CopyOnWrite ? Whole : std::max<qint64>(0, Whole - qint64(Info.st_blocks) * 512);
    if (Lacks > 0 && Room.Known && Lacks + Margin(Lacks, Room.Block) > Room.Free)
        return KeptOld(Failed("write", ENOSPC));
    W.Holes = Holes(W.Fd, OldSize);
    W.Past = OldSize;
    Meanwhile();

    int Error = 0;
    if (Lacks > 0 && !CopyOnWrite) {
        W.Reserved = true;
        Error = Reserve(W.Fd, OldSize, Size);
    }
    if (!Error && Size > OldSize)
        Error = WriteRange(W.Fd, Bytes, OldSize, Size, OldSize);
    if (!Error)
        Error = WriteRange(W.Fd, Bytes, 0, std::min(Size, OldSize), OldSize, &W.Changed);
    if (!Error) {
        W.Changed = OldSize;
        W.Past = Size;
        struct stat Now {};
        if (::fstat(W.Fd, &Now) != 0 || Now.st_size != Size)
            Error = Cut(W.Fd, Size);
    }
    if (!Error)
        Error = SyncFile(W.Fd);
    if (Error)
        return Undo(W, Error);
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

// Whether the new file is now the old one in owner, group, rights, extended attributes and flags.
bool SameAs(int Fd, const TOldFile &Old)
{
    struct stat Info {};
    TAttributes Attributes;
    TFlags Flags;
    return ::fstat(Fd, &Info) == 0 && Info.st_uid == Old.Info.st_uid && Info.st_gid == Old.Info.st_gid &&
           (Info.st_mode & 07777) == (Old.Info.st_mode & 07777) && ReadAttributes(Fd, Attributes) == 0 &&
           Attributes == Old.Attributes && ReadFlags(Fd, Flags) == 0 && Flags == Old.Flags;
}

// What making the new file beside the old one came to. NoRoom: refused, since the disk had no
// room for the new file beside the old one.
enum class TReplaced { Done, Refused, NoRoom, Failed };

// Writes Bytes to a new file in the place's folder and gives it the place's name, where the name
// still shows the file that was seen there (Old), or none. Refused: the folder or the name does
// not take the new file, the disk has no room for it beside the old one, or it cannot be made the
// old one; nothing is left behind then, and Failure holds the reason. The new file has no name
// until just before it takes the old one's (where the file system makes files without one), and
// then a short one of its own, so that neither a killed writing nor a long name leaves anything.
TReplaced Replace(const TPlace &Place, const QByteArray &Bytes, const TOldFile *Old, TFileFailure &Failure)
{
    const int Dir = Place.Folder.Fd();
    const auto Refusal = [&](int Error) {
        return Old && NameRefused(Error) ? TReplaced::Refused : TReplaced::Failed;
    };
    THandle File;
    QByteArray Temp;
    int Fd = -1;
    if (const int Error = MakeTemporary(Dir, Old ? 0600 : 0666, Fd, Temp)) {
        Failure = Failed("create", Error);
        Failure.Kept = Old;
        return Old && NoRoom(Error) ? TReplaced::NoRoom : Refusal(Error);
    }
    File.Take(Fd);

    const auto Abandon = [&](TReplaced How, const TFileFailure &F) {
        if (!Temp.isEmpty())
            ::unlinkat(Dir, Temp.constData(), 0);
        Failure = F;
        Failure.Kept = Old && F.Reason != Changed;
        return How;
    };
    const auto AbandonWrite = [&](int E) {
        return Abandon(Old && NoRoom(E) ? TReplaced::NoRoom : TReplaced::Failed, Failed("write", E));
    };
    // The flags first: a file system may take some (no copy-on-write) only on an empty file.
    if (Old)
        if (const int E = MakeFlags(Fd, Old->Flags))
            return Abandon(TReplaced::Refused, Failed("create", E));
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
    Meanwhile();
    if (!StillSeen(Place))
        return Abandon(TReplaced::Failed, Failed("write", Changed));
    // Named only now, so that only these two calls apart a killed writing would leave it behind.
    if (Temp.isEmpty())
        if (const int E = NameTemporary(Fd, Dir, Temp))
            return Abandon(Refusal(E), Failed("create", E));
    if (const int E = Rename(Dir, Temp, Place.Name))
        return Abandon(Refusal(E), Failed("write", E));
    // The new name is on the disk only once the folder is; the file holds the new bytes already.
    int E = SyncFolder(Dir, Fd);
    if (const int Closed = File.Close(); !E)
        E = Closed;
    if (E) {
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
    const int Fd = OpenRegular(AT_FDCWD, Path, O_RDONLY, Info);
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
    TPlace Place;
    if (const int Error = FindPlace(QFile::encodeName(FileName), Place))
        return Error == LinkToNothing ? Failed("create", NotRegular)
               : Error == LinkChanged ? Failed("create", Changed)
                                      : Failed("create", Error);
    TFileFailure Failure;
    if (!Place.Seen)
        return Replace(Place, Bytes, nullptr, Failure) == TReplaced::Done ? std::nullopt : std::optional(Failure);
    if (!S_ISREG(Place.Seen->st_mode))
        return Failed("create", NotRegular);

    // Opening the file for writing asks its own rights, which renaming over it would not.
    THandle File;
    TOldFile Old;
    bool Readable = true;
    int Error = OpenSeen(Place, O_RDWR, File, Old.Info);
    if (Error == EACCES) {
        // A file that may be written but not read: its old bytes cannot be kept aside.
        Readable = false;
        Error = OpenSeen(Place, O_WRONLY, File, Old.Info);
    }
    if (Error == EACCES)
        return KeptOld(Failed("create", QStringLiteral("the file is not writable")));
    if (Error == NotSeen)
        return Failed("create", Changed);
    if (Error)
        return KeptOld(Failed("create", Error));
    // Attributes or flags that cannot be read cannot be given.
    if (MustStay(Old.Info) || ReadAttributes(File.Fd(), Old.Attributes) != 0 || ReadFlags(File.Fd(), Old.Flags) != 0)
        return WriteInPlace(File, Readable, Old.Info, Bytes, nullptr);
    switch (Replace(Place, Bytes, &Old, Failure)) {
    case TReplaced::Done:
        return std::nullopt;
    case TReplaced::Refused:
        return WriteInPlace(File, Readable, Old.Info, Bytes, nullptr);
    case TReplaced::NoRoom:
        return WriteInPlace(File, Readable, Old.Info, Bytes, &Failure);
    case TReplaced::Failed:
        break;
    }
    return Failure;
}
