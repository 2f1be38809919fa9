/*
 * Builds a throwaway program folder for one test under a QTemporaryDir, with program/img, registry
 * and scratch subfolders. It writes the fixture params.xml and draws the icons that data names,
 * then points the executable directory, the registry folder and the dialog seam at the temporary
 * tree. The destructor undoes these settings in reverse order, after first dropping any game
 * document. Between those two points a test can reshape the folder: replace or remove params.xml,
 * add skills to the XML, write build files, set the game path in the redirected registry and make
 * folders under scratch. Failed writes of pictures, params.xml and build files stop the run with
 * qFatal.
 */
#include "ProgramFolder.h"

#include "Application.h"
#include "Common.h"
#include "Dialogs.h"
#include "RegTools.h"
#include "Registry.h"
#include "params.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// Writes one FramedImage to File in Format; a picture that cannot be saved ends the whole run.
void SaveImage(const QString &File, int W, int H, QColor Colour, const char *Format)
{
    if (!FramedImage(W, H, Colour).save(File, Format))
        qFatal("cannot write %s", qPrintable(File));
}

} // namespace

QImage FramedImage(int W, int H, const QColor &Colour)
{
    // RGB32 has no alpha, so both the fill and the frame are opaque. With a one-pixel pen,
    // drawRect(0, 0, W - 1, H - 1) covers exactly the outermost pixels: for 35 x 35 that is
    // columns and rows 0 and 34. The bottom-left pixel is therefore always black.
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Colour);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(0, 0, W - 1, H - 1);
    p.end();
    return img;
}

TProgramFolder::TProgramFolder()
{
    // The temporary folder is made when FRoot is constructed; it is invalid when that creation
    // failed.
    if (!FRoot.isValid())
        qFatal("no temporary folder");
    QDir root(FRoot.path());
    root.mkpath(QStringLiteral("program/img"));
    root.mkpath(QStringLiteral("registry"));
    root.mkpath(QStringLiteral("scratch"));
    // The program folder exists only after the mkpath of program/img above, so params.xml and the
    // pictures are written after it.
    SetParams(FixtureParams());
    DrawImages();

    // The seams are pointed at the temporary tree only once it is filled. Dialogs are then
    // scripted, their queue and requests are emptied, and the application state is reset, so each
    // test starts clean.
    SetExeDirForTesting(ExeDir());
    TRegistry::SetFolder(RegistryDir());
    TDialogs::SetScripted(true);
    TDialogs::Reset();
    Application->Reset();
}

TProgramFolder::~TProgramFolder()
{
    // Teardown runs in reverse: game document, application, dialogs, registry, then the executable
    // directory.
    SetGameDocument(nullptr);
    Application->Reset();
    TDialogs::Reset();
    TDialogs::SetScripted(std::nullopt);
    TRegistry::SetFolder(QString());
    SetExeDirForTesting(QString());
}

void TProgramFolder::DrawImages()
{
    // ExeDir ends in '/', so file names can be appended to img directly.
    const QString img = ExeDir() + QStringLiteral("img/");
    for (const char *abbr : {"W", "R", "Mo", "Me"})
        SaveImage(img + abbr + ".png", 35, 35, ProfessionIconColour, "PNG");
    SaveImage(img + "X.png", 35, 35, NoProfessionIconColour, "PNG");
    // One 40 x 40 JPEG per listed skill id, all of the same colour.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 30, 31, 32})
        SaveImage(img + QString::number(id) + ".jpg", 40, 40, QColor(200, 120, 40), "JPG");
    // Each cost icon is drawn in two sizes: a 16 x 14 one, and a 40 x 40 one whose name carries
    // "40".
    for (const char *cost : {"adre", "ener", "cast", "rech", "eregen"}) {
        SaveImage(img + cost + ".png", 16, 14, QColor(40, 160, 90), "PNG");
        SaveImage(img + cost + "40.png", 40, 40, QColor(40, 160, 90), "PNG");
    }
}

QString TProgramFolder::ExeDir() const
{
    // Ends in '/' unlike RegistryDir, so callers append file names directly.
    return FRoot.path() + QStringLiteral("/program/");
}

QString TProgramFolder::ScratchDir() const
{
    return FRoot.path() + QStringLiteral("/scratch/");
}

QString TProgramFolder::RegistryDir() const
{
    return FRoot.path() + QStringLiteral("/registry");
}

void TProgramFolder::RemoveParams()
{
    // The result is not checked, so calling this when no params.xml exists does nothing.
    QFile::remove(ExeDir() + "params.xml");
}

QByteArray TProgramFolder::FixtureParams()
{
    // TW_FIXTURES in the environment names a copy, for a run as a user who cannot reach the tree.
    const QString fixtures = qEnvironmentVariable("TW_FIXTURES", QStringLiteral(TW_FIXTURES));
    QFile f(fixtures + QStringLiteral("/params.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture params.xml");
    return f.readAll();
}

QByteArray TProgramFolder::WithMoreSkills(QByteArray Xml, const QString &ProfAttr,
                                          const QString &Name, int FirstId, int Count)
{
    // For example, FirstId 500, Count 2, ProfAttr "W-Str" and Name "Axe" give ids 500 and 501 with
    // prof "W" and names "Axe 01" and "Axe 02". The padded .arg fills %5 with two digits, so names
    // sort in id order up to 99.
    QByteArray more;
    for (int i = 1; i <= Count; ++i)
        more += QStringLiteral("<skill id=\"%1\" prof_attr=\"%2\" prof=\"%3\" attribute=\"\" "
                               "type=\"Skill\" chap=\"Pr\" adrenaline=\"0\" energy=\"5\" "
                               "casting=\"0\" recharge=\"8\" eregen=\"0\" elite=\"0\">"
                               "<name>%4 %5</name><desc>Attack.</desc></skill>\n")
                    .arg(FirstId + i - 1)
                    .arg(ProfAttr, ProfAttr.section(QLatin1Char('-'), 0, 0), Name)
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .toUtf8();
    // Each "<skills>" tag gets the new entries right after it; XML without that tag comes back
    // unchanged.
    Xml.replace("<skills>", "<skills>\n" + more);
    return Xml;
}

void TProgramFolder::SetParams(const QByteArray &Xml)
{
    QFile f(ExeDir() + "params.xml");
    // Truncate keeps no tail of a longer earlier file; a short write counts as a failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Xml) != Xml.size())
        qFatal("cannot write params.xml");
}

void TProgramFolder::SetGamePath(const QString &Path)
{
    // Written into the registry redirected by the constructor, not the machine's.
    RegWriteText(TRootKey::LocalMachine, QStringLiteral("Software\\ArenaNet\\Guild Wars"),
                 QStringLiteral("Path"), Path);
}

QString TProgramFolder::AddBuildFile(const QString &Name, const QString &Code, const QString &Folder)
{
    // An empty Folder means the program folder itself; otherwise the subfolder is created first.
    QString dir = ExeDir();
    if (!Folder.isEmpty()) {
        dir += Folder + QLatin1Char('/');
        QDir().mkpath(dir);
    }
    const QString path = dir + Name;
    QFile f(path);
    // Written as Latin-1 bytes, one per character, with no line break added.
    const QByteArray bytes = Code.toLatin1();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TProgramFolder::MakeDir(const QString &Relative)
{
    // cleanPath drops doubled or trailing separators: Relative "a/b/" gives ".../scratch/a/b".
    const QString path = ScratchDir() + Relative;
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}
