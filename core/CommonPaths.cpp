/*
 * Splits paths and file names and gives the program's own folder. Extension stripping folds ASCII
 * letters only. ExtractBaseName cuts at both '/' and '\\' on every platform, while
 * ExtractLocalName cuts only at the platform's delimiter. GetExeDir prefers the folder set by
 * SetExeDirForTesting, then the application's folder, then the target of /proc/self/exe, and
 * always ends its result with the native delimiter.
 */
#include "Common.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString AsciiLower(const QString &S)
{
    QString Result = S;
    for (QChar &C : Result)
        if (C >= QLatin1Char('A') && C <= QLatin1Char('Z'))
            C = QChar(C.unicode() + ('a' - 'A'));
    return Result;
}

// Everything behind the last Delimiter (the whole text when it holds none).
QString AfterLast(const QString &S, QChar Delimiter) { return S.mid(S.lastIndexOf(Delimiter) + 1); }

// FileName without Ext at its end, ASCII letters compared lower-cased.
QString WithoutExtension(const QString &FileName, const QString &Ext)
{
    // An empty Ext, or one longer than the name, leaves the name whole; "a.PNG" with ".png" gives
    // "a".
    if (Ext.isEmpty() || Ext.size() > FileName.size() ||
        AsciiLower(FileName.right(Ext.size())) != AsciiLower(Ext))
        return FileName;
    return FileName.left(FileName.size() - Ext.size());
}

} // namespace

QChar PathDelimiter()
{
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

QString WithTrailingDelimiter(const QString &Path)
{
    if (Path.endsWith(PathDelimiter()))
        return Path;
    return Path + PathDelimiter();
}

// Cuts behind the last '/', then behind the last '\\' in what is left; "a/b/c.txt" gives "a/b/",
// and a bare name stays whole.
QString ExtractDirWithSlash(const QString &Path)
{
    QString Result = Path;
    const qsizetype Slash = Result.lastIndexOf(QLatin1Char('/'));
    if (Slash >= 0)
        Result.truncate(Slash + 1);
    const qsizetype Backslash = Result.lastIndexOf(QLatin1Char('\\'));
    if (Backslash >= 0)
        Result.truncate(Backslash + 1);
    return Result;
}

QString GetExtension(const QString &FileName)
{
    // A name with no dot gives ''; the dot is sought in the whole text, folders included.
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    return Dot < 0 ? QString() : FileName.mid(Dot + 1);
}

QString ExtractBaseName(const QString &FileName, const QString &Ext)
{
    const QString Result = AfterLast(WithoutExtension(FileName, Ext), QLatin1Char('/'));
    return AfterLast(Result, QLatin1Char('\\'));
}

QString ExtractFileNameOnly(const QString &FileName) { return ExtractBaseName(FileName, QString()); }

QString ExtractLocalName(const QString &FileName, const QString &Ext)
{
    return AfterLast(WithoutExtension(FileName, Ext), PathDelimiter());
}

namespace {
QString &ExeDirOverride()
{
    static QString Dir;
    return Dir;
}
} // namespace

void SetExeDirForTesting(const QString &Dir) { ExeDirOverride() = Dir; }

QString GetExeDir()
{
    if (!ExeDirOverride().isEmpty())
        return WithTrailingDelimiter(QDir::toNativeSeparators(ExeDirOverride()));
    QString Dir;
    // applicationDirPath needs an application object; without one, the /proc/self/exe link names
    // the executable.
    if (QCoreApplication::instance())
        Dir = QCoreApplication::applicationDirPath();
    else
        Dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    return WithTrailingDelimiter(QDir::toNativeSeparators(Dir));
}
