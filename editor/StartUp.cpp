// The start-up steps that Tarnwick and Tarnholm share: the data file's check and load, the
// captions taken from it, the column sorters and the professions of the all-skills tab.
#include "MainForm.h"

#include "Application.h"
#include "Common.h"
#include "CommonGui.h"
#include "Exceptions.h"
#include "FileAccess.h"

#include <QFileInfo>
#include <limits>

namespace {

QString ParamsFile()
{
    return GetExeDir() + QStringLiteral("params.xml");
}

} // namespace

void TMainForm::GuardedStartUp(const std::function<void()> &Steps)
{
    if (!QFileInfo::exists(ParamsFile())) {
        ShowErrorBox(QStringLiteral("params.xml is needed !"), QStringLiteral("ERROR"));
        Application->Terminate();
        return;
    }
    try {
        Steps();
    } catch (...) {
        ShowErrorBox(QStringLiteral("wrong params.xml or unattended error"), QStringLiteral("ERROR"));
        Application->Terminate();
    }
}

void TMainForm::LoadGameDocument()
{
    FXml.reset();
    SetGameDocument(&FXml);
    // Only a regular file: a pipe would hold the start-up for ever, a device fill the memory. A
    // file that cannot be read fails the start-up, as a wrong one does.
    const TFileRead read = ReadRegularFile(ParamsFile(), std::numeric_limits<qint64>::max());
    if (read.Failure)
        RaiseFileError(read.Failure->Action, ParamsFile(), read.Failure->Reason);
    if (!FXml.load_buffer(read.Bytes.constData(), size_t(read.Bytes.size())))
        FXml.reset();
}

void TMainForm::ApplyDataTexts(bool WithDeleteQuestion)
{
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
    if (WithDeleteQuestion)
        LangDelFile = LangText(QStringLiteral("del_file"));
    LangSaveBuild = LangText(QStringLiteral("save_build"));
    BtnSave->SetCaption(LangText(QStringLiteral("save")));
    BCodeCancel->SetCaption(LangText(QStringLiteral("cancel")));
    SetCaption(Caption() + QStringLiteral(" (") + LangText(QStringLiteral("vers_date")) +
               QStringLiteral(")"));
}

void TMainForm::MakeSorters()
{
    FSkillsSorter = std::make_unique<TListViewSortOnClick>(LSkills, 0);
    FPickSorter = std::make_unique<TListViewSortOnClick>(LBSkills, 0);
}

void TMainForm::FillProfessions()
{
    const TXmlNodeList profs = ProfessionNodes();
    for (size_t i = 0; i < profs.size(); ++i)
        LProf->Items()->Add(ProfNodeName(profs[i].node()));
    if (LProf->Count() == 0)
        throw EListError(QStringLiteral("List index out of bounds (0)"));
    LProf->SetItemIndex(0);
    LProfClick(LProf);
}
