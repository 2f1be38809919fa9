// The detail panel: the skill under the mouse on the bar or the picker row being selected, its
// cost slots, and the description whose number ranges are set in bold green.
#include "EditorFixture.h"

#include "UTemplate.h"

#include <QImage>
#include <QLocale>
#include <QScrollBar>
#include <QtTest>

namespace {

// Reads the middle pixel; each icon written by DrawIcon is one flat colour, so that single pixel
// is enough to tell which of the five files a slot picture came from.
QColor CentreColour(const QPixmap &P)
{
    const QImage img = P.toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Writes a 16 by 14 PNG of one colour over a cost icon file; costSlots calls it before Start(F),
// before the form is built. A failed save makes QVERIFY return from this helper only and record
// the failure.
void DrawIcon(const QString &File, const QColor &Colour)
{
    QImage img(16, 14, QImage::Format_RGB32);
    img.fill(Colour);
    QVERIFY(img.save(File, "PNG"));
}

// QVERIFY inside a helper returns from the helper only, so the calling test goes on after a
// failure, which is then already recorded.
void Start(TEditorFixture &F)
{
    QVERIFY(F.Start());
    QVERIFY(F.Form);
}

// Nothing of the panel shows a skill.
void VerifyPanelEmpty(TForm1 *W)
{
    // Every label the panel fills must be blank, every picture unset and the description empty;
    // any leftover of an earlier skill fails here.
    for (TLabel *l : {W->SKTitre, W->SKSpell, W->SKAttr, W->SKP1, W->SKP2, W->SKP3, W->SKP4})
        QCOMPARE(l->Caption(), QString());
    for (TImage *i : {W->SK, W->SKK1, W->SKK2, W->SKK3, W->SKK4})
        QVERIFY(!i->HasPicture());
    QCOMPARE(W->SKText->Text(), QString());
}

// Pixels of what Edit shows in the colour that selected text is painted on, active or not.
int HighlightPixels(TRichEdit *Edit)
{
    // The grab renders the viewport as it is painted, and converting to RGB32 lets the opaque
    // palette colours be compared pixel by pixel. Both the active and inactive highlight are
    // counted because the edit may or may not have focus.
    const QImage img = Edit->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette pal = Edit->palette();
    const QRgb active = pal.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = pal.color(QPalette::Inactive, QPalette::Highlight).rgb();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == active || img.pixel(x, y) == inactive;
    return n;
}

// One distinct colour per cost icon file, so CentreColour names the file a slot shows; an invalid
// QColor in the data rows means the slot has no icon.
const QColor AdreColour{220, 30, 30}, EnerColour{30, 30, 220}, CastColour{230, 220, 20},
    RechColour{200, 30, 200}, EregenColour{20, 210, 210};

} // namespace

class TstSkillDetails : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // costSlots changes the default locale per row; restoring the one captured in FLocale keeps
    // later tests from running under de_DE.
    void cleanup() { QLocale::setDefault(FLocale); }
    void costSlots_data();
    void costSlots();
    void repeatedRequestChangesNothing();
    void unknownSkillLeavesThePanelEmpty();
    void pickerRowShowsItsSkill();
    void rangesAreBoldGreen_data();
    void rangesAreBoldGreen();
    void descriptionShowsFromItsFirstLineUnselected();

private:
    // Default-constructed when the test object is made, so it holds the default locale from before
    // any row changed it.
    QLocale FLocale;
};

void TstSkillDetails::costSlots_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QList<QColor>>("icons"); // invalid colour: no icon

    // Slots keep fixed places: slot 1 cost, 2 casting time, 3 recharge, 4 energy regeneration.
    // Skill 30 costs 5 adrenaline and 10 energy, and slot 1 shows only the 5 with the adrenaline
    // icon.
    QTest::newRow("adrenaline over energy; every slot")
        << 30 << "de_DE" << "Word of Healing" << QStringList({"5", "0,75", "3", "2"})
        << QList<QColor>({AdreColour, CastColour, RechColour, EregenColour});
    // Power Shot has no energy regeneration, so slot 4 is empty, while 0.75 takes en_US's decimal
    // point.
    QTest::newRow("energy; casting time with the locale's separator")
        << 5 << "en_US" << "Power Shot" << QStringList({"10", "0.75", "6", ""})
        << QList<QColor>({EnerColour, CastColour, RechColour, QColor()});
    // Orison of Healing costs -5 energy and nothing else, so no slot is filled, not even slot 1.
    QTest::newRow("no cost above 0, negative energy")
        << 31 << "de_DE" << "Orison of Healing" << QStringList({"", "", "", ""})
        << QList<QColor>({QColor(), QColor(), QColor(), QColor()});
    // A whole casting time shows as "3", not "3,00", and stays in slot 2 though slot 1 is empty.
    QTest::newRow("whole casting time only")
        << 7 << "de_DE" << "Resurrection Signet" << QStringList({"", "3", "", ""})
        << QList<QColor>({QColor(), CastColour, QColor(), QColor()});
}

void TstSkillDetails::costSlots()
{
    QFETCH(int, id);
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QFETCH(QList<QColor>, icons);

    TEditorFixture F;
    const QString img = F.ExeDir() + QStringLiteral("img/");
    DrawIcon(img + "adre.png", AdreColour);
    DrawIcon(img + "ener.png", EnerColour);
    DrawIcon(img + "cast.png", CastColour);
    DrawIcon(img + "rech.png", RechColour);
    DrawIcon(img + "eregen.png", EregenColour);
    Start(F);
    TForm1 *w = F.Form;
    // Set after the form is up, so the casting time must be formatted when ShowDetail runs, not
    // when the data was loaded.
    QLocale::setDefault(QLocale(locale));

    w->ShowDetail(id);

    QCOMPARE(w->ShownSkillId, id);
    QCOMPARE(w->SKTitre->Caption(), name);
    // Type, attribute and description are checked against what the data file holds for the skill,
    // not against literals.
    const TXmlNode node = SkillNode(id);
    QCOMPARE(w->SKSpell->Caption(), SkillNodeType(node));
    QCOMPARE(w->SKAttr->Caption(), SkillNodeAttribute(node));
    QCOMPARE(w->SKText->Text(), SkillNodeDesc(node));
    QCOMPARE(w->SK->Hint(), QString::number(id));
    QVERIFY(w->SK->HasPicture());

    const std::array<TLabel *, 4> texts{w->SKP1, w->SKP2, w->SKP3, w->SKP4};
    const std::array<TImage *, 4> pictures{w->SKK1, w->SKK2, w->SKK3, w->SKK4};
    // A slot shows an icon exactly when the row gives a colour, and then that colour must be the
    // one drawn for the matching file.
    for (int s = 0; s < 4; ++s) {
        QCOMPARE(texts[s]->Caption(), values[s]);
        QCOMPARE(pictures[s]->HasPicture(), icons[s].isValid());
        if (icons[s].isValid())
            QCOMPARE(CentreColour(pictures[s]->Picture()), icons[s]);
    }
}

void TstSkillDetails::repeatedRequestChangesNothing()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // SK1 holds skill 5 and SK2 skill 0, which stands for an empty slot.
    w->ChargeImage(w->SK1, 5);
    w->ChargeImage(w->SK2, 0);

    w->SK1->OnMouseEnter(w->SK1);
    QCOMPARE(w->ShownSkillId, 5);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("Power Shot"));

    // The same skill again: the panel is not filled anew.
    w->SKTitre->SetCaption(QStringLiteral("kept"));
    w->SK1->OnMouseEnter(w->SK1);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("kept"));

    // Leaving resets ShownSkillId to 0, so the next enter on the same slot fills the panel again.
    w->SK1->OnMouseLeave(w->SK1);
    QCOMPARE(w->ShownSkillId, 0);
    VerifyPanelEmpty(w);

    // An empty slot empties the panel.
    w->SK1->OnMouseEnter(w->SK1);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("Power Shot"));
    w->SK2->OnMouseEnter(w->SK2);
    QCOMPARE(w->ShownSkillId, 0);
    VerifyPanelEmpty(w);
}

void TstSkillDetails::unknownSkillLeavesThePanelEmpty()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // A real skill is shown first, so the empty panel after 999 proves it was cleared, not just
    // never filled.
    w->ShowDetail(6);
    w->ShowDetail(999);
    // The unknown id is still recorded, which is why asking for 999 again leaves the marker
    // caption in place.
    QCOMPARE(w->ShownSkillId, 999);
    VerifyPanelEmpty(w);

    w->SKTitre->SetCaption(QStringLiteral("kept"));
    w->ShowDetail(999);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("kept"));

    w->ShowDetail(0);
    QCOMPARE(w->ShownSkillId, 0);
    VerifyPanelEmpty(w);
}

void TstSkillDetails::pickerRowShowsItsSkill()
{
    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // A template with only Monk as primary profession, put into the code edit, so that the picker
    // lists Monk's attributes.
    TTemplate t;
    t.FProf1 = 3; // Monk
    t.Encode();
    w->SKCode->SetText(t.FCode);
    w->LAttrB->ClickItem(w->LAttrB->Items()->IndexOf(QStringLiteral("Healing Prayers")));
    // Skills 30, 31 and 32, sorted by name: 32, then 31 (Orison of Healing), then 30 (Word of
    // Healing).
    QCOMPARE(w->LBSkills->Items()->Count(), 3);

    w->LBSkills->ClickItem(1);
    QCOMPARE(w->LBSkills->ItemIndex(), 1);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("Orison of Healing"));
    QCOMPARE(w->ShownSkillId, 31);

    w->LBSkills->ClickItem(2);
    QCOMPARE(w->LBSkills->ItemIndex(), 2);
    QCOMPARE(w->SKTitre->Caption(), QStringLiteral("Word of Healing"));

    // Leaving a bar slot empties the panel, whatever the picker shows.
    w->SK1->OnMouseLeave(w->SK1);
    VerifyPanelEmpty(w);
}

void TstSkillDetails::rangesAreBoldGreen_data()
{
    QTest::addColumn<QString>("text");
    // Each row's marks string must be as long as its text, which rangesAreBoldGreen checks first.
    QTest::addColumn<QString>("marks"); // '*' under each character set in bold green

    QTest::newRow("between words") << "gain 82..154 Health" << "     *******       ";
    QTest::newRow("at the start, with its sign") << "+10..25 damage" << "*******       ";
    QTest::newRow("at the end") << "bleeds 5..18" << "       *****";
    // The walk left takes the sign and digit before the dots, but a sign after them stops the
    // range, so only "-2.." is marked.
    QTest::newRow("sign after the dots ends the range") << "-2..-4 armor" << "****        ";
    // To the left, any run of signs and digits is taken: "+-3", then the dots and the 4.
    QTest::newRow("signs and digits to the left") << "x +-3..4 y" << "  ******  ";
    // The space before the dots stops the walk left, so "..8" is marked and the 7 is not.
    QTest::newRow("space before the dots") << "a 7 ..8" << "    ***";
    // With no digits on either side, only the dots themselves are marked, here all three.
    QTest::newRow("three dots") << "a...b" << " *** ";
    QTest::newRow("dots between letters") << "word..word" << "    **    ";
    // The two ranges touch and merge, so every character of "1..2..3" is marked.
    QTest::newRow("two ranges in a row") << "1..2..3" << "*******";
    QTest::newRow("range after a line break") << "x\n20..30" << "  ******";
    // Single dots start no range, so nothing is marked.
    QTest::newRow("no two dots in a row") << "Ends. Here." << "           ";
    QTest::newRow("empty") << "" << "";
}

void TstSkillDetails::rangesAreBoldGreen()
{
    QFETCH(QString, text);
    QFETCH(QString, marks);
    QCOMPARE(marks.size(), text.size());

    TEditorFixture F;
    Start(F);
    TForm1 *w = F.Form;
    // The same formatter serves the detail panel's edit and the Skills tab's description edit.
    for (TRichEdit *edit : {w->SKText, w->SkillDesc}) {
        edit->SetText(text);
        // Formatting alone: the text must read the same afterwards.
        w->MEFSkillDesc(edit);
        QCOMPARE(edit->Text(), text);
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\n'))
                continue; // a line break has no character format of its own
            const bool marked = marks[i] == QLatin1Char('*');
            // Unmarked characters must be plain black, so formatting must not spill past a range.
            QVERIFY2(edit->CharColor(i) == (marked ? clGreen : clBlack),
                     qPrintable(QStringLiteral("colour at %1").arg(i)));
            QVERIFY2(edit->CharStyle(i) == (marked ? fsBold : 0),
                     qPrintable(QStringLiteral("style at %1").arg(i)));
        }
    }
}

// A description longer than its box, formatted range by range, shows from its first line with
// nothing highlighted: in the detail panel and on the Skills tab, where a click picks the skill.
void TstSkillDetails::descriptionShowsFromItsFirstLineUnselected()
{
    TEditorFixture F;
    QString desc;
    // Forty sentences with a range each make the text much longer than its box. The closing
    // "5..55" puts a range on the last character.
    for (int i = 1; i <= 40; ++i)
        desc += QStringLiteral("Heals for %1..%2 Health. ").arg(i).arg(i * 10);
    desc += QStringLiteral("Ends with 5..55");
    QFile fixture(QStringLiteral(TW_FIXTURES "/params.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    // The fixture's description is swapped for this text before Start, so the form reads it along
    // with the rest of the data file.
    xml.replace("<desc>Heal target other ally for 15..120 Health.</desc>",
                "<desc>" + desc.toUtf8() + "</desc>");
    F.SetParams(xml);
    Start(F);
    F.Show();
    TForm1 *w = F.Form;
    auto verify = [&](TRichEdit *E) {
        QCOMPARE(E->Text(), desc);
        // Without a scroll range a value of 0 would prove nothing, so the text must overflow the
        // box.
        QVERIFY2(E->verticalScrollBar()->maximum() > 0, "the text fits: nothing to show");
        QCOMPARE(E->verticalScrollBar()->value(), 0);
        QCOMPARE(HighlightPixels(E), 0);
        // The last character lies in the final range, so its bold shows that the formatting ran to
        // the end of the text.
        QCOMPARE(E->CharStyle(int(desc.size()) - 1), TFontStyles(fsBold));
    };

    w->ShowDetail(32);
    verify(w->SKText);

    w->PageControl1->SetActivePage(w->TabSheet1);
    w->LProf->ClickItem(w->LProf->Items()->IndexOf(QStringLiteral("Monk")));
    w->LAttr->ClickItem(w->LAttr->Items()->IndexOf(QStringLiteral("Healing Prayers")));
    TListView *l = w->LSkills;
    int row = -1;
    for (int i = 0; i < l->Items()->Count(); ++i)
        if (l->Items()->Item(i)->Caption() == QLatin1String("32"))
            row = i;
    QVERIFY(row >= 0);
    // Processes pending events first, so the row's rectangle is read from a laid-out list before
    // the real click.
    QTest::qWait(0);
    // A mouse click through the viewport, as the user makes it, rather than ClickItem.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                      l->visualItemRect(l->topLevelItem(row)).center());
    QCOMPARE(l->ItemIndex(), row);
    verify(w->SkillDesc);
}

QTEST_MAIN(TstSkillDetails)
#include "tst_skilldetails.moc"
