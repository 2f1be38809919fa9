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
    void mouseDragDropsWhereTheButtonGoesUp();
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

// Press on a control that drags itself, move, let go: the control under the mouse at the release
// takes the drop at that point of its own; one that refuses takes nothing, and Escape gives up.
// The cursor tells on the way whether the control under it would take the drop.
void TstDragDrop::mouseDragDropsWhereTheButtonGoesUp()
{
    TPanel window;
    window.resize(300, 100);
    auto *source = new TImage(&window);
    source->SetBounds(10, 10, 40, 40);
    source->SetDragMode(dmAutomatic);
    auto *target = new TPanel(&window);
    target->SetBounds(100, 10, 80, 80);
    auto *inner = new TLabel(target); // a control of its own, without a drag-over handler
    inner->SetBounds(40, 40, 30, 30);
    auto *refusing = new TPanel(&window);
    refusing->SetBounds(200, 10, 80, 80);
    QStringList drops;
    target->OnDragOver = [&](TObject *, TObject *Source, int, int, TDragState, bool &Accept) {
        Accept = Source == source;
    };
    target->OnDragDrop = [&](TObject *Sender, TObject *Source, int X, int Y) {
        drops << QStringLiteral("%1 from %2 at %3,%4")
                     .arg(ClassNameOf(Sender), ClassNameOf(Source))
                     .arg(X)
                     .arg(Y);
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto cursor = [] {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                 : Qt::ArrowCursor;
    };
    auto drag = [&](QWidget *Over, QPoint At) {
        QTest::mousePress(source, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(source, QPoint(25, 5));
        QCOMPARE(CurrentDragSource(), static_cast<TControl *>(source));
        QTest::mouseMove(Over, At);
    };

    drag(target, QPoint(20, 30));
    QCOMPARE(cursor(), Qt::DragMoveCursor);
    QTest::mouseMove(refusing, QPoint(5, 5));
    QCOMPARE(cursor(), Qt::ForbiddenCursor);
    QTest::mouseMove(target, QPoint(20, 30));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(20, 30));
    QCOMPARE(CurrentDragSource(), nullptr);
    QCOMPARE(cursor(), Qt::ArrowCursor);
    QCOMPARE(drops, QStringList{"TPanel from TImage at 20,30"});

    // A label inside the panel is the control under the mouse: it takes nothing.
    drag(inner, QPoint(5, 5));
    QCOMPARE(cursor(), Qt::ForbiddenCursor);
    QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(5, 5));
    drag(refusing, QPoint(5, 5));
    QTest::mouseRelease(refusing, Qt::LeftButton, {}, QPoint(5, 5));
    drag(target, QPoint(20, 30));
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(CurrentDragSource(), nullptr);
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(20, 30));
    QCOMPARE(drops.size(), 1);
}

QTEST_MAIN(TstDragDrop)
#include "tst_dragdrop.moc"
