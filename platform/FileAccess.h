#pragma once
// Whole files read and written on the file system, as the platform's file routines do, with
// what a build file needs of them:
// - only a regular file is read or written (a link to one counts, and the file it names is the
//   one read or written); anything else is refused by its kind before it is opened, so no pipe
//   is waited on, no device is woken and no terminal becomes the program's;
// - a reading stops at its limit, whatever size the file claims;
// - a writing acts only on the file it looked at: the path is followed once (its links as an
//   opening follows them) to a folder, known from then on by a handle, and a name in it; the file
//   written in place, or the one that a new file replaces, is the one whose owner, rights and
//   attributes were read, or nothing is written;
// - a writing replaces the old file only by a complete new one that is the old one in all that a
//   plain writing keeps: written to a file without a name in the same folder, checked (every
//   write, the flush to the disk, the size), given the old file's owner, group, rights, extended
//   attributes (its access list among them) and the flags its owner may set, and nothing else,
//   checked again, and named only just before it takes the old one's place; then the folder is
//   flushed, so that the new name reaches the disk too;
// - where no such new file can be made (the folder takes no new file, the disk has no room for a
//   second copy, the name cannot be replaced, the owner, group, an attribute or a flag cannot be
//   carried over, the file has other names), a file that can be written is written in place:
//   only once the new bytes are known to fit (counting what the file lacks, or every block where
//   the file system copies on write), ending with exactly the new bytes, or on any failure with
//   exactly the old bytes, the old blocks and the old modification time. Every failure is told,
//   and says what the file holds.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// What failed: the step ("open", "read", "create" or "write") and the system's reason.
struct TFileFailure {
    QString Action;
    QString Reason;
    // The file holds the new bytes all the same: only their reaching the disk is not confirmed.
    bool Written = false;
    // The file that was there holds its old bytes: nothing of it changed.
    bool Kept = false;
};

struct TFileRead {
    QByteArray Bytes;
    // The file holds Limit bytes or more: Bytes is empty, and no more than Limit bytes were read.
    bool TooBig = false;
    std::optional<TFileFailure> Failure;
};

// Reads the regular file FileName whole, unless it holds Limit bytes or more.
TFileRead ReadRegularFile(const QString &FileName, qint64 Limit);

// Makes FileName a regular file holding exactly Bytes. A failure says what the file holds: its
// old bytes (Kept), the new ones (Written: only the flush of the folder failed), or, where the
// old bytes could not be put back after a failure in the middle of an in-place writing or the
// file changed while it was being written, the reason says so.
std::optional<TFileFailure> WriteRegularFile(const QString &FileName, const QByteArray &Bytes);

// For tests: the file system below WriteRegularFile fails as a real one does. None of these
// gives the real file system back.
enum class TWriteFault { None, DiskFull, QuotaExceeded, IoError };
struct TWriteFaults {
    // After AfterBytes more bytes, a DiskFull or QuotaExceeded device takes no more new space
    // (overwriting bytes of the file takes none; a reservation larger than what is left reserves
    // what is left, for real, and is refused), and an IoError device fails every write and the
    // flush to the disk, as an error found only when the data reaches the disk does.
    TWriteFault Kind = TWriteFault::None;
    qint64 AfterBytes = 0;
    // A copy-on-write device: overwriting takes new space too, and none can be reserved ahead.
    bool CopyOnWrite = false;
    // The free space the device tells, where it tells more than it takes (-1: what it takes).
    qint64 ShowsFree = -1;
    // The device fails one call, then works again (the space of what failed given back).
    bool Once = false;
    // The system's answers (errno values; 0: it does it) to giving the temporary file the old
    // file's name, to giving it the old file's owner and group, to giving it or taking from it an
    // extended attribute, to giving it inode flags or a project id, to flushing the folder, and to
    // cutting a file to a size.
    int RenameError = 0;
    int OwnerError = 0;
    int AttributeError = 0;
    int FlagError = 0;
    int FolderSyncError = 0;
    int CutError = 0;
    // A file system that makes no file without a name.
    bool NamedOnly = false;
    // Another program acts on the folder between the writing's look at the file and its first
    // change: just before the first byte is written in place, or the new file is named.
    std::function<void()> Meanwhile;
    // Another program appends these bytes to the file just after a writing in place read it.
    QByteArray GrowBy;
};
void SetWriteFaultsForTesting(const TWriteFaults &Faults);
void SetWriteFaultForTesting(TWriteFault Fault, qint64 AfterBytes = 0);
