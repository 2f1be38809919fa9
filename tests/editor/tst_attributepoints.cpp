// Attribute ranks bought from the pool of 200 points: the arrows of the rows, a decoded rank put
// into its row, and the rows written back into the code and the forum text.
//
// Fixture professions: W has the attributes Str, Axe, Sword (rows 1-3), R has Exp, Mark (rows 6-7).
#include "EditorBuilds.h"

#include "UTemplate.h"

#include <QtTest>

namespace {

// The attributes of the rows with a rank above 0, in row order.
TRanks RowRanks(const TEditorFixture &F)
{
    TRanks out;
    const auto labels = F.Form->RowLabels();
    const auto values = F.Form->RowValues();
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (values[r]->Caption().toInt() > 0)
            out.append({labels[r]->Hint(), values[r]->Caption().toInt()});
    return out;
}

} // namespace

Q_DECLARE_METATYPE(TRanks)

class TstAttributePoints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void raisingToTwelveAndBackFollowsTheCostTable();
    void arrows_data();
    void arrows();
    void firstChangeRedisplaysLaterOnesOnlyWriteTheCode();
    void rowsAreWrittenBackInRowOrder();
    void decodedRanksSettleThePool_data();
    void decodedRanksSettleThePool();
    void rankIntoARowOnlyForItsAbbreviation();
};

void TstAttributePoints::raisingToTwelveAndBackFollowsTheCostTable()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    Load(F, Code("W", "R", {}));
    TForm1 *w = F.Form;

    const QList<int> pointsUp{199, 197, 194, 190, 185, 179, 172, 163, 152, 139, 123, 103};
    for (int rank = 1; rank <= 12; ++rank) {
        w->UD1->Click(btNext);
        QCOMPARE(w->AV1->Caption(), QString::number(rank));
        QCOMPARE(w->AVT->Caption(), QString::number(pointsUp[rank - 1]));
        QVERIFY(!w->CodeInSync);
        QCOMPARE(w->SKCode->Text(), Code("W", "R", {{"Str", rank}}));
        QVERIFY(w->GWBBCode->Text().startsWith(QStringLiteral("[build prof=W/R Str=%1]").arg(rank)));
    }
    // 12 is the top.
    w->UD1->Click(btNext);
    QCOMPARE(w->AV1->Caption(), QStringLiteral("12"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("103"));

    // Each step down gives back what it cost.
    for (int rank = 11; rank >= 0; --rank) {
        w->UD1->Click(btPrev);
        QCOMPARE(w->AV1->Caption(), QString::number(rank));
        QCOMPARE(w->AVT->Caption(), QString::number(rank == 0 ? 200 : pointsUp[rank - 1]));
    }
    w->UD1->Click(btPrev);
    QCOMPARE(w->AV1->Caption(), QStringLiteral("0"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("200"));
    // Back at the code that was loaded: the edit is clean again.
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {}));
    QVERIFY(!w->SKCode->ReadOnly());
    QVERIFY(!w->BCodeCancel->Enabled());
}

void TstAttributePoints::arrows_data()
{
    QTest::addColumn<TRanks>("loaded");
    QTest::addColumn<int>("row"); // 1-based
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("points");

    QTest::newRow("11 -> 12 with 20 left") << TRanks{{"Str", 11}, {"Axe", 12}, {"Sword", 3}} << 1
                                           << true << "12" << "0";
    QTest::newRow("11 -> 12 refused with 19 left")
        << TRanks{{"Str", 11}, {"Axe", 12}, {"Sword", 3}, {"Exp", 1}} << 1 << true << "11" << "19";
    QTest::newRow("12 is the top") << TRanks{{"Str", 12}} << 1 << true << "12" << "103";
    QTest::newRow("0 is the bottom") << TRanks{} << 6 << false << "0" << "200";
    QTest::newRow("8 -> 7 gives back 9") << TRanks{{"Str", 8}} << 1 << false << "7" << "172";
    QTest::newRow("secondary row raised") << TRanks{{"Str", 8}} << 7 << true << "1" << "162";
    QTest::newRow("overspent pool refuses a raise")
        << TRanks{{"Str", 12}, {"Axe", 12}, {"Sword", 12}} << 6 << true << "0" << "-91";
    QTest::newRow("overspent pool takes points back")
        << TRanks{{"Str", 12}, {"Axe", 12}, {"Sword", 12}} << 2 << false << "11" << "-71";
    // Ranks above the table (a 4-bit field holds up to 15) cost what 12 costs: the upper arrow
    // leaves them, the lower one takes them down without points, so the pool stays balanced.
    QTest::newRow("decoded 14 not raised") << TRanks{{"Str", 14}} << 1 << true << "14" << "103";
    QTest::newRow("decoded 14 lowered") << TRanks{{"Str", 14}} << 1 << false << "13" << "103";
    QTest::newRow("decoded 13 lowered to 12") << TRanks{{"Str", 13}} << 1 << false << "12" << "103";
}

void TstAttributePoints::arrows()
{
    QFETCH(TRanks, loaded);
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(QString, rank);
    QFETCH(QString, points);
    TEditorFixture F;
    QVERIFY(F.Start());
    Load(F, Code("W", "R", loaded));
    TForm1 *w = F.Form;

    w->RowUpDowns()[row - 1]->Click(up ? btNext : btPrev);
    QCOMPARE(w->RowValues()[row - 1]->Caption(), rank);
    QCOMPARE(w->AVT->Caption(), points);
    QVERIFY(!w->CodeInSync);
    // The code always holds the rows, also when the arrow changed nothing.
    const QString code = Code("W", "R", RowRanks(F));
    QCOMPARE(w->SKCode->Text(), code);
    QCOMPARE(w->CurrentTemplate->FCode, code);
    QCOMPARE(w->GWBBCode->Text(), w->CurrentTemplate->GetBBCode());
}

void TstAttributePoints::firstChangeRedisplaysLaterOnesOnlyWriteTheCode()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    const QString loaded = Code("W", "R", {{"Str", 2}});
    Load(F, loaded);
    TForm1 *w = F.Form;
    QVERIFY(w->LAttrB->Count() > 2);

    // A row without attribute: nothing changes but the code's sync flag.
    w->LAttrB->SetItemIndex(2);
    w->UD4->Click(btNext);
    QCOMPARE(w->AV4->Caption(), QString());
    QCOMPARE(w->AVT->Caption(), QStringLiteral("197"));
    QCOMPARE(w->SKCode->Text(), loaded);
    QVERIFY(!w->CodeInSync);
    QCOMPARE(w->LAttrB->ItemIndex(), 2);
    QVERIFY(!w->SKCode->ReadOnly());

    // The edit is writable: the new code is decoded and shown again (the attribute list starts
    // over at its first entry), then the edit is marked modified.
    w->UD2->Click(btNext);
    QCOMPARE(w->AV2->Caption(), QStringLiteral("1"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("196"));
    QCOMPARE(w->LAttrB->ItemIndex(), 0);
    QVERIFY(w->SKCode->ReadOnly());
    QVERIFY(w->BCodeCancel->Enabled());
    QCOMPARE(w->SKCode->Color(), clBtnFace);

    // Modified: the next change only writes the code.
    w->LAttrB->SetItemIndex(2);
    w->UD2->Click(btNext);
    QCOMPARE(w->AV2->Caption(), QStringLiteral("2"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("194"));
    QCOMPARE(w->LAttrB->ItemIndex(), 2);
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {{"Str", 2}, {"Axe", 2}}));
    QVERIFY(w->SKCode->ReadOnly());
}

void TstAttributePoints::rowsAreWrittenBackInRowOrder()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    // Heal belongs to neither profession: it is shown nowhere and costs nothing.
    Load(F, Code("W", "R", {{"Mark", 3}, {"Heal", 5}, {"Str", 2}}));
    TForm1 *w = F.Form;
    QCOMPARE(Ranks(F), QStringLiteral("2,0,0,,,0,3,,,"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("191"));

    w->UD1->Click(btNext);
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {{"Str", 3}, {"Mark", 3}}));
    QVERIFY(w->GWBBCode->Text().startsWith(QStringLiteral("[build prof=W/R Str=3 Mark=3]")));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("188"));
}

void TstAttributePoints::decodedRanksSettleThePool_data()
{
    QTest::addColumn<TRanks>("loaded");
    QTest::addColumn<QString>("ranks");
    QTest::addColumn<QString>("points");
    QTest::newRow("none") << TRanks{} << "0,0,0,,,0,0,,," << "200";
    QTest::newRow("two 12s and a 1") << TRanks{{"Str", 12}, {"Axe", 12}, {"Mark", 1}}
                                     << "12,12,0,,,0,1,,," << "5";
    QTest::newRow("rank 8 costs 37 in all") << TRanks{{"Exp", 8}} << "0,0,0,,,8,0,,," << "163";
    QTest::newRow("overspent") << TRanks{{"Str", 12}, {"Axe", 12}, {"Sword", 12}}
                               << "12,12,12,,,0,0,,," << "-91";
    QTest::newRow("rank 15") << TRanks{{"Sword", 15}} << "0,0,15,,,0,0,,," << "103";
}

void TstAttributePoints::decodedRanksSettleThePool()
{
    QFETCH(TRanks, loaded);
    QFETCH(QString, ranks);
    QFETCH(QString, points);
    TEditorFixture F;
    QVERIFY(F.Start());
    Load(F, Code("W", "R", loaded));
    QCOMPARE(Ranks(F), ranks);
    QCOMPARE(F.Form->AVT->Caption(), points);
    QVERIFY(F.Form->CodeInSync);
}

void TstAttributePoints::rankIntoARowOnlyForItsAbbreviation()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    Load(F, Code("W", "R", {}));
    TForm1 *w = F.Form;

    w->MAJAttrValue(w->AA1, w->AV1, QStringLiteral("Str"), 5);
    QCOMPARE(w->AV1->Caption(), QStringLiteral("5"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("185"));
    // A new rank replaces the old one's cost by its own.
    w->MAJAttrValue(w->AA1, w->AV1, QStringLiteral("Str"), 8);
    QCOMPARE(w->AVT->Caption(), QStringLiteral("163"));

    // Another row's abbreviation, another letter case, an empty row and an empty abbreviation.
    w->MAJAttrValue(w->AA2, w->AV2, QStringLiteral("Str"), 5);
    w->MAJAttrValue(w->AA1, w->AV1, QStringLiteral("str"), 5);
    w->MAJAttrValue(w->AA4, w->AV4, QString(), 5);
    w->MAJAttrValue(w->AA4, w->AV4, QStringLiteral("Str"), 5);
    QCOMPARE(Ranks(F), QStringLiteral("8,0,0,,,0,0,,,"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("163"));

    // Rank 0 gives every point back; nothing is written into the code.
    w->MAJAttrValue(w->AA1, w->AV1, QStringLiteral("Str"), 0);
    QCOMPARE(w->AV1->Caption(), QStringLiteral("0"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("200"));
    QCOMPARE(w->SKCode->Text(), Code("W", "R", {}));
}

QTEST_MAIN(TstAttributePoints)
#include "tst_attributepoints.moc"
