#include "Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QStringList>

namespace {

struct TFace {
    QString Family;
    QStringList Files;      // font files that supply it where the system lacks it
    QStringList StandIns;   // faces of about its widths, for a system without any of the files
};

const QList<TFace> &KnownFaces()
{
    static const QList<TFace> faces{
        {QStringLiteral("Tahoma"),
         {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
          QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")},
         {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Arial")}},
    };
    return faces;
}

} // namespace

void ProvideFontFace(const QString &Family)
{
    static QSet<QString> provided;
    const QString key = Family.toLower();
    if (provided.contains(key))
        return;
    provided.insert(key);
    for (const TFace &face : KnownFaces()) {
        if (face.Family.compare(Family, Qt::CaseInsensitive) != 0)
            continue;
        if (QFontDatabase::hasFamily(face.Family))
            return;
        for (const QString &file : face.Files)
            if (QFile::exists(file))
                QFontDatabase::addApplicationFont(file);
        if (!QFontDatabase::hasFamily(face.Family))
            QFont::insertSubstitutions(face.Family, face.StandIns);
        return;
    }
}
