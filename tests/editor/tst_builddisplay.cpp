// Showing a build from the code edit: the bar, the profession icons, the attribute rows and the
// points left, the attribute list and the skill picker, the forum text; the bad-code state; and
// the resets and image loaders behind them.
#include "EditorFixture.h"

#include "Application.h"
#include "UTemplate.h"

#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// A template code of the fixture data. Attributes are "abbr:rank"; skills fill the bar in order.
QString MakeCode(int Prof1, int Prof2, const QStringList &Attrs, const QList<int> &Skills = {})
{
    // Fills a template and encodes it. Each "abbr:rank" entry must contain a colon: the name goes
    // to FAttrNames and the rank to FAttrValues at the same index, so both lists describe one
    // attribute per position.
    TTemplate t;
    t.FProf1 = Prof1;
    t.FProf2 = Prof2;
    for (const QString &a : Attrs) {
        const QStringList parts = a.split(QLatin1Char(':'));
        t.FAttrNames << parts[0];
        t.FAttrValues.Add(parts[1].toInt());
    }
    // Skill i goes into bar slot i; slots past the end of Skills keep what the template starts
    // with.
    for (int i = 0; i < Skills.size(); ++i)
        t.FSkills.SetItem(i, Skills[i]);
    t.Encode();
    return t.FCode;
}

// Profession ids of the fixture's id table ("9" is a second id of the Warrior).
enum { NoProf = 0, Warrior = 1, Ranger = 2, Monk = 3, Mesmer = 4, Warrior2 = 9 };

// The middle pixel lies inside the one-pixel frame that FramedImage draws, so it holds the fill
// colour; a 35x35 icon is read at (17,17).
QColor CentreColour(const QPixmap &P)
{
    const QImage img = P.toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Each channel may differ by at most 23: (200,120,40) matches (215,110,40), but a red of 224 no
// longer matches 200.
bool Near(const QColor &A, const QColor &B)
{
    return qAbs(A.red() - B.red()) < 24 && qAbs(A.green() - B.green()) < 24 &&
           qAbs(A.blue() - B.blue()) < 24;
}

// Column 0 is the item caption; column n is sub-item n-1.
QStringList Column(TListView *L, int Column)
{
    QStringList out;
    for (int i = 0; i < L->Items()->Count(); ++i) {
        TListItem *item = L->Items()->Item(i);
        out << (Column == 0 ? item->Caption() : item->SubItems()->Strings(Column - 1));
    }
    return out;
}

// A row label's hint holds the attribute abbreviation, and its caption holds the full name.
QStringList Hints(const std::array<TLabel *, 10> &Labels)
{
    QStringList out;
    for (TLabel *l : Labels)
        out << l->Hint();
    return out;
}

QStringList Captions(const std::array<TLabel *, 10> &Labels)
{
    QStringList out;
    for (TLabel *l : Labels)
        out << l->Caption();
    return out;
}

QStringList Captions(const std::array<TPanel *, 10> &Panels)
{
    QStringList out;
    for (TPanel *p : Panels)
        out << p->Caption();
    return out;
}

// A slot's hint holds its skill id as text, with "0" for an empty slot.
QStringList SlotHints(TMainForm *F)
{
    QStringList out;
    for (TImage *s : F->SKSlots())
        out << s->Hint();
    return out;
}

// N empty strings, which is what every row shows after a reset or a bad code.
QStringList Empty(int N) { return QStringList(N, QString()); }

// Shows Code as typing it into the clean code edit does.
void ShowCode(TEditorFixture &F, const QString &Code)
{
    // The edit must be clean: a modified edit is read-only, and SetText would then not act as
    // typing does.
    QVERIFY(!F.Form->SKCode->ReadOnly());
    F.Form->SKCode->SetText(Code);
}

void Start(TEditorFixture &F)
{
    // A failed QVERIFY only returns from this helper; the calling test records the failure but
    // keeps running.
    QVERIFY(F.Start());
    QVERIFY(F.Form);
}

} // namespace

class TstBuildDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validCodeIsShown();
    void invalidCodeShowsTheBadCodeLabel();
    void rowsFollowTheProfessions_data();
    void rowsFollowTheProfessions();
    void rankSurvivesARefill();
    void pickerFollowsTheSelectedAttribute_data();
    void pickerFollowsTheSelectedAttribute();
    void resetEmptiesEverything();
    void professionIcon_data();
    void professionIcon();
    void skillImage();
    void showingABuildAgainReusesItsPictures();
};

void TstBuildDisplay::validCodeIsShown()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    const QString code =
        MakeCode(Warrior, Ranger, {"Mark:8", "Str:12", "Axe:3"}, {3, 2, 1, 0, 5, 0, 0, 8});
    ShowCode(F, code);

    // Panel6 shown and BuildProfs hidden mark a code that decoded.
    QVERIFY(w->Panel6->Visible());
    QVERIFY(!w->BuildProfs->Visible());

    // Empty slots keep their place in the bar as id 0.
    QCOMPARE(SlotHints(w), QStringList({"3", "2", "1", "0", "5", "0", "0", "8"}));
    QVERIFY(w->SK1->HasPicture());
    QVERIFY(!w->SK4->HasPicture()); // no picture of skill 0

    QCOMPARE(w->Prof1->Hint(), QStringLiteral("W"));
    QCOMPARE(w->Prof2->Hint(), QStringLiteral("R"));
    QVERIFY(Near(CentreColour(w->Prof1->Picture()), TEditorFixture::ProfessionIconColour));
    QVERIFY(Near(CentreColour(w->Prof2->Picture()), TEditorFixture::ProfessionIconColour));

    // The primary profession's attributes fill rows 1-5 and the secondary's fill rows 6-10; the
    // Warrior has three and the Ranger two, so rows 4-5 and 8-10 stay blank.
    QCOMPARE(Captions(w->RowLabels()),
             QStringList({"Strength", "Axe Mastery", "Swordsmanship", "", "", "Expertise",
                          "Marksmanship", "", "", ""}));
    QCOMPARE(Hints(w->RowLabels()),
             QStringList({"Str", "Axe", "Sword", "", "", "Exp", "Mark", "", "", ""}));
    QCOMPARE(Captions(w->RowValues()),
             QStringList({"12", "3", "0", "", "", "0", "8", "", "", ""}));
    // 97 for rank 12, 6 for rank 3, 37 for rank 8.
    QCOMPARE(w->AVT->Caption(), QStringLiteral("60"));

    // The list holds both professions' attributes plus "No attribute" and "Rank", sorted by name,
    // so "Axe Mastery" comes first.
    QCOMPARE(w->LAttrB->Items()->ToStringList(),
             QStringList({"Axe Mastery", "Expertise", "Marksmanship", "No attribute", "Rank",
                          "Strength", "Swordsmanship"}));
    QCOMPARE(w->LAttrB->ItemIndex(), 0);
    // The picker lists the first entry's skills, nothing selected, the details empty.
    QCOMPARE(Column(w->LBSkills, 0), QStringList({"3"}));
    QCOMPARE(w->LBSkills->ItemIndex(), -1);
    QCOMPARE(w->ShownSkillId, 0);

    // The expected forum text comes from decoding the same code separately, not from the form.
    TTemplate expected;
    expected.FCode = code;
    expected.Decode();
    QVERIFY(w->GWBBCode->Text().startsWith(QStringLiteral("[build prof=")));
    QCOMPARE(w->GWBBCode->Text(), expected.GetBBCode());
}

void TstBuildDisplay::invalidCodeShowsTheBadCodeLabel()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // A first good code gives a forum text that the bad codes must leave in place.
    ShowCode(F, MakeCode(Warrior, Ranger, {"Str:12"}, {1, 2}));
    const QString forumText = w->GWBBCode->Text();
    QVERIFY(!forumText.isEmpty());

    // Both text that is not a code and an empty edit count as a bad code.
    for (const QString &bad : {QStringLiteral("not a code"), QString()}) {
        ShowCode(F, bad);
        QVERIFY2(w->BuildProfs->Visible(), qPrintable(bad));
        QVERIFY(!w->Panel6->Visible());
        QCOMPARE(w->BuildProfs->Caption(), QStringLiteral("Build Error : bad code"));
        QCOMPARE(Captions(w->RowLabels()), Empty(10));
        QCOMPARE(Hints(w->RowLabels()), Empty(10));
        QCOMPARE(Captions(w->RowValues()), Empty(10));
        QCOMPARE(w->AVT->Caption(), QStringLiteral("200"));
        QCOMPARE(w->LAttrB->Count(), 0);
        QCOMPARE(w->LBSkills->Items()->Count(), 0);
        QCOMPARE(SlotHints(w), QStringList(8, QStringLiteral("0")));
        QCOMPARE(w->Prof1->Hint(), QStringLiteral("X"));
        QCOMPARE(w->Prof2->Hint(), QStringLiteral("X"));
        // The forum text still shows the last good build.
        QCOMPARE(w->GWBBCode->Text(), forumText);
    }

    // The next good code turns the display back.
    ShowCode(F, MakeCode(Monk, NoProf, {}));
    QVERIFY(w->Panel6->Visible());
    QVERIFY(!w->BuildProfs->Visible());
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("Mo"));
}

void TstBuildDisplay::rowsFollowTheProfessions_data()
{
    QTest::addColumn<int>("prof1");
    QTest::addColumn<int>("prof2");
    QTest::addColumn<QStringList>("attrs");
    QTest::addColumn<QString>("prof2Hint");
    QTest::addColumn<QStringList>("rowHints");
    QTest::addColumn<QStringList>("rowValues");
    QTest::addColumn<QString>("pointsLeft");
    QTest::addColumn<QStringList>("attrList");

    QTest::newRow("seven attributes: the first five")
        << int(Mesmer) << int(NoProf) << QStringList() << "X"
        << QStringList({"Fast", "Illu", "Dom", "Insp", "Chaos", "", "", "", "", ""})
        << QStringList({"0", "0", "0", "0", "0", "", "", "", "", ""}) << "200"
        << QStringList({"Chaos Magic", "Domination Magic", "Fast Casting", "Illusion Magic",
                        "Inspiration Magic", "No attribute", "Rank"});
    // With no primary profession rows 1-5 stay blank; rank 4 costs 10, leaving 190.
    QTest::newRow("primary none: the secondary starts on row 6")
        << int(NoProf) << int(Ranger) << QStringList({"Exp:4"}) << "R"
        << QStringList({"", "", "", "", "", "Exp", "Mark", "", "", ""})
        << QStringList({"", "", "", "", "", "4", "0", "", "", ""}) << "190"
        << QStringList({"Expertise", "Marksmanship", "No attribute", "Rank"});
    // Heal belongs to neither profession, so only Axe 1 is charged: 200 - 1 = 199.
    QTest::newRow("attribute of a third profession: not shown, not charged")
        << int(Warrior) << int(Ranger) << QStringList({"Heal:10", "Axe:1"}) << "R"
        << QStringList({"Str", "Axe", "Sword", "", "", "Exp", "Mark", "", "", ""})
        << QStringList({"0", "1", "0", "", "", "0", "0", "", "", ""}) << "199"
        << QStringList({"Axe Mastery", "Expertise", "Marksmanship", "No attribute", "Rank",
                        "Strength", "Swordsmanship"});
    // The second id of the same profession shows as "X", and rows 6-10 stay empty.
    QTest::newRow("same profession twice: the secondary half stays empty")
        << int(Warrior) << int(Warrior2) << QStringList({"Str:5"}) << "X"
        << QStringList({"Str", "Axe", "Sword", "", "", "", "", "", "", ""})
        << QStringList({"5", "0", "0", "", "", "", "", "", "", ""}) << "185"
        << QStringList({"Axe Mastery", "No attribute", "Rank", "Strength", "Swordsmanship"});
    // Rank has no row and costs nothing; Div 2 costs 3, leaving 197.
    QTest::newRow("common attribute rank: no row, no cost")
        << int(Monk) << int(NoProf) << QStringList({"Rank:6", "Div:2"}) << "X"
        << QStringList({"Heal", "Div", "", "", "", "", "", "", "", ""})
        << QStringList({"0", "2", "", "", "", "", "", "", "", ""}) << "197"
        << QStringList({"Divine Favor", "Healing Prayers", "No attribute", "Rank"});
}

void TstBuildDisplay::rowsFollowTheProfessions()
{
    QFETCH(int, prof1);
    QFETCH(int, prof2);
    QFETCH(QStringList, attrs);
    QFETCH(QString, prof2Hint);
    QFETCH(QStringList, rowHints);
    QFETCH(QStringList, rowValues);
    QFETCH(QString, pointsLeft);
    QFETCH(QStringList, attrList);

    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    ShowCode(F, MakeCode(prof1, prof2, attrs));

    QCOMPARE(w->Prof2->Hint(), prof2Hint);
    QCOMPARE(Hints(w->RowLabels()), rowHints);
    QCOMPARE(Captions(w->RowValues()), rowValues);
    QCOMPARE(w->AVT->Caption(), pointsLeft);
    QCOMPARE(w->LAttrB->Items()->ToStringList(), attrList);
    // The template keeps every decoded attribute, shown or not.
    QCOMPARE(w->CurrentTemplate->FAttrNames.size(), attrs.size());
}

void TstBuildDisplay::rankSurvivesARefill()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    ShowCode(F, MakeCode(Warrior, Ranger, {"Str:12", "Mark:2"}));
    // Blanking Mark's caption shows that the refill writes every row from the template, not from
    // the captions.
    w->AV2->SetCaption(QString());

    // As a profession change refills the rows of the professions it keeps.
    w->RAZPickUp();
    w->MAJPickUp();
    QCOMPARE(Captions(w->RowValues()),
             QStringList({"12", "0", "0", "", "", "0", "2", "", "", ""}));
    // Rank 12 costs 97 and rank 2 costs 3.
    QCOMPARE(w->AVT->Caption(), QString::number(200 - 97 - 3));
    QCOMPARE(w->LAttrB->Count(), 7);
    QCOMPARE(w->LAttrB->ItemIndex(), 0);
}

void TstBuildDisplay::pickerFollowsTheSelectedAttribute_data()
{
    QTest::addColumn<int>("prof1");
    QTest::addColumn<int>("prof2");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("ids");

    // The no-attribute entry: each shown profession's skills without attribute and skill 2,
    // never the common skills without attribute (skill 7).
    QTest::newRow("no attribute") << int(Warrior) << int(Ranger) << "No attribute"
                                  << QStringList({"1", "2"});
    QTest::newRow("no attribute, no profession with such skills")
        << int(Monk) << int(NoProf) << "No attribute" << QStringList({"2"});
    // Sorted by name: Dwayna's Kiss, Orison of Healing, Word of Healing.
    QTest::newRow("sorted by name") << int(Monk) << int(NoProf) << "Healing Prayers"
                                    << QStringList({"32", "31", "30"});
    // The secondary profession's attribute lists only its own skill 5.
    QTest::newRow("secondary's attribute") << int(Warrior) << int(Ranger) << "Marksmanship"
                                           << QStringList({"5"});
    QTest::newRow("common attribute") << int(Warrior) << int(NoProf) << "Rank"
                                      << QStringList({"8"});
}

void TstBuildDisplay::pickerFollowsTheSelectedAttribute()
{
    QFETCH(int, prof1);
    QFETCH(int, prof2);
    QFETCH(QString, entry);
    QFETCH(QStringList, ids);

    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    ShowCode(F, MakeCode(prof1, prof2, {}));
    // A detail is shown before the click so that the ShownSkillId check below proves the click
    // cleared it.
    w->ShowDetail(5);
    QCOMPARE(w->ShownSkillId, 5);

    const int index = w->LAttrB->Items()->IndexOf(entry);
    QVERIFY(index >= 0);
    w->LAttrB->ClickItem(index);

    QCOMPARE(Column(w->LBSkills, 0), ids);
    QCOMPARE(w->LBSkills->ItemIndex(), -1);
    QCOMPARE(w->ShownSkillId, 0);
    QCOMPARE(w->SKTitre->Caption(), QString());
    // The cost icons first, then one picture per row.
    QCOMPARE(w->TN->Count(), 5 + ids.size());
    // Every row's picture index is 5 or more, so no row shows a cost icon.
    for (int i = 0; i < w->LBSkills->Items()->Count(); ++i)
        QVERIFY(w->LBSkills->Items()->Item(i)->ImageIndex() >= 5);
}

void TstBuildDisplay::resetEmptiesEverything()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    const QString code = MakeCode(Warrior, Ranger, {"Str:12"}, {1, 2, 3});
    ShowCode(F, code);
    const QString forumText = w->GWBBCode->Text();
    // Both arrows are moved away from 5000, so the check below proves RAZAll puts them back.
    w->UD1->SetPosition(4990);
    w->UD7->SetPosition(5012);
    // A shown detail lets the reset prove that it empties the detail labels and pictures too.
    w->ShowDetail(2);

    w->RAZAll();

    for (TUpDown *ud : w->RowUpDowns())
        QCOMPARE(ud->Position(), 5000);
    QCOMPARE(Captions(w->RowLabels()), Empty(10));
    QCOMPARE(Hints(w->RowLabels()), Empty(10));
    QCOMPARE(Captions(w->RowValues()), Empty(10));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("200"));
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("X"));
    QCOMPARE(w->Prof2->Hint(), QStringLiteral("X"));
    QVERIFY(Near(CentreColour(w->Prof1->Picture()), TEditorFixture::NoProfessionIconColour));
    QCOMPARE(SlotHints(w), QStringList(8, QStringLiteral("0")));
    for (TImage *s : w->SKSlots())
        QVERIFY(!s->HasPicture());
    QCOMPARE(w->LAttrB->Count(), 0);
    QCOMPARE(w->LBSkills->Items()->Count(), 0);
    QCOMPARE(w->TN->Count(), 0);
    QCOMPARE(w->ShownSkillId, 0);
    for (TLabel *l : {w->SKTitre, w->SKSpell, w->SKAttr, w->SKP1, w->SKP2, w->SKP3, w->SKP4})
        QCOMPARE(l->Caption(), QString());
    for (TImage *i : {w->SK, w->SKK1, w->SKK2, w->SKK3, w->SKK4})
        QVERIFY(!i->HasPicture());
    QCOMPARE(w->SKText->Text(), QString());
    QCOMPARE(w->Panel7->Caption(), QString());
    // What the reset leaves alone.
    QCOMPARE(w->SKCode->Text(), code);
    QCOMPARE(w->GWBBCode->Text(), forumText);
    QVERIFY(w->Panel6->Visible());
}

void TstBuildDisplay::professionIcon_data()
{
    QTest::addColumn<QString>("abbr");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QColor>("colour");

    // "?" and "" fall back to the no-profession icon, while "Zz", which has no file, leaves no
    // picture at all.
    QTest::newRow("profession") << "Mo" << true << TEditorFixture::ProfessionIconColour;
    QTest::newRow("none") << "X" << true << TEditorFixture::NoProfessionIconColour;
    QTest::newRow("unknown shows the none icon") << "?" << true
                                                 << TEditorFixture::NoProfessionIconColour;
    QTest::newRow("empty shows the none icon") << "" << true
                                               << TEditorFixture::NoProfessionIconColour;
    QTest::newRow("no icon file") << "Zz" << false << QColor();
}

void TstBuildDisplay::professionIcon()
{
    QFETCH(QString, abbr);
    QFETCH(bool, picture);
    QFETCH(QColor, colour);

    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // Loading W first means each case replaces a picture already shown; "Zz" must clear it rather
    // than keep W's icon.
    w->ChargeProf(w->Prof2, QStringLiteral("W"));
    w->ChargeProf(w->Prof2, abbr);
    QCOMPARE(w->Prof2->Hint(), abbr);
    QCOMPARE(w->Prof2->HasPicture(), picture);
    if (picture)
        QVERIFY(Near(CentreColour(w->Prof2->Picture()), colour));
}

void TstBuildDisplay::skillImage()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // Skill 6 has a picture written by DrawImages; 777 has none.
    w->ChargeImage(w->SK3, 6);
    QCOMPARE(w->SK3->Hint(), QStringLiteral("6"));
    QVERIFY(w->SK3->HasPicture());
    // Id 0 and an id without a picture file: the slot is blank but keeps the id.
    w->ChargeImage(w->SK3, 0);
    QCOMPARE(w->SK3->Hint(), QStringLiteral("0"));
    QVERIFY(!w->SK3->HasPicture());
    // 6 is loaded again just before 777, so the blank slot proves that the old picture is dropped.
    w->ChargeImage(w->SK3, 6);
    w->ChargeImage(w->SK3, 777);
    QCOMPARE(w->SK3->Hint(), QStringLiteral("777"));
    QVERIFY(!w->SK3->HasPicture());
}

// The pictures a build display shows, as the toolkit tells them apart: the picker's, the bar's
// and the profession icons'.
QList<qint64> PictureKeys(const TForm1 *W)
{
    // Pixmaps that share their data share a cache key, while each newly made pixmap gets a new
    // key.
    QList<qint64> keys;
    for (int i = 0; i < W->TN->Count(); ++i)
        keys << W->TN->Pixmap(i).cacheKey();
    for (const TImage *image : W->SKSlots())
        keys << image->Picture().cacheKey();
    keys << W->Prof1->Picture().cacheKey() << W->Prof2->Picture().cacheKey();
    return keys;
}

// Showing a build again shows the very pictures it showed before, not new ones: the toolkit keeps
// what it derives from a picture (an icon's scaled and selected forms) by the picture, so new
// pictures for every display would pile up over a session.
void TstBuildDisplay::showingABuildAgainReusesItsPictures()
{
    TEditorFixture F;
    Start(F);
    // The window is shown first, so the pictures are compared as a visible window holds them.
    F.Show();
    TForm1 *w = F.Form;
    const QString first = MakeCode(Warrior, Ranger, {"Str:3"}, {3, 2, 1, 0, 5, 0, 0, 8});
    ShowCode(F, first);
    QCOMPARE(w->TN->Count(), 5 + 1); // the cost icons and skill 3, of "Axe Mastery"
    const QList<qint64> shown = PictureKeys(w);

    ShowCode(F, MakeCode(Monk, NoProf, {}, {30, 31, 32}));
    // The second build must change the keys, or the comparison below would prove nothing.
    QVERIFY(PictureKeys(w) != shown);
    ShowCode(F, first);
    // The same keys in the same order mean that the first build's pictures came back, not copies
    // made afresh.
    QCOMPARE(PictureKeys(w), shown);
}

QTEST_MAIN(TstBuildDisplay)
#include "tst_builddisplay.moc"
