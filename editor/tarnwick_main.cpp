// Tarnwick, the build editor.
#include "Application.h"
#include "BinDump.h"
#include "Main.h"
#include "Profs.h"
#include "Prompt.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    Application->SetTitle(QStringLiteral("Tarnwick"));
    // Form1 is set before its creation handler runs: the lookups reach its document through it.
    Application->CreateForm(Form1);
    Application->Guard([] { Form1->FormCreate(Form1); });
    Application->CreateForm(fBinDump);
    Application->CreateForm(fProfs);
    Application->CreateForm(fPrompt);
    return Application->Run();
}
