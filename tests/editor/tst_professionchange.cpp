// Choosing the professions through the picker: where the choice goes, the points a changed
// profession gives back, the bar skills that leave with it, and the new code.
//
// Fixture: W has Str, Axe, Sword; R has Exp, Mark; Mo has Heal, Div. Skills 1 W, 5 R, 8 common,
// 30 Mo; 555 is unknown to the data file. The picker lists Warrior, Ranger, Monk, Common
// (indexes 0 to 3).
#include "EditorBuilds.h"

#include "Application.h"
#include "Dialogs.h"
#include "UTemplate.h"

#include <QFile>

#include <QtTest>

namespace {

constexpr int NoSelection = -1; // OK without a profession selected
constexpr int Cancelled = -2;

// Answers the next showing of the picker.
void Answer(TEditorFixture &F, int Choice)
{
    TfProfs *p = F.Profs;
    TDialogs::Queue(TDialogAnswer::Modal([p, Choice](QWidget &) {
        if (Choice == Cancelled) {
            p->BCancel->Click();
            return;
        }
        if (Choice >= 0)
            p->LProfs->SetItemIndex(Choice);
        p->BOK->Click();
    }));
}

void ClickIcon(TEditorFixture &F, const QString &Icon)
{
    TImage *image = Icon == QLatin1String("Prof1") ? F.Form->Prof1 : F.Form->Prof2;
    image->OnClick(image);
}

} // namespace

Q_DECLARE_METATYPE(TRanks)

class TstProfessionChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void cancelledPickerChangesNothing();
    void professionTheCodeCannotHoldIsReported();
};

void TstProfessionChange::choice_data()
{
    QTest::addColumn<QString>("profs");   // loaded "P1 P2"
    QTest::addColumn<TRanks>("loaded");
    QTest::addColumn<QString>("icon");    // clicked
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("after");   // "P1 P2"; empty: nothing changes
    QTest::addColumn<TRanks>("attrs");    // the code's attributes afterwards
    QTest::addColumn<QString>("ranks");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("bar");

    const TRanks wr{{"Str", 8}, {"Exp", 3}};
    QTest::newRow("secondary changed")
        << "W R" << wr << "Prof2" << 2 << "W Mo" << TRanks{{"Str", 8}} << "8,0,0,,,0,0,,,"
        << "163" << "1 0 8 30 555 0 0 0";
    QTest::newRow("primary changed")
        << "W R" << wr << "Prof1" << 2 << "Mo R" << TRanks{{"Exp", 3}} << "0,0,,,,3,0,,,"
        << "194" << "0 5 8 30 555 0 0 0";
    QTest::newRow("secondary cleared")
        << "W R" << wr << "Prof2" << NoSelection << "W X" << TRanks{{"Str", 8}} << "8,0,0,,,,,,,"
        << "163" << "1 0 8 0 555 0 0 0";
    QTest::newRow("common chosen clears too")
        << "W R" << wr << "Prof2" << 3 << "W X" << TRanks{{"Str", 8}} << "8,0,0,,,,,,,"
        << "163" << "1 0 8 0 555 0 0 0";
    QTest::newRow("primary cleared promotes the secondary")
        << "W R" << wr << "Prof1" << NoSelection << "R X" << TRanks{} << "0,0,,,,,,,,"
        << "200" << "0 5 8 0 555 0 0 0";
    QTest::newRow("secondary equal to the primary")
        << "W R" << wr << "Prof2" << 0 << "W X" << TRanks{{"Str", 8}} << "8,0,0,,,,,,,"
        << "163" << "1 0 8 0 555 0 0 0";
    QTest::newRow("primary equal to the secondary")
        << "W R" << wr << "Prof1" << 1 << "R X" << TRanks{} << "0,0,,,,,,,,"
        << "200" << "0 5 8 0 555 0 0 0";
    QTest::newRow("same primary again") << "W R" << wr << "Prof1" << 0 << "" << wr << "8,0,0,,,3,0,,,"
                                        << "157" << "1 5 8 30 555 0 0 0";
    QTest::newRow("same secondary again") << "W R" << wr << "Prof2" << 1 << "" << wr
                                          << "8,0,0,,,3,0,,," << "157" << "1 5 8 30 555 0 0 0";

    // No primary: the choice goes there, whichever icon was clicked.
    const TRanks xr{{"Exp", 3}};
    QTest::newRow("no primary, secondary clicked")
        << "X R" << xr << "Prof2" << 0 << "W R" << xr << "0,0,0,,,3,0,,," << "194"
        << "1 5 8 0 555 0 0 0";
    QTest::newRow("no primary, the secondary's chosen")
        << "X R" << xr << "Prof1" << 1 << "R X" << TRanks{} << "0,0,,,,,,,," << "200"
        << "0 5 8 0 555 0 0 0";
    QTest::newRow("no primary, none on Prof2") << "X R" << xr << "Prof2" << NoSelection << "" << xr
                                               << ",,,,,3,0,,," << "194" << "1 5 8 30 555 0 0 0";
    QTest::newRow("no primary, none on Prof1") << "X R" << xr << "Prof1" << NoSelection << "" << xr
                                               << ",,,,,3,0,,," << "194" << "1 5 8 30 555 0 0 0";
}

void TstProfessionChange::choice()
{
    QFETCH(QString, profs);
    QFETCH(TRanks, loaded);
    QFETCH(QString, icon);
    QFETCH(int, answer);
    QFETCH(QString, after);
    QFETCH(TRanks, attrs);
    QFETCH(QString, ranks);
    QFETCH(QString, points);
    QFETCH(QString, bar);
    TEditorFixture F;
    QVERIFY(F.Start());
    const QStringList before = profs.split(QLatin1Char(' '));
    const QString loadedCode =
        Code(before[0], before[1], loaded, Bar(QStringLiteral("1 5 8 30 555")));
    Load(F, loadedCode);
    TForm1 *w = F.Form;

    Answer(F, answer);
    ClickIcon(F, icon);
    QCOMPARE(TDialogs::PendingAnswers(), 0);

    QCOMPARE(Ranks(F), ranks);
    QCOMPARE(w->AVT->Caption(), points);
    QCOMPARE(Slots(F), bar);
    if (after.isEmpty()) {
        QCOMPARE(w->Prof1->Hint(), before[0]);
        QCOMPARE(w->Prof2->Hint(), before[1]);
        QCOMPARE(w->SKCode->Text(), loadedCode);
        QVERIFY(w->CodeInSync);
        QVERIFY(!w->SKCode->ReadOnly());
        QVERIFY(!w->BCodeCancel->Enabled());
        return;
    }
    const QStringList now = after.split(QLatin1Char(' '));
    QCOMPARE(w->Prof1->Hint(), now[0]);
    QCOMPARE(w->Prof2->Hint(), now[1]);
    const QString code = Code(now[0], now[1], attrs, Bar(bar));
    QCOMPARE(w->SKCode->Text(), code);
    QCOMPARE(w->CurrentTemplate->FCode, code);
    QCOMPARE(w->GWBBCode->Text(), w->CurrentTemplate->GetBBCode());
    QVERIFY(!w->CodeInSync);
    QVERIFY(w->SKCode->ReadOnly());
    QCOMPARE(w->SKCode->Color(), clBtnFace);
    QVERIFY(w->BCodeCancel->Enabled());
    // The rows and the picker belong to the new professions.
    QCOMPARE(w->AA1->Hint(), now[0] == QLatin1String("W") ? QStringLiteral("Str")
                             : now[0] == QLatin1String("R") ? QStringLiteral("Exp")
                                                            : QStringLiteral("Heal"));
    QVERIFY(w->LAttrB->Count() > 0);
}

void TstProfessionChange::cancelledPickerChangesNothing()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    const QString loaded = Code("W", "R", {{"Str", 8}}, Bar(QStringLiteral("1 5")));
    Load(F, loaded);
    TForm1 *w = F.Form;

    // An earlier OK leaves its choice in the picker ("W", which changes nothing here).
    Answer(F, 0);
    ClickIcon(F, QStringLiteral("Prof1"));
    QCOMPARE(F.Profs->Choice, QStringLiteral("W"));

    // Cancelled on the secondary: the old choice would make it equal to the primary.
    Answer(F, Cancelled);
    ClickIcon(F, QStringLiteral("Prof2"));
    QCOMPARE(TDialogs::PendingAnswers(), 0);
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("W"));
    QCOMPARE(w->Prof2->Hint(), QStringLiteral("R"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("163"));
    QCOMPARE(Slots(F), QStringLiteral("1 5 0 0 0 0 0 0"));
    QCOMPARE(w->SKCode->Text(), loaded);
    QVERIFY(w->CodeInSync);
    QVERIFY(!w->SKCode->ReadOnly());
}

// A data file whose profession id does not fit the code's 4-bit field: the encoder refuses it,
// the click ends in the error box, and the next valid choice writes a sound code again.
void TstProfessionChange::professionTheCodeCannotHoldIsReported()
{
    QFile f(QStringLiteral(TW_FIXTURES "/params.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    xml.replace("<profession nom=\"Common\" abbr=\"X\"/>",
                "<profession nom=\"Common\" abbr=\"X\"/><profession nom=\"Giant\" abbr=\"G\"/>");
    xml.replace("<prof key=\"4\" value=\"Me\"/>",
                "<prof key=\"4\" value=\"Me\"/><prof key=\"16\" value=\"G\"/>");
    TEditorFixture F;
    F.SetParams(xml);
    QVERIFY(F.Start());
    const QString loaded = Code("W", "R", {{"Str", 8}}, Bar(QStringLiteral("1 5")));
    Load(F, loaded);
    TForm1 *w = F.Form;

    Answer(F, 4);
    QVERIFY(!Application->Guard([&] { ClickIcon(F, QStringLiteral("Prof2")); }));
    QCOMPARE(TDialogs::Requests().last().Kind, TDialogKind::Error);
    QVERIFY(TDialogs::Requests().last().Text.contains(QStringLiteral("16")));
    QCOMPARE(w->SKCode->Text(), loaded); // no code that would not decode

    Answer(F, 2);
    ClickIcon(F, QStringLiteral("Prof2"));
    QCOMPARE(w->Prof2->Hint(), QStringLiteral("Mo"));
    QCOMPARE(w->SKCode->Text(), Code("W", "Mo", {{"Str", 8}}, {1, 0}));
    QCOMPARE(w->AA6->Hint(), QStringLiteral("Heal"));
}

QTEST_MAIN(TstProfessionChange)
#include "tst_professionchange.moc"
