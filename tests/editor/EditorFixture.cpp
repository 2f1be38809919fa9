/*
 * Builds a throw-away program folder for one test: the folder tree, a copy of params.xml and
 * generated images. It then points the exe folder, the registry folder, the scripted dialogs and
 * the application at that folder. Start creates the main form, runs its FormCreate under the
 * application's guard and creates the three dialogs, storing each both in the fixture's guarded
 * pointers and in the program's globals. Show and ShowCount only mean something after Start. The
 * destructor deletes what Start made, clears those globals and puts the shared state back in the
 * reverse order of the constructor.
 */
#include "EditorFixture.h"

#include "Application.h"
#include "Common.h"
#include "Dialogs.h"
#include "RegTools.h"
#include "Registry.h"
#include "params.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Counts the Show events of the object it watches, then passes each event on unchanged through the
// base filter.
class TShowCounter : public QObject {
public:
    using QObject::QObject;
    int Count = 0;

protected:
    bool eventFilter(QObject *Watched, QEvent *E) override
    {
        if (E->type() == QEvent::Show)
            ++Count;
        return QObject::eventFilter(Watched, E);
    }
};

// A file that cannot be written ends the whole run here, so a missing image never turns up later
// as a puzzling display failure.
void SaveImage(const QString &File, int W, int H, QColor Colour, const char *Format)
{
    if (!FramedImage(W, H, Colour).save(File, Format))
        qFatal("cannot write %s", qPrintable(File));
}

} // namespace

// The rectangle ends at W-1 and H-1, so the one-pixel black frame sits on the outermost pixels;
// for 35x35 it runs from 0 to 34. Everything inside the frame keeps Colour.
QImage FramedImage(int W, int H, const QColor &Colour)
{
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Colour);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(0, 0, W - 1, H - 1);
    p.end();
    return img;
}

TEditorFixture::TEditorFixture()
{
    if (!FRoot.isValid())
        qFatal("no temporary folder");
    QDir root(FRoot.path());
    root.mkpath(QStringLiteral("program/img"));
    root.mkpath(QStringLiteral("registry"));
    root.mkpath(QStringLiteral("scratch"));
    // TW_FIXTURES in the environment names a copy, for a run as a user who cannot reach the tree.
    const QString fixtures = qEnvironmentVariable("TW_FIXTURES", QStringLiteral(TW_FIXTURES));
    // QFile::copy fails when the source is missing or the target already exists; either case ends
    // the run.
    if (!QFile::copy(fixtures + QStringLiteral("/params.xml"), ExeDir() + "params.xml"))
        qFatal("cannot copy the test data file");
    // Owner read and write are set so that SetParams and RemoveParams can change the copy even
    // when the source file is read-only.
    QFile::setPermissions(ExeDir() + "params.xml", QFile::ReadOwner | QFile::WriteOwner);
    DrawImages();

    // The files are in place before the globals are pointed at them; the application is reset
    // last, on top of that state.
    SetExeDirForTesting(ExeDir());
    TRegistry::SetFolder(RegistryDir());
    TDialogs::SetScripted(true);
    TDialogs::Reset();
    Application->Reset();
}

TEditorFixture::~TEditorFixture()
{
    // QPointer::data() is null for an object that is already gone, and deleting null does nothing.
    // The dialogs go first, then the form, which takes the show counter with it as the counter's
    // parent.
    delete Prompt.data();
    delete Profs.data();
    delete BinDump.data();
    delete Form.data();
    // The program's global pointers are cleared so that nothing after the fixture reaches the
    // deleted windows.
    fPrompt = nullptr;
    fProfs = nullptr;
    fBinDump = nullptr;
    Form1 = nullptr;
    SetGameDocument(nullptr);
    Application->Reset();
    TDialogs::Reset();
    TDialogs::SetScripted(std::nullopt);
    TRegistry::SetFolder(QString());
    SetExeDirForTesting(QString());
}

// Writes four profession icons and the no-profession icon "X" in two different colours, 40x40
// skill pictures for the listed ids only, and each cost icon at 16x14 and in a 40x40 "40" form.
void TEditorFixture::DrawImages()
{
    const QString img = ExeDir() + QStringLiteral("img/");
    for (const char *abbr : {"W", "R", "Mo", "Me"})
        SaveImage(img + abbr + ".png", 35, 35, ProfessionIconColour, "PNG");
    SaveImage(img + "X.png", 35, 35, NoProfessionIconColour, "PNG");
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 30, 31, 32})
        SaveImage(img + QString::number(id) + ".jpg", 40, 40, QColor(200, 120, 40), "JPG");
    for (const char *cost : {"adre", "ener", "cast", "rech", "eregen"}) {
        SaveImage(img + cost + ".png", 16, 14, QColor(40, 160, 90), "PNG");
        SaveImage(img + cost + "40.png", 40, 40, QColor(40, 160, 90), "PNG");
    }
}

QString TEditorFixture::ExeDir() const
{
    return FRoot.path() + QStringLiteral("/program/");
}

QString TEditorFixture::ScratchDir() const
{
    return FRoot.path() + QStringLiteral("/scratch/");
}

QString TEditorFixture::RegistryDir() const
{
    return FRoot.path() + QStringLiteral("/registry");
}

void TEditorFixture::RemoveParams()
{
    QFile::remove(ExeDir() + "params.xml");
}

void TEditorFixture::SetParams(const QByteArray &Xml)
{
    QFile f(ExeDir() + "params.xml");
    // A short write counts as a failure, just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Xml) != Xml.size())
        qFatal("cannot write params.xml");
}

void TEditorFixture::SetGamePath(const QString &Path)
{
    // Stores Path as the game's folder in the LocalMachine registry branch, which lives in the
    // fixture's registry folder.
    RegWriteText(TRootKey::LocalMachine, QStringLiteral("Software\\ArenaNet\\Guild Wars"),
                 QStringLiteral("Path"), Path);
}

// An empty Folder writes straight into the program folder; otherwise the subfolder is created
// first. toLatin1 turns characters outside Latin-1 into '?'. The full path is returned.
QString TEditorFixture::AddBuildFile(const QString &Name, const QString &Code, const QString &Folder)
{
    QString dir = ExeDir();
    if (!Folder.isEmpty()) {
        dir += Folder + QLatin1Char('/');
        QDir().mkpath(dir);
    }
    const QString path = dir + Name;
    QFile f(path);
    const QByteArray bytes = Code.toLatin1();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// cleanPath drops the trailing slash and doubled separators, so "a/b/" gives ".../scratch/a/b".
QString TEditorFixture::MakeDir(const QString &Relative)
{
    const QString path = ScratchDir() + Relative;
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

bool TEditorFixture::Start()
{
    Form = new TForm1;
    // Form1 is set before FormCreate runs, so start-up code that reads the global finds this form.
    Form1 = Form;
    Application->SetMainForm(Form);
    // The counter is a child of the form, so it is destroyed with it.
    auto *counter = new TShowCounter(Form);
    FShowCounter = counter;
    Form->installEventFilter(counter);
    TForm1 *form = Form;
    Application->Guard([form] { form->FormCreate(form); });
    BinDump = fBinDump = new TfBinDump;
    Profs = fProfs = new TfProfs;
    Prompt = fPrompt = new TfPrompt;
    // False when start-up set the application's Terminated flag.
    return !Application->Terminated();
}

void TEditorFixture::Show()
{
    Form->show();
    // Pending show and layout events are handled before Realign sizes the controls.
    QCoreApplication::processEvents();
    Form->Realign();
}

int TEditorFixture::ShowCount() const
{
    // Returns 0 before Start or after the form is gone. The cast holds because FShowCounter is
    // only ever set to a TShowCounter.
    return Form && FShowCounter ? static_cast<TShowCounter *>(FShowCounter)->Count : 0;
}
