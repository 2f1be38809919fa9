#pragma once
// A Tarnwick window running against a temporary program folder, as the program block starts it.
//
//     TEditorFixture F;
//     F.AddBuildFile("a.txt", code);      // into the program folder (the default build folder)
//     F.Start();                          // Form1 + FormCreate (guarded) + the three dialogs
//     QCOMPARE(F.Form->SKCode->Text(), code);
//
// The program folder holds the test data file (tests/fixtures/params.xml) and an img folder with
// small pictures of every profession, skill and cost icon that data names. The registry is
// redirected to a temporary folder and the dialog seam is scripted: queue answers with
// TDialogs::Queue before driving a handler that asks, read what was asked with
// TDialogs::Requests(). Everything is undone by the destructor.
#include "BinDump.h"
#include "Main.h"
#include "Profs.h"
#include "Prompt.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

class QImage;

// A picture of one colour inside a black frame, as the fixture draws the program's pictures; the
// lists take its bottom-left pixel as the transparent colour.
QImage FramedImage(int W, int H, const QColor &Colour);

class TEditorFixture {
public:
    // The colours of the drawn profession icons: every profession's, and the "X" icon's.
    static inline const QColor ProfessionIconColour{90, 140, 200};
    static inline const QColor NoProfessionIconColour{128, 128, 128};

    TEditorFixture();
    ~TEditorFixture();
    TEditorFixture(const TEditorFixture &) = delete;
    TEditorFixture &operator=(const TEditorFixture &) = delete;

    // ---- before Start ------------------------------------------------------------------------
    // No params.xml beside the program.
    void RemoveParams();
    // params.xml holding exactly these bytes.
    void SetParams(const QByteArray &Xml);
    // The game's registry value "Path" (under the local machine).
    void SetGamePath(const QString &Path);
    // A build file holding exactly Code; Folder relative to the program folder ('' = itself).
    // Returns its full path.
    QString AddBuildFile(const QString &Name, const QString &Code, const QString &Folder = {});
    // A folder below the scratch folder (outside the program folder); returns its full path.
    QString MakeDir(const QString &Relative);

    // ---- running -----------------------------------------------------------------------------
    // Constructs Form1 and runs FormCreate through the application's guard, then creates the
    // dialogs as the program block does. True when the start-up did not ask the program to end.
    bool Start();
    // Shows the window at its size and lets it settle.
    void Show();
    // How often the window was shown so far.
    int ShowCount() const;

    QString ExeDir() const;     // the program folder, with its trailing delimiter
    QString ScratchDir() const; // a folder for a test's own files, outside the program folder
    QString RegistryDir() const;

    QPointer<TForm1> Form;
    QPointer<TfBinDump> BinDump;
    QPointer<TfProfs> Profs;
    QPointer<TfPrompt> Prompt;

private:
    void DrawImages();
    QTemporaryDir FRoot;
    QObject *FShowCounter = nullptr;
};
