// The build folder, its list of build files and the code edit: loading a file into the edit, the
// edit's clean and modified looks, saving, undoing graphical edits and the file operations of
// the folder panel (add, rename, delete, refresh, browse).
#include "MainForm.h"

#include "BinDump.h"
#include "Common.h"
#include "CommonGui.h"
#include "Dialogs.h"
#include "Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// Only a file counts: a folder of that name is no build file.
bool FileExists(const QString &Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

} // namespace

// The selected file's full path, or nothing when nothing is selected; the build area is reset
// either way. A vanished file leaves the edit, SavedCode and CodeInSync as they were.
void TMainForm::LFilesChange(TObject *)
{
    RAZAll();
    CurrentFile.clear();
    const int Index = LFiles->ItemIndex();
    if (Index >= 0)
        CurrentFile = WithTrailingDelimiter(EFolder->Text()) + LFiles->Items()->Strings(Index);
    if (!FileExists(CurrentFile))
        return;

    CodeInSync = true;
    // Emptied while read-only, so the old text is not decoded once more on its way out.
    SKCode->SetReadOnly(true);
    SKCode->SetText(QString());
    SKCode->SetReadOnly(false);
    const QString Code = ReadFileToString(CurrentFile);
    if (Code.isEmpty())
        // The edit is empty already and raises no change: decode the empty text all the same,
        // so the bad-code label shows.
        SKCodeChange(SKCode);
    else
        SKCode->SetText(Code);
    SavedCode = SKCode->Text();
}

void TMainForm::EFolderChange(TObject *)
{
    if (CheckFolderEdit(EFolder))
        LFiles->SetDirectory(EFolder->Text());
}

void TMainForm::BFolderClick(TObject *)
{
    QString Folder = EFolder->Text();
    const std::optional<QString> Chosen = TDialogs::BrowseFolder(LangSelectFolder, Folder);
    if (!Chosen)
        return;
    Folder = *Chosen;
    if (Folder.isEmpty())
        return;
    EFolder->SetText(Folder);
    CurrentFile.clear();
    RAZAll();
    if (LFiles->Count() > 0) {
        LFiles->SetItemIndex(0);
        LFilesChange(LFiles);
    }
}

void TMainForm::RefreshClick(TObject *)
{
    // Taken before the re-read, which clears CurrentFile through LFilesChange.
    const QString Name = ExtractFileNameOnly(CurrentFile);
    RefreshFileList(LFiles);
    const int Index = Name.isEmpty() ? -1 : LFiles->Items()->IndexOf(Name);
    if (Index >= 0) {
        LFiles->SetItemIndex(Index);
        LFilesChange(LFiles);
        return;
    }
    RAZAll();
    if (LFiles->Count() > 0) {
        LFiles->SetItemIndex(0);
        LFilesChange(LFiles);
    }
}

namespace {

// Selects the first entry named Name exactly; false when there is none.
bool SelectEntry(TFileListBox *List, const QString &Name)
{
    const int Index = List->Items()->IndexOf(Name);
    if (Index < 0)
        return false;
    List->SetItemIndex(Index);
    return true;
}

} // namespace

// Every failure after the name was asked for is dropped without a word; what was done before it
// stays done.
void TMainForm::AddFileClick(TObject *)
{
    try {
        fPrompt->Title = LangText(QStringLiteral("add_file"));
        fPrompt->FileName.clear();
        fPrompt->ShowModal();
        const QString Name = fPrompt->FileName;
        if (Name.isEmpty())
            return;
        const QString Target = WithTrailingDelimiter(EFolder->Text()) + Name;
        if (FileExists(Target)) {
            ShowErrorBox(LangText(QStringLiteral("rename_error")), QString());
            return;
        }
        // The new template is in place before the display is reset, so nothing ever sees the
        // window without one.
        CurrentTemplate = std::make_unique<TTemplate>();
        RAZAll();
        CurrentTemplate->Encode();
        WriteStringToFile(Target, CurrentTemplate->FCode);
        SKCode->SetText(CurrentTemplate->FCode);
        RefreshFileList(LFiles);
        if (SelectEntry(LFiles, Name))
            LFilesChange(LFiles);
    } catch (...) {
    }
}

void TMainForm::RenameFileClick(TObject *)
{
    if (!FileExists(CurrentFile))
        return;
    try {
        fPrompt->Title = LangText(QStringLiteral("rename"));
        fPrompt->FileName = ExtractFileNameOnly(CurrentFile);
        fPrompt->ShowModal();
        const QString Name = fPrompt->FileName;
        if (Name.isEmpty())
            return;
        const QString Target = WithTrailingDelimiter(EFolder->Text()) + Name;
        if (FileExists(Target)) {
            ShowErrorBox(LangText(QStringLiteral("rename_error")), QString());
            return;
        }
        // A failed move shows in the list: the new name is missing and nothing gets selected.
        QFile::rename(CurrentFile, Target);
        RefreshFileList(LFiles);
        if (SelectEntry(LFiles, Name))
            LFilesChange(LFiles);
    } catch (...) {
    }
}

void TMainForm::DeleteFileClick(TObject *)
{
    if (!FileExists(CurrentFile))
        return;
    if (!ConfirmBox(LangDelFile, QString()))
        return;
    try {
        QFile::remove(CurrentFile);
        RefreshFileList(LFiles);
        if (LFiles->Count() > 0) {
            LFiles->SetItemIndex(0);
            LFilesChange(LFiles);
        }
    } catch (...) {
    }
}

// Runs for every change of the edit's text, typed or written by the program. A read-only edit
// holds a code the window made itself, which the build on screen already shows.
void TMainForm::SKCodeChange(TObject *Sender)
{
    if (!SKCode->ReadOnly())
        ShowBuild();
    SKCodeCheck(Sender);
}

void TMainForm::SKCodeCheck(TObject *)
{
    const bool Clean = CodeInSync || SKCode->Text() == SavedCode;
    SKCode->SetReadOnly(!Clean);
    SKCode->SetColor(Clean ? clWindow : clBtnFace);
    BCodeCancel->SetEnabled(!Clean);
}

void TMainForm::BCodeCancelClick(TObject *)
{
    SKCode->SetReadOnly(false);
    CodeInSync = true;
    if (SKCode->Text() == SavedCode)
        // No change to raise: set the look directly.
        SKCodeCheck(SKCode);
    else
        SKCode->SetText(SavedCode);
}

// A write failure leaves through the handler's guard (error box) before SavedCode or the look
// change; the old file stays as it was.
void TMainForm::BtnSaveClick(TObject *)
{
    if (!FileExists(CurrentFile))
        return;
    if (!ConfirmBox(LangSaveBuild, QString()))
        return;
    WriteStringToFile(CurrentFile, SKCode->Text());
    SavedCode = SKCode->Text();
    SKCode->SetReadOnly(false);
    SKCode->SetColor(clWindow);
    BCodeCancel->SetEnabled(false);
}

void TMainForm::B01Click(TObject *)
{
    fBinDump->Template = CurrentTemplate.get();
    fBinDump->ShowModal();
}
