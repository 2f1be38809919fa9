/*
 * Turns failures of build-file operations into exceptions whose texts give file names in the
 * platform's separators. WriteStringToFile passes the Latin-1 bytes to WriteRegularFile and sorts
 * the failure it reports: bytes written but unconfirmed give EFileUnconfirmed, all else EFileError
 * through RaiseFileError. Renames and deletes go through QFile, with its error string as the
 * reason.
 */
#include "Common.h"

#include "Exceptions.h"
#include "FileAccess.h"

#include <QDir>
#include <QFile>

void RaiseFileError(const QString &Action, const QString &FileName, const QString &Reason)
{
    throw EFileError(QStringLiteral("Cannot %1 file \"%2\": %3")
                         .arg(Action, QDir::toNativeSeparators(FileName), Reason));
}

void WriteStringToFile(const QString &FileName, const QString &S)
{
    const std::optional<TFileFailure> Failure = WriteRegularFile(FileName, S.toLatin1());
    if (!Failure)
        return;
    // Checked before Kept: once the new bytes are in the file, no message may claim that it keeps
    // its old code.
    if (Failure->Written)
        throw EFileUnconfirmed(QStringLiteral("File \"%1\" was written, but the system could not "
                                              "confirm that it reached the disk: %2")
                                   .arg(QDir::toNativeSeparators(FileName), Failure->Reason));
    // Where the save changed nothing, the user need not guess what the file holds.
    RaiseFileError(Failure->Action, FileName,
                   Failure->Kept ? Failure->Reason + QStringLiteral("; the file keeps its old code") : Failure->Reason);
}

void RaiseRenameError(const QString &OldName, const QString &NewName, const QString &Reason)
{
    throw EFileError(QStringLiteral("Cannot rename file \"%1\" to \"%2\": %3")
                         .arg(QDir::toNativeSeparators(OldName), QDir::toNativeSeparators(NewName),
                              Reason));
}

void MoveBuildFile(const QString &OldName, const QString &NewName)
{
    QFile File(OldName);
    // QFile::rename fails rather than replace an existing NewName, so a file of that name is never
    // overwritten.
    if (!File.rename(NewName))
        RaiseRenameError(OldName, NewName, File.errorString());
}

void RemoveBuildFile(const QString &FileName)
{
    QFile File(FileName);
    if (!File.remove())
        RaiseFileError(QStringLiteral("delete"), FileName, File.errorString());
}
