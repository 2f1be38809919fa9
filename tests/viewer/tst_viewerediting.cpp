// Editing in Tarnholm: the profession picker and a profession change that only changes what is
// shown, bar edits that show the build again from the new code while the code edit is clean, and
// drops taken by the bar slots and the wastebasket alone.
//
// Fixture: W has Str, Axe, Sword; R has Exp, Mark; Mo has Heal, Div. Skills 1, 2, 4 Warrior; 3
// Warrior elite; 5 Ranger; 6 Ranger elite; 7 and 8 general. The picker lists Warrior, Ranger,
// Monk, Common (rows 0 to 3).
#include "ViewerFixture.h"

#include "Dialogs.h"
#include "DragDrop.h"

#include <QApplication>
#include <QtTest>

using Tarnholm::TForm1;
using Tarnholm::TfProfs;

namespace {

constexpr int NoSelection = -1; // OK with no row selected
constexpr int Cancelled = -2;

void ClickRow(TListView *List, int Row)
{
    const QModelIndex index = List->model()->index(Row, 0);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualRect(index).center());
}

// Answers the next showing of the picker as the user does, with the mouse.
void Answer(TViewerFixture &F, int Row)
{
    TfProfs *p = F.Profs;
    TDialogs::Queue(TDialogAnswer::Modal([p, Row](QWidget &) {
        if (Row == Cancelled) {
            QTest::mouseClick(p->BCancel, Qt::LeftButton);
            return;
        }
        if (Row >= 0)
            ClickRow(p->LProfs, Row);
        QTest::mouseClick(p->BOK, Qt::LeftButton);
    }));
}

// Clicks a profession icon ("Prof1" or "Prof2"), answering the picker with Row.
void ChangeProfession(TViewerFixture &F, const QString &Icon, int Row)
{
    Answer(F, Row);
    QTest::mouseClick(Icon == QLatin1String("Prof1") ? F.Form->Prof1 : F.Form->Prof2,
                      Qt::LeftButton);
}

QString Hints(const TForm1 &W)
{
    return W.Prof1->Hint() + QLatin1Char('/') + W.Prof2->Hint();
}

TControl *Named(const TViewerFixture &F, const QString &Name)
{
    if (Name == QLatin1String("Form1"))
        return F.Form.data();
    auto *w = F.Form->findChild<QWidget *>(Name);
    return w ? TControl::FromWidget(w) : nullptr;
}

// Selects skill Id in the picker, going through the attribute list as the user does.
bool PickSkill(TViewerFixture &F, int Id)
{
    for (int a = 0; a < F.Form->LAttrB->count(); ++a) {
        QTest::mouseClick(F.Form->LAttrB->viewport(), Qt::LeftButton, {},
                          F.Form->LAttrB->visualItemRect(F.Form->LAttrB->item(a)).center());
        if (F.ClickSkill(Id))
            return true;
    }
    return false;
}

// Drags with the mouse from At in From (a control or a list's viewport) onto the middle of To:
// press, a move past the drag distance, moves onto the target, release.
void MouseDrag(QWidget *From, QPoint At, QWidget *To)
{
    QTest::mousePress(From, Qt::LeftButton, {}, At);
    QTest::mouseMove(From, At + QPoint(QApplication::startDragDistance() + 2, 0));
    const QPoint onTarget = To->rect().center();
    QTest::mouseMove(To, onTarget - QPoint(3, 3));
    QTest::mouseMove(To, onTarget);
    QTest::mouseRelease(To, Qt::LeftButton, {}, onTarget);
}

// Drops Source ("pick N" for skill N of the picker, or a control's name) onto Target: the bar's
// slots and wastebasket with the mouse, other controls through the same check a drop makes.
// Gives whether the target takes the drop.
bool Drop(TViewerFixture &F, const QString &Source, const QString &Target)
{
    TControl *target = Named(F, Target);
    TControl *source = nullptr;
    QWidget *from = nullptr;
    QPoint at;
    if (Source.startsWith(QLatin1String("pick "))) {
        if (!PickSkill(F, Source.mid(5).toInt()))
            return false;
        TListView *picker = F.Form->LBSkills;
        source = picker;
        from = picker->viewport();
        at = picker->visualItemRect(picker->Selected()).center();
    } else {
        source = Named(F, Source);
        from = source->Widget();
        at = from->rect().center();
    }
    const bool accepted = DragOverAccepted(target, source);
    if (Target.startsWith(QLatin1String("SK")) && source != target)
        MouseDrag(from, at, target->Widget());
    else
        deliverDrop(target, source);
    return accepted;
}

bool EditIsClean(const TForm1 &W)
{
    return !W.SKCode->ReadOnly() && !W.BCodeCancel->isEnabled();
}

// Presses and releases the upper or the lower arrow of an up-down with the mouse.
void ClickArrow(TUpDown *UpDown, bool Up)
{
    QWidget *arrow = UpDown->childAt(UpDown->width() / 2, Up ? 2 : UpDown->height() - 3);
    QVERIFY(arrow);
    QTest::mouseClick(arrow, Qt::LeftButton);
}

} // namespace

class TstViewerEditing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pickerLayoutAndList();
    void pickerChoice_data();
    void pickerChoice();
    void professionChange_data();
    void professionChange();
    void professionChangeKeepsTheTemplateRanks();
    void drops_data();
    void drops();
    void barEditAfterProfessionChange();
    void barEditBeforeAnyBuild();
    void ranksAboveTheTopKeepThePool_data();
    void ranksAboveTheTopKeepThePool();
};

void TstViewerEditing::pickerLayoutAndList()
{
    TViewerFixture F;
    QByteArray xml = TViewerFixture::FixtureParams();
    xml.replace("<profession nom=\"Common\" abbr=\"X\"/>",
                "<profession nom=\"Common\" abbr=\"X\"/><profession nom=\"Unknown\" abbr=\"?\"/>");
    F.SetParams(xml);
    QVERIFY(F.Start());
    F.Show();
    TfProfs *p = F.Profs;
    bool shown = false;
    int doubleClickedStillOpen = -1;
    TDialogs::Queue(TDialogAnswer::Modal([&](QWidget &) {
        shown = true;
        // No double-click handler: a double click picks nothing and leaves the dialog open.
        const QModelIndex monk = p->LProfs->model()->index(2, 0);
        QTest::mouseDClick(p->LProfs->viewport(), Qt::LeftButton, {},
                           p->LProfs->visualRect(monk).center());
        doubleClickedStillOpen = p->isVisible();
        QTest::mouseClick(p->BCancel, Qt::LeftButton);
    }));
    QTest::mouseClick(F.Form->Prof1, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(doubleClickedStillOpen, 1);
    QVERIFY(p->Choice.isEmpty());

    QCOMPARE(p->Caption(), QStringLiteral("Professions"));
    QCOMPARE(p->ClientWidth(), 442);
    QCOMPARE(p->ClientHeight(), 195);
    QCOMPARE(p->LProfs->height(), 170);
    QCOMPARE(p->Panel1->height(), 25);
    QCOMPARE(p->BOK->size(), QSize(75, 21));
    QCOMPARE(p->BCancel->size(), QSize(75, 21));
    QCOMPARE(p->LProfs->Items()->Count(), 5);
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << p->LProfs->Items()->Item(i)->Caption();
    QCOMPARE(names, (QStringList{"Warrior", "Ranger", "Monk", "Common", "Unknown"}));
    // "?" is looked up as it stands: no icon.
    QCOMPARE(p->LProfs->Items()->Item(3)->ImageIndex() >= 0, true);
    QCOMPARE(p->LProfs->Items()->Item(4)->ImageIndex(), -1);
}

void TstViewerEditing::pickerChoice_data()
{
    QTest::addColumn<QList<int>>("rows"); // one showing each, in order
    QTest::addColumn<QString>("choice");
    QTest::newRow("never chosen") << QList<int>{Cancelled} << "";
    QTest::newRow("nothing selected") << QList<int>{NoSelection} << "X";
    QTest::newRow("first listed counts as none") << QList<int>{0} << "X";
    QTest::newRow("a profession") << QList<int>{2} << "Mo";
    QTest::newRow("cancel keeps the last choice") << QList<int>{1, Cancelled} << "R";
}

void TstViewerEditing::pickerChoice()
{
    QFETCH(QList<int>, rows);
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    for (int row : rows) {
        Answer(F, row);
        F.Profs->ShowModal();
    }
    QTEST(F.Profs->Choice, "choice");
}

void TstViewerEditing::professionChange_data()
{
    QTest::addColumn<QString>("loaded"); // "P1 P2"
    QTest::addColumn<QStringList>("steps"); // "Prof1 2": icon clicked, picker row
    QTest::addColumn<QString>("hints");
    QTest::addColumn<QString>("rows");

    const QString w = "Strength|Axe Mastery|Swordsmanship||";
    QTest::newRow("secondary chosen")
        << "W R" << QStringList{"Prof2 2"} << "W/Mo" << w + "|Healing Prayers|Divine Favor|||";
    // The first showing closed with Cancel places the empty choice: an "X" icon that counts as a
    // profession.
    QTest::newRow("first use cancelled") << "W R" << QStringList{"Prof2 -2"} << "W/" << w + "|||||";
    QTest::newRow("first use cancelled, no primary")
        << "X R" << QStringList{"Prof2 -2"} << "/R" << "|||||Expertise|Marksmanship|||";
    // Cancel applies the last choice; one profession twice clears the secondary.
    QTest::newRow("cancel places the earlier choice")
        << "W R" << QStringList{"Prof2 2", "Prof1 -2"} << "Mo/X"
        << "Healing Prayers|Divine Favor||||Rank||||";
    QTest::newRow("none on the primary moves the secondary up")
        << "W R" << QStringList{"Prof1 -1"} << "R/X" << "Expertise|Marksmanship||||Rank||||";
    QTest::newRow("primary chosen while none")
        << "X R" << QStringList{"Prof1 2"} << "Mo/R" << "Healing Prayers|Divine Favor||||Expertise|Marksmanship|||";
}

void TstViewerEditing::professionChange()
{
    QFETCH(QString, loaded);
    QFETCH(QStringList, steps);
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    const QString code = Code(loaded.section(' ', 0, 0), loaded.section(' ', 1, 1), {}, {1});
    F.Load(code);
    TForm1 *w = F.Form;
    const int id1 = w->CurrentTemplate->FProf1;
    const int id2 = w->CurrentTemplate->FProf2;

    for (const QString &step : steps)
        ChangeProfession(F, step.section(' ', 0, 0), step.section(' ', 1, 1).toInt());

    QTEST(Hints(*w), "hints");
    QStringList rows;
    for (TLabel *l : w->RowLabels())
        rows << l->Caption();
    QTEST(rows.join('|'), "rows");
    // Only what is shown changed: the template's names and the forum text follow, the code and
    // the ids stay, the bar stays.
    QCOMPARE(w->CurrentTemplate->FProf1Abbr + '/' + w->CurrentTemplate->FProf2Abbr, Hints(*w));
    QCOMPARE(w->CurrentTemplate->FProf1, id1);
    QCOMPARE(w->CurrentTemplate->FProf2, id2);
    QCOMPARE(w->SKCode->Text(), code);
    QVERIFY(EditIsClean(*w));
    QVERIFY(w->CodeInSync);
    QCOMPARE(Slots(*w), QStringLiteral("1 0 0 0 0 0 0 0"));
    QCOMPARE(w->GWBBCode->Text(), w->CurrentTemplate->GetBBCode());
    QCOMPARE(w->LAttrB->ItemIndex(), 0);
}

void TstViewerEditing::professionChangeKeepsTheTemplateRanks()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code("W", "R", {{"Str", 8}, {"Exp", 3}}));
    TForm1 *w = F.Form;
    QCOMPARE(w->AVT->Caption(), QStringLiteral("157"));

    // Monk as secondary: its rows at 0, Expertise's points no longer spent.
    ChangeProfession(F, QStringLiteral("Prof2"), 2);
    QCOMPARE(Ranks(*w), QStringLiteral("8,0,0,,,0,0,,,"));
    QCOMPARE(w->AA6->Caption(), QStringLiteral("Healing Prayers"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("163"));
    QVERIFY(w->GWBBCode->Text().contains(QStringLiteral("W/Mo")));

    // Ranger again: the template still holds Expertise 3.
    ChangeProfession(F, QStringLiteral("Prof2"), 1);
    QCOMPARE(Ranks(*w), QStringLiteral("8,0,0,,,3,0,,,"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("157"));
}

void TstViewerEditing::drops_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after"); // empty: the bar as loaded

    QTest::newRow("picked onto an empty slot") << "1 0 0" << "pick 4" << "SK2" << true << "1 4 0 0 0 0 0 0";
    QTest::newRow("picked skill already on the bar moves")
        << "1 2 0" << "pick 2" << "SK4" << true << "1 0 0 2 0 0 0 0";
    QTest::newRow("second elite replaces the first")
        << "3 1 0" << "pick 6" << "SK3" << true << "0 1 6 0 0 0 0 0";
    QTest::newRow("slots exchange") << "1 2 0" << "SK1" << "SK2" << true << "2 1 0 0 0 0 0 0";
    QTest::newRow("moved onto an empty slot") << "1 2 0" << "SK1" << "SK5" << true << "0 2 0 0 1 0 0 0";
    QTest::newRow("onto the wastebasket") << "1 2 0" << "SK2" << "SKTrash" << true << "1 0 0 0 0 0 0 0";
    QTest::newRow("onto itself") << "1 2 0" << "SK1" << "SK1" << true << "";
    QTest::newRow("wastebasket onto a slot") << "1 2 0" << "SKTrash" << "SK1" << true << "";
    // Only the slots and the wastebasket take drops.
    for (const char *t : {"Panel6", "Panel16", "Panel17", "Panel30", "Panel12", "GroupBox2",
                          "PageControl1", "Form1", "Prof1"})
        QTest::newRow(qPrintable(QStringLiteral("beside the bar: %1").arg(t)))
            << "1 2 0" << "SK1" << t << false << "";
}

void TstViewerEditing::drops()
{
    QFETCH(QString, bar);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, after);
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    const QString code = Code("W", "R", {{"Str", 8}}, Bar(bar));
    F.Load(code);
    TForm1 *w = F.Form;
    const QString loaded = Slots(*w);

    QTEST(Drop(F, source, target), "accepted");

    if (after.isEmpty()) {
        QCOMPARE(Slots(*w), loaded);
        QCOMPARE(w->SKCode->Text(), code);
        QVERIFY(EditIsClean(*w));
        return;
    }
    // The first edit after a load shows the build again from the new code, which is modified.
    QCOMPARE(Slots(*w), after);
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {{"Str", 8}}, Bar(after)));
    QCOMPARE(w->CurrentTemplate->FCode, w->SKCode->Text());
    QVERIFY(w->SKCode->ReadOnly());
    QVERIFY(w->BCodeCancel->isEnabled());
    QVERIFY(!w->CodeInSync);
    QCOMPARE(w->GWBBCode->Text(), w->CurrentTemplate->GetBBCode());
}

void TstViewerEditing::barEditAfterProfessionChange()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code("W", "R", {{"Str", 8}}, {1}));
    TForm1 *w = F.Form;
    ChangeProfession(F, QStringLiteral("Prof2"), 2);
    QCOMPARE(Hints(*w), QStringLiteral("W/Mo"));
    QVERIFY(F.ClickAttribute(QStringLiteral("Healing Prayers")));

    // Clean edit: the new code is decoded, so the code's professions are back.
    QVERIFY(Drop(F, QStringLiteral("pick 30"), QStringLiteral("SK2")));
    QCOMPARE(Slots(*w), QStringLiteral("1 30 0 0 0 0 0 0"));
    QCOMPARE(Hints(*w), QStringLiteral("W/R"));
    QCOMPARE(w->AA6->Caption(), QStringLiteral("Expertise"));
    QCOMPARE(w->LAttrB->ItemIndex(), 0);
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {{"Str", 8}}, {1, 30}));
    QVERIFY(w->SKCode->ReadOnly());
    QVERIFY(w->BCodeCancel->isEnabled());

    // Modified edit: the next edit changes the bar and the code, nothing is shown again.
    ChangeProfession(F, QStringLiteral("Prof2"), 2);
    QVERIFY(F.ClickAttribute(QStringLiteral("Healing Prayers")));
    QVERIFY(Drop(F, QStringLiteral("pick 31"), QStringLiteral("SK3")));
    QCOMPARE(Slots(*w), QStringLiteral("1 30 31 0 0 0 0 0"));
    QCOMPARE(Hints(*w), QStringLiteral("W/Mo"));
    QCOMPARE(w->AA6->Caption(), QStringLiteral("Healing Prayers"));
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {{"Str", 8}}, {1, 30, 31}));
    QVERIFY(w->GWBBCode->Text().contains(QStringLiteral("W/Mo")));

    // The cancel button goes back to the file's code, shown clean.
    QTest::mouseClick(w->BCodeCancel, Qt::LeftButton);
    QCOMPARE(Slots(*w), QStringLiteral("1 0 0 0 0 0 0 0"));
    QCOMPARE(Hints(*w), QStringLiteral("W/R"));
    QVERIFY(EditIsClean(*w));
}

void TstViewerEditing::barEditBeforeAnyBuild()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    TForm1 *w = F.Form;
    // A profession chosen for the display fills the picker.
    ChangeProfession(F, QStringLiteral("Prof1"), 0 + 2);
    QCOMPARE(Hints(*w), QStringLiteral("Mo/X"));
    QCOMPARE(w->CurrentTemplate->FProf1, -1);
    QVERIFY(F.ClickAttribute(QStringLiteral("Healing Prayers")));
    QVERIFY(Drop(F, QStringLiteral("pick 32"), QStringLiteral("SK1")));
    // The ids of the reset template are written as 0: no profession.
    QCOMPARE(w->SKCode->Text(), Code("X", "X", {}, {32}));
    QCOMPARE(Hints(*w), QStringLiteral("X/X"));
    QCOMPARE(Slots(*w), QStringLiteral("32 0 0 0 0 0 0 0"));
}

Q_DECLARE_METATYPE(TRanks)

void TstViewerEditing::ranksAboveTheTopKeepThePool_data()
{
    QTest::addColumn<TRanks>("loaded");
    QTest::addColumn<QStringList>("steps");  // "up" or "down" on row 1; "prof": Monk as secondary
    QTest::addColumn<QStringList>("shown");  // row 1's rank after each step
    QTest::addColumn<QStringList>("points"); // the points left after each step

    // Shown ranks 13 to 15 cost nothing, rank 12 its 97 points: going down to 12 takes them.
    QTest::newRow("13 lowered twice")
        << TRanks{{"Str", 13}} << QStringList{"down", "down"} << QStringList{"12", "11"}
        << QStringList{"103", "123"};
    QTest::newRow("15 lowered to 12") << TRanks{{"Str", 15}} << QStringList{"down", "down", "down"}
                                      << QStringList{"14", "13", "12"}
                                      << QStringList{"200", "200", "103"};
    QTest::newRow("13 is not raised, nor lowered by the upper arrow")
        << TRanks{{"Str", 13}} << QStringList{"up"} << QStringList{"13"} << QStringList{"200"};
    QTest::newRow("going down to 12 refused when the pool cannot pay")
        << TRanks{{"Str", 13}, {"Axe", 12}, {"Sword", 12}} << QStringList{"down"}
        << QStringList{"13"} << QStringList{"6"};
    QTest::newRow("a profession change charges the rows again alike")
        << TRanks{{"Str", 13}} << QStringList{"down", "prof", "down"}
        << QStringList{"12", "12", "11"} << QStringList{"103", "103", "123"};
}

// Arrows on a row holding a rank above the top, after a bar edit has left the code edit modified
// (so no new code is shown again): the pool stays 200 minus what the viewer charges the rows.
void TstViewerEditing::ranksAboveTheTopKeepThePool()
{
    QFETCH(TRanks, loaded);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, points);
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code("W", "R", loaded, {1, 2}));
    TForm1 *w = F.Form;
    QVERIFY(Drop(F, QStringLiteral("SK2"), QStringLiteral("SKTrash")));
    QVERIFY(w->SKCode->ReadOnly());

    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i] == QLatin1String("prof"))
            ChangeProfession(F, QStringLiteral("Prof2"), 2);
        else
            ClickArrow(w->UD1, steps[i] == QLatin1String("up"));
        QCOMPARE(w->AV1->Caption(), shown[i]);
        QCOMPARE(w->AVT->Caption(), points[i]);
    }
}

QTEST_MAIN(TstViewerEditing)
#include "tst_viewerediting.moc"
