// The window-side common routines: message boxes, reading a build file with its size limit,
// re-reading a file list, the image loaders and their masks, the folder text check and the
// folder choice.
#include "Application.h"
#include "common/DamagedPictures.h"
#include "FileRights.h"
#include "CommonGui.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FileAccess.h"
#include "FileCtrl.h"
#include "ImgList.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <functional>

#ifdef Q_OS_UNIX
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace damagedpictures;

namespace {

// Distinct opaque colours for the loader and mask tests; Magenta serves as the named transparent
// colour.
const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 160, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A small all-red picture, used as the good bytes from which damaged forms are made.
QImage RedPicture()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Red);
    return picture;
}

// Replaces the file with Bytes, and fails the test when opening fails or fewer bytes are written.
void WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(Bytes), Bytes.size());
}

// An 8-bit RGB PNG of the given rows, with a tRNS chunk naming Transparent when given.
QByteArray RgbPng(const QList<QList<QRgb>> &Rows, std::optional<QRgb> Transparent)
{
    // Width comes from the first row and height from the row count, so all rows are expected to
    // have the same length; colour type 2 means 8-bit RGB.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(Rows.first().size()), header.data());
    qToBigEndian<quint32>(quint32(Rows.size()), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    QByteArray raw;
    for (const QList<QRgb> &row : Rows) {
        // Each scanline starts with filter byte 0 (none), then three bytes per pixel: a row of 3
        // pixels takes 10 bytes.
        raw.append('\0');
        for (QRgb p : row)
            raw.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += PngChunk("IHDR", header);
    if (Transparent) {
        // For RGB, tRNS holds three 16-bit samples; the 8-bit values go in the low bytes 1, 3 and
        // 5, and the high bytes stay 0.
        QByteArray trns(6, '\0');
        trns[1] = char(qRed(*Transparent));
        trns[3] = char(qGreen(*Transparent));
        trns[5] = char(qBlue(*Transparent));
        png += PngChunk("tRNS", trns);
    }
    png += PngChunk("IDAT", qCompress(raw).mid(4)); // a zlib stream, without Qt's length prefix
    png += PngChunk("IEND", QByteArray());
    return png;
}

// The pixels of Picture whose alpha is 0, as "x,y" texts.
QStringList TransparentPixels(const QImage &Picture)
{
    // The conversion gives every format an alpha; opaque formats give 255 everywhere and so an
    // empty list. Pixels come row by row from the top, left to right, which is why "2,0" is listed
    // before "0,1" in the expected lists.
    const QImage image = Picture.convertToFormat(QImage::Format_ARGB32);
    QStringList result;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                result << QStringLiteral("%1,%2").arg(x).arg(y);
    return result;
}

// Runs Call while the real message box it opens is answered by Act; gives what the box showed.
struct TShownBox {
    // Seen stays false when no message box appeared before Call returned.
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QString Title;
    QString Text;
    bool Seen = false;
};

TShownBox AnswerRealBox(const std::function<void()> &Call,
                        const std::function<void(QMessageBox *)> &Act)
{
    TShownBox shown;
    // Call blocks inside the modal box's event loop, so this timer, firing within that loop every
    // 10 ms, is the only way the answer gets in.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before Act, so Act runs once even if the box stays up a moment.
        poll.stop();
        // Captured before Act, since clicking or closing may take the box down.
        shown = {box->icon(), box->standardButtons(), box->windowTitle(), box->text(), true};
        Act(box);
    });
    poll.start();
    // false forces real boxes for the length of Call; nullopt afterwards restores the default
    // choice.
    TDialogs::SetScripted(false);
    Call();
    TDialogs::SetScripted(std::nullopt);
    // Stopped again for the case where no box ever appeared.
    poll.stop();
    return shown;
}

} // namespace

class TstCommonGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once, since the plain message box is expected to show the application's title as its
    // caption.
    void initTestCase() { Application->SetTitle(QStringLiteral("Tarnwick")); }
    void init()
    {
        // Each test gets emptied dialog state and a new temporary folder; resetting the pointer
        // deletes the previous folder.
        TDialogs::Reset();
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
    }
    void cleanup()
    {
        // Checked before the reset below, which would empty the list.
        QVERIFY2(TDialogs::Unanswered().isEmpty(), "a dialog was asked that the test did not expect");
        TDialogs::Reset();
    }

    void confirmBoxIsTrueOnlyForOk_data();
    void confirmBoxIsTrueOnlyForOk();
    void errorBoxShowsErrorIconAndOneButton();
    void buildFileIsReadByteForByte_data();
    void buildFileIsReadByteForByte();
    void buildFileOfFiftyMebibytesIsRefused();
    void buildFileThatCannotBeOpenedRaises();
    void buildFileThatIsNoRegularFileRaises_data();
    void buildFileThatIsNoRegularFileRaises();
    void sizeLimitHoldsWhileReading();
    void refreshReadsTheSameFolderAgain();
    void loadersTakeOnlyPngAndJpgFiles_data();
    void loadersTakeOnlyPngAndJpgFiles();
    void damagedPictureLoadsNothing_data();
    void damagedPictureLoadsNothing();
    void unreadablePictureLoadsNothing();
    void pictureIsMadeOnceWhileItsFileStaysTheSame();
    void maskIsTheNamedColourOrTheBottomLeftPixel_data();
    void maskIsTheNamedColourOrTheBottomLeftPixel();
    void checkFolderEditColoursTheText_data();
    void checkFolderEditColoursTheText();
    void selectFolderWritesTheChoiceIntoTheControl_data();
    void selectFolderWritesTheChoiceIntoTheControl();

private:
    QString Path(const QString &Name) const { return FDir->filePath(Name); }
    std::unique_ptr<QTemporaryDir> FDir;
};

// ---- message boxes ------------------------------------------------------------------------------

void TstCommonGui::confirmBoxIsTrueOnlyForOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("close box") << "close" << false;
}

void TstCommonGui::confirmBoxIsTrueOnlyForOk()
{
    QFETCH(QString, how);
    QFETCH(bool, expected);
    // Starts at the opposite of the expected value, so a call that never assigned answer fails the
    // comparison.
    bool answer = !expected;
    const TShownBox shown = AnswerRealBox(
        [&] { answer = ConfirmBox(QStringLiteral("Save the build?"), QString()); },
        [&](QMessageBox *box) {
            // Four ways to dismiss the box: only the OK button may count as yes, and Escape and
            // the close box must give false, like Cancel.
            if (how == QLatin1String("ok"))
                box->button(QMessageBox::Ok)->click();
            else if (how == QLatin1String("cancel"))
                box->button(QMessageBox::Cancel)->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
    QVERIFY(shown.Seen);
    QCOMPARE(answer, expected);
    QCOMPARE(shown.Icon, QMessageBox::Question);
    QCOMPARE(shown.Buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // ConfirmBox was given an empty caption, and the box keeps it empty rather than using the
    // application title.
    QCOMPARE(shown.Title, QString());
    QCOMPARE(shown.Text, QStringLiteral("Save the build?"));
}

void TstCommonGui::errorBoxShowsErrorIconAndOneButton()
{
    const TShownBox shown = AnswerRealBox(
        [] { ShowErrorBox(QStringLiteral("params.xml is needed !"), QStringLiteral("ERROR")); },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QVERIFY(shown.Seen);
    QCOMPARE(shown.Icon, QMessageBox::Critical);
    QCOMPARE(shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.Title, QStringLiteral("ERROR"));
    QCOMPARE(shown.Text, QStringLiteral("params.xml is needed !"));

    // Through the seam the same box is recorded with its texts, an empty caption included.
    TDialogs::Queue(TDialogAnswer::Ok());
    ShowErrorBox(QStringLiteral("rename error"), QString());
    QCOMPARE(TDialogs::Requests().last().Kind, TDialogKind::Error);
    QCOMPARE(TDialogs::Requests().last().Caption, QString());
}

// ---- build files --------------------------------------------------------------------------------

void TstCommonGui::buildFileIsReadByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // All 256 byte values; each must come back as the character with the same code, for example
    // byte 0xE9 as U+00E9.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("code") << QByteArray("OQhkAqCalIPvQLDBbSXjHOgbNA");
    QTest::newRow("trailing line break kept") << QByteArray("OQhkAqCa\r\n");
    QTest::newRow("every byte value") << all;
}

void TstCommonGui::buildFileIsReadByteForByte()
{
    QFETCH(QByteArray, bytes);
    WriteBytes(Path(QStringLiteral("build.txt")), bytes);
    bool whole = false;
    const QString text = ReadFileToString(Path(QStringLiteral("build.txt")), &whole);
    QVERIFY(whole); // an empty file too: the empty text is all it holds
    QCOMPARE(text.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        QCOMPARE(text.at(i).unicode(), ushort(quint8(bytes.at(i))));
    // A readable file is read without any dialog.
    QVERIFY(TDialogs::Requests().isEmpty());
}

void TstCommonGui::buildFileOfFiftyMebibytesIsRefused()
{
    const QString name = Path(QStringLiteral("big.txt"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte under 50 MiB (50 x 1024 x 1024 = 52428800), which is still read whole; exactly 50
    // MiB, set just below, is refused.
    QVERIFY(file.resize(52428799)); // sparse: no disk space taken
    file.close();
    bool whole = false;
    QCOMPARE(ReadFileToString(name, &whole).size(), 52428799);
    QVERIFY(whole);
    QVERIFY(TDialogs::Requests().isEmpty());

    QVERIFY(QFile::resize(name, 52428800));
    // Answers the "Too big" message; the result is empty text with whole cleared.
    TDialogs::Queue(TDialogAnswer::Ok());
    QCOMPARE(ReadFileToString(name, &whole), QString());
    QVERIFY(!whole);
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests().first().Kind, TDialogKind::Message);
    QCOMPARE(TDialogs::Requests().first().Text, QStringLiteral("Too big file (> 50 Mb)"));

    // The real plain message: no icon, one OK, the application's title as caption.
    const TShownBox shown =
        AnswerRealBox([&] { QCOMPARE(ReadFileToString(name), QString()); },
                      [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    QVERIFY(shown.Seen);
    QCOMPARE(shown.Icon, QMessageBox::NoIcon);
    QCOMPARE(shown.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.Title, QStringLiteral("Tarnwick"));
    QCOMPARE(shown.Text, QStringLiteral("Too big file (> 50 Mb)"));
}

void TstCommonGui::buildFileThatCannotBeOpenedRaises()
{
    // Both a missing file and a folder raise EFileError rather than asking a dialog.
    QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileToString(Path(QStringLiteral("missing.txt"))));
    QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileToString(FDir->path()));
    QVERIFY(TDialogs::Requests().isEmpty());
}

// A pipe would hold the program until some writer comes, a device such as /dev/zero would be read
// until the memory runs out, and opening some devices does something: neither is opened, and the
// error names the file. (The device here is /dev/null, which a reader that failed this would read
// quickly; that the pipe is never opened is watched, since its opening wakes a waiting writer.)
void TstCommonGui::buildFileThatIsNoRegularFileRaises_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << QStringLiteral("pipe");
    QTest::newRow("link to a pipe") << QStringLiteral("link to a pipe");
    QTest::newRow("link to a device") << QStringLiteral("/dev/null");
}

void TstCommonGui::buildFileThatIsNoRegularFileRaises()
{
#ifdef Q_OS_UNIX
    // Three setups: build.txt as a FIFO; build.txt as a symbolic link to a FIFO named pipe; and
    // build.txt as a link to /dev/null.
    QFETCH(QString, kind);
    const QString name = Path(QStringLiteral("build.txt"));
    const QString pipe = Path(QStringLiteral("pipe"));
    if (kind.startsWith(QLatin1String("/dev/"))) {
        QVERIFY(QFile::link(kind, name));
    } else {
        // mkfifo returns 0 on success; the FIFO is either build.txt itself or the link's target.
        QCOMPARE(mkfifo(QFile::encodeName(kind == QLatin1String("pipe") ? name : pipe).constData(), 0666), 0);
        if (kind != QLatin1String("pipe"))
            QVERIFY(QFile::link(pipe, name));
    }
    // Non-blocking, so the read after the call returns -1 at once unless an IN_OPEN on the FIFO
    // was queued; /dev/null is not watched.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    if (kind != QLatin1String("/dev/null"))
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(kind == QLatin1String("pipe") ? name : pipe).constData(),
                                  IN_OPEN) >= 0);
    // whole starts true, so the check after the call shows that the call cleared it even though it
    // threw.
    bool whole = true;
    QString message;
    try {
        ReadFileToString(name, &whole);
    } catch (const EFileError &e) {
        message = e.Message();
    }
    char event[4096];
    const ssize_t opened = read(watch, event, sizeof event);
    close(watch);
    QCOMPARE(message, QStringLiteral("Cannot open file \"%1\": it is not a regular file").arg(name));
    QVERIFY(!whole);
    // -1 means no event was queued, so the FIFO was never opened.
    QCOMPARE(opened, ssize_t(-1)); // no opening was seen
    QVERIFY(TDialogs::Requests().isEmpty());
#else
    QSKIP("pipes and links are made here with calls of other systems");
#endif
}

// The size a file claims is no limit: files of the kernel claim none and hold lines all the same.
void TstCommonGui::sizeLimitHoldsWhileReading()
{
    // /proc files report size 0 yet hold text, so a limit that trusted the reported size would let
    // them through whole.
    const QString claimsNothing = QStringLiteral("/proc/self/status");
    if (!QFileInfo(claimsNothing).isFile() || QFileInfo(claimsNothing).size() != 0)
        QSKIP("no file here that claims a size of 0 and holds more");
    // 16 bytes is less than the status file holds, so reading stops with TooBig, no Failure and no
    // bytes kept; 1 MiB is enough to read it all.
    const TFileRead limited = ReadRegularFile(claimsNothing, 16);
    QVERIFY(!limited.Failure);
    QVERIFY(limited.TooBig);
    QVERIFY(limited.Bytes.isEmpty());
    const TFileRead whole = ReadRegularFile(claimsNothing, 1 << 20);
    QVERIFY(!whole.Failure);
    QVERIFY(!whole.TooBig);
    QVERIFY(whole.Bytes.startsWith("Name:"));
}

// ---- file list ----------------------------------------------------------------------------------

void TstCommonGui::refreshReadsTheSameFolderAgain()
{
    // Under the *.txt mask only a.txt is listed at first.
    WriteBytes(Path(QStringLiteral("a.txt")), "x");
    TFileListBox list;
    list.SetMask(QStringLiteral("*.txt"));
    list.SetDirectory(FDir->path());
    QCOMPARE(list.Items()->ToStringList(), QStringList{QStringLiteral("a.txt")});
    // A selection plus a change counter, so the refresh can be seen to clear the selection and
    // report it once.
    list.SetItemIndex(0);
    int changes = 0;
    list.OnChange = [&](TObject *) { ++changes; };

    // B.txt matches the mask and c.dat does not. The expected order, a.txt before B.txt, is the
    // one a case-insensitive sort gives; byte order would put B.txt first.
    WriteBytes(Path(QStringLiteral("B.txt")), "y");
    WriteBytes(Path(QStringLiteral("c.dat")), "z");
    RefreshFileList(&list);
    // The folder stays the same after the refresh, compared in its absolute form.
    QCOMPARE(list.Directory(), QDir(FDir->path()).absolutePath());
    QCOMPARE(list.Items()->ToStringList(),
             (QStringList{QStringLiteral("a.txt"), QStringLiteral("B.txt")}));
    QCOMPARE(list.ItemIndex(), -1);
    QCOMPARE(changes, 1);
}

// ---- images -------------------------------------------------------------------------------------

void TstCommonGui::loadersTakeOnlyPngAndJpgFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    // Upper- and mixed-case .jpg and .png are taken. The other names are PNG bytes copied under
    // refused names, so only the name, a missing file or a folder makes each row fail to load.
    QTest::newRow("12.JPG") << "12.JPG" << true;
    QTest::newRow("X.Png") << "X.Png" << true;
    QTest::newRow("12.jpeg") << "12.jpeg" << false;
    QTest::newRow("12.bmp") << "12.bmp" << false;
    QTest::newRow("no extension") << "img/12" << false;
    QTest::newRow("dot only in the folder") << "a.b/file" << false;
    QTest::newRow("missing") << "13.jpg" << false;
    QTest::newRow("a folder") << "folder.png" << false;
}

void TstCommonGui::loadersTakeOnlyPngAndJpgFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Red);
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("img")));
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("a.b")));
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("folder.png")));
    QVERIFY(picture.save(Path(QStringLiteral("12.JPG")), "JPEG"));
    QVERIFY(picture.save(Path(QStringLiteral("X.Png")), "PNG"));
    for (const char *copy : {"12.jpeg", "12.bmp", "img/12", "a.b/file"})
        QVERIFY(QFile::copy(Path(QStringLiteral("X.Png")), Path(QLatin1String(copy))));

    // The list's size matches the 4 x 3 picture, so a loaded entry keeps that size.
    TImageList list(nullptr, 4, 3);
    AddImageToList(&list, Path(name));
    QCOMPARE(list.Count(), loaded ? 1 : 0);
    if (loaded)
        QCOMPARE(list.Pixmap(0).size(), QSize(4, 3));

    TImage image;
    // A 2 x 2 black picture is set first; a refused file must leave it as it is, not clear it.
    QPixmap before(2, 2);
    before.fill(Qt::black);
    image.SetPicture(before);
    LoadImageFile(&image, Path(name));
    QCOMPARE(image.Picture().size(), loaded ? QSize(4, 3) : QSize(2, 2));
}

void TstCommonGui::damagedPictureLoadsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("padTo"); // the file's size, zeros behind the bytes; 0: as it is
    for (const char *format : {"PNG", "JPEG"}) {
        // The extension matches the format, so only the damage decides.
        const QString name = QLatin1String(format) == QLatin1String("PNG") ? "pic.png" : "pic.jpg";
        for (const auto &[damage, bytes] : DamagedForms(Encoded(RedPicture(), format), format))
            QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(damage)))
                << name << bytes << qint64(0);
    }
    // Well-formed, but far larger than any picture of the program: 9 MB once decoded from a file
    // of a few kilobytes, and a good picture with 16 MiB of padding behind it.
    QTest::newRow("pic.png, 3000 x 3000") << "pic.png" << GreyPng(3000, 3000, 3000) << qint64(0);
    // Zeros padded behind a good picture up to 16 MiB plus one byte, so only the file's size can
    // make it refused.
    QTest::newRow("pic.png, a file of 16 MiB and a byte")
        << "pic.png" << Encoded(RedPicture(), "PNG") << qint64(16 * 1024 * 1024 + 1);
}

// A damaged picture is no picture, as a missing one: nothing is added or shown, and nothing is
// raised or asked, so the handler that loads it goes on.
void TstCommonGui::damagedPictureLoadsNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, padTo);
    WriteBytes(Path(name), bytes);
    if (padTo)
        QVERIFY(QFile::resize(Path(name), padTo)); // sparse: no disk space taken
    TImageList list(nullptr, 4, 3);
    AddImageToList(&list, Path(name));
    QCOMPARE(list.Count(), 0);

    TImage image;
    QPixmap before(2, 2);
    before.fill(Qt::black);
    image.SetPicture(before);
    LoadImageFile(&image, Path(name));
    QCOMPARE(image.Picture().size(), QSize(2, 2));
    // A damaged file asks no dialog.
    QVERIFY(TDialogs::Requests().isEmpty());
}

void TstCommonGui::unreadablePictureLoadsNothing()
{
    SKIP_UNLESS_FILE_RIGHTS_HOLD();
    const QString file = Path(QStringLiteral("pic.png"));
    WriteBytes(file, Encoded(RedPicture(), "PNG"));
    // While rights lives, only the owner's write permission is set, so the file cannot be read.
    TRightsForScope rights(file, QFile::WriteOwner);
    TImageList list(nullptr, 4, 3);
    AddImageToList(&list, file);
    QCOMPARE(list.Count(), 0);
    TImage image;
    LoadImageFile(&image, file);
    // The image started without a picture and must still have none.
    QVERIFY(!image.HasPicture());
}

// A picture is made once while its file stays the same: loaded again, it is the very same
// picture (the toolkit keeps its caches by that, so a new one for each display would pile up).
// A file rewritten in between (same name, same size, the same instant to the file system) must
// still show its new picture, or none.
void TstCommonGui::pictureIsMadeOnceWhileItsFileStaysTheSame()
{
    const QString file = Path(QStringLiteral("31.png"));
    QImage picture(4, 3, QImage::Format_RGB32);
    TImageList list(nullptr, 4, 3);
    TImage image;
    // The bottom-left pixel (0, 2) is white; pixel (1, 1) is not that pixel, so it keeps its
    // colour in the list too.
    picture.fill(Qt::white); // the bottom-left pixel: transparent in the list
    // Red, blue, then red again: the third round rewrites the file after the blue one and must
    // show red, not a cached blue.
    for (const QRgb colour : {Red, qRgb(0, 0, 255), Red}) {
        picture.setPixel(1, 1, colour);
        QVERIFY(picture.save(file, "PNG"));
        AddImageToList(&list, file);
        QCOMPARE(list.Pixmap(list.Count() - 1).toImage().pixel(1, 1), colour);
        LoadImageFile(&image, file);
        QCOMPARE(image.Picture().toImage().pixel(1, 1), colour);

        // cacheKey identifies the pixmap's data; an equal key after the second load means the same
        // picture was handed back.
        const qint64 listed = list.Pixmap(list.Count() - 1).cacheKey();
        const qint64 shown = image.Picture().cacheKey();
        // Cleared so that the second load must set a picture, and cannot pass by leaving the old
        // one in place.
        image.ClearPicture();
        AddImageToList(&list, file);
        LoadImageFile(&image, file);
        QCOMPARE(list.Pixmap(list.Count() - 1).cacheKey(), listed);
        QCOMPARE(image.Picture().cacheKey(), shown);
    }
    // Three rounds of two additions each.
    QCOMPARE(list.Count(), 6);
    // 21 bytes: the 8-byte PNG signature followed by 13 bytes of text. The list must not fall back
    // to the picture cached for this name.
    WriteBytes(file, QByteArray("\x89PNG\r\n\x1a\nnot a picture", 21));
    AddImageToList(&list, file);
    QCOMPARE(list.Count(), 6);
}

void TstCommonGui::maskIsTheNamedColourOrTheBottomLeftPixel_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QStringList>("listTransparent");
    QTest::addColumn<QStringList>("imageTransparent");

    // Bottom row: Green, Magenta, Blue.
    const QList<QList<QRgb>> rows{{Magenta, Red, Magenta}, {Green, Magenta, Blue}};
    // In scan order, which is the order TransparentPixels gives.
    const QStringList magentas{"0,0", "2,0", "1,1"};
    QTest::newRow("RGB naming magenta") << RgbPng(rows, Magenta) << magentas << magentas;
    // With no colour named, the list takes the bottom-left Green pixel at (0, 1) as its key, and
    // the image shows nothing transparent.
    QTest::newRow("RGB naming none: bottom-left") << RgbPng(rows, std::nullopt)
                                                  << QStringList{"0,1"} << QStringList();
    // Red + 1 is qRgb(255, 0, 1), which the picture does not use. Nothing becomes transparent, and
    // the list does not fall back to the bottom-left pixel when a colour is named.
    QTest::newRow("RGB naming a colour it does not use")
        << RgbPng(rows, Red + 1) << QStringList() << QStringList();

    // A palette picture whose first entry is fully transparent.
    QImage indexed(3, 2, QImage::Format_Indexed8);
    // Index 0 is a fully transparent blue; the pixels holding index 0 are (1, 0), (1, 1) and (2,
    // 1).
    indexed.setColorTable({qRgba(0, 0, 255, 0), Red, Green});
    const uchar pixels[2][3] = {{1, 0, 1}, {2, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            indexed.setPixel(x, y, pixels[y][x]);
    QByteArray palettePng;
    {
        QBuffer buffer(&palettePng);
        buffer.open(QIODevice::WriteOnly);
        indexed.save(&buffer, "PNG");
    }
    const QStringList blues{"1,0", "1,1", "2,1"};
    QTest::newRow("palette naming blue") << palettePng << blues << blues;

    // An alpha channel names no colour: the colour kept under the bottom-left pixel is the key.
    QImage alpha(3, 2, QImage::Format_ARGB32);
    alpha.fill(Red);
    // Two pixels with alpha 0 and magenta beneath, one of them the bottom-left. The list keys on
    // that colour and so hides both, while the image is expected to show no transparent pixel at
    // all.
    alpha.setPixel(0, 1, qRgba(255, 0, 255, 0));
    alpha.setPixel(2, 0, qRgba(255, 0, 255, 0));
    QByteArray alphaPng;
    {
        QBuffer buffer(&alphaPng);
        buffer.open(QIODevice::WriteOnly);
        alpha.save(&buffer, "PNG");
    }
    QTest::newRow("alpha channel: bottom-left") << alphaPng << QStringList{"2,0", "0,1"}
                                                << QStringList();
}

void TstCommonGui::maskIsTheNamedColourOrTheBottomLeftPixel()
{
    QFETCH(QByteArray, png);
    QFETCH(QStringList, listTransparent);
    QFETCH(QStringList, imageTransparent);
    WriteBytes(Path(QStringLiteral("pic.png")), png);

    // The list's 3 x 2 size matches the pictures, so one entry is added.
    TImageList list(nullptr, 3, 2);
    AddImageToList(&list, Path(QStringLiteral("pic.png")));
    QCOMPARE(list.Count(), 1);
    QCOMPARE(TransparentPixels(list.Pixmap(0).toImage()), listTransparent);

    TImage image;
    LoadImageFile(&image, Path(QStringLiteral("pic.png")));
    QCOMPARE(TransparentPixels(image.Picture().toImage()), imageTransparent);
}

// ---- folder text box ----------------------------------------------------------------------------

void TstCommonGui::checkFolderEditColoursTheText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // "<dir>" stands for an existing folder
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("edit, folder exists") << "TEdit" << "<dir>" << true << clWindowText;
    QTest::newRow("edit, no such folder") << "TEdit" << "<dir>/none" << false << clRed;
    QTest::newRow("edit, empty") << "TEdit" << "" << false << clRed;
    QTest::newRow("edit, a file") << "TEdit" << "<dir>/f.txt" << false << clRed;
    QTest::newRow("combo, folder exists") << "TComboBox" << "<dir>" << true << clWindowText;
    QTest::newRow("combo, no such folder") << "TComboBox" << "<dir>/none" << false << clRed;
    QTest::newRow("label, folder exists") << "TLabel" << "<dir>" << false << clMaroon;
}

void TstCommonGui::checkFolderEditColoursTheText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QFETCH(QColor, colour);
    WriteBytes(Path(QStringLiteral("f.txt")), "x");
    // The placeholder becomes the test's temporary folder, in which f.txt is a file.
    text.replace(QStringLiteral("<dir>"), FDir->path());

    TEdit edit;
    TComboBox combo;
    TLabel label;
    edit.SetText(text);
    combo.SetText(text);
    label.SetCaption(text);
    // The ClassName check below catches a table row whose kind picks the wrong control.
    TControl *control = kind == QLatin1String("TEdit") ? static_cast<TControl *>(&edit)
        : kind == QLatin1String("TComboBox")             ? static_cast<TControl *>(&combo)
                                                         : static_cast<TControl *>(&label);
    QCOMPARE(control->ClassName(), kind);
    // Maroon to start, so a label, which is never checked, shows it unchanged; the background is
    // set so it can be seen untouched.
    control->Font()->SetColor(clMaroon);
    control->SetColor(clBtnFace);

    // True with the window-text colour only for an edit or combo naming an existing folder; a
    // missing folder, empty text or a file gives false and red.
    QCOMPARE(CheckFolderEdit(control->AsObject()), expected);
    QCOMPARE(control->Font()->Color(), colour);
    QCOMPARE(control->Color(), clBtnFace); // the background is never touched
}

// ---- folder choice ------------------------------------------------------------------------------

void TstCommonGui::selectFolderWritesTheChoiceIntoTheControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("start");     // "<dir>": an existing folder
    QTest::addColumn<QString>("choice");    // "<cancel>" cancels
    QTest::addColumn<QString>("askedStart"); // the start folder the dialog was given
    QTest::addColumn<QString>("result");
    QTest::newRow("edit, chosen") << "TEdit" << "<dir>" << "<dir>/sub" << "<dir>" << "<dir>/sub";
    QTest::newRow("edit, cancelled") << "TEdit" << "<dir>" << "<cancel>" << "<dir>" << "<dir>";
    QTest::newRow("edit, choice without path") << "TEdit" << "<dir>" << "" << "<dir>" << "<dir>";
    QTest::newRow("edit, start missing") << "TEdit" << "D:\\dovrin\\download" << "<dir>/sub" << ""
                                         << "<dir>/sub";
    QTest::newRow("combo, chosen") << "TComboBox" << "" << "<dir>/sub" << "" << "<dir>/sub";
    QTest::newRow("label never changes") << "TLabel" << "<dir>" << "<dir>/sub" << "" << "<dir>";
}

void TstCommonGui::selectFolderWritesTheChoiceIntoTheControl()
{
    QFETCH(QString, kind);
    QFETCH(QString, start);
    QFETCH(QString, choice);
    QFETCH(QString, askedStart);
    QFETCH(QString, result);
    // The placeholder is replaced in all four texts alike, so they compare with what the control
    // holds.
    for (QString *s : {&start, &choice, &askedStart, &result})
        s->replace(QStringLiteral("<dir>"), FDir->path());
    // sub exists, so the queued choice names a real folder.
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("sub")));

    TEdit edit;
    TComboBox combo;
    TLabel label;
    edit.SetText(start);
    combo.SetText(start);
    label.SetCaption(start);
    int changes = 0;
    // Counts change events of the edit and the combo; the label has no such event.
    edit.OnChange = [&](TObject *) { ++changes; };
    combo.OnChange = [&](TObject *) { ++changes; };
    TControl *control = kind == QLatin1String("TEdit") ? static_cast<TControl *>(&edit)
        : kind == QLatin1String("TComboBox")             ? static_cast<TControl *>(&combo)
                                                         : static_cast<TControl *>(&label);

    // Exactly one answer is queued: Cancel, or the folder to choose (possibly empty).
    TDialogs::Queue(choice == QLatin1String("<cancel>") ? TDialogAnswer::Cancel()
                                                        : TDialogAnswer::ChooseFolder(choice));
    SelectFolderIntoEdit(control->AsObject(), QStringLiteral("Select the builds folder"));

    QCOMPARE(TDialogs::Requests().size(), 1);
    const TDialogRequest asked = TDialogs::Requests().first();
    QCOMPARE(asked.Kind, TDialogKind::BrowseFolder);
    QCOMPARE(asked.Caption, QStringLiteral("Select the builds folder"));
    // The start folder is passed only when the control names an existing folder; a missing one, an
    // empty combo and a label all give "".
    QCOMPARE(asked.StartFolder, askedStart);
    const QString shown = kind == QLatin1String("TEdit") ? edit.Text()
        : kind == QLatin1String("TComboBox")             ? combo.Text()
                                                         : label.Caption();
    QCOMPARE(shown, result);
    QCOMPARE(changes, shown != start ? 1 : 0); // the control's change event runs for a new text
}

// QTEST_MAIN supplies main with an application object, which the widgets and real message boxes
// need.
QTEST_MAIN(TstCommonGui)
#include "tst_commongui.moc"
