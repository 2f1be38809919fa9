// Times of Tarnwick's and Tarnholm's windows with the shipped data (the staged program folders:
// params.xml, img/ and the sample builds), headless:
//
//   bench_editor [runs]
//
// - start-up: whole program starts, each in a child process of its own (this program again, with
//   a mode argument), from the launch to the main window's first paint: Tarnwick's program block
//   (title, the main window, its creation handler, the other forms, show) against a program that
//   only shows an empty window of the same toolkit, interleaved so both meet the same machine;
// - the same in this process, the libraries and plug-ins loaded already, split into its steps;
// - selecting another build file, choosing an attribute in the picker list LAttrB, choosing a
//   profession in LProf on the all-skills tab (each handler as the user's click runs it, then
//   the repaint);
// - Tarnholm: its program start-up against the same empty window, then selecting a build file,
//   a profession change through the picker, and a skill dropped from the picker onto the bar
//   (the first edit after a load, which shows the build again from the new code).
//
// - a large build file (10 MiB and 49 MiB, under the reader's 50 MiB limit): Tarnwick started
//   on a build folder that holds it, so that it selects and shows it at start, against a bare
//   line edit of the same toolkit given the same text, each a child process of its own: the
//   time from launch to the first paint, a key typed at the end of the text (to the repaint),
//   and the process's peak memory;
// - an idle window with a large build file (1, 5 and 49 MiB): Tarnwick showing it, the code edit
//   clicked, then 10 s of the event loop with no input, in a child process; the processor time
//   it used over those 10 s, as a share of one core.
//
// - a long session: 5,000 build files selected one after another in Tarnwick, each shown and
//   painted, after a warm-up; the heap's growth over the session (where the C library tells it).
//
// Targets: every action under 16 ms median; start-up at most 2 x the empty window's start-up;
// with the large build file, Tarnwick's showing and typed key at most 1.3 x the bare edit's,
// and its peak memory at most 120 MB above the bare edit's; the idle window at most 5% of a core;
// the long session's heap growth under 2 MiB.
#include "Application.h"
#include "Common.h"
#include "Dialogs.h"
#include "Main.h"
#include "Registry.h"
#include "params.h"

#include "BinDump.h"
#include "Profs.h"
#include "Prompt.h"
#include "ViewerMain.h"
#include "ViewerProfs.h"

#include "DragDrop.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point A, Clock::time_point B)
{
    return std::chrono::duration<double, std::milli>(B - A).count();
}

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    const size_t n = V.size();
    return n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
}

void Settle()
{
    QCoreApplication::processEvents();
}

TForm1 *StartWindow()
{
    auto *f = new TForm1;
    Form1 = f;
    Application->SetMainForm(f);
    Application->Guard([f] { f->FormCreate(f); });
    f->show();
    Settle();
    return f;
}

void CloseWindow(TForm1 *F)
{
    delete F;
    Form1 = nullptr;
    SetGameDocument(nullptr);
    Application->Reset();
    Settle();
}

// Runs Action Runs times, each after Prepare (not timed); the median in ms.
double Time(int Runs, const std::function<void(int)> &Action)
{
    std::vector<double> t;
    for (int i = 0; i < Runs; ++i) {
        const auto a = Clock::now();
        Action(i);
        Settle();
        t.push_back(Ms(a, Clock::now()));
    }
    return Median(t);
}

bool Report(const char *What, double Median, double Target)
{
    const bool ok = Median < Target;
    std::printf("%-42s %9.3f ms   (target < %.2f ms) %s\n", What, Median, Target, ok ? "ok" : "MISSED");
    return ok;
}


// ---- the child processes -----------------------------------------------------------------------

const char *const kChildEmpty = "--start-empty";
const char *const kChildTarnwick = "--start-tarnwick";
const char *const kChildTarnholm = "--start-tarnholm";

QString StagedFolder(const char *Program)
{
    return QStringLiteral(TW_BINARY_DIR "/") + QString::fromLatin1(Program) + QLatin1Char('/');
}

// Notes the first paint event that reaches Window or one of its controls: all of the window's
// first paint (and its flush) is one event delivery, done when processEvents returns.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(QWidget *Window) : FWindow(Window) { qApp->installEventFilter(this); }
    bool Painted() const { return FPainted; }

protected:
    bool eventFilter(QObject *Watched, QEvent *E) override
    {
        if (E->type() == QEvent::Paint && Watched->isWidgetType()
            && static_cast<QWidget *>(Watched)->window() == FWindow)
            FPainted = true;
        return false;
    }

private:
    QWidget *FWindow;
    bool FPainted = false;
};

// Shows Window and runs the event loop until it has painted; the time since Start, in ms, goes to
// standard output. The process then ends without tearing anything down: closing is not part of
// a start.
[[noreturn]] void ShowAndExit(QWidget *Window, const QElapsedTimer &Start)
{
    TFirstPaint paint(Window);
    Window->show();
    QElapsedTimer limit;
    limit.start();
    while (!paint.Painted() && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("%.3f\n", double(Start.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    std::_Exit(paint.Painted() ? 0 : 3);
}

int ChildEmpty(int argc, char *argv[])
{
    QElapsedTimer start;
    start.start();
    QApplication qt(argc, argv);
    QWidget w;
    w.resize(792, 573);
    ShowAndExit(&w, start);
}

// Tarnwick's program block, as tarnwick_main.cpp runs it, in the staged program folder (the
// settings in Registry, so that the user's own stay untouched).
int ChildTarnwick(int argc, char *argv[], const QString &Registry)
{
    QElapsedTimer start;
    start.start();
    QApplication qt(argc, argv);
    SetExeDirForTesting(QStringLiteral(TW_BINARY_DIR "/tarnwick/"));
    TRegistry::SetFolder(Registry);
    TDialogs::SetScripted(true); // a failing start reports and goes on instead of waiting
    Application->SetTitle(QStringLiteral("Tarnwick"));
    Application->CreateForm(Form1);
    Application->Guard([] { Form1->FormCreate(Form1); });
    Application->CreateForm(fBinDump);
    Application->CreateForm(fProfs);
    Application->CreateForm(fPrompt);
    // A start that ends early or reports an error is no start to time.
    if (Application->Terminated() || !TDialogs::Requests().isEmpty())
        return 4;
    ShowAndExit(Form1, start);
}

// Tarnholm's program block, as tarnholm_main.cpp runs it, started from its staged folder.
int ChildTarnholm(int argc, char *argv[], const QString &Registry)
{
    QElapsedTimer start;
    start.start();
    QApplication qt(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnholm"));
    const QString folder = StagedFolder("tarnholm");
    QDir::setCurrent(folder);
    SetExeDirForTesting(folder);
    TRegistry::SetFolder(Registry);
    TDialogs::SetScripted(true);
    Application->CreateForm(Tarnholm::Form1);
    Application->Guard([] { Tarnholm::Form1->FormCreate(Tarnholm::Form1); });
    Application->CreateForm(fBinDump);
    Application->CreateForm(Tarnholm::fProfs);
    if (Application->Terminated() || !TDialogs::Requests().isEmpty())
        return 4;
    ShowAndExit(Tarnholm::Form1, start);
}

struct TStart {
    double Wall;   // launch to exit, as the parent sees it
    double InMain; // main() to the first paint, as the child sees it
};

bool StartChild(const QString &Mode, const QString &Registry, TStart &Out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {Mode, Registry});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: the child failed (exit code %d)\n", qPrintable(Mode),
                     p.exitCode());
        return false;
    }
    Out.Wall = double(t.nsecsElapsed()) / 1e6;
    Out.InMain = p.readAllStandardOutput().trimmed().toDouble();
    return true;
}

// The median of whole program starts of Mode, and of the empty window's, taken in turns.
bool TimeStarts(const char *Mode, const QString &Registry, int Runs, double &Program, double &Empty)
{
    std::vector<double> program, empty;
    for (int i = 0; i < Runs; ++i) {
        TStart s;
        if (!StartChild(QString::fromLatin1(Mode), Registry, s))
            return false;
        program.push_back(s.Wall);
        if (!StartChild(QString::fromLatin1(kChildEmpty), Registry, s))
            return false;
        empty.push_back(s.Wall);
    }
    Program = Median(program);
    Empty = Median(empty);
    return true;
}

// Tarnholm's actions on its staged folder; false when a target is missed.
bool BenchTarnholm(int Runs, const QString &Registry)
{
    double start = 0, empty = 0;
    if (!TimeStarts(kChildTarnholm, Registry, Runs, start, empty))
        return false;

    const QString folder = StagedFolder("tarnholm");
    SetExeDirForTesting(folder);
    using Tarnholm::TForm1;
    using Tarnholm::TfProfs;
    TfProfs *&fProfs = Tarnholm::fProfs;
    auto *w = new TForm1;
    Tarnholm::Form1 = w;
    Application->SetMainForm(w);
    Application->Guard([w] { w->FormCreate(w); });
    fProfs = new TfProfs;
    w->show();
    Settle();
    // The folder as the user types it: the list reads it.
    w->EFolder->SetText(folder);
    Settle();
    const int files = w->LFiles->Count();
    const double tFile = Time(Runs, [w, files](int i) {
        w->LFiles->SetItemIndex((i + 1) % files);
        w->LFilesChange(w->LFiles);
    });

    // The picker shown and closed; the change applies its stored choice, a new one each time.
    const TXmlNodeList profs = ProfessionNodes();
    const double tProf = Time(Runs, [w, &profs](int i) {
        TDialogs::Reset();
        TDialogs::Queue(TDialogAnswer::Cancel());
        fProfs->Choice = ProfNodeAbbr(profs[(i + 1) % profs.size()].node());
        w->Prof2Click(w->Prof2);
    });

    // Each drop is the first edit after loading the build again (not timed).
    std::vector<double> drops;
    for (int i = 0; i < Runs; ++i) {
        w->LFiles->SetItemIndex(i % files);
        w->LFilesChange(w->LFiles);
        w->LBSkills->SetItemIndex(i % std::max(1, w->LBSkills->Items()->Count()));
        Settle();
        const auto a = Clock::now();
        deliverDrop(w->SK8, w->LBSkills);
        Settle();
        drops.push_back(Ms(a, Clock::now()));
    }
    TDialogs::Reset();
    delete fProfs;
    fProfs = nullptr;
    delete w;
    Tarnholm::Form1 = nullptr;
    SetGameDocument(nullptr);
    Application->Reset();
    Settle();

    bool ok = true;
    std::printf("Tarnholm, %d runs each:\n", Runs);
    std::printf("%-42s %9.3f ms\n", "empty window", empty);
    ok &= Report("Tarnholm start-up", start, 2 * empty);
    std::printf("%-42s %9.2f x\n", "Tarnholm / empty window", start / empty);
    ok &= Report("select another build file", tFile, 16);
    ok &= Report("change the secondary profession", tProf, 16);
    ok &= Report("drop a skill onto the bar", Median(drops), 16);
    return ok;
}

// ---- a large build file ------------------------------------------------------------------------

const char *const kChildBigBare = "--big-bare";
const char *const kChildBigTarnwick = "--big-tarnwick";

// The process's peak resident memory in MB, where the system tells it (Linux); -1 elsewhere.
double PeakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Runs the event loop until Window has painted (at most Limit ms).
void WaitForPaint(const TFirstPaint &Paint, int Limit)
{
    QElapsedTimer limit;
    limit.start();
    while (!Paint.Painted() && limit.elapsed() < Limit)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void SendKey(QWidget *To, int Key, const QString &Text)
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(To, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(To, &release);
}

// Shows Window (its time since Start, to the first paint), then types "A" at the end of Edit as
// a user does, End first (the key's time, to the window's repaint); prints both with the peak
// memory, and ends the process.
[[noreturn]] void ShowTypeAndExit(QWidget *Window, QLineEdit *Edit, const QElapsedTimer &Start)
{
    const int limit = 600000;
    double show = 0;
    {
        TFirstPaint paint(Window);
        Window->show();
        WaitForPaint(paint, limit);
        show = double(Start.nsecsElapsed()) / 1e6;
        if (!paint.Painted())
            std::_Exit(3);
    }
    {
        TFirstPaint paint(Window);
        SendKey(Edit, Qt::Key_End, QString());
        WaitForPaint(paint, limit);
    }
    const qsizetype before = Edit->text().size();
    TFirstPaint paint(Window);
    QElapsedTimer key;
    key.start();
    SendKey(Edit, Qt::Key_A, QStringLiteral("A"));
    WaitForPaint(paint, limit);
    const double typed = double(key.nsecsElapsed()) / 1e6;
    if (!paint.Painted() || Edit->text().size() != before + 1)
        std::_Exit(3);
    std::printf("%.3f %.3f %.1f\n", show, typed, PeakMemoryMb());
    std::fflush(stdout);
    std::_Exit(0);
}

// A bare line edit in a window of Tarnwick's size, given the text of File as the program reads
// it (Latin-1).
int ChildBigBare(int argc, char *argv[], const QString &File)
{
    QElapsedTimer start;
    start.start();
    QApplication qt(argc, argv);
    QWidget w;
    w.resize(792, 573);
    auto *edit = new QLineEdit(&w);
    edit->setGeometry(8, 8, 200, 21);
    edit->setMaxLength(std::numeric_limits<int>::max());
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return 4;
    edit->setText(QString::fromLatin1(f.readAll()));
    ShowTypeAndExit(&w, edit, start);
}

// Tarnwick's program block, whose build folder (the game's, from the registry in Registry)
// holds the large file alone; false when it did not start on that file.
bool StartTarnwickOnBigFile(const QString &Registry)
{
    SetExeDirForTesting(QStringLiteral(TW_BINARY_DIR "/tarnwick/"));
    TRegistry::SetFolder(Registry);
    TDialogs::SetScripted(true);
    Application->SetTitle(QStringLiteral("Tarnwick"));
    Application->CreateForm(Form1);
    Application->Guard([] { Form1->FormCreate(Form1); });
    Application->CreateForm(fBinDump);
    Application->CreateForm(fProfs);
    Application->CreateForm(fPrompt);
    return !Application->Terminated() && TDialogs::Requests().isEmpty() &&
           !Form1->CurrentFile.isEmpty();
}

int ChildBigTarnwick(int argc, char *argv[], const QString &Registry)
{
    QElapsedTimer start;
    start.start();
    QApplication qt(argc, argv);
    if (!StartTarnwickOnBigFile(Registry))
        return 4;
    ShowTypeAndExit(Form1, Form1->SKCode, start);
}

struct TBigFigures {
    double Show = 0, Key = 0, PeakMb = 0;
};

bool RunBigChild(const QStringList &Args, TBigFigures &Out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), Args);
    if (!p.waitForFinished(1200000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: the child failed (exit code %d)\n", qPrintable(Args.first()),
                     p.exitCode());
        return false;
    }
    const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
    if (v.size() != 3)
        return false;
    Out = {v[0].toDouble(), v[1].toDouble(), v[2].toDouble()};
    return true;
}

// The first shipped build's code, which a large build file repeats up to its size (every
// character in the alphabet, so it decodes as that build with a long tail); empty when there is
// none.
QByteArray ShippedCode(QString *Name = nullptr)
{
    const QString shipped = StagedFolder("tarnwick");
    const QStringList builds =
        QDir(shipped).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    QFile first(shipped + builds.value(0));
    if (builds.isEmpty() || !first.open(QIODevice::ReadOnly))
        return {};
    if (Name)
        *Name = builds.value(0);
    return first.readAll().trimmed();
}

// A game folder whose build folder holds one build file of Code repeated to Mib MiB, and the
// settings that name that game (in a folder of their own, for a child process to read).
struct TBigBuildFolder {
    QTemporaryDir Game, Registry;
    QString File;

    bool Make(const QByteArray &Code, int Mib)
    {
        const QString folder = Game.path() + QStringLiteral("/Templates/Skills");
        QDir().mkpath(folder);
        File = folder + QStringLiteral("/big.txt");
        {
            QByteArray text = Code.repeated(Mib * 1048576 / Code.size() + 1);
            text.truncate(Mib * 1048576);
            QFile f(File);
            if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
                return false;
        }
        const QString saved = TRegistry::Folder();
        TRegistry::SetFolder(Registry.path());
        {
            TRegistry reg;
            reg.SetRootKey(TRootKey::LocalMachine);
            reg.OpenKey(QStringLiteral("Software\\ArenaNet\\Guild Wars"), true);
            reg.WriteString(QStringLiteral("Path"), Game.path() + QStringLiteral("/Gw.exe"));
        }
        TRegistry::SetFolder(saved);
        return true;
    }
};

// Tarnwick beside the bare line edit at each size; false when a target is missed.
bool BenchLargeBuildFile()
{
    QString name;
    const QByteArray code = ShippedCode(&name);
    if (code.isEmpty())
        return false;
    bool ok = true;
    std::printf("a large build file (%s repeated), one child process each:\n", qPrintable(name));
    for (const int mib : {10, 49}) {
        TBigBuildFolder big;
        if (!big.Make(code, mib))
            return false;
        TBigFigures bare, tarnwick;
        if (!RunBigChild({QString::fromLatin1(kChildBigBare), big.File}, bare) ||
            !RunBigChild({QString::fromLatin1(kChildBigTarnwick), big.Registry.path()}, tarnwick))
            return false;
        // One figure of Tarnwick's beside the bare edit's, and the comparison against its target.
        auto row = [&ok, mib](const char *What, const char *Unit, double Program, double Bare,
                              bool Ratio, double Target) {
            const double against = Ratio ? Program / Bare : Program - Bare;
            const bool met = against <= Target;
            ok &= met;
            std::printf("  %2d MiB, %-31s %9.1f %s   (bare line edit %9.1f %s)   %s %6.2f%s "
                        "(target <= %.2f%s) %s\n",
                        mib, What, Program, Unit, Bare, Unit, Ratio ? "x" : "+", against,
                        Ratio ? "" : Unit, Target, Ratio ? " x" : Unit, met ? "ok" : "MISSED");
        };
        row("show, launch to first paint", "ms", tarnwick.Show, bare.Show, true, 1.3);
        row("a key typed at the end", "ms", tarnwick.Key, bare.Key, true, 1.3);
        row("peak memory", "MB", tarnwick.PeakMb, bare.PeakMb, false, 120);
    }
    return ok;
}

// ---- an idle window ---------------------------------------------------------------------------

const char *const kChildIdleTarnwick = "--idle-tarnwick";
const int kIdleMs = 10000;

// The processor time (user and system) this process has used, in ms; -1 where not told.
double ProcessorMs()
{
#if defined(Q_OS_UNIX)
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0)
        return -1;
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
#else
    return -1;
#endif
}

// Runs the event loop for Ms ms, whatever comes.
void RunEventLoopFor(int Ms)
{
    QEventLoop loop;
    QTimer::singleShot(Ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tarnwick showing the large build file, the code edit clicked as a user clicks it (which gives
// it the focus and the caret); then the event loop alone for 10 s. Prints the processor time of
// those 10 s and the time that passed, in ms.
int ChildIdleTarnwick(int argc, char *argv[], const QString &Registry)
{
    QApplication qt(argc, argv);
    if (!StartTarnwickOnBigFile(Registry))
        return 4;
    {
        TFirstPaint paint(Form1);
        Form1->show();
        WaitForPaint(paint, 600000);
        if (!paint.Painted())
            return 3;
    }
    // A click as the window system delivers it: the focus goes with it, in the active window.
    if (!QTest::qWaitForWindowActive(Form1))
        return 5;
    QWidget *edit = Form1->SKCode;
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    // The click's own repaint is no idle time.
    RunEventLoopFor(1000);
    if (!edit->hasFocus())
        return 7;
    // A repaint that outlasts the idle time holds the loop past its end: the share is of the
    // time that passed.
    QElapsedTimer wall;
    const double before = ProcessorMs();
    wall.start();
    RunEventLoopFor(kIdleMs);
    const double after = ProcessorMs();
    const qint64 passed = wall.elapsed();
    if (before < 0 || after < 0)
        return 6;
    std::printf("%.1f %lld\n", after - before, static_cast<long long>(passed));
    std::fflush(stdout);
    std::_Exit(0);
}

// The idle window at each size: the share of a core it used over the idle time, against 5%.
bool BenchIdleWindow()
{
    const QByteArray code = ShippedCode();
    if (code.isEmpty())
        return false;
    bool ok = true;
    std::printf("an idle window, a large build file shown, the code edit clicked, %d s without "
                "input, one child process each:\n",
                kIdleMs / 1000);
    for (const int mib : {1, 5, 49}) {
        TBigBuildFolder big;
        if (!big.Make(code, mib))
            return false;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kChildIdleTarnwick), big.Registry.path()});
        if (!p.waitForFinished(1200000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            std::fprintf(stderr, "%s: the child failed (exit code %d)\n", kChildIdleTarnwick,
                         p.exitCode());
            return false;
        }
        const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
        if (v.size() != 2 || v[1].toDouble() <= 0)
            return false;
        const double used = v[0].toDouble(), passed = v[1].toDouble();
        const double share = 100 * used / passed;
        const bool met = share <= 5;
        ok &= met;
        std::printf("  %2d MiB, processor time %8.1f ms in %8.1f ms = %5.1f%% of a core   "
                    "(target <= 5.0%%) %s\n",
                    mib, used, passed, share, met ? "ok" : "MISSED");
    }
    return ok;
}

// ---- a long session ----------------------------------------------------------------------------

// The bytes the heap holds, in MiB, where the C library counts them (glibc); nothing elsewhere.
std::optional<double> HeapInUseMiB()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return std::nullopt;
#endif
}

// Tarnwick's window selecting build files one after another, each shown and painted, as a user
// leafing through the folder all day: whatever a display leaves behind adds up here. The first
// Warmup selections fill what is built once (pictures, fonts, the toolkit's caches); the heap's
// growth over the next Selections is the figure. False when the target is missed.
bool BenchLongSession(int Warmup, int Selections)
{
    TForm1 *f = StartWindow();
    const int files = f->LFiles->Count();
    auto select = [f, files](int i) {
        f->LFiles->SetItemIndex(i % files);
        f->LFilesChange(f->LFiles);
        Settle();
    };
    for (int i = 0; i < Warmup; ++i)
        select(i);
    const std::optional<double> before = HeapInUseMiB();
    const auto a = Clock::now();
    for (int i = 0; i < Selections; ++i)
        select(i);
    const double seconds = Ms(a, Clock::now()) / 1000;
    const std::optional<double> after = HeapInUseMiB();
    CloseWindow(f);

    std::printf("long session, %d build selections after %d to warm up (%.1f s):\n", Selections,
                Warmup, seconds);
    if (!before || !after) {
        std::printf("%-42s not measured on this C library\n", "heap growth");
        return true;
    }
    const double growth = *after - *before;
    const bool ok = growth < 2;
    std::printf("%-42s %9.3f MiB (target < 2.00 MiB) %s\n", "heap growth", growth,
                ok ? "ok" : "MISSED");
    std::printf("  %-40s %9.3f MiB\n", "heap in use at the end", *after);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the children inherit it
    if (argc > 1 && std::strcmp(argv[1], kChildEmpty) == 0)
        return ChildEmpty(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], kChildTarnwick) == 0)
        return ChildTarnwick(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], kChildTarnholm) == 0)
        return ChildTarnholm(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], kChildBigBare) == 0)
        return ChildBigBare(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], kChildBigTarnwick) == 0)
        return ChildBigTarnwick(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], kChildIdleTarnwick) == 0)
        return ChildIdleTarnwick(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication qt(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 31;

    const QString program = QStringLiteral(TW_BINARY_DIR "/tarnwick/");
    if (!QFileInfo::exists(program + QStringLiteral("params.xml"))) {
        std::fprintf(stderr, "no staged program folder at %s\n", qPrintable(program));
        return 1;
    }
    SetExeDirForTesting(program);
    QTemporaryDir registry;
    TRegistry::SetFolder(registry.path()); // no game key: the program folder holds the builds
    TDialogs::SetScripted(true);

    // Program start-ups, each a child process, Tarnwick's and the empty window's in turns.
    std::vector<double> procStart, procEmpty, mainStart, mainEmpty;
    for (int i = 0; i < runs; ++i) {
        TStart s;
        if (!StartChild(QString::fromLatin1(kChildTarnwick), registry.path(), s))
            return 1;
        procStart.push_back(s.Wall);
        mainStart.push_back(s.InMain);
        if (!StartChild(QString::fromLatin1(kChildEmpty), registry.path(), s))
            return 1;
        procEmpty.push_back(s.Wall);
        mainEmpty.push_back(s.InMain);
    }
    const double tStart = Median(procStart), tEmpty = Median(procEmpty);

    // Warm-up: fonts, styles and image plug-ins load once per process.
    CloseWindow(StartWindow());
    {
        QWidget w;
        w.show();
        Settle();
    }

    // The same in this process, against the empty window, interleaved.
    std::vector<double> startup, empty;
    for (int i = 0; i < runs; ++i) {
        auto a = Clock::now();
        TForm1 *f = StartWindow();
        startup.push_back(Ms(a, Clock::now()));
        CloseWindow(f);

        a = Clock::now();
        {
            QWidget w;
            w.resize(792, 573);
            w.show();
            Settle();
            empty.push_back(Ms(a, Clock::now()));
        }
        Settle();
    }

    // Where the start-up's time goes: the window's construction, the creation handler and the
    // first showing, then the handlers the creation handler runs, timed again on their own.
    std::vector<double> tConstruct, tCreate, tShow, tRaz, tProfClick, tFileChange;
    for (int i = 0; i < runs; ++i) {
        auto a = Clock::now();
        auto *g = new TForm1;
        Form1 = g;
        Application->SetMainForm(g);
        auto b = Clock::now();
        Application->Guard([g] { g->FormCreate(g); });
        auto c = Clock::now();
        g->show();
        Settle();
        auto d = Clock::now();
        tConstruct.push_back(Ms(a, b));
        tCreate.push_back(Ms(b, c));
        tShow.push_back(Ms(c, d));
        a = Clock::now();
        g->RAZAll();
        tRaz.push_back(Ms(a, Clock::now()));
        a = Clock::now();
        g->LProfClick(g->LProf);
        tProfClick.push_back(Ms(a, Clock::now()));
        a = Clock::now();
        g->LFilesChange(g->LFiles);
        tFileChange.push_back(Ms(a, Clock::now()));
        CloseWindow(g);
    }

    TForm1 *f = StartWindow();
    const int files = f->LFiles->Count();
    const double tFile = Time(runs, [f, files](int i) {
        f->LFiles->SetItemIndex((i + 1) % files);
        f->LFilesChange(f->LFiles);
    });
    // The attributes of the open build (the last selected file), with "no attribute".
    const int attrs = f->LAttrB->Count();
    const double tAttr = Time(runs, [f, attrs](int i) { f->LAttrB->ClickItem(i % attrs); });
    f->PageControl1->SetActivePage(f->TabSheet1);
    Settle();
    const int profs = f->LProf->Count();
    const double tProf = Time(runs, [f, profs](int i) { f->LProf->ClickItem((i + 1) % profs); });
    std::printf("shipped data: %d build files, %d picker attributes, %d professions, %d runs\n",
                files, attrs, profs, runs);
    CloseWindow(f);

    bool ok = true;
    std::printf("program start-up, launch to first paint, %d runs each:\n", runs);
    std::printf("%-42s %9.3f ms   (in main: %.3f ms)\n", "empty window", tEmpty, Median(mainEmpty));
    ok &= Report("Tarnwick", tStart, 2 * tEmpty);
    std::printf("  %-40s %9.3f ms\n", "of which in main", Median(mainStart));
    std::printf("%-42s %9.2f x   (target < 2.00 x)\n", "Tarnwick / empty window", tStart / tEmpty);
    std::printf("in this process, libraries and plug-ins loaded:\n");
    std::printf("  %-40s %9.3f ms\n", "empty window: create + show + paint", Median(empty));
    std::printf("  %-40s %9.3f ms\n", "construct + FormCreate + show + paint", Median(startup));
    std::printf("    %-38s %9.3f ms\n", "construct the window (layout, bindings)", Median(tConstruct));
    std::printf("    %-38s %9.3f ms\n", "FormCreate", Median(tCreate));
    std::printf("      %-36s %9.3f ms\n", "of which RAZAll (alone)", Median(tRaz));
    std::printf("      %-36s %9.3f ms\n", "of which LProfClick (alone)", Median(tProfClick));
    std::printf("      %-36s %9.3f ms\n", "of which LFilesChange (alone)", Median(tFileChange));
    std::printf("    %-38s %9.3f ms\n", "show + first paint", Median(tShow));
    ok &= Report("select another build file", tFile, 16);
    ok &= Report("choose an attribute in LAttrB", tAttr, 16);
    ok &= Report("choose a profession in LProf", tProf, 16);
    ok &= BenchLongSession(250, 5000);
    ok &= BenchTarnholm(runs, registry.path());
    ok &= BenchLargeBuildFile();
    ok &= BenchIdleWindow();
    TRegistry::SetFolder(QString());
    SetExeDirForTesting(QString());
    return ok ? 0 : 2;
}
