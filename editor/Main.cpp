#include "Main.h"

#include "Application.h"
#include "Common.h"
#include "CommonGui.h"
#include "Exceptions.h"
#include "RegTools.h"

#include <QDir>
#include <QFile>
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

namespace {

// The data file as the lookups expect it: a file that does not parse gives an empty document,
// so the start-up fails on its first question instead of working on half a file.
void LoadGameData(pugi::xml_document &Doc, const QString &FileName)
{
    Doc.reset();
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    if (!Doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        Doc.reset();
}

} // namespace

void TForm1::FormCreate(TObject * /*Sender*/)
{
    const QString paramsFile = GetExeDir() + QStringLiteral("params.xml");
    if (!QFileInfo::exists(paramsFile)) {
        ShowErrorBox(QStringLiteral("params.xml is needed !"), QStringLiteral("ERROR"));
        Application->Terminate();
        return;
    }
    try {
        RegKey = QStringLiteral("software\\Vostrel\\Tarnwick");
        LoadGameData(FXml, paramsFile);
        SetGameDocument(&FXml);
        CurrentTemplate = std::make_unique<TTemplate>();
        CodeInSync = true;
        LoadFormPlacement(this, RegKey);

        // Setting the folder runs EFolderChange, which colours it and points the file list.
        EFolder->SetText(GameBuildFolder());

        Label1->SetCaption(LangText(QStringLiteral("professions")));
        const QString attributes = LangText(QStringLiteral("attributes"));
        Label2->SetCaption(attributes);
        Panel17->SetCaption(attributes);
        const QString skills = LangText(QStringLiteral("skills"));
        Label3->SetCaption(skills);
        TabSheet1->SetCaption(skills);
        Panel19->SetCaption(skills);
        TabSheet2->SetCaption(LangText(QStringLiteral("show_build")));
        const QString nom = LangText(QStringLiteral("nom"));
        const QString jeu = LangText(QStringLiteral("jeu"));
        LSkills->Column(1)->SetCaption(nom);
        LSkills->Column(3)->SetCaption(jeu);
        LBSkills->Column(1)->SetCaption(nom);
        LBSkills->Column(3)->SetCaption(jeu);
        GroupBox1->SetCaption(LangText(QStringLiteral("template")));
        LangX = LangText(QStringLiteral("x"));
        LangSelectFolder = LangText(QStringLiteral("select_folder"));
        LangDelFile = LangText(QStringLiteral("del_file"));
        LangSaveBuild = LangText(QStringLiteral("save_build"));
        BtnSave->SetCaption(LangText(QStringLiteral("save")));
        BCodeCancel->SetCaption(LangText(QStringLiteral("cancel")));
        SetCaption(Caption() + QStringLiteral(" (") + LangText(QStringLiteral("vers_date")) +
                   QStringLiteral(")"));

        FSkillsSorter = std::make_unique<TListViewSortOnClick>(LSkills, 0);
        FPickSorter = std::make_unique<TListViewSortOnClick>(LBSkills, 0);

        SetDoubleBuffered(true);
        RAZAll();

        const TXmlNodeList profs = ProfessionNodes();
        for (size_t i = 0; i < profs.size(); ++i)
            LProf->Items()->Add(ProfNodeName(profs[i].node()));
        if (LProf->Count() == 0)
            throw EListError(QStringLiteral("List index out of bounds (0)"));
        LProf->SetItemIndex(0);
        LProfClick(LProf);

        if (QFileInfo(EFolder->Text()).isDir()) {
            LFiles->SetDirectory(EFolder->Text());
            if (LFiles->Count() > 0) {
                LFiles->SetItemIndex(0);
                LFilesChange(LFiles);
            }
        }
    } catch (...) {
        ShowErrorBox(QStringLiteral("wrong params.xml or unattended error"), QStringLiteral("ERROR"));
        Application->Terminate();
    }
}
