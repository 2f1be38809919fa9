#pragma once
// What a save must give a new file for it to be the old one, beside owner, group and rights:
// the old file's extended attributes (its access list and security label among them), and
// whether its owner and group are ids that can be given at all.
#include <QByteArray>
#include <sys/types.h>
#include <utility>
#include <vector>

// A file's extended attributes, name and value, sorted by name.
using TAttributes = std::vector<std::pair<QByteArray, QByteArray>>;

// Reads the attributes of the file Path, or of the open file Fd: 0, or the error. A file system
// that keeps none gives none.
int ReadAttributes(const QByteArray &Path, TAttributes &Attributes);
int ReadAttributes(int Fd, TAttributes &Attributes);

// Makes the attributes of the open file Fd exactly Wanted: those it has beyond them (such as the
// access list that a folder gives its new files) taken away, the others given where they
// differ: 0, or the error of the first that the system refused.
int MakeAttributes(int Fd, const TAttributes &Wanted);

// Whether Id, a file's owner or group as the system shows it, may stand for an id that it cannot
// name here: in a user namespace, the ids that it does not map show as the overflow id, which
// given to a new file would be another owner.
bool OwnerMayBeUnmapped(uid_t Id);
bool GroupMayBeUnmapped(gid_t Id);
