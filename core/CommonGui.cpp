#include "CommonGui.h"

#include "Common.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FileAccess.h"
#include "FileCtrl.h"
#include "ImgList.h"
#include "StdCtrls.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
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

// The program's pictures are icons of a few dozen pixels. A file beyond these sizes is none of
// them: it is not read, or its picture not decoded, so that a file claiming a huge picture never
// takes that picture's memory.
constexpr qint64 LargestPictureFile = 16 * 1024 * 1024;
constexpr int LargestPictureSide = 2048;
// MiB a decoder may take for one picture: the largest side squared at 8 bytes a pixel.
constexpr int DecoderMemoryLimit = 32;

// What the loaders show of one file, made once from its bytes and then handed out as it is: a
// picture handed out again is the same picture to the toolkit (its cache key stays), so showing
// a build again adds nothing to the toolkit's caches. Both are null when the bytes hold no
// picture.
struct TPictureFile {
    QByteArray Data;
    QPixmap Listed; // for image lists, with its mask
    QPixmap Shown;  // for image controls, a named transparent colour taken away
};

// The file's bytes; nothing for a file that cannot be read, is no regular file or is too large
// to be a picture.
std::optional<QByteArray> ReadPictureFile(const QString &FileName)
{
    TFileRead read = ReadRegularFile(FileName, LargestPictureFile + 1);
    if (read.Failure || read.TooBig)
        return std::nullopt;
    return std::move(read.Bytes);
}

// The picture that Data holds; a null image when it holds none, or one over the size limit.
QImage DecodePicture(TImageFormat Format, const QByteArray &Data)
{
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    // The limit is the toolkit's, for every reader of the process: set once, before the first.
    static const bool Limited = [] {
        QImageReader::setAllocationLimit(DecoderMemoryLimit);
        return true;
    }();
    Q_UNUSED(Limited);
    QImageReader reader(&buffer, Format == TImageFormat::Png ? "png" : "jpeg");
    const QSize size = reader.size(); // from the header: nothing is decoded yet
    if (size.width() > LargestPictureSide || size.height() > LargestPictureSide)
        return QImage();
    QImage image;
    // A reader that fails part-way may leave the part it read: that is no picture either.
    if (!reader.read(&image) || image.isNull() || image.width() > LargestPictureSide
        || image.height() > LargestPictureSide)
        return QImage();
    return image;
}

// Picture with every pixel of colour Colour transparent.
QImage WithoutColour(const QImage &Picture, QRgb Colour)
{
    QImage keyed = Picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = Colour | 0xff000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return keyed;
}

TPictureFile MakePictures(TImageFormat Format, const QByteArray &Data)
{
    TPictureFile result{Data, QPixmap(), QPixmap()};
    QImage image = DecodePicture(Format, Data);
    if (image.isNull())
        return result;
    const bool oneBit = image.depth() == 1;
    std::optional<QRgb> named;
    if (Format == TImageFormat::Png)
        named = PngTransparentColor(Data);

    // The colours as the file holds them, also under pixels that the file makes transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xff000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);

    const QColor mask = named ? QColor::fromRgb(*named)
        : oneBit              ? QColor(Qt::white)
                              : QColor::fromRgb(image.pixel(0, image.height() - 1));
    result.Listed = TImageList::Masked(QPixmap::fromImage(image), mask);

    result.Shown = QPixmap::fromImage(named ? WithoutColour(image, *named) : image);
    return result;
}

// The last files loaded, by name: every fill of a skill list loads the same pictures again, and
// reading a file costs far less than decoding it. A file whose bytes differ from those kept is
// made again, so a changed file shows at once.
QCache<QString, TPictureFile> &PictureFiles()
{
    static QCache<QString, TPictureFile> cache(16 * 1024); // KiB of pictures and file bytes
    // The pictures go with the application, while the toolkit that made them is still there.
    static const bool released = [] {
        qAddPostRoutine([] { PictureFiles().clear(); });
        return true;
    }();
    Q_UNUSED(released);
    return cache;
}

qsizetype BytesOf(const QPixmap &P)
{
    return qsizetype(P.width()) * P.height() * P.depth() / 8;
}

// The pictures of the file; nothing for a file that is not loaded at all (missing, another
// extension, unreadable, too large). A file that holds no picture gives null pictures.
std::optional<TPictureFile> Pictures(const QString &FileName)
{
    const TImageFormat format = FormatOf(FileName);
    if (format == TImageFormat::None)
        return std::nullopt;
    const std::optional<QByteArray> data = ReadPictureFile(FileName);
    if (!data)
        return std::nullopt;
    if (const TPictureFile *kept = PictureFiles().object(FileName); kept && kept->Data == *data)
        return *kept;
    const TPictureFile made = MakePictures(format, *data);
    const qsizetype bytes = data->size() + BytesOf(made.Listed) + BytesOf(made.Shown);
    PictureFiles().insert(FileName, new TPictureFile(made), int(bytes / 1024 + 1));
    return made;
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
    if (const std::optional<TPictureFile> pictures = Pictures(FileName))
        if (!pictures->Listed.isNull())
            ImageList->Add(pictures->Listed);
}

void LoadImageFile(TImage *Image, const QString &FileName)
{
    if (!Image)
        return;
    if (const std::optional<TPictureFile> pictures = Pictures(FileName))
        if (!pictures->Shown.isNull())
            Image->SetPicture(pictures->Shown);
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
