#include "CommonGui.h"

#include "Common.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FileAccess.h"
#include "FileCtrl.h"
#include "ImgList.h"
#include "StdCtrls.h"

#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>
#include <optional>

namespace {

constexpr qint64 TooBigFileSize = 52428800; // 50 MiB

const QString EditClass = QStringLiteral("TEdit");
const QString ComboClass = QStringLiteral("TComboBox");

enum class TImageFormat { None, Png, Jpeg };

QString AsciiLower(const QString &S)
{
    QString result = S;
    for (QChar &c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

TImageFormat FormatOf(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile())
        return TImageFormat::None;
    const QString ext = AsciiLower(GetExtension(FileName));
    if (ext == QLatin1String("png"))
        return TImageFormat::Png;
    if (ext == QLatin1String("jpg"))
        return TImageFormat::Jpeg;
    return TImageFormat::None;
}

// The one colour that a PNG file declares transparent (its tRNS chunk): the grey or RGB sample of
// a grey or RGB picture, or for a palette picture whose entries are either fully transparent or
// fully opaque, the first fully transparent entry. A palette with partial transparency, or a
// picture with an alpha channel, names no single colour.
std::optional<QRgb> PngTransparentColor(const QByteArray &Data)
{
    static const char Signature[] = "\x89PNG\r\n\x1a\n";
    if (!Data.startsWith(QByteArray(Signature, 8)))
        return std::nullopt;
    int bitDepth = 8;
    int colourType = -1;
    QByteArray palette;
    qsizetype pos = 8;
    while (pos + 8 <= Data.size()) {
        const quint32 length = qFromBigEndian<quint32>(Data.constData() + pos);
        const QByteArray type = Data.mid(pos + 4, 4);
        const qsizetype start = pos + 8;
        if (length > quint32(Data.size() - start))
            return std::nullopt;
        const QByteArray chunk = Data.mid(start, qsizetype(length));
        if (type == "IHDR" && chunk.size() >= 10) {
            bitDepth = quint8(chunk.at(8));
            colourType = quint8(chunk.at(9));
        } else if (type == "PLTE") {
            palette = chunk;
        } else if (type == "tRNS") {
            auto sample = [&](int i) {
                const int v = (quint8(chunk.at(i)) << 8) | quint8(chunk.at(i + 1));
                if (bitDepth == 16)
                    return v >> 8;
                if (bitDepth == 8)
                    return v & 0xff;
                const int top = (1 << bitDepth) - 1; // grey of 1, 2 or 4 bits
                return (v & top) * 255 / top;
            };
            if (colourType == 0 && chunk.size() >= 2) {
                const int g = sample(0);
                return qRgb(g, g, g);
            }
            if (colourType == 2 && chunk.size() >= 6)
                return qRgb(sample(0), sample(2), sample(4));
            if (colourType == 3) {
                int first = -1;
                for (qsizetype i = 0; i < chunk.size(); ++i) {
                    const int alpha = quint8(chunk.at(i));
                    if (alpha != 0 && alpha != 255)
                        return std::nullopt;
                    if (alpha == 0 && first < 0)
                        first = int(i);
                }
                if (first < 0 || palette.size() < 3 * (first + 1))
                    return std::nullopt;
                return qRgb(quint8(palette.at(3 * first)),
                            quint8(palette.at(3 * first + 1)), quint8(palette.at(3 * first + 2)));
            }
            return std::nullopt;
        } else if (type == "IDAT" || type == "IEND") {
            break; // tRNS comes before the image data
        }
        pos = start + qsizetype(length) + 4;
    }
    return std::nullopt;
}

struct TDecoded {
    QImage Bitmap;                 // opaque, the file's own colours
    std::optional<QRgb> NamedColour; // a PNG's declared transparent colour
    bool OneBit = false;
};

// Decodes the bytes of a picture file into an opaque picture.
TDecoded DecodeBytes(const QString &FileName, TImageFormat Format, const QByteArray &Data)
{
    QImage image;
    if (!image.loadFromData(Data, Format == TImageFormat::Png ? "PNG" : "JPEG")
        || image.isNull())
        throw Exception(QStringLiteral("The image \"%1\" cannot be decoded")
                            .arg(QDir::toNativeSeparators(FileName)));
    TDecoded result;
    result.OneBit = image.depth() == 1;
    if (Format == TImageFormat::Png)
        result.NamedColour = PngTransparentColor(Data);
    // The colours as the file holds them, also under pixels that the file makes transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xff000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    result.Bitmap = image;
    return result;
}

// The last pictures decoded, by file name, with the bytes they came from: every fill of a skill
// list reads the same pictures again, and reading a file costs far less than decoding it. A file
// whose bytes differ from those kept is decoded again, so a changed file shows at once.
struct TDecodedFile {
    QByteArray Data;
    TDecoded Picture;
};

QCache<QString, TDecodedFile> &DecodedFiles()
{
    static QCache<QString, TDecodedFile> cache(16 * 1024); // KiB of pictures and file bytes
    return cache;
}

// Decodes the file into an opaque picture; nothing for a file that is not loaded at all.
std::optional<TDecoded> Decode(const QString &FileName)
{
    const TImageFormat format = FormatOf(FileName);
    if (format == TImageFormat::None)
        return std::nullopt;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(FileName), file.errorString()));
    const QByteArray data = file.readAll();
    file.close();

    if (const TDecodedFile *kept = DecodedFiles().object(FileName); kept && kept->Data == data)
        return kept->Picture;
    TDecoded result = DecodeBytes(FileName, format, data);
    const qsizetype bytes = result.Bitmap.sizeInBytes() + data.size();
    DecodedFiles().insert(FileName, new TDecodedFile{data, result}, int(bytes / 1024 + 1));
    return result;
}

} // namespace

void ShowErrorBox(const QString &Text, const QString &Caption)
{
    TDialogs::ErrorBox(Text, Caption);
}

bool ConfirmBox(const QString &Text, const QString &Caption)
{
    return TDialogs::OkCancelBox(Text, Caption);
}

QString ReadFileToString(const QString &FileName, bool *Whole)
{
    if (Whole)
        *Whole = false;
    const TFileRead Read = ReadRegularFile(FileName, TooBigFileSize);
    if (Read.Failure)
        RaiseFileError(Read.Failure->Action, FileName, Read.Failure->Reason);
    if (Read.TooBig) {
        TDialogs::ShowMessage(QStringLiteral("Too big file (> 50 Mb)"));
        return QString();
    }
    if (Whole)
        *Whole = true;
    return QString::fromLatin1(Read.Bytes);
}

void RefreshFileList(TFileListBox *List)
{
    if (List)
        List->Update();
}

void AddImageToList(TImageList *ImageList, const QString &FileName)
{
    if (!ImageList)
        return;
    const std::optional<TDecoded> decoded = Decode(FileName);
    if (!decoded)
        return;
    const QImage &bitmap = decoded->Bitmap;
    QColor mask;
    if (decoded->NamedColour)
        mask = QColor::fromRgb(*decoded->NamedColour);
    else if (decoded->OneBit)
        mask = QColor(Qt::white);
    else
        mask = QColor::fromRgb(bitmap.pixel(0, bitmap.height() - 1));
    ImageList->AddMasked(QPixmap::fromImage(bitmap), mask);
}

void LoadImageFile(TImage *Image, const QString &FileName)
{
    if (!Image)
        return;
    const std::optional<TDecoded> decoded = Decode(FileName);
    if (!decoded)
        return;
    if (!decoded->NamedColour) {
        Image->SetPicture(QPixmap::fromImage(decoded->Bitmap));
        return;
    }
    QImage keyed = decoded->Bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = *decoded->NamedColour | 0xff000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    Image->SetPicture(QPixmap::fromImage(keyed));
}

bool CheckFolderEdit(TObject *Control)
{
    const QString cls = Control ? ClassNameOf(Control) : QString();
    TEdit *edit = cls == EditClass ? dynamic_cast<TEdit *>(Control) : nullptr;
    TComboBox *combo = cls == ComboClass ? dynamic_cast<TComboBox *>(Control) : nullptr;
    if (!edit && !combo)
        return false;
    const QString text = edit ? edit->Text() : combo->Text();
    const bool exists = !text.isEmpty() && QFileInfo(text).isDir();
    TControl *control = edit ? static_cast<TControl *>(edit) : static_cast<TControl *>(combo);
    control->Font()->SetColor(exists ? clWindowText : clRed);
    return exists;
}

void SelectFolderIntoEdit(TObject *Control, const QString &Caption)
{
    const QString cls = Control ? ClassNameOf(Control) : QString();
    TEdit *edit = cls == EditClass ? dynamic_cast<TEdit *>(Control) : nullptr;
    TComboBox *combo = cls == ComboClass ? dynamic_cast<TComboBox *>(Control) : nullptr;
    const QString start = edit ? edit->Text() : combo ? combo->Text() : QString();
    const std::optional<QString> folder = TDialogs::BrowseFolder(Caption, start);
    if (!folder || folder->isEmpty())
        return;
    if (edit)
        edit->SetText(*folder);
    else if (combo)
        combo->SetText(*folder);
}
