#pragma once
// What a save must give a new file for it to be the old one, beside owner, group and rights:
// the old file's extended attributes (its access list and security label among them), the inode
// flags that its owner may set and its project id, and whether its owner and group are ids that
// can be given at all.
#include <QByteArray>
#include <sys/types.h>
#include <utility>
#include <vector>

// A file's extended attributes, name and value, sorted by name.
using TAttributes = std::vector<std::pair<QByteArray, QByteArray>>;

// Reads the attributes of the open file Fd: 0, or the error. A file system that keeps none gives
// none.
int ReadAttributes(int Fd, TAttributes &Attributes);

// Makes the attributes of the open file Fd exactly Wanted: those it has beyond them (such as the
// access list that a folder gives its new files) taken away, the others given where they
// differ: 0, or the error of the first that the system refused.
int MakeAttributes(int Fd, const TAttributes &Wanted);

// The inode flags of a file that its owner may set (no-dump, no-access-time, synchronous, no
// copy-on-write and the like; not the append-only and immutable flags, which keep a file from
// being written at all, nor those that only tell how the file system keeps it), and its project
// id.
struct TFlags {
    int Flags = 0;
    quint32 Project = 0;
    bool operator==(const TFlags &) const = default;
};

// Reads them of the open file Fd: 0, or the error. A file system that keeps none gives none.
int ReadFlags(int Fd, TFlags &Flags);
// Makes those of the open file Fd exactly Wanted, any the folder gave it taken away: 0, or the
// error of the system's refusal.
int MakeFlags(int Fd, const TFlags &Wanted);

// Whether Id, a file's owner or group as the system shows it, may stand for an id that it cannot
// name here: in a user namespace, the ids that it does not map show as the overflow id, which
// given to a new file would be another owner.
bool OwnerMayBeUnmapped(uid_t Id);
bool GroupMayBeUnmapped(gid_t Id);
