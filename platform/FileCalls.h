#pragma once
// The system's calls that write a file, as WriteRegularFile makes them. Each answers 0 or the
// error (an errno value), as the system does or as a fault set for tests says (FileAccess.h).
#include <QByteArray>
#include <sys/types.h>

namespace FileCalls {

// Reads the Size bytes of the file from its start. A file shorter than Size is an error: its
// bytes are not the ones asked for.
int ReadRange(int Fd, qint64 Size, QByteArray &Bytes);
// Writes Bytes [From, To) at the same place in the file. Past is where the file ended before:
// bytes from there on take new space. Reached, where given, tells how far the writing got, also
// when it failed.
int WriteRange(int Fd, const QByteArray &Bytes, qint64 From, qint64 To, qint64 Past,
               qint64 *Reached = nullptr);
// Makes the written bytes reach the disk, where the errors that a write left for later show.
int SyncFile(int Fd);
// Reserves the space for Size bytes from the file's start, its size and bytes unchanged. A file
// system that cannot reserve passes: the caller proves the room by writing. A refusal may leave
// part of the space reserved: cutting the file to its size gives it back.
int Reserve(int Fd, qint64 OldSize, qint64 Size);
int GiveOwner(int Fd, uid_t Owner, gid_t Group);
// Gives the open file the extended attribute Name with Value, or takes it away.
int SetAttribute(int Fd, const QByteArray &Name, const QByteArray &Value);
int RemoveAttribute(int Fd, const QByteArray &Name);
// Gives the file From of the folder Folder (a handle) the name To in the same folder.
int Rename(int Folder, const QByteArray &From, const QByteArray &To);
// Makes the folder's names reach the disk. A folder that cannot be opened for it or a file system
// that cannot flush one passes: nothing more can be done there.
int SyncFolder(int Folder);

} // namespace FileCalls
