#pragma once
// TFileListBox: the names of one folder's files that match a mask.
//
// - Names are shown with their extension, sorted without regard to case; the mask ("*.txt", or
//   several joined by ";") matches without regard to case, names starting with "." included.
//   At most one entry is selected.
// - Before a folder is given it shows the process's working folder.
// - The folder is read when the list first needs its entries (its first showing, or the first
//   question about its entries), whenever Directory is given a folder other than the one it
//   shows (ignoring case where the file system does, see FolderNameCase), and on Update().
//   Every reading ends with no entry selected and runs OnChange once.
// - The user's selecting another entry than the last selected one runs OnChange (after OnClick);
//   SetItemIndex from the program runs nothing.
#include "StdCtrls.h"

class TFileListBox : public TListBox {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget *AParent = nullptr);
    // The folder shown, absolute, without a trailing delimiter (but for a root).
    QString Directory() const { return FDirectory; }
    // Points the list at NewDirectory; a relative name is a folder of the working folder. Throws
    // EFileError "Folder not found: <folder>" when the folder does not exist; the list then keeps
    // its folder.
    void SetDirectory(const QString &NewDirectory);
    // How folder names compare: without regard to case where the file system ignores it.
    static Qt::CaseSensitivity FolderNameCase();
    QString Mask() const { return FMask; }
    void SetMask(const QString &M); // re-reads the folder once it was read
    // The full path of the selected file, or '' when nothing is selected.
    QString FileName() const;
    // Reads the folder again. A folder that no longer exists leaves the list empty (the reading
    // still runs OnChange), then throws EFileError "Folder not found: <folder>".
    void Update();
    // Selects entry I; runs no event. A later user click on that entry is no change either.
    void SetItemIndex(int I) override;

    TNotifyEvent OnChange;

protected:
    void UserSelected() override;
    bool ControlEvent(QObject *Watched, QEvent *E) override;

private:
    void NeedItems() const override;
    void ReadFileNames(bool FromUser);
    QString FDirectory;
    QString FMask = QStringLiteral("*.*");
    bool FRead = false;
    int FLastSel = -1;
};
