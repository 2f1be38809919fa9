#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtEndian>

namespace {

struct TFaceFile {
    QString Path;
    // Wine's bold Tahoma has Tahoma Bold's widths, but once hinted at the windows' sizes its
    // strokes are no heavier than the regular face's, so bold captions looked regular. Such a
    // face is registered as a semi-bold one: asked for in bold, the font engine then emboldens
    // its strokes itself, and the face keeps its own widths.
    bool Embolden = false;
};

// Font files that supply a face where the system lacks it.
const QHash<QString, QList<TFaceFile>> &FaceFiles()
{
    static const QHash<QString, QList<TFaceFile>> files{
        {QStringLiteral("tahoma"),
         {{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"), false},
          {QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"), true}}},
    };
    return files;
}

// A TrueType or OpenType font whose OS/2 table calls it semi-bold (weight class 600, no bold
// style flag); a font without that table comes back unchanged.
QByteArray AsSemiBold(QByteArray Font)
{
    auto *bytes = reinterpret_cast<uchar *>(Font.data());
    const auto u16 = [bytes](qsizetype At) { return qFromBigEndian<quint16>(bytes + At); };
    const auto u32 = [bytes](qsizetype At) { return qFromBigEndian<quint32>(bytes + At); };
    if (Font.size() < 12)
        return Font;
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > Font.size())
            break;
        if (Font.mid(record, 4) != "OS/2")
            continue;
        const qsizetype table = u32(record + 8);
        if (u32(record + 12) < 64 || table + 64 > Font.size())
            break;
        const qsizetype weightClass = table + 4;
        const qsizetype selection = table + 62;
        qToBigEndian<quint16>(600, bytes + weightClass);
        qToBigEndian<quint16>(u16(selection) & ~quint16(0x20), bytes + selection);
        break;
    }
    return Font;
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
    for (const TFaceFile &face : *files) {
        QFile file(face.Path);
        if (!face.Embolden) {
            if (file.exists())
                QFontDatabase::addApplicationFont(face.Path);
        } else if (file.open(QIODevice::ReadOnly)) {
            QFontDatabase::addApplicationFontFromData(AsSemiBold(file.readAll()));
        }
    }
}
