#include "Common.h"

#include "Exceptions.h"

#include <QSaveFile>

void WriteStringToFile(const QString &FileName, const QString &S)
{
    // The text goes to a temporary file beside the target, which replaces the target only once
    // it is complete: a failed write never leaves a build file empty or cut short.
    QSaveFile File(FileName);
    File.setDirectWriteFallback(false);
    const QByteArray Bytes = S.toLatin1();
    if (!File.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("Cannot create file \"%1\": %2").arg(FileName, File.errorString()));
    if (File.write(Bytes) != Bytes.size()) {
        const QString Reason = File.errorString();
        File.cancelWriting();
        throw EFileError(QStringLiteral("Cannot write file \"%1\": %2").arg(FileName, Reason));
    }
    if (!File.commit())
        throw EFileError(QStringLiteral("Cannot write file \"%1\": %2").arg(FileName, File.errorString()));
}
