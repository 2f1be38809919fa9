// Tarnholm, the build viewer.
#include "Application.h"
#include "BinDump.h"
#include "ViewerMain.h"
#include "ViewerProfs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    // The viewer sets no application title; windows and boxes without a caption show the
    // program's name as the user knows it.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnholm"));
    using namespace Tarnholm;
    // Form1 is set before its creation handler runs.
    Application->CreateForm(Form1);
    Application->Guard([] { Form1->FormCreate(Form1); });
    Application->CreateForm(fBinDump);
    Application->CreateForm(fProfs);
    return Application->Run();
}
