// Tarnholm's main window: how it differs from the shared window, its start-up, and the loading
// of build files from a folder the user types or chooses.
#include "ViewerMain.h"

#include "Common.h"
#include "CommonGui.h"
#include "RegTools.h"

#include <QFileInfo>
#include <QPixmap>
#include <initializer_list>

namespace Tarnholm {

TForm1 *Form1 = nullptr;

namespace {

template <class T> void Remove(T *&Control)
{
    delete Control;
    Control = nullptr;
}

} // namespace

TForm1::TForm1(QWidget *AParent) : TMainForm(AParent)
{
    SetCaption(QStringLiteral("Tarnholm"));
    AdaptLayout();
    AdaptBindings();
}

void TForm1::AdaptLayout()
{
    // No file management, no exit button.
    Remove(RenameFile);
    Remove(AddFile);
    Remove(DeleteFile);
    Remove(Label7);
    Remove(BQuitter);

    // The folder is typed here. The designed text is set before the change handler runs, so
    // the start leaves its colour alone.
    EFolder->SetReadOnly(false);
    EFolder->SetColor(clWindow);
    const TNotifyEvent folderChange = EFolder->OnChange;
    EFolder->OnChange = nullptr;
    EFolder->SetText(QStringLiteral("D:\\dovrin\\download"));
    EFolder->OnChange = folderChange;

    // A plain push button at the right end of the code line.
    BtnSave->SetGlyph(QPixmap());
    BtnSave->SetWidth(56);
    QWidget::setTabOrder(SKCode, BCodeCancel);
    QWidget::setTabOrder(BCodeCancel, BtnSave);
    QWidget::setTabOrder(BtnSave, B01);

    // An empty strip under the pages: every page is 41 pixels shorter than the editor's.
    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(41);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption(QString());
    Realign();
}

void TForm1::AdaptBindings()
{
    // Drops are taken by the bar slots and the wastebasket alone; the picker shows no details.
    for (TControl *c : std::initializer_list<TControl *>{this, PageControl1, GroupBox2, Panel6,
                                                         Panel12, Panel16, Panel17, Panel30}) {
        c->OnDragDrop = nullptr;
        c->OnDragOver = nullptr;
    }
    LBSkills->OnChanging = nullptr;
}

void TForm1::FormCreate(TObject * /*Sender*/)
{
    GuardedStartUp([this] {
        RegKey = QStringLiteral("software\\Vostrel\\Tarnholm");
        LoadGameDocument();
        CurrentTemplate = std::make_unique<TTemplate>(TTemplate::TProfReset::MinusOne);
        CodeInSync = true;
        LoadFormPlacement(this, RegKey);

        ApplyDataTexts(false);
        MakeSorters();

        SetDoubleBuffered(true);
        RAZAttrs();
        FillProfessions();

        // Nothing is selected or loaded: the list's reading runs LFilesChange with no entry.
        if (QFileInfo(EFolder->Text()).isDir())
            LFiles->SetDirectory(EFolder->Text());
    });
}

// The path is formed from the folder edit's text, not from the folder the list shows.
void TForm1::LFilesChange(TObject * /*Sender*/)
{
    CurrentFile.clear();
    SKText->Clear();
    const int Index = LFiles->ItemIndex();
    if (Index >= 0)
        CurrentFile = WithTrailingDelimiter(EFolder->Text()) + LFiles->Items()->Strings(Index);
    RAZ();
    if (FileIsThere(CurrentFile))
        LoadCurrentFile();
}

void TForm1::RefreshClick(TObject * /*Sender*/)
{
    RefreshFileList(LFiles);
}

void TForm1::BFolderClick(TObject * /*Sender*/)
{
    SelectFolderIntoEdit(EFolder, LangSelectFolder);
}

} // namespace Tarnholm
