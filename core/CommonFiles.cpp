#include "Common.h"

#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

void RaiseFileError(const QString &Action, const QString &FileName, const QString &Reason)
{
    throw EFileError(QStringLiteral("Cannot %1 file \"%2\": %3")
                         .arg(Action, QDir::toNativeSeparators(FileName), Reason));
}

void WriteStringToFile(const QString &FileName, const QString &S)
{
    // The text goes to a temporary file beside the target, which replaces the target only once
    // it is complete: a failed write never leaves a build file empty or cut short. A folder
    // without the right to make files refuses the temporary file; a file that can be written is
    // then written in place, as deleting and creating it anew would have done.
    QSaveFile File(FileName);
    File.setDirectWriteFallback(true);
    const QByteArray Bytes = S.toLatin1();
    if (!File.open(QIODevice::WriteOnly))
        RaiseFileError(QStringLiteral("create"), FileName, File.errorString());
    if (File.write(Bytes) != Bytes.size()) {
        const QString Reason = File.errorString();
        File.cancelWriting();
        RaiseFileError(QStringLiteral("write"), FileName, Reason);
    }
    if (!File.commit())
        RaiseFileError(QStringLiteral("write"), FileName, File.errorString());
}

void MoveBuildFile(const QString &OldName, const QString &NewName)
{
    QFile File(OldName);
    if (!File.rename(NewName))
        throw EFileError(QStringLiteral("Cannot rename file \"%1\" to \"%2\": %3")
                             .arg(QDir::toNativeSeparators(OldName),
                                  QDir::toNativeSeparators(NewName), File.errorString()));
}

void RemoveBuildFile(const QString &FileName)
{
    QFile File(FileName);
    if (!File.remove())
        RaiseFileError(QStringLiteral("delete"), FileName, File.errorString());
}
