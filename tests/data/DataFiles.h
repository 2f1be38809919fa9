#pragma once
// Where the shipped data, the fact tables and the built tools are, and small readers for them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace datafiles {

inline QString SourcePath(const QString &Relative)
{
    return QDir(QStringLiteral(TW_SOURCE_DIR)).filePath(Relative);
}

// The build folder: the tests are built in its "tests" folder, the tools in "tools" and the
// staged program folders are "tarnwick" and "tarnholm".
inline QString BuildPath(const QString &Relative)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.filePath(Relative);
}

inline QByteArray ReadBytes(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

using TRow = QHash<QString, QString>;

// A fact table: tab-separated, one header line; cells are split on tabs only.
inline QList<TRow> ReadTable(const QString &Path)
{
    QList<TRow> rows;
    QStringList lines = QString::fromUtf8(ReadBytes(Path)).split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return rows;
    const QStringList header = lines.takeFirst().trimmed().split(QLatin1Char('\t'));
    for (QString line : std::as_const(lines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        TRow row;
        for (qsizetype i = 0; i < header.size() && i < cells.size(); ++i)
            row.insert(header[i], cells[i]);
        rows.append(row);
    }
    return rows;
}

struct TRun {
    bool Started = false;
    int ExitCode = -1;
    QString Errors;
};

// Runs one of the build's tools and waits for it.
inline TRun RunTool(const QString &Name, const QStringList &Args)
{
    TRun run;
    QProcess process;
    process.start(BuildPath(QStringLiteral("tools/") + Name), Args);
    run.Started = process.waitForStarted(30000);
    if (!run.Started)
        return run;
    process.waitForFinished(300000);
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The names of a folder's files, sorted.
inline QStringList FileNames(const QString &Dir, const QStringList &Filters = {})
{
    QStringList names = QDir(Dir).entryList(Filters, QDir::Files, QDir::Name);
    names.sort();
    return names;
}

} // namespace datafiles
