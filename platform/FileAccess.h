#pragma once
// Whole files read and written on the file system, as the platform's file routines do, with
// what a build file needs of them:
// - only a regular file is read or written (a link to one counts, and the file it names is the
//   one read or replaced); a pipe, a device or a folder is refused without waiting on it;
// - a reading stops at its limit, whatever size the file claims;
// - a writing replaces the old file only by a complete new one, written to a temporary file of a
//   short name of its own beside it and checked (every write, the flush to the disk, the size)
//   before it takes the old one's place. Where the folder takes no new file, a file that can be
//   written is written in place, once the new bytes are known to fit (the space reserved, and
//   the bytes past the old end written first); every failure is told.
#include <QByteArray>
#include <QString>
#include <optional>

// What failed: the step ("open", "read", "create" or "write") and the system's reason.
struct TFileFailure {
    QString Action;
    QString Reason;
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
// except where it had to be written in place and the failure came in the middle of that.
std::optional<TFileFailure> WriteRegularFile(const QString &FileName, const QByteArray &Bytes);

// For tests: the writes of WriteRegularFile fail as a real file system's do. After AfterBytes
// more bytes, a DiskFull or QuotaExceeded device takes no more new space (overwriting bytes of
// the file takes none), and an IoError device fails every write; an IoError also fails the flush
// to the disk, as an error found only when the data reaches the disk does. None gives the real
// file system back.
enum class TWriteFault { None, DiskFull, QuotaExceeded, IoError };
void SetWriteFaultForTesting(TWriteFault Fault, qint64 AfterBytes = 0);
