#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// Font files that supply a face where the system lacks it.
const QHash<QString, QStringList> &FaceFiles()
{
    static const QHash<QString, QStringList> files{
        {QStringLiteral("tahoma"),
         {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
          QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")}},
    };
    return files;
}

} // namespace

void ProvideFontFace(const QString &Family)
{
    static QSet<QString> asked;
    const QString key = Family.toLower();
    if (asked.contains(key))
        return;
    asked.insert(key);
    const auto files = FaceFiles().constFind(key);
    if (files == FaceFiles().constEnd() || QFontDatabase::hasFamily(Family))
        return;
    for (const QString &file : *files)
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
}
