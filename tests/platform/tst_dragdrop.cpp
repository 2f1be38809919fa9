// Dropping one control onto another: only a control with a drag-over handler takes a drop, and
// the drop handler learns the target and the dragged control.
#include "Dialogs.h"
#include "Exceptions.h"
#include "Platform.h"
#include <QtTest>

class TstDragDrop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { TDialogs::Reset(); }
    void dropNeedsDragOverHandler();
    void dragOverCanRefuse();
    void errorInDropHandlerIsReported();
};

void TstDragDrop::dropNeedsDragOverHandler()
{
    TPanel bar;
    auto *slot = new TImage(&bar);
    slot->SetName("SK1");
    auto *row = new TPanel(&bar); // no drag-over handler: refuses, whatever its parent takes
    auto *source = new TImage(&bar);
    source->SetName("SK2");
    source->SetDragMode(dmAutomatic);

    QList<QPair<TObject *, TObject *>> drops;
    auto drop = [&](TObject *Sender, TObject *Source, int, int) { drops.append(qMakePair(Sender, Source)); };
    auto over = [](TObject *, TObject *, int, int, TDragState, bool &Accept) { Accept = true; };
    for (TControl *c : {static_cast<TControl *>(slot), static_cast<TControl *>(&bar)})
        c->OnDragDrop = drop;
    slot->OnDragOver = over;
    bar.OnDragOver = over;
    row->OnDragDrop = drop; // a drop handler alone is not enough

    QVERIFY(deliverDrop(slot, source));
    QCOMPARE(drops.size(), 1);
    QCOMPARE(drops[0].first, static_cast<TObject *>(slot));
    QCOMPARE(drops[0].second, static_cast<TObject *>(source));
    QCOMPARE(ClassNameOf(drops[0].first), QString("TImage"));

    QVERIFY(!deliverDrop(row, source));
    QCOMPARE(drops.size(), 1);

    QVERIFY(deliverDrop(&bar, source));
    QCOMPARE(drops.size(), 2);
    QCOMPARE(drops[1].first, static_cast<TObject *>(&bar));
}

void TstDragDrop::dragOverCanRefuse()
{
    TPanel target;
    TListView picker;
    TImage slot;
    QList<TObject *> sources;
    target.OnDragOver = [&](TObject *, TObject *Source, int, int, TDragState, bool &Accept) {
        sources.append(Source);
        Accept = Source == &picker;
    };
    int drops = 0;
    target.OnDragDrop = [&](TObject *, TObject *, int, int) { ++drops; };
    QVERIFY(!deliverDrop(&target, &slot));
    QVERIFY(deliverDrop(&target, &picker, QPoint(3, 4)));
    QCOMPARE(drops, 1);
    QCOMPARE(sources, (QList<TObject *>{&slot, &picker}));
}

void TstDragDrop::errorInDropHandlerIsReported()
{
    TPanel target;
    TImage source;
    target.OnDragOver = [](TObject *, TObject *, int, int, TDragState, bool &) {};
    target.OnDragDrop = [](TObject *, TObject *, int, int) {
        throw Exception("cannot drop here");
    };
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(deliverDrop(&target, &source));
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QCOMPARE(TDialogs::Requests()[0].Text, QString("cannot drop here"));
}

QTEST_MAIN(TstDragDrop)
#include "tst_dragdrop.moc"
