#pragma once
// Picture files that hold no picture the programs can show, each made from a good file of the
// same kind: the forms a damaged img folder takes (corrupt, cut short, empty) and a header that
// claims a picture far too large to decode. Header-only, so the core tests can use it too.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTest>
#include <QtEndian>
#include <utility>

namespace damagedpictures {

inline quint32 Crc32(const QByteArray &Data)
{
    quint32 crc = 0xffffffffu;
    for (char c : Data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One PNG chunk: length, type, data and checksum.
inline QByteArray PngChunk(const char *Type, const QByteArray &Data)
{
    QByteArray typed = QByteArray(Type) + Data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(Data.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(typed), crc.data());
    return out + typed + crc;
}

// A well-formed 8-bit grey PNG of W x H black pixels: its rows of zeros compress to little, so
// a small file can hold a picture of any size. With Rows below H, the image data stops after
// that many rows.
inline QByteArray GreyPng(quint32 W, quint32 H, quint32 Rows)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(W, header.data());
    qToBigEndian<quint32>(H, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 0; // grey
    const QByteArray raw(qsizetype(Rows) * (1 + W), '\0'); // each row: filter byte, samples
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += PngChunk("IHDR", header);
    png += PngChunk("IDAT", qCompress(raw).mid(4)); // a zlib stream, without Qt's length prefix
    png += PngChunk("IEND", QByteArray());
    return png;
}

// The bytes of Picture saved in Format ("PNG" or "JPEG").
inline QByteArray Encoded(const QImage &Picture, const char *Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture.save(&buffer, Format);
    return bytes;
}

// A JPEG whose frame header claims W x H; the rest of the file is that of Jpeg.
inline QByteArray JpegClaiming(QByteArray Jpeg, quint16 W, quint16 H)
{
    const qsizetype frame = Jpeg.indexOf(QByteArray("\xff\xc0", 2)); // a baseline frame
    if (frame < 0)
        qFatal("no baseline frame header in the JPEG");
    qToBigEndian<quint16>(H, Jpeg.data() + frame + 5);
    qToBigEndian<quint16>(W, Jpeg.data() + frame + 7);
    return Jpeg;
}

// The damaged forms of Good, a picture file of Format ("PNG" or "JPEG"), by name.
inline QList<std::pair<const char *, QByteArray>> DamagedForms(const QByteArray &Good,
                                                               const char *Format)
{
    const bool png = QByteArray(Format) == "PNG";
    const QByteArray signature = Good.left(png ? 8 : 2);
    return {
        {"corrupt", signature + QByteArray("this is no picture at all, only words")},
        {"cut short", Good.left(Good.size() / 2)},
        {"zero bytes", QByteArray()},
        {"header claiming 60000 x 60000",
         png ? GreyPng(60000, 60000, 2) : JpegClaiming(Good, 60000, 60000)},
    };
}

// The rows of a table with the columns "file" (a picture's name) and "bytes": every damaged form
// of each of Files, given by name and good bytes (".png" or ".jpg"), one row each.
inline void AddDamagedRows(const QList<std::pair<QString, QByteArray>> &Files)
{
    for (const auto &[file, good] : Files) {
        const char *format = file.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG";
        for (const auto &[damage, bytes] : DamagedForms(good, format))
            QTest::newRow(qPrintable(file + QStringLiteral(", ") + QLatin1String(damage)))
                << file << bytes;
    }
}

} // namespace damagedpictures
