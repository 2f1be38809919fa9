// The main window as it stands on screen at its designed size: where the docked controls are,
// their sizes and initial states, the names and classes the handlers find them by, the columns
// of the two skill lists and which controls take part in dragging.
#include "EditorFixture.h"

#include <QtTest>

namespace {

// Maps the control's widget origin into form coordinates and keeps its size, so controls docked in
// different parents can be compared in one frame. QRect(point, size) gives right() = left + width
// - 1, which is why the tests below write "right() + 1" for a neighbour that touches without gap
// or overlap.
QRect InForm(TForm1 *F, TControl *C)
{
    QWidget *w = C->Widget();
    return QRect(w->mapTo(F, QPoint(0, 0)), w->size());
}

} // namespace

class TstLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowHasItsDesignedSize();
    void controlsAreFoundByNameAndClass_data();
    void controlsAreFoundByNameAndClass();
    void buildTabStandsWhereItsDockingSays();
    void attributeRowsStandInTwoColumns();
    void codeLineHasItsButtonsAtBothEnds();
    void allSkillsTabStandsWhereItsDockingSays();
    void initialStates();
    void skillListColumns();
    void dragSourcesAndDropTargets();

private:
    TEditorFixture *F = nullptr;
    // Taken from F->Form in init and cleared with F in cleanup, so each test function works on a
    // freshly started fixture; it stays null if Start fails, because QVERIFY returns before the
    // assignment.
    TForm1 *W = nullptr;
};

void TstLayout::init()
{
    F = new TEditorFixture;
    QVERIFY(F->Start());
    F->Show();
    W = F->Form;
}

void TstLayout::cleanup()
{
    delete F;
    F = nullptr;
    W = nullptr;
}

void TstLayout::windowHasItsDesignedSize()
{
    // The window's outer size equals its client size: both are 792 by 573.
    QCOMPARE(W->size(), QSize(792, 573));
    QCOMPARE(W->ClientWidth(), 792);
    QCOMPARE(W->ClientHeight(), 573);
    QCOMPARE(W->pos(), QPoint(221, 186));
    QCOMPARE(W->MinWidth(), 800);
    QCOMPARE(W->MinHeight(), 600);
    // The page control fills the whole window.
    QCOMPARE(W->PageControl1->geometry(), W->rect());
    QCOMPARE(W->PageControl1->PageCount(), 2);
    // TabSheet2 is page 0 and the active page, so the build tab is the one shown at start.
    QCOMPARE(W->PageControl1->Pages(0), W->TabSheet2);
    QCOMPARE(W->PageControl1->Pages(1), W->TabSheet1);
    QCOMPARE(W->PageControl1->ActivePage(), W->TabSheet2);
}

void TstLayout::controlsAreFoundByNameAndClass_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // Each row pairs an object name with the class name ClassNameOf must report for it.
    const QList<std::pair<const char *, const char *>> rows{
        {"PageControl1", "TPageControl"}, {"TabSheet2", "TTabSheet"}, {"GroupBox1", "TGroupBox"},
        {"BFolder", "TSpeedButton"},      {"EFolder", "TEdit"},       {"LFiles", "TFileListBox"},
        {"RenameFile", "TSpeedButton"},   {"Refresh", "TSpeedButton"}, {"BuildProfs", "TLabel"},
        {"Prof1", "TImage"},              {"Prof2", "TImage"},        {"SK1", "TImage"},
        {"SK8", "TImage"},                {"SKTrash", "TImage"},      {"AVT", "TPanel"},
        {"A1", "TPanel"},                 {"A10", "TPanel"},          {"AV1", "TPanel"},
        {"AV10", "TPanel"},               {"UD1", "TUpDown"},         {"UD10", "TUpDown"},
        {"AA1", "TLabel"},                {"AA10", "TLabel"},         {"SKTitre", "TLabel"},
        {"SKK1", "TImage"},               {"SKP4", "TLabel"},         {"SKAttr", "TLabel"},
        {"SKSpell", "TLabel"},            {"SK", "TImage"},           {"SKText", "TRichEdit"},
        {"LAttrB", "TListBox"},           {"Splitter1", "TSplitter"}, {"LBSkills", "TListView"},
        {"GWBBCode", "TEdit"},            {"SKCode", "TEdit"},        {"BCodeCancel", "TButton"},
        {"B01", "TSpeedButton"},          {"BtnSave", "TBitBtn"},     {"BQuitter", "TBitBtn"},
        {"TabSheet1", "TTabSheet"},       {"LProf", "TListBox"},      {"LAttr", "TListBox"},
        {"Splitter2", "TSplitter"},       {"LSkills", "TListView"},   {"SkillImg", "TImage"},
        {"SkillDesc", "TRichEdit"},       {"TN", "TImageList"},       {"TN2", "TImageList"},
    };
    for (const auto &[name, cls] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls);
}

void TstLayout::controlsAreFoundByNameAndClass()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // findChildren searches the whole tree by objectName; a count of exactly one proves the name
    // is unique, so a lookup by name cannot land on a duplicate.
    const QList<QObject *> found = W->findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(ClassNameOf(found[0]), className);
}

void TstLayout::buildTabStandsWhereItsDockingSays()
{
    const QRect tab = InForm(W, W->TabSheet2);
    const QRect g1 = InForm(W, W->GroupBox1);
    // The folder group sits at the tab's top left, 265 wide and as tall as the tab.
    QCOMPARE(g1.topLeft(), tab.topLeft());
    QCOMPARE(g1.width(), 265);
    QCOMPARE(g1.height(), tab.height());
    const QRect g2 = InForm(W, W->GroupBox2);
    // GroupBox2 starts on the pixel after GroupBox1; for example, left 0 and width 265 give right
    // 264, so GroupBox2 starts at 265.
    QCOMPARE(g2.left(), g1.right() + 1);
    QCOMPARE(g2.right(), tab.right());

    // Folder group: folder line on top, buttons at the bottom, the file list between.
    const QRect p20 = InForm(W, W->Panel20), p21 = InForm(W, W->Panel21);
    const QRect files = InForm(W, W->LFiles);
    QCOMPARE(p20.height(), 27);
    QCOMPARE(p21.height(), 25);
    QCOMPARE(files.top(), p20.bottom() + 1);
    QCOMPARE(p21.top(), files.bottom() + 1);
    // Panel20 starts at the group box's client area, not at its outer edge.
    QCOMPARE(p20.left(), g1.left() + W->GroupBox1->ClientRect().left());
    QCOMPARE(InForm(W, W->BFolder).right(), p20.right());
    QCOMPARE(InForm(W, W->BFolder).size(), QSize(23, 23));
    QCOMPARE(InForm(W, W->EFolder).right(), InForm(W, W->BFolder).left() - 1);
    const QList<TSpeedButton *> fileButtons{W->RenameFile, W->AddFile, W->DeleteFile, W->Refresh};
    for (int i = 0; i < fileButtons.size(); ++i) {
        const QRect b = InForm(W, fileButtons[i]);
        QCOMPARE(b.size(), QSize(23, 23));
        // The four buttons pack against the right end of Panel21: Refresh (i = 3) ends at
        // p21.right(), AddFile (i = 1) 46 pixels further left, RenameFile (i = 0) 69 pixels left.
        QCOMPARE(b.right(), p21.right() - 23 * (fileButtons.size() - 1 - i));
    }

    // The build group: bar, attribute rows and skill detail from the top, the picker filling
    // what is left above the forum text and the code line.
    const QRect bar = InForm(W, W->Panel6), attrs = InForm(W, W->Panel16),
                detail = InForm(W, W->Panel7), picker = InForm(W, W->Panel18),
                bb = InForm(W, W->Panel25), code = InForm(W, W->Panel11);
    // The panels stack top-down with no gaps; only the picker has no fixed height, so it takes
    // whatever the fixed-height panels leave.
    QCOMPARE(bar.height(), 42);
    QCOMPARE(attrs.top(), bar.bottom() + 1);
    QCOMPARE(attrs.height(), 113);
    QCOMPARE(detail.top(), attrs.bottom() + 1);
    QCOMPARE(detail.height(), 82);
    QCOMPARE(picker.top(), detail.bottom() + 1);
    QCOMPARE(bb.top(), picker.bottom() + 1);
    QCOMPARE(bb.height(), 25);
    QCOMPARE(code.top(), bb.bottom() + 1);
    QCOMPARE(code.height(), 25);
    // The code line's bottom is GroupBox2's client bottom, so the stack ends flush with the
    // group's client area.
    QCOMPARE(code.bottom(), g2.top() + W->GroupBox2->ClientRect().bottom());

    // The bar: two profession icons, then the eight slots left to right, then the wastebasket.
    QCOMPARE(InForm(W, W->Panel12).width(), 132);
    QCOMPARE(InForm(W, W->Prof1).size(), QSize(42, 42));
    QCOMPARE(InForm(W, W->Prof2).left(), InForm(W, W->Prof1).right() + 1);
    const QRect p9 = InForm(W, W->Panel9);
    // The slot panel starts 132 pixels into the bar, exactly the width of Panel12 with the
    // profession icons.
    QCOMPARE(p9.left(), bar.left() + 132);
    QCOMPARE(p9.width(), 322);
    const auto slots = W->SKSlots();
    for (int i = 0; i < 8; ++i) {
        const QRect s = InForm(W, slots[i]);
        QCOMPARE(s.size(), QSize(40, 40));
        // Slot i starts 1 + 40*i pixels into Panel9: slot 7 starts at 281 and ends at 320, leaving
        // one pixel free on each side of the 322-pixel panel.
        QCOMPARE(s.left(), p9.left() + 1 + 40 * i);
        QCOMPARE(s.top(), p9.top() + 1);
    }
    const QRect trash = InForm(W, W->SKTrash);
    QCOMPARE(trash.size(), QSize(40, 42));
    // The wastebasket stands 10 pixels clear of the slot panel.
    QCOMPARE(trash.left(), p9.right() + 1 + 10);

    // Skill detail: title line with the four cost cells at its right, attribute and type line,
    // picture at the left of the description.
    const QRect p8 = InForm(W, W->Panel8);
    QCOMPARE(p8.width(), 160);
    QCOMPARE(p8.right(), detail.right() - 5);
    const QList<TImage *> costIcons{W->SKK1, W->SKK2, W->SKK3, W->SKK4};
    const QList<TLabel *> costValues{W->SKP1, W->SKP2, W->SKP3, W->SKP4};
    for (int i = 0; i < 4; ++i) {
        // Cost cell i starts 40*i into Panel8, with a 16 by 14 icon and its value right after it;
        // for example, cell 2 has its icon at +80 and its value at +96. The four cells span the
        // panel's 160 pixels.
        QCOMPARE(InForm(W, costIcons[i]), QRect(p8.left() + 40 * i, p8.top(), 16, 14));
        QCOMPARE(InForm(W, costValues[i]).left(), p8.left() + 40 * i + 16);
    }
    // The title ends on the pixel before the cost cells begin.
    QCOMPARE(InForm(W, W->SKTitre).right(), p8.left() - 1);
    QCOMPARE(InForm(W, W->SKAttr).width(), 185);
    QCOMPARE(InForm(W, W->SKSpell).left(), InForm(W, W->SKAttr).right() + 1);
    QCOMPARE(InForm(W, W->SK).width(), 45);
    QCOMPARE(InForm(W, W->SKText).left(), InForm(W, W->SK).right() + 1);

    // The picker: attribute list, splitter, skill list.
    QCOMPARE(InForm(W, W->Panel19).height(), 16);
    QCOMPARE(InForm(W, W->LAttrB).width(), 153);
    QCOMPARE(InForm(W, W->LAttrB).left(), picker.left());
    QCOMPARE(InForm(W, W->LBSkills).left(), InForm(W, W->Splitter1).right() + 1);
    QCOMPARE(InForm(W, W->LBSkills).right(), picker.right());
}

void TstLayout::attributeRowsStandInTwoColumns()
{
    const QRect attrs = InForm(W, W->Panel16);
    const QRect head = InForm(W, W->Panel17);
    QCOMPARE(head.topLeft(), attrs.topLeft() + QPoint(5, 5));
    QCOMPARE(head.height(), 16);
    // AVT is 27 wide and starts at head.right() - 26, so its right edge is the header's right
    // edge.
    QCOMPARE(InForm(W, W->AVT), QRect(head.right() - 26, head.top(), 27, 16));
    QCOMPARE(InForm(W, W->Panel28).left(), head.left());
    QCOMPARE(InForm(W, W->Panel28).width(), 220);
    QCOMPARE(InForm(W, W->Panel24).left(), head.left() + 220);
    const auto rows = W->Rows();
    const auto values = W->RowValues();
    const auto uds = W->RowUpDowns();
    const auto labels = W->RowLabels();
    // Rows fill two columns of five, each column starting under the header; y resets at i == 5 for
    // the second column, which is offset by Panel28's 220 pixels.
    int y = head.bottom() + 1;
    for (int i = 0; i < 10; ++i) {
        if (i == 5)
            y = head.bottom() + 1;
        const QRect row = InForm(W, rows[i]);
        // The third row of each column (indexes 2 and 7) is 16 high and the others 18, so each
        // column is 4*18 + 16 = 88 pixels tall.
        const int height = (i == 2 || i == 7) ? 16 : 18;
        QCOMPARE(row, QRect(head.left() + (i < 5 ? 0 : 220), y, 200, height));
        y += height;
        const QRect value = InForm(W, values[i]);
        // The 16-high value box is moved down 1 pixel in an 18-high row and not moved in a 16-high
        // row.
        QCOMPARE(value, QRect(row.left(), row.top() + (height == 18 ? 1 : 0), 20, 16));
        QCOMPARE(InForm(W, uds[i]).size(), QSize(16, 16));
        QCOMPARE(InForm(W, uds[i]).left(), value.right() + 1);
        // The up-down starts right after the value box and is 16 wide, so a 24-pixel offset leaves
        // 8 pixels between the up-down and the label.
        QCOMPARE(InForm(W, labels[i]).left(), value.right() + 1 + 24);
        QCOMPARE(InForm(W, labels[i]).right(), row.right());
    }
}

void TstLayout::codeLineHasItsButtonsAtBothEnds()
{
    const QRect code = InForm(W, W->Panel11);
    // Every control in the code line starts 5 pixels below the panel top.
    const int top = code.top() + 5;
    QCOMPARE(InForm(W, W->Label4), QRect(code.left(), top, 65, 20));
    QCOMPARE(W->Label4->Alignment(), taRightJustify);
    QCOMPARE(InForm(W, W->SKCode).left(), code.left() + 65);
    QCOMPARE(InForm(W, W->SKCode).width(), 200);
    // 265 is the 65-pixel label plus the 200-pixel edit, so the cancel button follows SKCode
    // directly.
    QCOMPARE(InForm(W, W->BCodeCancel).left(), code.left() + 265);
    QCOMPARE(InForm(W, W->BCodeCancel).width(), 56);
    // 10-pixel gap after the 56-pixel cancel button: 265 + 56 + 10 = 331.
    QCOMPARE(InForm(W, W->B01).left(), code.left() + 265 + 56 + 10);
    QCOMPARE(InForm(W, W->B01).size(), QSize(20, 20));
    QCOMPARE(InForm(W, W->BQuitter).right(), code.right());
    QCOMPARE(InForm(W, W->BQuitter).width(), 54);
    QCOMPARE(InForm(W, W->BtnSave).width(), 65);
    // Save stands 10 pixels left of the 54-pixel quit button, which ends flush right.
    QCOMPARE(InForm(W, W->BtnSave).right(), code.right() - 54 - 10);
    const QRect bb = InForm(W, W->Panel25);
    // The forum line repeats the code line's 65-pixel label and 5-pixel top offset; its edit runs
    // to the panel's right end.
    QCOMPARE(InForm(W, W->Label5), QRect(bb.left(), bb.top() + 5, 65, 20));
    QCOMPARE(InForm(W, W->GWBBCode).left(), bb.left() + 65);
    QCOMPARE(InForm(W, W->GWBBCode).right(), bb.right());
}

void TstLayout::allSkillsTabStandsWhereItsDockingSays()
{
    W->PageControl1->SetActivePage(W->TabSheet1);
    // Lets the events queued by the page switch run before the tab's geometry is read.
    QCoreApplication::processEvents();
    const QRect tab = InForm(W, W->TabSheet1);
    const QRect bottom = InForm(W, W->Panel4);
    // The bottom panel is 50 high, so its top is tab.bottom() - 49.
    QCOMPARE(bottom, QRect(tab.left(), tab.bottom() - 49, tab.width(), 50));
    QCOMPARE(InForm(W, W->SkillImg), QRect(bottom.left(), bottom.top(), 50, 50));
    // The description is inset 5 pixels on every side of Panel5.
    QCOMPARE(InForm(W, W->SkillDesc), InForm(W, W->Panel5).adjusted(5, 5, -5, -5));
    const QRect left = InForm(W, W->Panel2);
    // The left column is 153 wide and stops where the 50-pixel bottom panel begins.
    QCOMPARE(left, QRect(tab.left(), tab.top(), 153, tab.height() - 50));
    QCOMPARE(InForm(W, W->LProf).height(), 211);
    QCOMPARE(InForm(W, W->Label2).top(), InForm(W, W->LProf).bottom() + 1);
    QCOMPARE(InForm(W, W->LAttr).bottom(), left.bottom());
    QCOMPARE(InForm(W, W->Panel3).left(), InForm(W, W->Splitter2).right() + 1);
    QCOMPARE(InForm(W, W->Panel3).right(), tab.right());
    QCOMPARE(InForm(W, W->LSkills).top(), InForm(W, W->Label3).bottom() + 1);
    // Each side of Splitter2 keeps at least 100 pixels.
    QCOMPARE(W->Panel2->MinWidth(), 100);
    QCOMPARE(W->LSkills->MinWidth(), 100);
}

void TstLayout::initialStates()
{
    // The error label starts hidden and is red, bold and word-wrapped, with a font height of 19.
    QVERIFY(!W->BuildProfs->Visible());
    QCOMPARE(W->BuildProfs->Font()->Color(), clRed);
    QCOMPARE(W->BuildProfs->Font()->Style(), int(fsBold));
    QCOMPARE(W->BuildProfs->Font()->Height(), 19);
    QVERIFY(W->BuildProfs->WordWrap());
    // The two description boxes are read-only, disabled and borderless, drawn in the button face
    // colour.
    for (TRichEdit *r : {W->SKText, W->SkillDesc}) {
        QVERIFY(r->ReadOnly());
        QVERIFY(!r->Enabled());
        QVERIFY(r->BorderNone());
        QCOMPARE(r->Color(), clBtnFace);
    }
    for (TEdit *e : {W->EFolder, W->GWBBCode}) {
        QVERIFY(e->ReadOnly());
        QCOMPARE(e->Color(), clBtnFace);
    }
    // SKCode is the only edit here that can be typed into; EFolder and GWBBCode are read-only.
    QVERIFY(!W->SKCode->ReadOnly());
    // Every row's up-down spans 0 to 10000 and starts at 5000.
    for (TUpDown *ud : W->RowUpDowns()) {
        QCOMPARE(ud->Min(), 0);
        QCOMPARE(ud->Max(), 10000);
        QCOMPARE(ud->Position(), 5000);
    }
    // AVT starts with the caption 200.
    QCOMPARE(W->AVT->Caption(), QStringLiteral("200"));
    QCOMPARE(W->Panel17->Font()->Style(), int(fsBold));
    QCOMPARE(W->AVT->Font()->Style(), 0);
    QCOMPARE(W->SKTitre->Font()->Style(), int(fsBold));
    QCOMPARE(W->SKTitre->Font()->Color(), clWindowText);
    QCOMPARE(W->SKAttr->Font()->Color(), clMaroon);
    QCOMPARE(W->SKSpell->Font()->Color(), clNavy);
    QCOMPARE(W->SKP1->Font()->Color(), clMaroon); // the detail panel's text colour
    QCOMPARE(W->LFiles->Mask(), QStringLiteral("*.txt"));
    QCOMPARE(W->LFiles->ItemHeight(), 16);
    QVERIFY(W->LAttrB->Sorted());
    // Hints are data slots, never shown.
    for (TImage *s : W->SKSlots())
        QVERIFY(!s->ShowHint());
    for (TLabel *l : W->RowLabels())
        QVERIFY(!l->ShowHint());
    QVERIFY(!W->Prof1->ShowHint());
}

void TstLayout::skillListColumns()
{
    struct Col {
        int Width;
        TAlignment Align;
        int Image;
    };
    // One entry per column: width, alignment and header image; -1 means the first four columns
    // have no image, while the five 35-wide centred columns each show an image from the list.
    const Col cols[9] = {{44, taLeftJustify, -1}, {192, taLeftJustify, -1},
                         {140, taLeftJustify, -1}, {40, taLeftJustify, -1},
                         {35, taCenter, 1},        {35, taCenter, 3},
                         {35, taCenter, 2},        {35, taCenter, 0},
                         {35, taCenter, 4}};
    // Both skill lists must match the same nine-column layout, report view, read-only state and
    // whole-row selection.
    for (TListView *l : {W->LSkills, W->LBSkills}) {
        QCOMPARE(l->Columns()->Count(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(l->Column(i)->Width(), cols[i].Width);
            QCOMPARE(l->Column(i)->Alignment(), cols[i].Align);
            QCOMPARE(l->Column(i)->ImageIndex(), cols[i].Image);
        }
        QCOMPARE(l->Column(0)->Caption(), QString());
        QCOMPARE(l->Column(8)->Caption(), QString());
        QCOMPARE(l->ViewStyle(), vsReport);
        QVERIFY(l->ReadOnly());
        QVERIFY(l->RowSelect());
    }
    // LBSkills takes TN for small and large images, LSkills takes TN2; both image lists hold 40 by
    // 40 images, the slot size.
    QCOMPARE(W->LBSkills->SmallImages(), W->TN);
    QCOMPARE(W->LBSkills->LargeImages(), W->TN);
    QCOMPARE(W->LSkills->SmallImages(), W->TN2);
    for (TImageList *l : {W->TN, W->TN2}) {
        QCOMPARE(l->Width(), 40);
        QCOMPARE(l->Height(), 40);
    }
}

void TstLayout::dragSourcesAndDropTargets()
{
    const auto slots = W->SKSlots();
    QList<TControl *> sources(slots.begin(), slots.end());
    sources << W->LBSkills << W->SKTrash;
    // The eight slots, the skill list and the wastebasket start a drag on their own.
    for (TControl *c : sources)
        QVERIFY2(c->DragMode() == dmAutomatic, qPrintable(c->Name()));
    // Prof1 and LAttrB do not drag by themselves.
    QCOMPARE(W->Prof1->DragMode(), dmManual);
    QCOMPARE(W->LAttrB->DragMode(), dmManual);

    // Every drop target has both handlers; nothing else takes a drop.
    QList<TControl *> targets{W, W->GroupBox2, W->Panel12, W->SKTrash, W->PageControl1,
                              W->Panel6, W->Panel30, W->Panel16, W->Panel17};
    // sources.mid(0, 8) is the eight slots, so they are drop targets as well as sources, while
    // LBSkills is only a source.
    targets.append(sources.mid(0, 8));
    for (TControl *c : targets) {
        QVERIFY2(c->OnDragDrop && c->OnDragOver, qPrintable(c->Name()));
    }
    // Walks every descendant widget; those with no control are skipped, and any control not in the
    // target list must have neither drop handler.
    for (QWidget *w : W->findChildren<QWidget *>()) {
        TControl *c = TControl::FromWidget(w);
        if (c && !targets.contains(c))
            QVERIFY2(!c->OnDragOver && !c->OnDragDrop, qPrintable(c->Name()));
    }
}

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
