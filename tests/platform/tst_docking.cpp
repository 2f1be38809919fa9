// Docking: children stand against the sides of their parent in docking order, the client child
// fills the rest, inside the parent's frame and inner margins; splitters resize their neighbour.
#include "Platform.h"
#include <QtTest>

class TstDocking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowOfDockedControls();
    void hiddenControlTakesNoRoomAndResizeRelays();
    void splitterResizesItsNeighbour();
};

namespace {
template <class T> T *Make(QWidget *Parent, const char *Name, TAlign Align, int W, int H)
{
    auto *c = new T(Parent);
    c->SetName(QString::fromLatin1(Name));
    c->SetBounds(0, 0, W, H);
    c->SetAlign(Align);
    return c;
}
} // namespace

void TstDocking::windowOfDockedControls()
{
    TForm form;
    form.SetClientSize(400, 300);
    form.SetPadding(4, 2, 4, 4);
    // Two at the top (the first highest), two at the bottom (the first lowest), one at each
    // other side, and the rest.
    auto *top1 = Make<TPanel>(&form, "Top1", alTop, 10, 20);
    auto *top2 = Make<TLabel>(&form, "Top2", alTop, 10, 16);
    auto *bottom1 = Make<TPanel>(&form, "Bottom1", alBottom, 10, 25);
    auto *bottom2 = Make<TEdit>(&form, "Bottom2", alBottom, 10, 21);
    auto *left = Make<TListBox>(&form, "Left", alLeft, 100, 10);
    auto *right = Make<TPanel>(&form, "Right", alRight, 50, 10);
    auto *client = Make<TGroupBox>(&form, "Client", alClient, 10, 10);
    auto *fixed = Make<TImage>(&form, "Fixed", alNone, 40, 40);
    fixed->SetBounds(7, 9, 40, 40);
    // Inside the right panel (raised bevel: one pixel) with margins of 5.
    right->SetPadding(5, 5, 5, 5);
    auto *inRight = Make<TPanel>(right, "InRight", alClient, 1, 1);
    // Inside the group box: below its caption, inside its frame, with margins of 3.
    client->SetPadding(3, 3, 3, 3);
    auto *inGroupTop = Make<TPanel>(client, "InGroupTop", alTop, 1, 27);
    auto *inGroupFill = Make<TListView>(client, "InGroupFill", alClient, 1, 1);
    // A panel without bevel inside a page of a page control.
    auto *pages = Make<TPageControl>(&form, "Pages", alNone, 200, 150);
    auto *sheet = new TTabSheet(pages);
    sheet->SetCaption("Page");
    auto *inSheet = Make<TPanel>(sheet, "InSheet", alBottom, 1, 41);
    inSheet->SetBevelOuter(bvNone);
    auto *inSheetPanel = Make<TPanel>(inSheet, "InSheetPanel", alLeft, 30, 1);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.ClientRect(), QRect(4, 2, 392, 294));
    QCOMPARE(top1->BoundsRect(), QRect(4, 2, 392, 20));
    QCOMPARE(top2->BoundsRect(), QRect(4, 22, 392, 16));
    QCOMPARE(bottom1->BoundsRect(), QRect(4, 271, 392, 25));
    QCOMPARE(bottom2->BoundsRect(), QRect(4, 250, 392, 21));
    QCOMPARE(left->BoundsRect(), QRect(4, 38, 100, 212));
    QCOMPARE(right->BoundsRect(), QRect(346, 38, 50, 212));
    QCOMPARE(client->BoundsRect(), QRect(104, 38, 242, 212));
    QCOMPARE(fixed->BoundsRect(), QRect(7, 9, 40, 40));

    QCOMPARE(inRight->BoundsRect(), QRect(6, 6, 38, 200));

    const int caption = client->fontMetrics().height();
    QCOMPARE(inGroupTop->BoundsRect(), QRect(5, caption + 5, 232, 27));
    QCOMPARE(inGroupFill->BoundsRect(),
             QRect(5, caption + 32, 232, 212 - (caption + 2) - 2 - 6 - 27));

    // The page fills the page control's page area; the panel sits at its bottom.
    QCOMPARE(inSheet->BoundsRect(), QRect(0, sheet->height() - 41, sheet->width(), 41));
    QVERIFY(sheet->width() > 150);
    // Without a bevel a panel gives its children all of its area.
    QCOMPARE(inSheetPanel->BoundsRect(), QRect(0, 0, 30, 41));
}

void TstDocking::hiddenControlTakesNoRoomAndResizeRelays()
{
    TForm form;
    form.SetClientSize(300, 200);
    auto *label = Make<TLabel>(&form, "BuildProfs", alTop, 1, 42);
    auto *bar = Make<TPanel>(&form, "Panel6", alTop, 1, 42);
    auto *rest = Make<TPanel>(&form, "Rest", alClient, 1, 1);
    label->SetVisible(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(bar->BoundsRect(), QRect(0, 0, 300, 42));
    QCOMPARE(rest->BoundsRect(), QRect(0, 42, 300, 158));

    // Shown instead of the bar: it takes the bar's place.
    label->SetVisible(true);
    bar->SetVisible(false);
    QCOMPARE(label->BoundsRect(), QRect(0, 0, 300, 42));
    QCOMPARE(rest->BoundsRect(), QRect(0, 42, 300, 158));

    form.resize(500, 400);
    QTRY_COMPARE(rest->BoundsRect(), QRect(0, 42, 500, 358));
    QCOMPARE(label->Width(), 500);
}

void TstDocking::splitterResizesItsNeighbour()
{
    TForm form;
    form.SetClientSize(400, 200);
    auto *list = Make<TListBox>(&form, "LAttrB", alLeft, 153, 1);
    list->SetMinWidth(100);
    auto *splitter = new TSplitter(&form);
    auto *view = Make<TListView>(&form, "LBSkills", alClient, 1, 1);
    view->SetMinWidth(100);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(splitter->BoundsRect(), QRect(153, 0, 3, 200));
    QCOMPARE(view->BoundsRect(), QRect(156, 0, 244, 200));
    QCOMPARE(splitter->Neighbour(), static_cast<TControl *>(list));

    // Dragged with the mouse.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(41, 50), splitter->mapToGlobal(QPointF(41, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(41, 50));
    QCOMPARE(list->Width(), 193);
    QCOMPARE(splitter->Left(), 193);
    QCOMPARE(view->BoundsRect(), QRect(196, 0, 204, 200));

    // Neither side goes below its minimum width.
    splitter->MoveBy(-500);
    QCOMPARE(list->Width(), 100);
    splitter->MoveBy(500);
    QCOMPARE(view->Width(), 100);
    QCOMPARE(list->Width(), 297);
}

QTEST_MAIN(TstDocking)
#include "tst_docking.moc"
