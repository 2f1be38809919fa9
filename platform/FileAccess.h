#pragma once
// Whole files read and written on the file system, as the platform's file routines do, with
// what a build file needs of them:
// - only a regular file is read or written (a link to one counts, and the file it names is the
//   one read or written); anything else is refused by its kind before it is opened, so no pipe
//   is waited on, no device is woken and no terminal becomes the program's;
// - a reading stops at its limit, whatever size the file claims;
// - a writing replaces the old file only by a complete new one that is the old one in all that a
//   plain writing keeps: written to a temporary file of a short name of its own beside it,
//   checked (every write, the flush to the disk, the size), given the old file's owner, group,
//   rights and extended attributes (its access list among them) and nothing else, and checked
//   again before it takes the old one's place; then the folder is flushed, so that the new name
//   reaches the disk too;
// - where no such new file can be made (the folder takes no new file, the disk has no room for a
//   second copy, the name cannot be replaced, the owner, group or an attribute cannot be carried
//   over, the file has other names), a file that can be written is written in place: once the
//   new bytes are known to fit (the space reserved, the bytes past the old end written first),
//   ending with exactly the new bytes, or on any failure with exactly the old bytes and the old
//   space. Every failure is told, and says so where the old bytes could not be put back.
#include <QByteArray>
#include <QString>
#include <optional>

// What failed: the step ("open", "read", "create" or "write") and the system's reason.
struct TFileFailure {
    QString Action;
    QString Reason;
    // The file holds the new bytes all the same: only their reaching the disk is not confirmed.
    bool Written = false;
};

struct TFileRead {
    QByteArray Bytes;
    // The file holds Limit bytes or more: Bytes is empty, and no more than Limit bytes were read.
    bool TooBig = false;
    std::optional<TFileFailure> Failure;
};

// Reads the regular file FileName whole, unless it holds Limit bytes or more.
TFileRead ReadRegularFile(const QString &FileName, qint64 Limit);

// Makes FileName a regular file holding exactly Bytes. On failure the old file is as it was,
// unless the failure says otherwise: where its old bytes could not be put back after a failure
// in the middle of an in-place writing, the reason says so, and where only the flush of the
// folder failed, the file holds the new bytes (Written).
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
    // The device fails one call, then works again (the space of what failed given back).
    bool Once = false;
    // The system's answers (errno values; 0: it does it) to giving the temporary file the old
    // file's name, to giving it the old file's owner and group, to giving it or taking from it an
    // extended attribute, and to flushing the folder.
    int RenameError = 0;
    int OwnerError = 0;
    int AttributeError = 0;
    int FolderSyncError = 0;
    // Another program appends these bytes to the file just after a writing in place read it.
    QByteArray GrowBy;
};
void SetWriteFaultsForTesting(const TWriteFaults &Faults);
void SetWriteFaultForTesting(TWriteFault Fault, qint64 AfterBytes = 0);
