#pragma once
// A Tarnwick window running against a temporary program folder (ProgramFolder.h), as the program
// block starts it.
//
//     TEditorFixture F;
//     F.AddBuildFile("a.txt", code);      // into the program folder (the default build folder)
//     F.Start();                          // Form1 + FormCreate (guarded) + the three dialogs
//     QCOMPARE(F.Form->SKCode->Text(), code);
#include "BinDump.h"
#include "Main.h"
#include "ProgramFolder.h"
#include "Profs.h"
#include "Prompt.h"

#include <QPointer>

class TEditorFixture : public TProgramFolder {
public:
    TEditorFixture() = default;
    ~TEditorFixture();

    // Constructs Form1 and runs FormCreate through the application's guard, then creates the
    // dialogs as the program block does. True when the start-up did not ask the program to end.
    bool Start();
    // Shows the window at its size and lets it settle.
    void Show();
    // How often the window was shown so far.
    int ShowCount() const;

    QPointer<TForm1> Form;
    QPointer<TfBinDump> BinDump;
    QPointer<TfProfs> Profs;
    QPointer<TfPrompt> Prompt;

private:
    QObject *FShowCounter = nullptr;
};
