#pragma once
// The system's calls that write a file, as WriteRegularFile makes them. Each answers 0 or the
// error (an errno value), as the system does or as a fault set for tests says (FileAccess.h).
#include <QByteArray>
#include <sys/types.h>
#include <utility>
#include <vector>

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
// Gives the file the size Size.
int Cut(int Fd, qint64 Size);

// What the disk of a file has room for: the free space that this process may take (without the
// part kept for the system's own users) and the size of its blocks. Known: false where the
// system does not tell.
struct TRoom {
    bool Known = false;
    qint64 Free = 0;
    qint64 Block = 4096;
};
TRoom RoomFor(int Fd);
// Whether overwriting the file's bytes takes new blocks: its file system copies on write, or its
// blocks are shared with another file.
bool CopiesOnWrite(int Fd);
// The holes of the file's first Size bytes: ranges [from, to) that hold no blocks.
std::vector<std::pair<qint64, qint64>> Holes(int Fd, qint64 Size);
// Gives back the blocks of [From, To), which then read as zeros again.
int PunchHole(int Fd, qint64 From, qint64 To);

int GiveOwner(int Fd, uid_t Owner, gid_t Group);
// Gives the open file the extended attribute Name with Value, or takes it away.
int SetAttribute(int Fd, const QByteArray &Name, const QByteArray &Value);
int RemoveAttribute(int Fd, const QByteArray &Name);
// Gives the open file the inode flags Flags (as the system's "set flags" control takes them).
int SetFlags(int Fd, int Flags);
// Gives the open file the project id Project (the id of a project's disk quota).
int SetProject(int Fd, quint32 Project);

// Makes a file in the folder Folder (a handle) for writing, with the rights Mode: where the file
// system can, one without a name (Name stays empty), otherwise one of a short new name of its own.
int MakeTemporary(int Folder, mode_t Mode, int &Fd, QByteArray &Name);
// Gives the file Fd without a name a short new name of its own in Folder.
int NameTemporary(int Fd, int Folder, QByteArray &Name);
// Gives the file From of the folder Folder the name To in the same folder.
int Rename(int Folder, const QByteArray &From, const QByteArray &To);
// Makes the folder's names reach the disk; File, a file of that folder open for writing, serves
// where the folder cannot be opened to be flushed. A file system that has no flush of a folder
// passes.
int SyncFolder(int Folder, int File);

// Where another program changes the folder between a save's look at the file and its first
// change: a test's fault runs here (FileAccess.h).
void Meanwhile();

} // namespace FileCalls
