// Times of Tarnwick's window with the shipped data (the staged program folder: params.xml, img/
// and the sample builds), headless:
//
//   bench_editor [runs]
//
// - start-up: construct the window, run FormCreate, show it and let it paint;
// - an empty window of the same toolkit, created, shown and painted, for the ratio;
// - selecting another build file, choosing an attribute in the picker list LAttrB, choosing a
//   profession in LProf on the all-skills tab (each handler as the user's click runs it, then
//   the repaint).
//
// Targets: every action under 16 ms median; start-up under 1.5 x the empty window's start-up.
#include "Application.h"
#include "Common.h"
#include "Dialogs.h"
#include "Main.h"
#include "Registry.h"
#include "params.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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

    // Warm-up: fonts, styles and image plug-ins load once per process.
    CloseWindow(StartWindow());
    {
        QWidget w;
        w.show();
        Settle();
    }

    // Start-up against the empty window, interleaved so both see the same machine state.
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
    const double tStart = Median(startup), tEmpty = Median(empty);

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
    std::printf("%-42s %9.3f ms\n", "empty window: create + show + paint", tEmpty);
    ok &= Report("start-up: construct + FormCreate + show", tStart, 1.5 * tEmpty);
    std::printf("%-42s %9.2f x\n", "start-up / empty window", tStart / tEmpty);
    std::printf("  %-40s %9.3f ms\n", "construct the window (layout, bindings)", Median(tConstruct));
    std::printf("  %-40s %9.3f ms\n", "FormCreate", Median(tCreate));
    std::printf("    %-38s %9.3f ms\n", "of which RAZAll (alone)", Median(tRaz));
    std::printf("    %-38s %9.3f ms\n", "of which LProfClick (alone)", Median(tProfClick));
    std::printf("    %-38s %9.3f ms\n", "of which LFilesChange (alone)", Median(tFileChange));
    std::printf("  %-40s %9.3f ms\n", "show + first paint", Median(tShow));
    ok &= Report("select another build file", tFile, 16);
    ok &= Report("choose an attribute in LAttrB", tAttr, 16);
    ok &= Report("choose a profession in LProf", tProf, 16);
    TRegistry::SetFolder(QString());
    SetExeDirForTesting(QString());
    return ok ? 0 : 2;
}
