// The skill rows of the two skill lists and the all-skills tab: profession, attribute, the list
// sorted by name after every rebuild and shown from its first row, the selected skill shown below
// it, and the pictures of the lists' image lists when picture files are missing.
#include "EditorBuilds.h"
#include "common/UserGestures.h"

#include "UTemplate.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QScrollBar>
#include <QtTest>

namespace {

// As in the other fixtures, a failed QVERIFY returns from this helper only, and the caller goes
// on.
void Start(TEditorFixture &F)
{
    QVERIFY(F.Start());
    QVERIFY(F.Form);
}

// FramedImage gives a square of Size pixels, saved in the given format over a picture file the
// form loads at start.
void DrawPicture(const QString &File, int Size, const QColor &Colour, const char *Format)
{
    QVERIFY(FramedImage(Size, Size, Colour).save(File, Format));
}

QColor CentreColour(const QPixmap &P)
{
    const QImage img = P.toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// JPEG is lossy, so each channel may differ by up to 23. Full opacity is required, so a
// transparent placeholder never matches a colour.
bool Near(const QColor &A, const QColor &B)
{
    return A.alpha() == 255 && qAbs(A.red() - B.red()) < 24 &&
           qAbs(A.green() - B.green()) < 24 && qAbs(A.blue() - B.blue()) < 24;
}

// Column 0 holds the skill id, so this is the list's ids in displayed order.
QStringList Captions(TListView *L)
{
    QStringList out;
    for (int i = 0; i < L->Items()->Count(); ++i)
        out << L->Items()->Item(i)->Caption();
    return out;
}

// The first row whose id is Id, or nullptr when the list has none.
TListItem *Row(TListView *L, const QString &Id)
{
    for (int i = 0; i < L->Items()->Count(); ++i)
        if (L->Items()->Item(i)->Caption() == Id)
            return L->Items()->Item(i);
    return nullptr;
}

// Selects a profession and an attribute of the all-skills tab as the user's clicks do.
void Choose(TForm1 *W, const QString &Profession, const QString &Attribute = QString())
{
    const int p = W->LProf->Items()->IndexOf(Profession);
    QVERIFY2(p >= 0, qPrintable(Profession));
    W->LProf->ClickItem(p);
    QCOMPARE(W->LProf->ItemIndex(), p);
    // With no attribute given, only the profession is clicked and the attribute list keeps what
    // that click chose.
    if (Attribute.isEmpty())
        return;
    const int a = W->LAttr->Items()->IndexOf(Attribute);
    QVERIFY2(a >= 0, qPrintable(Attribute));
    W->LAttr->ClickItem(a);
    QCOMPARE(W->LAttr->ItemIndex(), a);
}

void VerifyNothingShownBelow(TForm1 *W)
{
    // No row selected, no description and no picture: the state a rebuilt list must leave below
    // it.
    QCOMPARE(W->LSkills->ItemIndex(), -1);
    QCOMPARE(W->SkillDesc->Text(), QString());
    QVERIFY(!W->SkillImg->HasPicture());
}

// Colours of the pictures written by the tests, told apart later through Near.
const QColor Red{220, 30, 30}, Green{30, 200, 30}, Blue{30, 30, 220}, Yellow{230, 220, 20};

} // namespace

class TstSkillLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // skillRowColumns sets the default locale per row; this puts back the one FLocale captured.
    void cleanup() { QLocale::setDefault(FLocale); }
    void skillRowColumns_data();
    void skillRowColumns();
    void rebuildsEndSortedByName();
    void rebuiltListShowsItsFirstSkill_data();
    void rebuiltListShowsItsFirstSkill();
    void noAttributeEntry_data();
    void noAttributeEntry();
    void selectedSkillIsShownBelow();
    void rowWithoutPicture();
    void missingCostIconKeepsThePositions();

private:
    QLocale FLocale;
};

void TstSkillLists::skillRowColumns_data()
{
    QTest::addColumn<QString>("profession");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("id");
    // Name, type, the two-letter code, then adrenaline, energy, casting time, recharge and energy
    // regeneration.
    QTest::addColumn<QStringList>("cells"); // columns 1 to 8

    QTest::newRow("casting with a decimal comma")
        << "Ranger" << "Marksmanship" << "de_DE" << "5"
        << QStringList({"Power Shot", "Bow Attack", "Pr", "", "10", "0,75", "6", ""});
    QTest::newRow("casting with a decimal point")
        << "Ranger" << "Marksmanship" << "en_US" << "5"
        << QStringList({"Power Shot", "Bow Attack", "Pr", "", "10", "0.75", "6", ""});
    // A casting time of 0 leaves its cell blank rather than showing "0".
    QTest::newRow("casting 0 shown empty")
        << "Warrior" << "Strength" << "de_DE" << "2"
        << QStringList({"Power Attack", "Skill", "Pr", "", "5", "", "10", ""});
    QTest::newRow("every cost") << "Monk" << "Healing Prayers" << "de_DE" << "30"
                                << QStringList({"Word of Healing", "Spell", "Pr", "5", "10",
                                                "0,75", "3", "2"});
    // Only a zero cost is blanked; -5 energy is shown as is.
    QTest::newRow("negative energy is no zero")
        << "Monk" << "Healing Prayers" << "de_DE" << "31"
        << QStringList({"Orison of Healing", "Spell", "Fa", "", "-5", "", "", ""});
}

void TstSkillLists::skillRowColumns()
{
    QFETCH(QString, profession);
    QFETCH(QString, attribute);
    QFETCH(QString, locale);
    QFETCH(QString, id);
    QFETCH(QStringList, cells);

    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // Set before Choose, since the rows are built during the clicks.
    QLocale::setDefault(QLocale(locale));
    Choose(w, profession, attribute);

    TListItem *row = Row(w->LSkills, id);
    QVERIFY(row);
    QCOMPARE(row->SubItems()->ToStringList(), cells);
    // Indices 0 to 4 of the image list hold the cost icons, so a skill's own picture comes after
    // them.
    QVERIFY(row->ImageIndex() >= 5);
}

void TstSkillLists::rebuildsEndSortedByName()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;

    Choose(w, QStringLiteral("Monk"));
    QCOMPARE(w->LAttr->Items()->ToStringList(),
             QStringList({"Healing Prayers", "Divine Favor", "No attribute"}));
    QCOMPARE(w->LAttr->ItemIndex(), 0);
    // Data-file order 30, 31, 32; by name Dwayna's Kiss, Orison of Healing, Word of Healing.
    QCOMPARE(Captions(w->LSkills), QStringList({"32", "31", "30"}));
    // Five cost icons plus one picture per listed skill; the count falls back to 5 on an empty
    // list.
    QCOMPARE(w->TN2->Count(), 5 + 3);
    VerifyNothingShownBelow(w);

    // A skill shown and the list sorted by another column, then another attribute and back.
    w->LSkills->ClickItem(0);
    QVERIFY(!w->SkillDesc->Text().isEmpty());
    // Two clicks on column 4, checked only to leave an order other than by name.
    w->LSkills->ClickColumn(4);
    w->LSkills->ClickColumn(4);
    QVERIFY(Captions(w->LSkills) != QStringList({"32", "31", "30"}));
    // Divine Favor has no fixture skills: the rebuild drops the old rows, their pictures and what
    // was shown below.
    Choose(w, QStringLiteral("Monk"), QStringLiteral("Divine Favor"));
    QCOMPARE(w->LSkills->Items()->Count(), 0);
    QCOMPARE(w->TN2->Count(), 5);
    VerifyNothingShownBelow(w);

    // Back on Healing Prayers, the rebuilt list is sorted by name again, although column 4 was the
    // last sort chosen.
    w->LAttr->ClickItem(0);
    QCOMPARE(Captions(w->LSkills), QStringList({"32", "31", "30"}));
    VerifyNothingShownBelow(w);
}

void TstSkillLists::rebuiltListShowsItsFirstSkill_data()
{
    QTest::addColumn<bool>("picker"); // the build tab's picker, or the all-skills tab's list
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("first"); // the first skill of that attribute by name

    // The picker opens on the first attribute of its sorted list (Axe Mastery), the all-skills
    // tab on the profession's first (Strength).
    QTest::newRow("picker") << true << "Strength" << "Blow 01";
    // The data rows' first columns are the Strength and Axe Mastery skills whose names sort first,
    // Blow 01 and Chop 01.
    QTest::newRow("all skills") << false << "Axe Mastery" << "Chop 01";
}

// The list scrolled down with the wheel, another attribute clicked: the new list shows its
// first skill by name at the top.
void TstSkillLists::rebuiltListShowsItsFirstSkill()
{
    QFETCH(bool, picker);
    QFETCH(QString, attribute);
    QFETCH(QString, first);

    TEditorFixture F;
    // More rows than either list shows.
    const QByteArray xml = F.WithMoreSkills(F.FixtureParams(), "W-Str", "Blow", 100, 60);
    F.SetParams(F.WithMoreSkills(xml, "W-Axe", "Chop", 200, 60));
    Start(F);
    F.Show();
    TForm1 *w = F.Form;
    TListView *list = picker ? w->LBSkills : w->LSkills;
    TListBox *attributes = picker ? w->LAttrB : w->LAttr;
    if (picker) {
        // Loading a Warrior/Ranger code fills the build tab's picker with Warrior attributes.
        Load(F, Code("W", "R", {}));
    } else {
        // The all-skills tab must be the active page for its list to be visible and take the
        // wheel.
        w->PageControl1->SetActivePage(w->TabSheet1);
        QVERIFY(ClickListEntry(w->LProf, QStringLiteral("Warrior")));
    }
    QTest::qWait(0);
    QVERIFY(list->isVisible());
    QVERIFY(list->Items()->Count() > 60);

    TurnWheel(list->viewport(), 5);
    // The wheel must really have moved the list, or the later check of the top row would pass for
    // nothing.
    QVERIFY(list->indexAt(QPoint(0, 0)).row() > 0);
    QVERIFY(ClickListEntry(attributes, attribute));
    QCOMPARE(attributes->Items()->Strings(attributes->ItemIndex()), attribute);
    QTest::qWait(0);

    // The new list starts unscrolled, not at the old list's scroll position.
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    auto *top = static_cast<TListItem *>(list->itemAt(QPoint(0, 0)));
    QVERIFY(top);
    // Strings(0) is the name column, the first column after the id.
    QCOMPARE(top->SubItems()->Strings(0), first);
    QCOMPARE(top->Index(), 0);
}

void TstSkillLists::noAttributeEntry_data()
{
    QTest::addColumn<QString>("profession");
    QTest::addColumn<QStringList>("ids");

    // Warrior's only skill without an attribute, skill 1.
    QTest::newRow("profession's own") << "Warrior" << QStringList({"1"});
    // Common lists its own skill without an attribute, skill 7.
    QTest::newRow("common skills") << "Common" << QStringList({"7"});
    // Ranger has no such skill, yet the entry is still offered and lists nothing.
    QTest::newRow("none") << "Ranger" << QStringList();
}

void TstSkillLists::noAttributeEntry()
{
    QFETCH(QString, profession);
    QFETCH(QStringList, ids);

    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    Choose(w, profession, QStringLiteral("No attribute"));
    // "No attribute" always comes last in the attribute list.
    QCOMPARE(w->LAttr->Items()->Strings(w->LAttr->Count() - 1), QStringLiteral("No attribute"));
    QCOMPARE(Captions(w->LSkills), ids);
}

void TstSkillLists::selectedSkillIsShownBelow()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    Choose(w, QStringLiteral("Warrior"), QStringLiteral("No attribute"));

    // Row 0 is skill 1, Warrior's only skill without an attribute.
    w->LSkills->ClickItem(0);
    const QString desc = QStringLiteral(
        "You gain 82..154 Health. You have -40 armor while using this skill.");
    QCOMPARE(w->SkillDesc->Text(), desc);
    // "82..154" runs 7 characters from here; the "-40" later on has no dots and stays black.
    const int range = int(desc.indexOf(QStringLiteral("82..154")));
    for (int i = 0; i < desc.size(); ++i) {
        const bool inRange = i >= range && i < range + 7;
        QCOMPARE(w->SkillDesc->CharColor(i), inRange ? clGreen : clBlack);
        QCOMPARE(w->SkillDesc->CharStyle(i), inRange ? int(fsBold) : 0);
    }
    QCOMPARE(w->SkillImg->Hint(), QStringLiteral("1"));
    QVERIFY(w->SkillImg->HasPicture());

    // No selection: the picture of no skill, the description stays.
    w->LSkills->ClickItem(-1);
    QCOMPARE(w->LSkills->ItemIndex(), -1);
    QCOMPARE(w->SkillImg->Hint(), QStringLiteral("0"));
    QVERIFY(!w->SkillImg->HasPicture());
    QCOMPARE(w->SkillDesc->Text(), desc);
}

void TstSkillLists::rowWithoutPicture()
{
    TEditorFixture F;
    const QString img = F.ExeDir() + QStringLiteral("img/");
    // Skill 30 loses its picture file, while 31 and 32 get flat colours to be found again in the
    // image list.
    QVERIFY(QFile::remove(img + "30.jpg"));
    DrawPicture(img + "31.jpg", 40, Red, "JPG");
    DrawPicture(img + "32.jpg", 40, Blue, "JPG");
    Start(F);
    TForm1 *w = F.Form;
    Choose(w, QStringLiteral("Monk"), QStringLiteral("Healing Prayers"));

    // A missing file adds no entry to the image list, and its row gets index -1 rather than a
    // placeholder picture.
    QCOMPARE(w->TN2->Count(), 5 + 2);
    for (const char *id : {"30", "31", "32"})
        QVERIFY(Row(w->LSkills, id));
    QCOMPARE(Row(w->LSkills, "30")->ImageIndex(), -1);
    QVERIFY(Near(CentreColour(w->TN2->Pixmap(Row(w->LSkills, "31")->ImageIndex())), Red));
    QVERIFY(Near(CentreColour(w->TN2->Pixmap(Row(w->LSkills, "32")->ImageIndex())), Blue));
}

void TstSkillLists::missingCostIconKeepsThePositions()
{
    TEditorFixture F;
    const QString img = F.ExeDir() + QStringLiteral("img/");
    // The five cost icon files get distinct colours, cast40.png is removed, and skills 31 and 32
    // get pictures of known colours.
    DrawPicture(img + "rech40.png", 40, Red, "PNG");
    DrawPicture(img + "adre40.png", 40, Green, "PNG");
    QVERIFY(QFile::remove(img + "cast40.png"));
    DrawPicture(img + "ener40.png", 40, Blue, "PNG");
    DrawPicture(img + "eregen40.png", 40, Yellow, "PNG");
    DrawPicture(img + "31.jpg", 40, Red, "JPG");
    DrawPicture(img + "32.jpg", 40, Blue, "JPG");
    Start(F);
    TForm1 *w = F.Form;

    auto verify = [&](TImageList *Images, TListView *List) {
        // The image list holds recharge, adrenaline, casting, energy and regeneration at 0 to 4.
        // The removed casting icon leaves a transparent 40 by 40 placeholder at index 2, so the
        // later indices do not shift.
        QCOMPARE(Images->Count(), 5 + 3);
        QVERIFY(Near(CentreColour(Images->Pixmap(0)), Red));
        QVERIFY(Near(CentreColour(Images->Pixmap(1)), Green));
        QCOMPARE(Images->Pixmap(2).size(), QSize(40, 40));
        QCOMPARE(CentreColour(Images->Pixmap(2)).alpha(), 0);
        QVERIFY(Near(CentreColour(Images->Pixmap(3)), Blue));
        QVERIFY(Near(CentreColour(Images->Pixmap(4)), Yellow));
        QVERIFY(Row(List, "31") && Row(List, "32"));
        QVERIFY(Near(CentreColour(Images->Pixmap(Row(List, "31")->ImageIndex())), Red));
        QVERIFY(Near(CentreColour(Images->Pixmap(Row(List, "32")->ImageIndex())), Blue));
    };

    Choose(w, QStringLiteral("Monk"), QStringLiteral("Healing Prayers"));
    verify(w->TN2, w->LSkills);

    // A Monk-only template typed into the code edit fills the build tab's picker, whose list TN
    // must have the same layout.
    TTemplate t;
    t.FProf1 = 3; // Monk
    t.Encode();
    w->SKCode->SetText(t.FCode);
    w->LAttrB->ClickItem(w->LAttrB->Items()->IndexOf(QStringLiteral("Healing Prayers")));
    verify(w->TN, w->LBSkills);
}

QTEST_MAIN(TstSkillLists)
#include "tst_skilllists.moc"
