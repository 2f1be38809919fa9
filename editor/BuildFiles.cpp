// The build folder, its list of build files and the code edit: loading a file into the edit, the
// edit's clean and modified looks, saving, undoing graphical edits and the file operations of
// the folder panel (add, rename, delete, refresh, browse).
#include "MainForm.h"

#include "BinDump.h"
#include "Common.h"
#include "CommonGui.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Prompt.h"

#include <QFileInfo>
#include <exception>
#include <functional>
#include <optional>

namespace {

// Whether anything has that name: a file of any kind, or a link, even one that leads nowhere
// (writing through it would make a file elsewhere).
bool NameTaken(const QString &Path)
{
    const QFileInfo Info(Path);
    return Info.exists() || Info.isSymLink();
}

// Why Name cannot name a file directly inside the build folder: a path delimiter would lead out
// of it or into another folder, whichever way it got into the name. '' when it can.
QString NameLeavesFolder(const QString &Name)
{
    for (const QChar Delimiter : {QChar(u'/'), PathDelimiter()})
        if (Name.contains(Delimiter))
            return QStringLiteral("a file name cannot hold \"%1\"").arg(Delimiter);
    return QString();
}

// Selects entry Index of the file list and loads that file, as a click on it does.
void LoadEntry(TMainForm &W, int Index)
{
    W.LFiles->SetItemIndex(Index);
    W.LFilesChange(W.LFiles);
}

void LoadFirstEntry(TMainForm &W)
{
    if (W.LFiles->Count() > 0)
        LoadEntry(W, 0);
}

// Reads the folder again and loads the file named Name exactly, when the list has it.
void ReloadAndLoad(TMainForm &W, const QString &Name)
{
    RefreshFileList(W.LFiles);
    const int Index = W.LFiles->Items()->IndexOf(Name);
    if (Index >= 0)
        LoadEntry(W, Index);
}

// Asks for a build file name (Current is the one proposed) in Folder; '' when the user gave
// none or when something has that name already, which the user is told. A name that would lead
// out of the folder goes to Refuse (target path, reason), which raises the operation's error.
QString AskFreeName(const QString &Title, const QString &Current, const QString &Folder,
                    const std::function<void(const QString &, const QString &)> &Refuse)
{
    fPrompt->Title = Title;
    fPrompt->FileName = Current;
    fPrompt->ShowModal();
    const QString Name = fPrompt->FileName;
    if (Name.isEmpty())
        return QString();
    const QString Target = WithTrailingDelimiter(Folder) + Name;
    if (const QString Why = NameLeavesFolder(Name); !Why.isEmpty()) {
        Refuse(Target, Why);
        return QString();
    }
    if (NameTaken(Target)) {
        ShowErrorBox(LangText(QStringLiteral("rename_error")), QString());
        return QString();
    }
    return Name;
}

// Whether CurrentFile names a file to work on. Nothing selected gives false without a word. A
// file that vanished behind the window's back is told (Action names what could not be done),
// once the list was read again so that it no longer shows it.
bool CurrentFileIsThere(TMainForm &W, const QString &Action)
{
    if (W.CurrentFile.isEmpty())
        return false;
    if (TMainForm::FileIsThere(W.CurrentFile))
        return true;
    const QString Missing = W.CurrentFile;
    RefreshFileList(W.LFiles);
    RaiseFileError(Action, Missing, QStringLiteral("the file does not exist"));
}

} // namespace

bool TMainForm::FileIsThere(const QString &Path)
{
    if (Path.isEmpty())
        return false;
    const QFileInfo Info(Path);
    return Info.exists() && !Info.isDir();
}

QString TMainForm::ReadCurrentFile()
{
    FileReadWhole.clear();
    bool Whole = false;
    const QString Text = ReadFileToString(CurrentFile, &Whole);
    if (Whole)
        FileReadWhole = CurrentFile;
    return Text;
}

// The selected file's full path, or nothing when nothing is selected; the build area is reset
// either way. A vanished file leaves the edit, SavedCode and CodeInSync as they were.
void TMainForm::LFilesChange(TObject *)
{
    RAZAll();
    CurrentFile.clear();
    const int Index = LFiles->ItemIndex();
    if (Index >= 0)
        CurrentFile = WithTrailingDelimiter(EFolder->Text()) + LFiles->Items()->Strings(Index);
    if (FileIsThere(CurrentFile))
        LoadCurrentFile();
}

void TMainForm::LoadCurrentFile()
{
    CodeInSync = true;
    // Emptied while read-only, so the old text is not decoded once more on its way out.
    SKCode->SetReadOnly(true);
    SKCode->SetText(QString());
    SKCode->SetReadOnly(false);
    // A file that cannot be read leaves the edit empty, as one too big to read does, and is told
    // once the window shows so: no other file's code stays in the edit or in SavedCode.
    QString Code;
    std::exception_ptr Failure;
    try {
        Code = ReadCurrentFile();
    } catch (const EFileError &) {
        Failure = std::current_exception();
    }
    if (Code.isEmpty())
        // The edit is empty already and raises no change: decode the empty text all the same,
        // so the bad-code label shows.
        SKCodeChange(SKCode);
    else
        SKCode->SetText(Code);
    SavedCode = SKCode->Text();
    if (Failure)
        std::rethrow_exception(Failure);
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
    LoadFirstEntry(*this);
}

void TMainForm::RefreshClick(TObject *)
{
    // Taken before the re-read, which clears CurrentFile through LFilesChange.
    const QString Name = ExtractLocalName(CurrentFile);
    RefreshFileList(LFiles);
    const int Index = Name.isEmpty() ? -1 : LFiles->Items()->IndexOf(Name);
    if (Index >= 0) {
        LoadEntry(*this, Index);
        return;
    }
    RAZAll();
    LoadFirstEntry(*this);
}

// A failure is told by the handler's error box and leaves the window as it was: the file is
// made before the window changes. A file made whose reaching the disk is not confirmed is shown
// as made, then told.
void TMainForm::AddFileClick(TObject *)
{
    const QString Name = AskFreeName(LangText(QStringLiteral("add_file")), QString(),
                                     EFolder->Text(), [](const QString &Target, const QString &Why) {
                                         RaiseFileError(QStringLiteral("create"), Target, Why);
                                     });
    if (Name.isEmpty())
        return;
    const QString Target = WithTrailingDelimiter(EFolder->Text()) + Name;
    auto Empty = std::make_unique<TTemplate>();
    Empty->Encode();
    const auto Added = [&] {
        // The new template is in place before the display is reset, so nothing ever sees the
        // window without one.
        CurrentTemplate = std::move(Empty);
        RAZAll();
        SKCode->SetText(CurrentTemplate->FCode);
        ReloadAndLoad(*this, Name);
    };
    try {
        WriteStringToFile(Target, Empty->FCode);
    } catch (const EFileUnconfirmed &) {
        Added(); // the file is there: the window shows it, and the error box tells the rest
        throw;
    }
    Added();
}

void TMainForm::RenameFileClick(TObject *)
{
    if (!CurrentFileIsThere(*this, QStringLiteral("rename")))
        return;
    const QString Name = AskFreeName(LangText(QStringLiteral("rename")),
                                     ExtractLocalName(CurrentFile), EFolder->Text(),
                                     [this](const QString &Target, const QString &Why) {
                                         RaiseRenameError(CurrentFile, Target, Why);
                                     });
    if (Name.isEmpty())
        return;
    MoveBuildFile(CurrentFile, WithTrailingDelimiter(EFolder->Text()) + Name);
    ReloadAndLoad(*this, Name);
}

void TMainForm::DeleteFileClick(TObject *)
{
    if (!CurrentFileIsThere(*this, QStringLiteral("delete")))
        return;
    if (!ConfirmBox(LangDelFile, QString()))
        return;
    RemoveBuildFile(CurrentFile);
    RefreshFileList(LFiles);
    LoadFirstEntry(*this);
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

// A failure leaves through the handler's guard (error box) before SavedCode or the look change;
// the old file stays as it was. Only where the file holds the new code but its reaching the disk
// is not confirmed, the window takes it as saved before the box tells. A file that was not read
// whole is refused before the question.
void TMainForm::BtnSaveClick(TObject *)
{
    if (!CurrentFileIsThere(*this, QStringLiteral("save")))
        return;
    if (CurrentFile != FileReadWhole)
        RaiseFileError(QStringLiteral("save"), CurrentFile,
                       QStringLiteral("it was not read whole, and saving would replace what was "
                                      "not read"));
    if (!ConfirmBox(LangSaveBuild, QString()))
        return;
    const auto Saved = [this] {
        SavedCode = SKCode->Text();
        SKCode->SetReadOnly(false);
        SKCode->SetColor(clWindow);
        BCodeCancel->SetEnabled(false);
    };
    try {
        WriteStringToFile(CurrentFile, SKCode->Text());
    } catch (const EFileUnconfirmed &) {
        Saved(); // the file holds the new code: the window says so, and the error box the rest
        throw;
    }
    Saved();
}

void TMainForm::B01Click(TObject *)
{
    fBinDump->Template = CurrentTemplate.get();
    fBinDump->ShowModal();
}
