#pragma once
// The system's calls that write a file, as WriteRegularFile makes them. Each answers 0 or the
// error (an errno value), as the system does or as a fault set for tests says (FileAccess.h).
#include <QByteArray>
#include <sys/types.h>

namespace FileCalls {

// Writes Bytes [From, To) at the same place in the file. Past is where the file ended before:
// bytes from there on take new space.
int WriteRange(int Fd, const QByteArray &Bytes, qint64 From, qint64 To, qint64 Past);
// Makes the written bytes reach the disk, where the errors that a write left for later show.
int SyncFile(int Fd);
// Reserves the space for Size bytes from the file's start, its size and bytes unchanged. A file
// system that cannot reserve passes: the caller proves the room by writing.
int Reserve(int Fd, qint64 OldSize, qint64 Size);
int GiveOwner(int Fd, uid_t Owner, gid_t Group);
int Rename(const QByteArray &From, const QByteArray &To);
// Makes the folder's names reach the disk. A folder that cannot be opened or a file system that
// cannot flush one passes: nothing more can be done there.
int SyncFolder(const QByteArray &Folder);

} // namespace FileCalls
