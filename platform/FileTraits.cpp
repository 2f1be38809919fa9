#include "FileTraits.h"
#include "FileCalls.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace {

#ifdef __linux__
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

int ReadWith(const std::function<ssize_t(char *, size_t)> &List,
             const std::function<ssize_t(const char *, char *, size_t)> &Get, TAttributes &Attributes)
{
    Attributes.clear();
    QByteArray Names;
    if (const int Error = AskWhole(List, Names))
        return Error == ENOTSUP ? 0 : Error;
    for (const QByteArray &Name : Names.split('\0')) {
        if (Name.isEmpty())
            continue;
        QByteArray Value;
        const int Error = AskWhole([&](char *Buffer, size_t Size) { return Get(Name.constData(), Buffer, Size); },
                                   Value);
        if (Error == ENODATA)
            continue; // taken away meanwhile
        if (Error)
            return Error;
        Attributes.emplace_back(Name, Value);
    }
    std::sort(Attributes.begin(), Attributes.end());
    return 0;
}
#endif

#ifdef __linux__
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
#endif

bool MayBeUnmapped(quint32 Id, const char *OverflowFile, const char *MapFile)
{
#ifdef __linux__
    QFile Overflow(QString::fromLatin1(OverflowFile));
    bool Read = false;
    const quint32 OverflowId = Overflow.open(QIODevice::ReadOnly) ? Overflow.readAll().trimmed().toUInt(&Read) : 0;
    return Id == (Read ? OverflowId : 65534u) && !MapsEveryId(MapFile);
#else
    Q_UNUSED(Id), Q_UNUSED(OverflowFile), Q_UNUSED(MapFile);
    return false; // no user namespaces
#endif
}

} // namespace

int ReadAttributes(const QByteArray &Path, TAttributes &Attributes)
{
#ifdef __linux__
    const char *P = Path.constData();
    return ReadWith([P](char *Buffer, size_t Size) { return ::listxattr(P, Buffer, Size); },
                    [P](const char *Name, char *Buffer, size_t Size) { return ::getxattr(P, Name, Buffer, Size); },
                    Attributes);
#else
    Q_UNUSED(Path);
    Attributes.clear();
    return 0;
#endif
}

int ReadAttributes(int Fd, TAttributes &Attributes)
{
#ifdef __linux__
    return ReadWith([Fd](char *Buffer, size_t Size) { return ::flistxattr(Fd, Buffer, Size); },
                    [Fd](const char *Name, char *Buffer, size_t Size) { return ::fgetxattr(Fd, Name, Buffer, Size); },
                    Attributes);
#else
    Q_UNUSED(Fd);
    Attributes.clear();
    return 0;
#endif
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

bool OwnerMayBeUnmapped(uid_t Id)
{
    return MayBeUnmapped(Id, "/proc/sys/kernel/overflowuid", "/proc/self/uid_map");
}

bool GroupMayBeUnmapped(gid_t Id)
{
    return MayBeUnmapped(Id, "/proc/sys/kernel/overflowgid", "/proc/self/gid_map");
}
