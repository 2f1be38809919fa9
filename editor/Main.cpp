#include "Main.h"

#include "Common.h"
#include "Application.h"
#include "CommonGui.h"
#include "Exceptions.h"
#include "RegTools.h"

#include <QFileInfo>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *AParent) : TMainForm(AParent)
{
    SetCaption(QStringLiteral("Tarnwick"));
}

QString TForm1::GameBuildFolder()
{
    const QString path =
        RegReadLocalMachine(QStringLiteral("Software\\ArenaNet\\Guild Wars"), QStringLiteral("Path"));
    // The value is the game's program file: its folder holds the skill templates.
    const QString folder = WithTrailingDelimiter(ExtractDirWithSlash(path)) +
                           QStringLiteral("Templates") + PathDelimiter() + QStringLiteral("Skills");
    if (QFileInfo(folder).isDir())
        return folder;
    return GetExeDir();
}

void TForm1::FormCreate(TObject * /*Sender*/)
{
    GuardedStartUp([this] {
        RegKey = QStringLiteral("software\\Vostrel\\Tarnwick");
        LoadGameDocument();
        CurrentTemplate = std::make_unique<TTemplate>();
        CodeInSync = true;
        LoadFormPlacement(this, RegKey);

        // Setting the folder runs EFolderChange, which colours it and points the file list.
        EFolder->SetText(GameBuildFolder());

        ApplyDataTexts(true);
        MakeSorters();

        SetDoubleBuffered(true);
        RAZAll();
        FillProfessions();

        if (QFileInfo(EFolder->Text()).isDir()) {
            LFiles->SetDirectory(EFolder->Text());
            if (LFiles->Count() > 0) {
                LFiles->SetItemIndex(0);
                // A first file that cannot be read is told as on any later selection, and the
                // program starts: it says nothing against the data file.
                try {
                    LFilesChange(LFiles);
                } catch (const EFileError &e) {
                    Application->ShowException(e.Message());
                }
            }
        }
    });
}
