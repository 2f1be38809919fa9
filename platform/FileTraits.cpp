#include "FileTraits.h"
#include "FileCalls.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>

namespace {

// Asks a size-taking call of the system (List or Get with a buffer) for its whole answer: the
// answer may grow between asking its size and reading it.
int AskWhole(const std::function<ssize_t(char *, size_t)> &Ask, QByteArray &Answer)
{
    for (;;) {
        const ssize_t Size = Ask(nullptr, 0);
        if (Size < 0)
            return errno;
        Answer.resize(qsizetype(Size));
        const ssize_t Got = Ask(Answer.data(), size_t(Answer.size()));
        if (Got >= 0) {
            Answer.resize(qsizetype(Got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}


// Whether the map of ids of this process's user namespace (/proc/self/uid_map or gid_map) maps
// every id: then no id shows as the overflow id but the one that is it.
bool MapsEveryId(const char *MapFile)
{
    QFile Map(QString::fromLatin1(MapFile));
    if (!Map.open(QIODevice::ReadOnly))
        return false;
    quint64 Mapped = 0;
    for (const QByteArray &Line : Map.readAll().split('\n')) {
        const QList<QByteArray> Fields = Line.simplified().split(' ');
        if (Fields.size() == 3)
            Mapped += Fields[2].toULongLong();
    }
    return Mapped >= 0xffffffffULL;
}

bool MayBeUnmapped(quint32 Id, const char *OverflowFile, const char *MapFile)
{
    QFile Overflow(QString::fromLatin1(OverflowFile));
    bool Read = false;
    const quint32 OverflowId = Overflow.open(QIODevice::ReadOnly) ? Overflow.readAll().trimmed().toUInt(&Read) : 0;
    return Id == (Read ? OverflowId : 65534u) && !MapsEveryId(MapFile);
}

} // namespace

int ReadAttributes(int Fd, TAttributes &Attributes)
{
    Attributes.clear();
    QByteArray Names;
    if (const int Error = AskWhole([Fd](char *Buffer, size_t Size) { return ::flistxattr(Fd, Buffer, Size); }, Names))
        return Error == ENOTSUP ? 0 : Error;
    for (const QByteArray &Name : Names.split('\0')) {
        if (Name.isEmpty())
            continue;
        QByteArray Value;
        const int Error = AskWhole(
            [&](char *Buffer, size_t Size) { return ::fgetxattr(Fd, Name.constData(), Buffer, Size); }, Value);
        if (Error == ENODATA)
            continue; // taken away meanwhile
        if (Error)
            return Error;
        Attributes.emplace_back(Name, Value);
    }
    std::sort(Attributes.begin(), Attributes.end());
    return 0;
}

int MakeAttributes(int Fd, const TAttributes &Wanted)
{
    TAttributes Has;
    if (const int Error = ReadAttributes(Fd, Has))
        return Error;
    for (const auto &Attribute : Has) {
        const bool Kept = std::any_of(Wanted.begin(), Wanted.end(),
                                      [&](const auto &W) { return W.first == Attribute.first; });
        if (!Kept)
            if (const int Error = FileCalls::RemoveAttribute(Fd, Attribute.first))
                return Error;
    }
    // One that the new file already has as wanted is left alone: a label that the system gives
    // every new file may not be the file's to give.
    for (const auto &Attribute : Wanted)
        if (!std::binary_search(Has.begin(), Has.end(), Attribute))
            if (const int Error = FileCalls::SetAttribute(Fd, Attribute.first, Attribute.second))
                return Error;
    return 0;
}

namespace {

constexpr int CarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                             FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL | FS_DAX_FL;

// The answers of a file system that keeps no such flags.
bool Unsupported(int Error)
{
    return Error == ENOTTY || Error == ENOTSUP || Error == EOPNOTSUPP || Error == EINVAL || Error == ENOSYS;
}

// All the inode flags of the open file Fd, and its project id.
int ReadAll(int Fd, int &Flags, quint32 &Project)
{
    Flags = 0;
    Project = 0;
    if (::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) != 0) {
        Flags = 0;
        if (!Unsupported(errno))
            return errno;
    }
    struct fsxattr Attributes {};
    if (::ioctl(Fd, FS_IOC_FSGETXATTR, &Attributes) == 0)
        Project = Attributes.fsx_projid;
    else if (!Unsupported(errno))
        return errno;
    return 0;
}

} // namespace

int ReadFlags(int Fd, TFlags &Flags)
{
    const int Error = ReadAll(Fd, Flags.Flags, Flags.Project);
    Flags.Flags &= CarriedFlags;
    return Error;
}

int MakeFlags(int Fd, const TFlags &Wanted)
{
    int Has = 0;
    quint32 Project = 0;
    if (const int Error = ReadAll(Fd, Has, Project))
        return Error;
    if ((Has & CarriedFlags) != Wanted.Flags)
        if (const int Error = FileCalls::SetFlags(Fd, (Has & ~CarriedFlags) | Wanted.Flags))
            return Error;
    if (Project != Wanted.Project)
        return FileCalls::SetProject(Fd, Wanted.Project);
    return 0;
}

bool OwnerMayBeUnmapped(uid_t Id)
{
    return MayBeUnmapped(Id, "/proc/sys/kernel/overflowuid", "/proc/self/uid_map");
}

bool GroupMayBeUnmapped(gid_t Id)
{
    return MayBeUnmapped(Id, "/proc/sys/kernel/overflowgid", "/proc/self/gid_map");
}
