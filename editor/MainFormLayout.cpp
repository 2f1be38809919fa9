// The main window's controls, their docking and their event bindings, shared by Tarnwick and
// Tarnholm. Controls docked to the same side stack in creation order (the first created nearest
// to that side), so the creation order below is part of the layout.
#include "MainForm.h"

#include "Common.h"
#include "RegTools.h"

#include <QFileInfo>
#include <QPixmap>

namespace {

// Every control is created with its parent and its component name.
template <class T> T *Make(QWidget *Parent, const char *Name)
{
    // The component name is set right after construction, so each control carries the name the
    // handlers and the header use, even when the caller builds that name at run time.
    auto *c = new T(Parent);
    c->SetName(QString::fromLatin1(Name));
    return c;
}

template <class T> T *Docked(QWidget *Parent, const char *Name, TAlign Align)
{
    // Alignment is fixed at creation. Controls docked to one side stack in the order they are
    // made, so the order of Docked calls below decides where each control lands.
    T *c = Make<T>(Parent, Name);
    c->SetAlign(Align);
    return c;
}

// A structural panel: no bevel, no caption.
TPanel *PlainPanel(QWidget *Parent, const char *Name, TAlign Align)
{
    // Only layout panels come from here. With no bevel and an empty caption, the panel shows
    // nothing of its own and only groups its children.
    TPanel *p = Docked<TPanel>(Parent, Name, Align);
    p->SetBevelOuter(bvNone);
    p->SetCaption(QString());
    return p;
}

// A picture of the img folder, or an empty one when the folder does not have it.
QPixmap ImgPicture(const QString &Name)
{
    const QString file = ImageFile(Name);
    // A missing file gives a null pixmap instead of an attempted load. Callers test isNull and
    // then keep the control's default look.
    if (!QFileInfo::exists(file))
        return QPixmap();
    return QPixmap(file);
}

void SetIcon(TSpeedButton *B, const char *Name)
{
    // When the icon is missing the button keeps no glyph and shows only its caption, or an empty
    // face.
    const QPixmap p = ImgPicture(QString::fromLatin1(Name));
    if (!p.isNull())
        B->SetGlyph(p);
}

void SetIcon(TBitBtn *B, const char *Name)
{
    // Same rule as the speed-button overload: a missing icon file leaves the bit button without a
    // glyph.
    const QPixmap p = ImgPicture(QString::fromLatin1(Name));
    if (!p.isNull())
        B->SetGlyph(p);
}

// The nine columns of both skill lists: skill image, name, type, chapter and the five costs,
// whose headers show the cost icons (the image lists start with them: rech, adre, cast, ener,
// eregen).
void AddSkillColumns(TListView *L)
{
    struct Col {
        const char *Title;
        int Width;
        TAlignment Align;
        // The header image index, where -1 means no image. The indexes point into the image list,
        // whose first five entries are recharge 0, adrenaline 1, casting 2, energy 3 and eregen 4.
        int Image;
    };
    // The cost columns take images 1, 3, 2, 0, 4. Columns 4 to 8 therefore read adrenaline,
    // energy, casting, recharge, eregen, not the image-list order. Moving an entry here changes
    // which column a cost lands in.
    static const Col cols[] = {
        {"", 44, taLeftJustify, -1},   {"Nom", 192, taLeftJustify, -1},
        {"Type", 140, taLeftJustify, -1}, {"Jeu", 40, taLeftJustify, -1},
        {"", 35, taCenter, 1},         {"", 35, taCenter, 3},
        {"", 35, taCenter, 2},         {"", 35, taCenter, 0},
        {"", 35, taCenter, 4},
    };
    // Columns are added in array order, so column 0 is the skill picture, 1 the name, 2 the type,
    // 3 the chapter, and 4 to 8 the costs.
    for (const Col &c : cols) {
        TListColumn *col = L->Columns()->Add();
        col->SetCaption(QString::fromLatin1(c.Title));
        col->SetWidth(c.Width);
        col->SetAlignment(c.Align);
        col->SetImageIndex(c.Image);
    }
}

void SetupSkillList(TListView *L, TImageList *Images)
{
    L->SetMinWidth(100);
    L->SetViewStyle(vsReport);
    L->SetReadOnly(true);
    L->SetRowSelect(true);
    // The image list is attached before the columns, so the header image indexes point into it.
    // LBSkills gets TN and LSkills gets TN2, each a separate 40 x 40 list.
    L->SetSmallImages(Images);
    AddSkillColumns(L);
}

// A read-only text box that shows as part of the window's face.
void FaceRichEdit(TRichEdit *R)
{
    R->SetBorderNone(true);
    R->SetColor(clBtnFace);
    R->SetReadOnly(true);
    // Disabled as well as read-only, so the text can be neither focused nor selected. It reads as
    // part of the window face, not as an edit.
    R->SetEnabled(false);
}

} // namespace

QString ImageFile(const QString &Name)
{
    // No delimiter goes between GetExeDir and "img". The path is only right when GetExeDir's text
    // already ends in one. For example, "trash.png" gives GetExeDir + "img/trash.png" where the
    // delimiter is "/".
    return GetExeDir() + QStringLiteral("img") + PathDelimiter() + Name;
}

TMainForm::TMainForm(QWidget *AParent) : TForm(AParent)
{
    // The controls must exist before BindEvents, whose lambdas and loops dereference every control
    // pointer.
    BuildLayout();
    // Called from the constructor, this virtual call runs TMainForm's own BindEvents. An override
    // in a derived window does not run at this point.
    BindEvents();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    SetColor(clBtnFace);
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);
    // The designed outer minimum of 800 x 600 holds a client area of 792 x 573 inside the
    // standard frame; the client minimum keeps it when the window manager adds no frame.
    SetMinWidth(800);
    SetMinHeight(600);
    setMinimumSize(792, 573);
    SetPosition(poDesigned);
    // The client size starts equal to the client minimum, so the window opens at its smallest
    // allowed size, at the designed position moved to below.
    SetClientSize(792, 573);
    move(221, 186);

    // Both image lists are 40 x 40 and owned by the window. TN feeds the build tab's picker and
    // TN2 the all-skills list.
    TN = new TImageList(this, 40, 40);
    TN->setObjectName(QStringLiteral("TN"));
    TN2 = new TImageList(this, 40, 40);
    TN2->setObjectName(QStringLiteral("TN2"));

    // Made first and client-aligned, the page control fills the whole window.
    PageControl1 = Docked<TPageControl>(this, "PageControl1", alClient);

    // ---- the build tab ---------------------------------------------------------------------
    TabSheet2 = new TTabSheet(PageControl1);
    TabSheet2->SetName(QStringLiteral("TabSheet2"));
    TabSheet2->SetCaption(QStringLiteral("Builds"));
    QWidget *tab2 = TabSheet2;

    // The folder box sits on the left at 265 pixels. GroupBox2, made later as alClient, takes the
    // rest of the tab.
    GroupBox1 = Docked<TGroupBox>(tab2, "GroupBox1", alLeft);
    GroupBox1->SetWidth(265);
    GroupBox1->SetCaption(QStringLiteral("Dossier source"));
    GroupBox1->SetPadding(4, 2, 4, 4);

    Panel20 = PlainPanel(GroupBox1, "Panel20", alTop);
    Panel20->SetHeight(27);
    // The margins keep the browse button square.
    Panel20->SetPadding(0, 2, 0, 2);
    // Panel20's 27 pixels minus its 2 + 2 vertical padding leave 23, the browse button's width.
    // The right-docked button is made before the client edit, so the edit gets what is left.
    BFolder = Docked<TSpeedButton>(Panel20, "BFolder", alRight);
    BFolder->SetBounds(0, 0, 23, 23);
    SetIcon(BFolder, "folder.png");
    EFolder = Docked<TEdit>(Panel20, "EFolder", alClient);
    // Read-only, so only code changes the folder text. Each such change still runs EFolderChange
    // through the binding below.
    EFolder->SetReadOnly(true);
    EFolder->SetColor(clBtnFace);

    Panel21 = PlainPanel(GroupBox1, "Panel21", alBottom);
    Panel21->SetHeight(25);
    // The 25-pixel strip minus 1 + 1 padding leaves 23 for the square file buttons.
    Panel21->SetPadding(0, 1, 0, 1);
    // Right-docked: the first created stands at the right end.
    Refresh = Docked<TSpeedButton>(Panel21, "Refresh", alRight);
    DeleteFile = Docked<TSpeedButton>(Panel21, "DeleteFile", alRight);
    AddFile = Docked<TSpeedButton>(Panel21, "AddFile", alRight);
    // Because each new right-docked control goes left of the earlier ones, the buttons read
    // RenameFile, AddFile, DeleteFile, Refresh from left to right.
    RenameFile = Docked<TSpeedButton>(Panel21, "RenameFile", alRight);
    for (TSpeedButton *b : {RenameFile, AddFile, DeleteFile, Refresh})
        b->SetBounds(0, 0, 23, 23);
    SetIcon(RenameFile, "rename.png");
    SetIcon(AddFile, "add.png");
    SetIcon(DeleteFile, "delete.png");
    SetIcon(Refresh, "refresh.png");

    // Made after the top and bottom panels, the file list fills the space between them. The mask
    // lists only .txt build files.
    LFiles = Docked<TFileListBox>(GroupBox1, "LFiles", alClient);
    LFiles->SetMask(QStringLiteral("*.txt"));
    LFiles->SetItemHeight(16);

    GroupBox2 = Docked<TGroupBox>(tab2, "GroupBox2", alClient);
    GroupBox2->SetCaption(QStringLiteral("Build"));
    GroupBox2->SetPadding(5, 5, 5, 5);

    BuildProfs = Docked<TLabel>(GroupBox2, "BuildProfs", alTop);
    BuildProfs->SetHeight(42);
    BuildProfs->SetCaption(QStringLiteral("Build Error : bad code"));
    BuildProfs->Font()->SetName(QStringLiteral("Tahoma"));
    BuildProfs->Font()->SetHeight(19);
    BuildProfs->Font()->SetStyle(fsBold);
    BuildProfs->Font()->SetColor(clRed);
    BuildProfs->SetAlignment(taCenter);
    BuildProfs->SetLayout(tlCenter);
    BuildProfs->SetWordWrap(true);
    // Hidden at start. This is the bad-code label that DecodeIntoBar shows in place of the bar
    // when a code does not decode.
    BuildProfs->SetVisible(false);

    // The bar: profession icons, the eight skill slots and the wastebasket.
    Panel6 = PlainPanel(GroupBox2, "Panel6", alTop);
    Panel6->SetHeight(42);
    Panel12 = PlainPanel(Panel6, "Panel12", alLeft);
    // 132 pixels hold the two 42-pixel profession images side by side, with room to spare.
    Panel12->SetWidth(132);
    Prof1 = Docked<TImage>(Panel12, "Prof1", alLeft);
    Prof2 = Docked<TImage>(Panel12, "Prof2", alLeft);
    for (TImage *p : {Prof1, Prof2}) {
        p->SetWidth(42);
        p->SetCenter(true);
        p->SetTransparent(true);
    }
    Panel9 = PlainPanel(Panel6, "Panel9", alLeft);
    // The eight 40-pixel slots take 320 of the 322 pixels. The rest goes to the lowered bevel.
    Panel9->SetWidth(322);
    Panel9->SetBevelOuter(bvLowered);
    // SK1 is made first and so stands leftmost. Creation order is the bar's visual order and
    // matches SKSlots index 0 to 7.
    SK1 = Docked<TImage>(Panel9, "SK1", alLeft);
    SK2 = Docked<TImage>(Panel9, "SK2", alLeft);
    SK3 = Docked<TImage>(Panel9, "SK3", alLeft);
    SK4 = Docked<TImage>(Panel9, "SK4", alLeft);
    SK5 = Docked<TImage>(Panel9, "SK5", alLeft);
    SK6 = Docked<TImage>(Panel9, "SK6", alLeft);
    SK7 = Docked<TImage>(Panel9, "SK7", alLeft);
    SK8 = Docked<TImage>(Panel9, "SK8", alLeft);
    for (TImage *s : SKSlots()) {
        s->SetBounds(0, 0, 40, 40);
        s->SetCenter(true);
        // Automatic drag lets a slot's skill be dragged onto another slot or the wastebasket.
        // Hints stay hidden because the slots keep their skill ids in their hints.
        s->SetDragMode(dmAutomatic);
        s->SetShowHint(false);
    }
    Panel30 = PlainPanel(Panel6, "Panel30", alClient);
    // The 10-pixel left padding sets the wastebasket apart from the eighth slot.
    Panel30->SetPadding(10, 0, 0, 0);
    SKTrash = Docked<TImage>(Panel30, "SKTrash", alLeft);
    SKTrash->SetBounds(0, 0, 40, 42);
    SKTrash->SetTransparent(true);
    SKTrash->SetDragMode(dmAutomatic);
    {
        const QPixmap trash = ImgPicture(QStringLiteral("trash.png"));
        if (!trash.isNull())
            SKTrash->SetPicture(trash);
    }

    // The attribute rows: points left, then rows 1-5 (primary) and 6-10 (secondary).
    Panel16 = PlainPanel(GroupBox2, "Panel16", alTop);
    Panel16->SetHeight(113);
    Panel16->SetPadding(5, 5, 5, 5);
    Panel17 = PlainPanel(Panel16, "Panel17", alTop);
    Panel17->SetHeight(16);
    Panel17->SetCaption(QStringLiteral("Attributs"));
    Panel17->SetAlignment(taLeftJustify);
    Panel17->Font()->SetStyle(fsBold);
    // AVT is right-docked in the header strip. Its caption holds the points left, parsed by
    // PointsLeft and starting at "200".
    AVT = Docked<TPanel>(Panel17, "AVT", alRight);
    AVT->SetBounds(0, 0, 27, 16);
    AVT->SetBevelOuter(bvLowered);
    AVT->SetCaption(QStringLiteral("200"));
    // A plain style is set against the bold given to the "Attributs" header.
    AVT->Font()->SetStyle(0);
    Panel28 = PlainPanel(Panel16, "Panel28", alLeft);
    Panel24 = PlainPanel(Panel16, "Panel24", alLeft);
    // Panel28 is made first, so it is the left column with rows 1 to 5. Panel24, to its right,
    // holds rows 6 to 10.
    for (TPanel *col : {Panel28, Panel24}) {
        col->SetWidth(220);
        col->SetPadding(0, 0, 20, 0);
    }
    // Pointers to the member pointers let one loop fill the forty named members A, AV, UD and AA
    // for rows 1 to 10.
    TPanel **rows[10] = {&A1, &A2, &A3, &A4, &A5, &A6, &A7, &A8, &A9, &A10};
    TPanel **values[10] = {&AV1, &AV2, &AV3, &AV4, &AV5, &AV6, &AV7, &AV8, &AV9, &AV10};
    TUpDown **uds[10] = {&UD1, &UD2, &UD3, &UD4, &UD5, &UD6, &UD7, &UD8, &UD9, &UD10};
    TLabel **labels[10] = {&AA1, &AA2, &AA3, &AA4, &AA5, &AA6, &AA7, &AA8, &AA9, &AA10};
    for (int i = 0; i < 10; ++i) {
        const QString n = QString::number(i + 1);
        // The name passed is empty and then replaced by one built from the index. For i = 0 that
        // gives A1, AV1, PanelUD1, UD1 and AA1.
        TPanel *row = PlainPanel(i < 5 ? Panel28 : Panel24, "", alTop);
        row->SetName(QStringLiteral("A") + n);
        row->SetWidth(200);
        // Rows 3 and 8 are 16 high with no margin, the others 18 with 1-pixel margins. Each column
        // of five therefore stacks 18 + 18 + 16 + 18 + 18 = 88 pixels.
        if (i == 2 || i == 7) {
            row->SetHeight(16);
        } else {
            row->SetHeight(18);
            row->SetPadding(0, 1, 0, 1);
        }
        // Left-docking order within a row gives the value panel first, then the arrows' holder,
        // then the label filling the rest.
        TPanel *value = Docked<TPanel>(row, "", alLeft);
        value->SetName(QStringLiteral("AV") + n);
        value->SetBounds(0, 0, 20, 16);
        value->SetBevelOuter(bvLowered);
        value->SetCaption(QString());
        TPanel *holder = PlainPanel(row, "", alLeft);
        holder->SetName(QStringLiteral("PanelUD") + n);
        holder->SetWidth(24);
        // The up-down is not docked. It sits at the holder's origin inside the 24-pixel holder.
        TUpDown *ud = Make<TUpDown>(holder, "");
        ud->SetName(QStringLiteral("UD") + n);
        ud->SetBounds(0, 0, 16, 16);
        ud->SetMin(0);
        ud->SetMax(10000);
        // Starting in the middle of 0 to 10000 leaves either arrow room to step. The rank itself
        // is kept in the row's AV caption, not in this position.
        ud->SetPosition(5000);
        TLabel *label = Docked<TLabel>(row, "", alClient);
        label->SetName(QStringLiteral("AA") + n);
        label->SetLayout(tlCenter);
        label->SetShowHint(false);
        *rows[i] = row;
        *values[i] = value;
        *uds[i] = ud;
        *labels[i] = label;
    }

    // The detail of one skill.
    Panel7 = PlainPanel(GroupBox2, "Panel7", alTop);
    Panel7->SetHeight(82);
    Panel7->SetPadding(5, 5, 5, 5);
    Panel7->Font()->SetColor(clMaroon);
    Panel15 = PlainPanel(Panel7, "Panel15", alTop);
    Panel15->SetHeight(16);
    Panel8 = PlainPanel(Panel15, "Panel8", alRight);
    // Four 40-pixel cost pairs fill the 160 pixels. Pair i puts its 16-pixel icon at 40 × i and
    // its 24-pixel label after it, so i = 2 covers 80 to 96 and 96 to 120.
    Panel8->SetWidth(160);
    TImage *costImages[4];
    TLabel *costValues[4];
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        costImages[i] = Make<TImage>(Panel8, "");
        costImages[i]->SetName(QStringLiteral("SKK") + n);
        costImages[i]->SetBounds(40 * i, 0, 16, 14);
        costImages[i]->SetCenter(true);
        costImages[i]->SetTransparent(true);
        costValues[i] = Make<TLabel>(Panel8, "");
        costValues[i]->SetName(QStringLiteral("SKP") + n);
        costValues[i]->SetBounds(40 * i + 16, 0, 24, 14);
        costValues[i]->SetAlignment(taCenter);
    }
    SKK1 = costImages[0];
    SKK2 = costImages[1];
    SKK3 = costImages[2];
    SKK4 = costImages[3];
    SKP1 = costValues[0];
    SKP2 = costValues[1];
    SKP3 = costValues[2];
    SKP4 = costValues[3];
    // Made after the right-docked cost strip, the title takes what is left of the row. Its
    // window-text colour stands out from the panel's maroon.
    SKTitre = Docked<TLabel>(Panel15, "SKTitre", alClient);
    SKTitre->Font()->SetStyle(fsBold);
    SKTitre->Font()->SetColor(clWindowText);

    Panel26 = PlainPanel(Panel7, "Panel26", alClient);
    Panel29 = PlainPanel(Panel26, "Panel29", alTop);
    Panel29->SetHeight(16);
    SKAttr = Docked<TLabel>(Panel29, "SKAttr", alLeft);
    SKAttr->SetWidth(185);
    SKAttr->Font()->SetColor(clMaroon);
    SKSpell = Docked<TLabel>(Panel29, "SKSpell", alClient);
    SKSpell->Font()->SetColor(clNavy);
    // Left-docked picture, with the description rich edit taking the rest of Panel26 below the
    // attribute and spell line.
    SK = Docked<TImage>(Panel26, "SK", alLeft);
    SK->SetBounds(0, 0, 45, 40);
    SKText = Docked<TRichEdit>(Panel26, "SKText", alClient);
    FaceRichEdit(SKText);

    // The code line and the forum text, at the bottom (the first created lowest).
    Panel11 = PlainPanel(GroupBox2, "Panel11", alBottom);
    Panel11->SetHeight(25);
    Panel11->SetPadding(0, 5, 0, 0);
    Label4 = Docked<TLabel>(Panel11, "Label4", alLeft);
    Label4->SetWidth(65);
    Label4->SetAlignment(taRightJustify);
    Label4->SetLayout(tlCenter);
    Label4->SetCaption(QStringLiteral("Code :"));
    // The left-docked order is the "Code :" label, the code edit, Annuler, a 10-pixel spacer, then
    // the binary-dump button.
    SKCode = Docked<TEdit>(Panel11, "SKCode", alLeft);
    SKCode->SetWidth(200);
    BCodeCancel = Docked<TButton>(Panel11, "BCodeCancel", alLeft);
    BCodeCancel->SetWidth(56);
    BCodeCancel->SetCaption(QStringLiteral("Annuler"));
    BCodeCancel->SetEnabled(false); // the code edit starts in its clean look

    Label6 = Docked<TLabel>(Panel11, "Label6", alLeft);
    Label6->SetWidth(10);
    Label6->SetCaption(QString());
    B01 = Docked<TSpeedButton>(Panel11, "B01", alLeft);
    B01->SetBounds(0, 0, 20, 20);
    SetIcon(B01, "bindump.png");
    // BQuitter is made first among the right-docked controls and so stands at the right end. The
    // Label7 spacer and BtnSave follow to its left.
    BQuitter = Docked<TBitBtn>(Panel11, "BQuitter", alRight);
    BQuitter->SetWidth(54);
    BQuitter->SetCaption(QStringLiteral("Exit"));
    SetIcon(BQuitter, "exit.png");
    Label7 = Docked<TLabel>(Panel11, "Label7", alRight);
    Label7->SetWidth(10);
    Label7->SetCaption(QString());
    BtnSave = Docked<TBitBtn>(Panel11, "BtnSave", alRight);
    BtnSave->SetWidth(65);
    BtnSave->SetCaption(QStringLiteral("Sauver"));
    SetIcon(BtnSave, "save.png");

    // Made after Panel11 and also bottom-docked, the forum-code line sits just above the code
    // line.
    Panel25 = PlainPanel(GroupBox2, "Panel25", alBottom);
    Panel25->SetHeight(25);
    Panel25->SetPadding(0, 5, 0, 0);
    Label5 = Docked<TLabel>(Panel25, "Label5", alLeft);
    Label5->SetWidth(65);
    Label5->SetAlignment(taRightJustify);
    Label5->SetLayout(tlCenter);
    Label5->SetCaption(QStringLiteral("GWBBCode :"));
    GWBBCode = Docked<TEdit>(Panel25, "GWBBCode", alClient);
    GWBBCode->SetReadOnly(true);
    GWBBCode->SetColor(clBtnFace);

    // The skill picker fills what is left.
    Panel18 = PlainPanel(GroupBox2, "Panel18", alClient);
    // The picker panel is made after every top and bottom strip, so it fills the space left
    // between them.
    Panel19 = PlainPanel(Panel18, "Panel19", alTop);
    Panel19->SetHeight(16);
    Panel19->SetCaption(QStringLiteral("Skills"));
    Panel19->SetAlignment(taLeftJustify);
    Panel19->Font()->SetStyle(fsBold);
    LAttrB = Docked<TListBox>(Panel18, "LAttrB", alLeft);
    LAttrB->SetWidth(153);
    LAttrB->SetMinWidth(100);
    LAttrB->SetSorted(true);
    // The splitter is made after LAttrB on the same side, so it sits at the list's right edge. Its
    // 100-pixel minimum matches the list's minimum width.
    Splitter1 = Docked<TSplitter>(Panel18, "Splitter1", alLeft);
    Splitter1->SetMinSize(100);
    LBSkills = Docked<TListView>(Panel18, "LBSkills", alClient);
    SetupSkillList(LBSkills, TN);
    LBSkills->SetLargeImages(TN);
    // Picker rows drag automatically, so a skill can be dropped onto a bar slot.
    LBSkills->SetDragMode(dmAutomatic);

    // ---- the all-skills tab ----------------------------------------------------------------
    TabSheet1 = new TTabSheet(PageControl1);
    TabSheet1->SetName(QStringLiteral("TabSheet1"));
    TabSheet1->SetCaption(QStringLiteral("Toutes les compétences"));
    QWidget *tab1 = TabSheet1;

    Panel4 = PlainPanel(tab1, "Panel4", alBottom);
    Panel4->SetHeight(50);
    SkillImg = Docked<TImage>(Panel4, "SkillImg", alLeft);
    SkillImg->SetBounds(0, 0, 50, 50);
    SkillImg->SetCenter(true);
    Panel5 = PlainPanel(Panel4, "Panel5", alClient);
    Panel5->SetPadding(5, 5, 5, 5);
    SkillDesc = Docked<TRichEdit>(Panel5, "SkillDesc", alClient);
    FaceRichEdit(SkillDesc);

    Panel2 = PlainPanel(tab1, "Panel2", alLeft);
    Panel2->SetWidth(153);
    Panel2->SetMinWidth(100);
    Label1 = Docked<TLabel>(Panel2, "Label1", alTop);
    Label1->SetHeight(16);
    Label1->SetLayout(tlCenter);
    Label1->SetCaption(QStringLiteral("Professions"));
    // The profession list has a fixed 211-pixel height. LAttr, client-docked below it, takes the
    // rest of the column.
    LProf = Docked<TListBox>(Panel2, "LProf", alTop);
    LProf->SetHeight(211);
    Label2 = Docked<TLabel>(Panel2, "Label2", alTop);
    Label2->SetHeight(16);
    Label2->SetLayout(tlCenter);
    Label2->SetCaption(QStringLiteral("Attributs"));
    LAttr = Docked<TListBox>(Panel2, "LAttr", alClient);

    // Made after Panel2, the splitter sits at that column's right edge. Its 100-pixel minimum
    // matches the column's.
    Splitter2 = Docked<TSplitter>(tab1, "Splitter2", alLeft);
    Splitter2->SetMinSize(100);

    Panel3 = PlainPanel(tab1, "Panel3", alClient);
    Label3 = Docked<TLabel>(Panel3, "Label3", alTop);
    Label3->SetHeight(16);
    Label3->SetLayout(tlCenter);
    Label3->SetCaption(QStringLiteral("Skills"));
    LSkills = Docked<TListView>(Panel3, "LSkills", alClient);
    SetupSkillList(LSkills, TN2);

    // The build tab is the one shown at start.
    PageControl1->SetActivePage(TabSheet2);
    // Applies the docking now that every control exists, so the sizes above take effect before the
    // window shows.
    Realign();

    // Tab goes through the controls as the window shows them, left to right and top to bottom
    // within each panel, after the page tabs; docking needs another creation order.
    const QList<QWidget *> tabOrder{
        EFolder, BFolder, LFiles, RenameFile, AddFile, DeleteFile, Refresh,       // the folder
        LAttrB, LBSkills, GWBBCode, SKCode, BCodeCancel, B01, BtnSave, BQuitter, // the build
        LProf, LAttr, LSkills,                                                 // all skills
    };
    // Starting at 1 chains each control to the next. The 18 controls take 17 calls.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TMainForm::BindEvents()
{
    // The lambdas call through this when the event fires. The object is fully built by then, so a
    // derived window's override of a virtual handler does run.
    OnClose = [this](TObject *Sender, TCloseAction &Action) { FormClose(Sender, Action); };

    // One drag-over handler serves every drop target below. SK1DragOver decides for each Sender
    // whether to accept.
    const TDragOverEvent dragOver = [this](TObject *Sender, TObject *Source, int X, int Y,
                                           TDragState State, bool &Accept) {
        SK1DragOver(Sender, Source, X, Y, State, Accept);
    };
    const TDragDropEvent trashDrop = [this](TObject *Sender, TObject *Source, int X, int Y) {
        SKTrashDragDrop(Sender, Source, X, Y);
    };
    const TDragDropEvent slotDrop = [this](TObject *Sender, TObject *Source, int X, int Y) {
        SK1DragDrop(Sender, Source, X, Y);
    };
    // A drop on the window, the build box, the profession strip or the wastebasket runs the
    // wastebasket handler.
    for (TControl *c : std::initializer_list<TControl *>{this, GroupBox2, Panel12, SKTrash}) {
        c->OnDragDrop = trashDrop;
        c->OnDragOver = dragOver;
    }
    // A drop on these containers runs the slot handler, the same one the slots use. This includes
    // Panel30 around the wastebasket, while the wastebasket image itself goes to the wastebasket
    // handler.
    for (TControl *c :
         std::initializer_list<TControl *>{PageControl1, Panel6, Panel30, Panel16, Panel17}) {
        c->OnDragDrop = slotDrop;
        c->OnDragOver = dragOver;
    }
    for (TImage *s : SKSlots()) {
        s->OnDragDrop = slotDrop;
        s->OnDragOver = dragOver;
        s->OnMouseEnter = [this](TObject *Sender) { SK1MouseEnter(Sender); };
        s->OnMouseLeave = [this](TObject *Sender) { SK1MouseLeave(Sender); };
    }
    for (TImage *p : {Prof1, Prof2}) {
        // Click and double-click on either profession image run the same handler. Sender tells
        // which image was hit.
        p->OnClick = [this](TObject *Sender) { Prof2Click(Sender); };
        p->OnDblClick = [this](TObject *Sender) { Prof2Click(Sender); };
    }
    // All ten arrows share UD1Click, which tells the rows apart by Sender.
    for (TUpDown *ud : RowUpDowns())
        ud->OnClick = [this](TObject *Sender, TUDBtnType Button) { UD1Click(Sender, Button); };

    LAttrB->OnClick = [this](TObject *Sender) { LAttrBClick(Sender); };
    // OnChanging runs before a picker row changes and can refuse it through AllowChange.
    LBSkills->OnChanging = [this](TObject *Sender, TListItem *Item, TItemChange Change,
                                  bool &AllowChange) {
        LBSkillsChanging(Sender, Item, Change, AllowChange);
    };
    LFiles->OnChange = [this](TObject *Sender) { LFilesChange(Sender); };
    EFolder->OnChange = [this](TObject *Sender) { EFolderChange(Sender); };
    BFolder->OnClick = [this](TObject *Sender) { BFolderClick(Sender); };
    RenameFile->OnClick = [this](TObject *Sender) { RenameFileClick(Sender); };
    AddFile->OnClick = [this](TObject *Sender) { AddFileClick(Sender); };
    DeleteFile->OnClick = [this](TObject *Sender) { DeleteFileClick(Sender); };
    Refresh->OnClick = [this](TObject *Sender) { RefreshClick(Sender); };
    SKCode->OnChange = [this](TObject *Sender) { SKCodeChange(Sender); };
    BCodeCancel->OnClick = [this](TObject *Sender) { BCodeCancelClick(Sender); };
    B01->OnClick = [this](TObject *Sender) { B01Click(Sender); };
    BtnSave->OnClick = [this](TObject *Sender) { BtnSaveClick(Sender); };
    BQuitter->OnClick = [this](TObject *Sender) { BQuitterClick(Sender); };
    LProf->OnClick = [this](TObject *Sender) { LProfClick(Sender); };
    LAttr->OnClick = [this](TObject *Sender) { LAttrClick(Sender); };
    LSkills->OnChange = [this](TObject *Sender, TListItem *Item, TItemChange Change) {
        LSkillsChange(Sender, Item, Change);
    };
}

std::array<TImage *, 8> TMainForm::SKSlots() const
{
    // Built from the member pointers on each call, so it holds null entries until BuildLayout has
    // made SK1 to SK8.
    return {SK1, SK2, SK3, SK4, SK5, SK6, SK7, SK8};
}

std::array<TPanel *, 10> TMainForm::Rows() const
{
    // Same as SKSlots: the rows exist only after BuildLayout's row loop has filled A1 to A10.
    return {A1, A2, A3, A4, A5, A6, A7, A8, A9, A10};
}

std::array<TLabel *, 10> TMainForm::RowLabels() const
{
    return {AA1, AA2, AA3, AA4, AA5, AA6, AA7, AA8, AA9, AA10};
}

std::array<TPanel *, 10> TMainForm::RowValues() const
{
    return {AV1, AV2, AV3, AV4, AV5, AV6, AV7, AV8, AV9, AV10};
}

std::array<TUpDown *, 10> TMainForm::RowUpDowns() const
{
    return {UD1, UD2, UD3, UD4, UD5, UD6, UD7, UD8, UD9, UD10};
}

// ---- closing, shared by both programs -----------------------------------------------------

void TMainForm::FormClose(TObject * /*Sender*/, TCloseAction & /*Action*/)
{
    // Each close stores the window placement under RegKey. Action is left as given, so the close
    // goes on as requested.
    SaveFormPlacement(this, RegKey);
}

void TMainForm::BQuitterClick(TObject * /*Sender*/)
{
    // The Exit button leaves through the window's own Close rather than ending the program
    // directly.
    Close();
}
