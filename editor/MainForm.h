#pragma once
// The main window shared by Tarnwick and Tarnholm: every control of the window with the names
// the handlers use, the window's module state, and the editor's handlers. Tarnwick's TForm1
// (Main.h) and Tarnholm's derive from it; a handler the viewer redefines is virtual.
//
// The build on screen lives in the controls: the bar slots SK1..SK8 keep their skill ids in
// their hints, the attribute labels AA1..AA10 their abbreviations, the value panels AV1..AV10
// the ranks in their captions, Prof1/Prof2 the profession abbreviations, AVT the points left.
//
// Handler bodies live in files named after what they do: MainFormLayout.cpp (controls and
// bindings), BuildFiles.cpp (folder, files, code edit), BuildDisplay.cpp (showing a build),
// SkillDetails.cpp, SkillLists.cpp, AttributePoints.cpp, SkillBar.cpp, ProfessionChange.cpp.
#include "Platform.h"
#include "UTListViewSortOnClick.h"
#include "UTemplate.h"
#include "params.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <pugixml.hpp>

class TMainForm : public TForm {
    Q_OBJECT
public:
    // Builds every control with its layout and binds the events. The creation handler is not
    // run here: the program block calls FormCreate once the window exists.
    explicit TMainForm(QWidget *AParent = nullptr);
    ~TMainForm() override;

    // ---- controls: build tab -----------------------------------------------------------------
    TPageControl *PageControl1;
    TTabSheet *TabSheet2; // "Builds"
    TGroupBox *GroupBox1;
    TPanel *Panel20;
    TSpeedButton *BFolder;
    TEdit *EFolder;
    TFileListBox *LFiles;
    TPanel *Panel21;
    TSpeedButton *RenameFile, *AddFile, *DeleteFile, *Refresh;
    TGroupBox *GroupBox2;
    TLabel *BuildProfs;
    TPanel *Panel6, *Panel12, *Panel9, *Panel30;
    TImage *Prof1, *Prof2;
    TImage *SK1, *SK2, *SK3, *SK4, *SK5, *SK6, *SK7, *SK8;
    TImage *SKTrash;
    TPanel *Panel16, *Panel17, *AVT, *Panel28, *Panel24;
    TPanel *A1, *A2, *A3, *A4, *A5, *A6, *A7, *A8, *A9, *A10;
    TPanel *AV1, *AV2, *AV3, *AV4, *AV5, *AV6, *AV7, *AV8, *AV9, *AV10;
    TUpDown *UD1, *UD2, *UD3, *UD4, *UD5, *UD6, *UD7, *UD8, *UD9, *UD10;
    TLabel *AA1, *AA2, *AA3, *AA4, *AA5, *AA6, *AA7, *AA8, *AA9, *AA10;
    TPanel *Panel7, *Panel15, *Panel8, *Panel26, *Panel29;
    TLabel *SKTitre;
    TImage *SKK1, *SKK2, *SKK3, *SKK4;
    TLabel *SKP1, *SKP2, *SKP3, *SKP4;
    TLabel *SKAttr, *SKSpell;
    TImage *SK;
    TRichEdit *SKText;
    TPanel *Panel18, *Panel19;
    TListBox *LAttrB;
    TSplitter *Splitter1;
    TListView *LBSkills;
    TPanel *Panel25;
    TLabel *Label5;
    TEdit *GWBBCode;
    TPanel *Panel11;
    TLabel *Label4;
    TEdit *SKCode;
    TButton *BCodeCancel;
    TLabel *Label6;
    TSpeedButton *B01;
    TBitBtn *BtnSave;
    TLabel *Label7;
    TBitBtn *BQuitter;

    // ---- controls: all-skills tab ------------------------------------------------------------
    TTabSheet *TabSheet1;
    TPanel *Panel2;
    TLabel *Label1;
    TListBox *LProf;
    TLabel *Label2;
    TListBox *LAttr;
    TSplitter *Splitter2;
    TPanel *Panel3;
    TLabel *Label3;
    TListView *LSkills;
    TPanel *Panel4;
    TImage *SkillImg;
    TPanel *Panel5;
    TRichEdit *SkillDesc;

    // ---- non-visual ----------------------------------------------------------------------------
    TImageList *TN;  // LBSkills' images, 40 x 40
    TImageList *TN2; // LSkills' images, 40 x 40

    // Rows of like controls, index 0 = SK1 / row 1, for the handlers that walk them.
    std::array<TImage *, 8> SKSlots() const;
    std::array<TPanel *, 10> Rows() const;       // A1..A10
    std::array<TLabel *, 10> RowLabels() const;  // AA1..AA10
    std::array<TPanel *, 10> RowValues() const;  // AV1..AV10
    std::array<TUpDown *, 10> RowUpDowns() const; // UD1..UD10

    // ---- fields ------------------------------------------------------------------------------
    std::unique_ptr<TListViewSortOnClick> FSkillsSorter; // of LSkills
    std::unique_ptr<TListViewSortOnClick> FPickSorter;   // of LBSkills
    pugi::xml_document FXml;                             // the game data, loaded by FormCreate

    // ---- module state ------------------------------------------------------------------------
    QString LangX;
    QString LangSelectFolder;
    QString LangSaveBuild;
    QString LangDelFile;
    QString CurrentFile;
    // The file whose whole text the last load put into the code edit, '' when the reader refused
    // it (too big, unreadable): Save writes only into this file, so a file never read whole is
    // never replaced by what the edit holds. Set by ReadCurrentFile alone.
    QString FileReadWhole;
    int ShownSkillId = 0;
    QString SavedCode;
    std::unique_ptr<TTemplate> CurrentTemplate;
    bool CodeInSync = false;
    QString RegKey;

    // ---- start-up and closing (each program's own TForm1) -------------------------------------
    virtual void FormCreate(TObject *Sender) = 0;
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    void BQuitterClick(TObject *Sender);

    // ---- build folder, build files and the code edit -----------------------------------------
    // The text of CurrentFile for the code edit (ReadFileToString), setting FileReadWhole. Every
    // load of a build file into the edit reads through it, in either program.
    QString ReadCurrentFile();
    virtual void LFilesChange(TObject *Sender);
    // Whether the list's entry Path names something to load: anything but a folder. What is no
    // regular file (a link to a device) is refused by the reader, which says so.
    static bool FileIsThere(const QString &Path);
    // Reads CurrentFile (something there, FileIsThere) into the code edit, which shows its build
    // clean. A file that cannot be read leaves the edit empty, showing the bad-code label, and
    // the reader's error leaves for the handler's error box.
    void LoadCurrentFile();
    void EFolderChange(TObject *Sender);
    virtual void BFolderClick(TObject *Sender);
    virtual void RefreshClick(TObject *Sender);
    void AddFileClick(TObject *Sender);
    void RenameFileClick(TObject *Sender);
    void DeleteFileClick(TObject *Sender);
    virtual void SKCodeChange(TObject *Sender);
    void SKCodeCheck(TObject *Sender);
    void BCodeCancelClick(TObject *Sender);
    void BtnSaveClick(TObject *Sender);
    void B01Click(TObject *Sender);

    // ---- build display -----------------------------------------------------------------------
    virtual void ShowBuild();
    // Decodes the code edit's text into the current template; a valid code shows its bar and
    // profession icons (the secondary as "X" when both are the same) and gives true, an invalid
    // one hides the bar behind the bad-code label.
    bool DecodeIntoBar();
    void MAJPickUp();
    virtual void MAJAttribute(TLabel *Label, TPanel *Panel, const QString &Name, const QString &Abbr);
    void RAZAttr(TLabel *Label, TPanel *Panel);
    virtual void LAttrBClick(TObject *Sender);
    void RAZAll();
    void RAZProfs();
    void RAZBarre();
    void RAZPickUp();
    void RAZAttrs();
    virtual void RAZDetail();
    void ChargeProf(TImage *Image, const QString &Abbr);
    void ChargeImage(TImage *Image, int SkillId);

    // ---- skill details -----------------------------------------------------------------------
    void ShowDetail(int SkillId);
    void MEFSkillDesc(TRichEdit *RichEdit);
    virtual void SK1MouseEnter(TObject *Sender);
    virtual void SK1MouseLeave(TObject *Sender);
    void LBSkillsChanging(TObject *Sender, TListItem *Item, TItemChange Change, bool &AllowChange);

    // ---- attribute points --------------------------------------------------------------------
    void UD1Click(TObject *Sender, TUDBtnType Button);
    virtual void MAJAttrValue(TLabel *Label, TPanel *Panel, const QString &Abbr, int Rank);
    void GWMAJAttributes();
    void GWAddAttribute(TLabel *Label, TPanel *Panel);
    // The points left that AVT shows, a signed number; EConvertError for any other text.
    int PointsLeft() const;
    // What a row at Rank is charged from the pool. The two programs price the ranks the tables
    // leave out (above the top) each their own way; the arrows follow the program's price.
    virtual int RankCharge(int Rank) const;

    // ---- skill bar ---------------------------------------------------------------------------
    virtual void GWMAJSkills();
    // The eight slots' skill ids written into the current template, which is encoded.
    void EncodeBar();
    virtual void SK1DragDrop(TObject *Sender, TObject *Source, int X, int Y);
    void SK1DragOver(TObject *Sender, TObject *Source, int X, int Y, TDragState State, bool &Accept);
    virtual void SKTrashDragDrop(TObject *Sender, TObject *Source, int X, int Y);
    void SKElite();
    // A skill from the picker put into Slot: an earlier copy of it, and with an elite skill the
    // bar's other elite, leave the bar first.
    void PlaceSkill(TImage *Slot, int SkillId);
    void SKRemove(int SkillId);

    // ---- profession change -------------------------------------------------------------------
    virtual void Prof2Click(TObject *Sender);
    void RemoveProfBarre();
    // The picker's choice placed on the profession images, as a click on Sender places it; a
    // secondary equal to the primary is cleared.
    void PlaceProfession(TObject *Sender, const QString &Choice);

    // ---- skill lists and the all-skills tab --------------------------------------------------
    void LProfClick(TObject *Sender);
    void LAttrClick(TObject *Sender);
    virtual void LSkillsChange(TObject *Sender, TListItem *Item, TItemChange Change);
    void AddSkillListView(TListView *ListView, const TXmlNode &Node, TImageList *ImageList);
    void AddSkill(TListItem *Item, const QString &Text);

protected:
    // Creates the controls and their docking; BindEvents binds every event to its handler.
    void BuildLayout();
    virtual void BindEvents();

    // ---- start-up steps both programs share ----------------------------------------------------
    // Checks for params.xml beside the program, then runs Steps under one guard: a missing file
    // or any exception shows its "ERROR" box and asks the program to end.
    void GuardedStartUp(const std::function<void()> &Steps);
    // Loads params.xml into FXml (an unparsable file gives an empty document, so the first lookup
    // fails) and points the lookups at it. Throws EFileError when the file cannot be read or is
    // no regular file.
    void LoadGameDocument();
    // Replaces the designed captions by the data file's texts and extends the window caption with
    // the version; the delete question is the editor's alone.
    void ApplyDataTexts(bool WithDeleteQuestion);
    // The column sorters of the two skill lists.
    void MakeSorters();
    // Lists the professions on the all-skills tab and shows the first one's attributes.
    void FillProfessions();
    // The detail panel filled for a skill element: texts, formatted description, picture, costs.
    void FillDetail(const TXmlNode &Node, int SkillId);
};

// The path of a picture of the img folder beside the program: GetExeDir + "img" + delimiter +
// Name (the programs' "img\" prefix, with the platform's delimiter).
QString ImageFile(const QString &Name);

// The highest attribute rank, and what reaching a rank from 0 to TopRank costs in all.
constexpr int TopRank = 12;
int CumulativeRankCost(int Rank);

// Appends the five 40-pixel cost icons to a skill list's emptied image list, at positions 0 to 4
// (recharge, adrenaline, casting, energy, eregen), which the column headers 4 to 8 show.
// A missing icon file takes its position as a blank picture, so the headers and the skill
// pictures after it keep their indexes.
void AddCostIcons(TImageList *ImageList);
