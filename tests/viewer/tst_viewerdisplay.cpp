// Showing a build in Tarnholm: the rows and the attribute list filled from both professions,
// "X" standing for the general attributes and skills, the points charged per row, the picker of
// the chosen attribute shown from its first row, and the details of the bar skill under the mouse.
//
// The data file has seven general attributes here: Rank, then General 1 .. General 6.
#include "ViewerFixture.h"
#include "common/UserGestures.h"

#include <QScrollBar>
#include <QtTest>

Q_DECLARE_METATYPE(TRanks)

using Tarnholm::TForm1;

namespace {

QString RowNames(const TForm1 &W)
{
    QStringList out;
    for (TLabel *l : W.RowLabels())
        out << l->Caption();
    return out.join(QLatin1Char('|'));
}

// A started, shown viewer on the data file with seven general attributes.
void StartWithGeneralAttributes(TViewerFixture &F)
{
    F.SetParams(TViewerFixture::ParamsWithGeneralAttributes());
    QVERIFY(F.Start());
    F.Show();
}

} // namespace

class TstViewerDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void attributeRows_data();
    void attributeRows();
    void badCodeKeepsTheLastBuild();
    void picker_data();
    void picker();
    void rebuiltPickerShowsItsFirstSkill();
    void detailsOfTheSkillUnderTheMouse();
};

void TstViewerDisplay::attributeRows_data()
{
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<TRanks>("ranks");
    QTest::addColumn<QString>("prof2");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("list");

    const QString warrior = "Strength|Axe Mastery|Swordsmanship||";
    const QString ranger = "Expertise|Marksmanship|||";
    const QString general = "Rank|General 1|General 2|General 3|General 4";
    QTest::newRow("two professions")
        << "W" << "R" << TRanks{{"Str", 12}} << "R" << warrior + "|" + ranger << "12,0,0,,,0,0,,,"
        << "103" << "Axe Mastery|Expertise|Marksmanship|No attribute|Strength|Swordsmanship";
    QTest::newRow("general secondary")
        << "W" << "X" << TRanks{{"Str", 5}, {"Rank", 3}} << "X" << warrior + "|" + general
        << "5,0,0,,,3,0,0,0,0" << "179"
        << "Axe Mastery|General 1|General 1|General 2|General 2|General 3|General 3|General 4|"
           "General 4|General 5|General 6|No attribute|Rank|Rank|Strength|Swordsmanship";
    QTest::newRow("both general")
        << "X" << "X" << TRanks{{"Rank", 4}} << "X" << general + "|" + general
        << "4,0,0,0,0,4,0,0,0,0" << "180"
        << "General 1|General 1|General 1|General 1|General 2|General 2|General 2|General 2|"
           "General 3|General 3|General 3|General 3|General 4|General 4|General 4|General 4|"
           "General 5|General 5|General 6|General 6|No attribute|Rank|Rank|Rank|Rank";
    // The secondary half follows the secondary icon, which shows "X" for a repeated profession.
    QTest::newRow("same profession twice")
        << "W" << "W" << TRanks{{"Str", 12}} << "X" << warrior + "|" + general
        << "12,0,0,,,0,0,0,0,0" << "103"
        << "Axe Mastery|General 1|General 1|General 2|General 2|General 3|General 3|General 4|"
           "General 4|General 5|General 6|No attribute|Rank|Rank|Strength|Swordsmanship";
    QTest::newRow("seven attributes, five rows")
        << "Me" << "R" << TRanks{} << "R"
        << "Fast Casting|Illusion Magic|Domination Magic|Inspiration Magic|Chaos Magic|" + ranger
        << "0,0,0,0,0,0,0,,," << "200"
        << "Chaos Magic|Domination Magic|Expertise|Fast Casting|Illusion Magic|Inspiration Magic|"
           "Marksmanship|No attribute";
    QTest::newRow("rank 13 costs nothing")
        << "W" << "R" << TRanks{{"Str", 13}} << "R" << warrior + "|" + ranger << "13,0,0,,,0,0,,,"
        << "200" << "Axe Mastery|Expertise|Marksmanship|No attribute|Strength|Swordsmanship";
    QTest::newRow("attribute on no row")
        << "W" << "R" << TRanks{{"Heal", 5}} << "R" << warrior + "|" + ranger << "0,0,0,,,0,0,,,"
        << "200" << "Axe Mastery|Expertise|Marksmanship|No attribute|Strength|Swordsmanship";
    QTest::newRow("attribute listed twice")
        << "W" << "R" << TRanks{{"Str", 5}, {"Str", 3}} << "R" << warrior + "|" + ranger
        << "3,0,0,,,0,0,,," << "179"
        << "Axe Mastery|Expertise|Marksmanship|No attribute|Strength|Swordsmanship";
}

void TstViewerDisplay::attributeRows()
{
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(TRanks, ranks);
    TViewerFixture F;
    StartWithGeneralAttributes(F);
    F.Load(Code(p1, p2, ranks, {2}));
    const TForm1 &w = *F.Form;

    QCOMPARE(w.Prof1->Hint(), p1);
    QTEST(w.Prof2->Hint(), "prof2");
    QTEST(RowNames(w), "rows");
    QTEST(Ranks(w), "values");
    QTEST(w.AVT->Caption(), "points");
    QTEST(AttributeList(w), "list");
    // The first entry is chosen and its skills are listed.
    QCOMPARE(w.LAttrB->ItemIndex(), 0);
    QVERIFY(!w.GWBBCode->Text().isEmpty());
    QVERIFY(w.GWBBCode->Text().startsWith(QStringLiteral("[build prof=")));
}

void TstViewerDisplay::badCodeKeepsTheLastBuild()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code("W", "R", {{"Str", 8}}, {2, 5}));
    TForm1 *w = F.Form;
    QVERIFY(F.ClickAttribute(QStringLiteral("Marksmanship")));
    const QString list = AttributeList(*w);
    const QString picker = PickerIds(*w);
    const QString forum = w->GWBBCode->Text();

    w->SKCode->setFocus();
    QTest::keyClick(w->SKCode, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->SKCode, QStringLiteral("!!"));
    QVERIFY(w->BuildProfs->isVisible());
    QVERIFY(!w->Panel6->isVisible());
    QCOMPARE(Slots(*w), QStringLiteral("0 0 0 0 0 0 0 0"));
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("X"));
    QCOMPARE(Ranks(*w), QStringLiteral("8,0,0,,,0,0,,,"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("163"));
    QCOMPARE(AttributeList(*w), list);
    QCOMPARE(w->LAttrB->currentItem()->text(), QStringLiteral("Marksmanship"));
    QCOMPARE(PickerIds(*w), picker);
    QCOMPARE(w->GWBBCode->Text(), forum);

    // A valid code again replaces it all.
    QTest::keyClick(w->SKCode, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->SKCode, Code("Mo", "W", {{"Heal", 2}}));
    QVERIFY(w->Panel6->isVisible());
    QVERIFY(!w->BuildProfs->isVisible());
    QCOMPARE(w->AA1->Caption(), QStringLiteral("Healing Prayers"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("197"));
}

void TstViewerDisplay::picker_data()
{
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("ids"); // sorted by name

    // No attribute: each profession's skills without one, then skill 2.
    QTest::newRow("no attribute") << "W" << "R" << "No attribute" << "1 2";
    QTest::newRow("no attribute, general secondary") << "W" << "X" << "No attribute" << "1 2 7";
    QTest::newRow("a profession's attribute") << "W" << "R" << "Marksmanship" << "5";
    // General skills only through a profession shown as "X".
    QTest::newRow("general attribute") << "W" << "X" << "Rank" << "8";
    QTest::newRow("general attribute, both general") << "X" << "X" << "Rank" << "8 8";
}

void TstViewerDisplay::picker()
{
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(QString, attribute);
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code(p1, p2, {}));
    QVERIFY(F.ClickAttribute(attribute));
    QTEST(PickerIds(*F.Form), "ids");

    // Choosing a row shows no details: only the bar does.
    QVERIFY(F.ClickSkill(PickerIds(*F.Form).section(QLatin1Char(' '), 0, 0).toInt()));
    QVERIFY(F.Form->SKTitre->Caption().isEmpty());
}

// The picker scrolled down with the wheel, another attribute clicked: the new list shows its
// first skill by name at the top.
void TstViewerDisplay::rebuiltPickerShowsItsFirstSkill()
{
    TViewerFixture F;
    // More rows than the picker shows.
    const QByteArray xml = F.WithMoreSkills(F.FixtureParams(), "W-Str", "Blow", 100, 60);
    F.SetParams(F.WithMoreSkills(xml, "W-Axe", "Chop", 200, 60));
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code("W", "R", {}));
    TListView *picker = F.Form->LBSkills;
    QCOMPARE(F.Form->LAttrB->currentItem()->text(), QStringLiteral("Axe Mastery"));
    QTest::qWait(0);

    TurnWheel(picker->viewport(), 5);
    QVERIFY(picker->indexAt(QPoint(0, 0)).row() > 0);
    QVERIFY(F.ClickAttribute(QStringLiteral("Strength")));
    QTest::qWait(0);

    QCOMPARE(picker->verticalScrollBar()->value(), 0);
    auto *top = static_cast<TListItem *>(picker->itemAt(QPoint(0, 0)));
    QVERIFY(top);
    QCOMPARE(top->SubItems()->Strings(0), QStringLiteral("Blow 01"));
    QCOMPARE(top->Index(), 0);
}

void TstViewerDisplay::detailsOfTheSkillUnderTheMouse()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    F.Load(Code("W", "R", {}, {1, 0, 5}));
    TForm1 *w = F.Form;

    QTest::mouseMove(w->SK3);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("Power Shot"));
    QCOMPARE(w->SKAttr->Caption(), QStringLiteral("Marksmanship"));
    QCOMPARE(w->SKP1->Caption(), QStringLiteral("10"));
    QVERIFY(!w->SK->Picture().isNull());

    // An empty slot empties the panel; entering a slot again fills it again.
    QTest::mouseMove(w->SK2);
    QVERIFY(w->SKTitre->Caption().isEmpty());
    QVERIFY(w->SKP1->Caption().isEmpty());
    QVERIFY(w->SK->Picture().isNull());
    QTest::mouseMove(w->SK1);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("Healing Signet"));
    QTest::mouseMove(w->AVT);
    QVERIFY(w->SKTitre->Caption().isEmpty());
    QVERIFY(w->SKText->Text().isEmpty());
}

QTEST_MAIN(TstViewerDisplay)
#include "tst_viewerdisplay.moc"
