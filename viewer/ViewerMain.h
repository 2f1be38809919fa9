#pragma once
// Tarnholm's main window: the shared main window without file management, with its own
// start-up, file loading, build display and editing rules. Handlers it does not redefine are the
// editor's.
//
// What differs from the editor's window:
// - the folder edit is typed into (or set through the folder dialog) and starts from a fixed
//   text; no folder of the game is looked up, and no file is opened at start;
// - the attribute rows, their points, the attribute list, the skill picker and the forum text are
//   rebuilt in one go by MAJSkills from the template's two professions, after every decode and
//   every profession change; a profession change changes only what is shown, never the code;
// - a bar edit writes the new code into the code edit, which shows the whole build again from it
//   while the edit is clean;
// - the template resets its profession ids to -1.
#include "MainForm.h"

namespace Tarnholm {

class TForm1 : public TMainForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *AParent = nullptr);

    // The empty strip along the window's bottom edge.
    TPanel *Panel1;

    // ---- start-up and build files -------------------------------------------------------------
    void FormCreate(TObject *Sender) override;
    void LFilesChange(TObject *Sender) override;
    void RefreshClick(TObject *Sender) override;
    void BFolderClick(TObject *Sender) override;

    // ---- build display -----------------------------------------------------------------------
    void ShowBuild() override;
    // Empties the bar and the detail picture; both profession images show "X".
    void RAZ();
    // Rebuilds the rows, the points, the attribute list, the picker and the forum text from the
    // current template's professions and ranks.
    void MAJSkills();
    void MAJAttribute(TLabel *Label, TPanel *Panel, const QString &Name, const QString &Abbr) override;
    void MAJAttrValue(TLabel *Label, TPanel *Panel, const QString &Abbr, int Rank) override;
    // Ranks outside 1 .. 12 (a code holds up to 15) are shown but cost nothing.
    int RankCharge(int Rank) const override;
    void LAttrBClick(TObject *Sender) override;
    void SK1MouseEnter(TObject *Sender) override;

    // ---- editing -----------------------------------------------------------------------------
    void Prof2Click(TObject *Sender) override;
    void GWMAJSkills() override;
    void SK1DragDrop(TObject *Sender, TObject *Source, int X, int Y) override;
    void SKTrashDragDrop(TObject *Sender, TObject *Source, int X, int Y) override;

private:
    void AdaptLayout();
    void AdaptBindings();
};

extern TForm1 *Form1;

} // namespace Tarnholm
