// The column sorter of the skill lists: the compare rules by column, the direction of repeated
// clicks, the ascending sort after a fill, and the hand-over of the column-click event.
#include "ComCtrls.h"
#include "UTListViewSortOnClick.h"
#include <QtTest>

namespace {

// A row as "caption|image|name|type|chapter|number".
void Fill(TListView &List, const QStringList &Rows)
{
    // Report style with six columns gives one column per field of a row. Column 0 shows the
    // caption and image, and column k above 0 shows sub-item k-1: 1 is the name, 2 the type, 3 the
    // chapter and 4 the number.
    List.SetViewStyle(vsReport);
    for (int i = 0; i < 6; ++i)
        List.Columns()->Add();
    // A row with fewer fields leaves its later columns empty. f[0] and f[1] are read unchecked, so
    // every row needs at least a caption and an image.
    for (const QString &row : Rows) {
        const QStringList f = row.split(u'|');
        TListItem *item = List.Items()->Add();
        item->SetCaption(f[0]);
        item->SetImageIndex(f[1].toInt());
        for (int k = 2; k < f.size(); ++k)
            item->SubItems()->Add(f[k]);
    }
}

// The captions are read top to bottom and joined by single spaces, so an order check compares one
// string such as "20 40 30 10".
QString Captions(TListView &List)
{
    QStringList c;
    for (int i = 0; i < List.Items()->Count(); ++i)
        c.append(List.Items()->Item(i)->Caption());
    return c.join(u' ');
}

} // namespace

class TstSorter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortOrder_data();
    void sortOrder();
    void previousHandlerRunsAfterEachSortAndComesBack();
    void sortKeepsSelectionAndRaisesNoItemEvent();
    void listNeverSortsItselfByCaption();
};

void TstSorter::sortOrder_data()
{
    QTest::addColumn<QStringList>("rows");
    // Clicks: "3" a user's click on column 3, "az1" newColumnClickAZ on column 1.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("special"); // the column sorted by image index

    // The four skills come out in a different order for each column. By name, Aegis, Bane, Heal,
    // Mend gives 20 40 30 10. By image index, 5, 6, 7, 9 gives 20 30 10 40.
    const QStringList skills = {"10|7|Mend|Spell|Pr|5", "20|5|Aegis|Enchantment|Fa|10",
                                "30|6|Heal|Skill|NF|0,25", "40|9|Bane|Hex|EN|"};
    QTest::newRow("name ascending") << skills << QStringList{"1"} << "20 40 30 10" << 0;
    QTest::newRow("name again: descending") << skills << QStringList{"1", "1"} << "10 30 40 20" << 0;
    // Two clicks leave column 1 descending, yet a first click on column 2 sorts ascending again:
    // Enchantment, Hex, Skill, Spell gives 20 40 30 10.
    QTest::newRow("then the type: ascending")
        << skills << QStringList{"1", "1", "2"} << "20 40 30 10" << 0;
    QTest::newRow("image column: order the images were added")
        << skills << QStringList{"0"} << "20 30 10 40" << 0;
    QTest::newRow("image column again: reversed") << skills << QStringList{"0", "0"}
                                                  << "40 10 30 20" << 0;
    // With special 8 no column is sorted by image, so the captions compare by character code: 'B'
    // (66) before 'a' (97) before 'b' (98).
    QTest::newRow("caption column counts as a text column when not special")
        << QStringList{"b|0|x|t", "B|1|x|u", "a|2|x|v"} << QStringList{"az0"} << "B a b" << 8;
    // newColumnClickAZ sorts ascending even though the two clicks before it left column 1
    // descending.
    QTest::newRow("ascending after a fill, whatever the state")
        << skills << QStringList{"1", "1", "az1"} << "20 40 30 10" << 0;
    QTest::newRow("a click after the ascending fill sorts descending")
        << skills << QStringList{"az1", "1"} << "10 30 40 20" << 0;
    // The lowercase "pr" and the empty code both fall among the other codes and lead. Their order,
    // 6 before 5, matches their types t0 and t1.
    QTest::newRow("chapters: other codes first, then Pr Fa NF EN")
        << QStringList{"1|0|a|t5|EN", "2|0|a|t4|NF", "3|0|a|t3|Fa", "4|0|a|t2|Pr", "5|0|a|t1|",
                       "6|0|a|t0|pr"}
        << QStringList{"3"} << "6 5 4 3 2 1" << 0;
    // Values compare as numbers, not text, so 9 comes before 10. "", "0" and "abc" all weigh 0 and
    // stand by type (t5, t6, t7). 1.5 and 1,5 tie, so rows 5 (t0) and 4 (t4) follow their types.
    QTest::newRow("numbers with either separator; '' counts as 0")
        << QStringList{"1|0|a|t1|x|10", "2|0|a|t2|x|9", "3|0|a|t3|x|0,25", "4|0|a|t4|x|1,5",
                       "5|0|a|t0|x|1.5", "6|0|a|t5|x|", "7|0|a|t6|x|0", "8|0|a|t7|x|abc"}
        << QStringList{"4"} << "6 7 8 3 5 4 2 1" << 0;
    QTest::newRow("numbers descending")
        << QStringList{"1|0|a|t1|x|10", "2|0|a|t2|x|9", "3|0|a|t3|x|-2,5"}
        << QStringList{"4", "4"} << "1 2 3" << 0;
    // Descending by name puts the three "Same" rows first, still in type order a, b, c, and then
    // "Other".
    QTest::newRow("equal names stand by type ascending in both directions")
        << QStringList{"1|0|Same|b", "2|0|Other|z", "3|0|Same|a", "4|0|Same|c"}
        << QStringList{"1", "1"} << "3 1 4 2" << 0;
    QTest::newRow("character codes: capitals first, accented letters after ASCII")
        << QStringList{"1|0|aura|t", "2|0|Zeal|t", QString::fromUtf8("3|0|\xc3\x89" "clat|t"),
                       "4|0|zone|t"}
        << QStringList{"1"} << "2 1 4 3" << 0;
}

void TstSorter::sortOrder()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, clicks);
    QFETCH(QString, order);
    QFETCH(int, special);
    TListView list;
    Fill(list, rows);
    TListViewSortOnClick sorter(&list, special);
    // Numeric clicks go through the list's header click and so through the handler the sorter
    // installed. "az" clicks call the sorter directly.
    for (const QString &click : clicks) {
        if (click.startsWith(QLatin1String("az")))
            sorter.newColumnClickAZ(&list, list.Column(click.mid(2).toInt()));
        else
            list.ClickColumn(click.toInt()); // as the user's click on the header
    }
    QCOMPARE(Captions(list), order);
}

void TstSorter::previousHandlerRunsAfterEachSortAndComesBack()
{
    TListView list;
    Fill(list, {"1|0|b|t", "2|0|a|t"});
    // Each call records the sender and the column index. orderSeen captures the item order at call
    // time, which shows the sort ran before the old handler.
    QList<QPair<TObject *, int>> calls;
    QString orderSeen;
    list.OnColumnClick = [&](TObject *Sender, TListColumn *Column) {
        calls.append({Sender, Column->Index()});
        orderSeen = Captions(list);
    };
    {
        TListViewSortOnClick sorter(&list, 0);
        list.ClickColumn(1);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].first, static_cast<TObject *>(&list));
        QCOMPARE(calls[0].second, 1);
        QCOMPARE(orderSeen, QString("2 1")); // called after the sort
        // A fill-time ascending sort also hands on to the old handler, here with column 2.
        sorter.newColumnClickAZ(&list, list.Column(2));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[1].second, 2);
    }
    // The sorter gone, the old handler alone answers and nothing is sorted any more.
    list.ClickColumn(1);
    // The third call shows the old handler is back in OnColumnClick after the sorter's
    // destruction.
    QCOMPARE(calls.size(), 3);
    QCOMPARE(Captions(list), QString("2 1"));
}

void TstSorter::sortKeepsSelectionAndRaisesNoItemEvent()
{
    TListView list;
    Fill(list, {"1|0|c|t", "2|0|a|t", "3|0|b|t"});
    // Item "1" (name c) is selected before the sort. After sorting by name it sits last, at index
    // 2, and must still be the selected item.
    list.SetItemIndex(0);
    int events = 0;
    // Both item events count toward the total, and the sort must raise neither of them.
    list.OnChanging = [&](TObject *, TListItem *, TItemChange, bool &) { ++events; };
    list.OnChange = [&](TObject *, TListItem *, TItemChange) { ++events; };
    TListViewSortOnClick sorter(&list, 0);
    list.ClickColumn(1);
    QCOMPARE(Captions(list), QString("2 3 1"));
    QCOMPARE(events, 0);
    QVERIFY(list.Selected());
    QCOMPARE(list.Selected()->Caption(), QString("1"));
    QCOMPARE(list.ItemIndex(), 2);
}

void TstSorter::listNeverSortsItselfByCaption()
{
    TListView list;
    // stText would make the list sort itself by caption. The sorter switches it to stData, so the
    // fill afterwards keeps "b a" in the order added.
    list.SetSortType(stText);
    TListViewSortOnClick sorter(&list, 0);
    QCOMPARE(list.SortType(), stData);
    Fill(list, {"b|0|x|t", "a|0|y|t"});
    QCOMPARE(Captions(list), QString("b a"));
}

QTEST_MAIN(TstSorter)
#include "tst_sorter.moc"
