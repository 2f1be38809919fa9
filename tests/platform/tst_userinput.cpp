// The controls under a user's mouse and keys, as the platform's controls behave: long texts in
// one-line edits, a set text shown from its start, a caret that holds still over a long text, a
// pressed row held still, arrows repeating while held, the list style's columns, a refilled list
// shown from its top and a rich edit's selection hidden without the focus.
#include "Platform.h"
#include "common/UserGestures.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Pixels of Image in the highlight colour that selected text is painted on, active or not.
int HighlightPixels(const QImage &Image, const QPalette &Palette)
{
    const QRgb active = Palette.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = Palette.color(QPalette::Inactive, QPalette::Highlight).rgb();
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == active || img.pixel(x, y) == inactive;
    return n;
}

// Where a one-line edit shows its cursor, after the view moved to it.
QRect CursorRect(QLineEdit *Line)
{
    Line->grab();
    return Line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// The caret's flash time in the caret tests: short, so that a few blinks pass quickly.
const int TestFlashTime = 200;

// Whether Line shows its caret now: ink in the caret's column. The tests put the caret among
// spaces, so nothing else is drawn there.
bool CaretShows(QLineEdit *Line)
{
    const QImage img = Line->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = img.devicePixelRatio();
    const QRect at = Line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The toolkit's caret rectangle reaches 5 pixels left of the caret.
    const int x = qRound((at.left() + 5) * ratio);
    int ink = 0;
    for (int y = qRound((at.top() + 1) * ratio); y < qRound(at.bottom() * ratio); ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.rect().contains(x + dx, y))
                ink += qGray(img.pixel(x + dx, y)) < 128;
    return ink > 0;
}

// The caret hides and shows again.
bool CaretBlinks(QLineEdit *Line)
{
    return QTest::qWaitFor([Line] { return !CaretShows(Line); }) &&
           QTest::qWaitFor([Line] { return CaretShows(Line); });
}

// The caret shows all through two blink periods, looked at ten times a period.
bool CaretHoldsStill(QLineEdit *Line)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2 * TestFlashTime) {
        if (!CaretShows(Line))
            return false;
        QTest::qWait(TestFlashTime / 10);
    }
    return true;
}

// A click where an edit shows spaces, as a user gives it the focus; whether it took the focus.
bool ClickAmongSpaces(QLineEdit *Line)
{
    QTest::mouseClick(Line, Qt::LeftButton, {}, QPoint(Line->width() - 20, Line->height() / 2));
    return Line->hasFocus();
}

} // namespace

class TstUserInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneLineEdits_data();
    void oneLineEdits();
    void caretHoldsStillOverALongText();
    void pressHoldsTheRowUnderTheMouse_data();
    void pressHoldsTheRowUnderTheMouse();
    void pressBelowTheEntriesKeepsTheSelection();
    void clickWithModifiersSelectsTheEntryUnderTheMouse_data();
    void clickWithModifiersSelectsTheEntryUnderTheMouse();
    void rowsHaveTheSetHeight();
    void heldArrowRepeats();
    void listStyleFlowsIntoColumns();
    void refilledListShowsItsFirstRows_data();
    void refilledListShowsItsFirstRows();
    void richEditShowsItsSelectionOnlyWithTheFocus();
};

void TstUserInput::oneLineEdits_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("edit") << "TEdit";
    QTest::newRow("combo box") << "TComboBox";
}

// Any length, a text set by the program shown from its first character, and typing as usual.
void TstUserInput::oneLineEdits()
{
    QFETCH(QString, control);
    QWidget window;
    window.resize(200, 40);
    TEdit *edit = nullptr;
    TComboBox *combo = nullptr;
    QLineEdit *line = nullptr;
    if (control == QLatin1String("TEdit"))
        line = edit = new TEdit(&window);
    else
        line = (combo = new TComboBox(&window))->lineEdit();
    auto text = [&] { return edit ? edit->Text() : combo->Text(); };
    auto setText = [&](const QString &T) { edit ? edit->SetText(T) : combo->SetText(T); };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString start = QStringLiteral("[build prof=W/Mo]");
    const QString long40k = start + QString(40000 - start.size(), QLatin1Char('x'));
    for (const QString &t : {long40k, QString(2000000, QLatin1Char('y')), start + "short"}) {
        setText(t);
        QCOMPARE(text().size(), t.size());
        QCOMPARE(text(), t);
    }
    setText(long40k);
    QCOMPARE(line->cursorPosition(), 0);
    QVERIFY2(CursorRect(line).left() < 10, "the text's start is out of view");

    // The user goes to the end and types there; the view follows.
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "ab");
    QCOMPARE(text(), long40k + "ab");
    QCOMPARE(line->cursorPosition(), long40k.size() + 2);
    const QRect end = CursorRect(line);
    QVERIFY(end.left() < line->width() && end.left() > line->width() / 2);
}

// Each blink repaints the edit, and a repaint costs with the length of the text: over a long
// text the caret shows without blinking, while the edit has the focus and the text stays long.
// Every other edit blinks as usual, also once the long one is gone.
void TstUserInput::caretHoldsStillOverALongText()
{
    QGuiApplication::styleHints()->setCursorFlashTime(TestFlashTime);
    const auto platformFlashTime =
        qScopeGuard([] { QGuiApplication::styleHints()->setCursorFlashTime(-1); });
    QWidget window;
    window.resize(220, 80);
    auto *edit = new TEdit(&window);
    TEdit other(&window);
    edit->SetBounds(10, 10, 200, 21);
    other.SetBounds(10, 45, 200, 21);
    const QString longText = QStringLiteral("[build]") + QString(10000, QLatin1Char(' '));
    const QString shortText = QStringLiteral("[build]") + QString(60, QLatin1Char(' '));
    edit->SetText(longText);
    other.SetText(shortText);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The window took the focus to the long edit first; the click moves it.
    QVERIFY(ClickAmongSpaces(&other));
    QVERIFY2(CaretBlinks(&other), "a short text's caret");
    QVERIFY(ClickAmongSpaces(edit));
    QVERIFY2(CaretHoldsStill(edit), "a long text's caret, clicked");
    QVERIFY(ClickAmongSpaces(&other));
    QVERIFY2(CaretBlinks(&other), "a short text's caret after the long one's");
    QVERIFY(ClickAmongSpaces(edit));
    QVERIFY2(CaretHoldsStill(edit), "the long text's caret, clicked again");

    // The user puts a short text in place of the long one, then the program a long one again.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("ab") + QString(20, QLatin1Char(' ')));
    QCOMPARE(edit->Text().size(), 22);
    QVERIFY2(CaretBlinks(edit), "the caret once the text is short");
    edit->SetText(longText);
    QTest::keyClick(edit, Qt::Key_End);
    QVERIFY2(CaretHoldsStill(edit), "the caret once the text is long again");

    // Shortened without the focus, it blinks once clicked.
    QVERIFY(ClickAmongSpaces(&other));
    edit->SetText(shortText);
    QVERIFY(ClickAmongSpaces(edit));
    QVERIFY2(CaretBlinks(edit), "the caret of a text shortened without the focus");

    // A long edit closed with the focus takes nothing with it.
    edit->SetText(longText);
    QTest::keyClick(edit, Qt::Key_End);
    QVERIFY(CaretHoldsStill(edit));
    delete edit;
    QVERIFY(ClickAmongSpaces(&other));
    QVERIFY2(CaretBlinks(&other), "a short text's caret after a long edit closed");
}

void TstUserInput::pressHoldsTheRowUnderTheMouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("list view, report style") << "TListView";
    QTest::newRow("list box") << "TListBox";
}

// A press on the partly visible last row of a scrolled list, held longer than Qt waits before it
// scrolls a pressed row into view and moved a little: that row is selected and the list stays.
void TstUserInput::pressHoldsTheRowUnderTheMouse()
{
    QFETCH(QString, control);
    std::unique_ptr<QAbstractItemView> owner;
    TListView *view = nullptr;
    TListBox *box = nullptr;
    QStringList events;
    if (control == QLatin1String("TListView")) {
        owner.reset(view = new TListView);
        view->SetViewStyle(vsReport);
        view->SetRowSelect(true);
        view->Columns()->Add()->SetWidth(100);
        for (int i = 0; i < 20; ++i)
            view->Items()->Add()->SetCaption(QStringLiteral("row %1").arg(i));
        view->OnChange = [&](TObject *, TListItem *Item, TItemChange) {
            if (Item->Selected())
                events << Item->Caption();
        };
    } else {
        owner.reset(box = new TListBox);
        for (int i = 0; i < 20; ++i)
            box->Items()->Add(QStringLiteral("row %1").arg(i));
        box->OnClick = [&](TObject *) { events << box->Items()->Strings(box->ItemIndex()); };
    }
    QAbstractItemView *list = owner.get();
    auto selectedRow = [&] { return view ? view->ItemIndex() : box->ItemIndex(); };
    const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
    QVERIFY(rowHeight > 4);
    // Four rows and a half.
    list->resize(150, 100);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    list->resize(150, list->height() - list->viewport()->height() + rowHeight * 9 / 2);
    QTest::qWait(0);
    QScrollBar *bar = list->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);

    QWidget *vp = list->viewport();
    const QPoint at(20, vp->height() - 2);
    const QModelIndex pressed = list->indexAt(at);
    QVERIFY(pressed.isValid());
    QVERIFY(list->visualRect(pressed).bottom() >= vp->height()); // partly visible
    QVERIFY(pressed.row() + 1 < list->model()->rowCount());     // a row below it to scroll to

    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    QTest::mouseMove(vp, at + QPoint(3, 1));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at + QPoint(3, 1));
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(selectedRow(), pressed.row());
    QCOMPARE(events, QStringList{QStringLiteral("row %1").arg(pressed.row())});

    // The keys still bring the row they move to into view.
    QTest::keyClick(vp, Qt::Key_Down);
    QCOMPARE(selectedRow(), pressed.row() + 1);
    QVERIFY(bar->value() > scrolled);
}

void TstUserInput::pressBelowTheEntriesKeepsTheSelection()
{
    TListBox box;
    for (const char *s : {"a", "b", "c"})
        box.Items()->Add(QString::fromLatin1(s));
    int clicks = 0;
    box.OnClick = [&](TObject *) { ++clicks; };
    box.resize(100, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.visualItemRect(box.item(1)).center());
    QCOMPARE(box.ItemIndex(), 1);
    QCOMPARE(clicks, 1);

    const QPoint below(20, box.viewport()->height() - 5);
    QVERIFY(!box.itemAt(below));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(box.ItemIndex(), 1);
    QCOMPARE(clicks, 1);
}

void TstUserInput::clickWithModifiersSelectsTheEntryUnderTheMouse_data()
{
    QTest::addColumn<bool>("fileList");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<int>("clicked"); // entry 1 is selected before the click
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    for (bool fileList : {false, true}) {
        const char *kind = fileList ? "file list" : "list box";
        auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, what))) << fileList;
        };
        row("Ctrl on the selected entry") << ctrl << 1;
        row("Ctrl+Shift on the selected entry") << (ctrl | Qt::ShiftModifier) << 1;
        row("Shift on the selected entry") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        row("Ctrl on another entry") << ctrl << 2;
    }
}

// Whatever keys are held, a click selects the entry under the mouse, and the list's events are
// those of a plain click: a list box's click, a file list's change only for another entry.
void TstUserInput::clickWithModifiersSelectsTheEntryUnderTheMouse()
{
    QFETCH(bool, fileList);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(int, clicked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::unique_ptr<TListBox> box;
    QStringList events; // the selected entry at each event
    if (fileList) {
        for (const char *n : {"a.txt", "b.txt", "c.txt"}) {
            QFile f(QDir(dir.path()).filePath(QString::fromLatin1(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto *files = new TFileListBox;
        box.reset(files);
        files->SetMask(QStringLiteral("*.txt"));
        files->SetDirectory(dir.path());
        files->OnChange = [&events, files](TObject *) {
            events << QString::number(files->ItemIndex());
        };
    } else {
        box = std::make_unique<TListBox>();
        for (const char *s : {"a", "b", "c"})
            box->Items()->Add(QString::fromLatin1(s));
        box->OnClick = [&](TObject *) { events << QString::number(box->ItemIndex()); };
    }
    box->resize(100, 200);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
    QCOMPARE(box->ItemIndex(), 1);
    events.clear();

    QTest::mouseClick(box->viewport(), Qt::LeftButton, keys,
                      box->visualItemRect(box->item(clicked)).center());
    QCOMPARE(box->ItemIndex(), clicked);
    QVERIFY(box->item(clicked)->isSelected());
    const bool raises = !fileList || clicked != 1;
    QCOMPARE(events, raises ? QStringList{QString::number(clicked)} : QStringList{});
}

// A list box's rows follow its font unless an item height is set; then every row, listed
// before or after, is that high.
void TstUserInput::rowsHaveTheSetHeight()
{
    TListBox box;
    box.Items()->Add(QStringLiteral("before"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int fontRow = box.visualItemRect(box.item(0)).height();
    QCOMPARE(box.ItemHeight(), fontRow);
    const int set = fontRow + 5;
    box.SetItemHeight(set);
    box.Items()->Add(QStringLiteral("after"));
    QTest::qWait(0);
    QCOMPARE(box.ItemHeight(), set);
    QCOMPARE(box.visualItemRect(box.item(0)).height(), set);
    QCOMPARE(box.visualItemRect(box.item(1)).height(), set);
    QCOMPARE(box.visualItemRect(box.item(1)).top(), set);
}

// An arrow held repeats its click after a first delay; the release adds none. A short click
// clicks once.
void TstUserInput::heldArrowRepeats()
{
    TUpDown ud;
    ud.SetMin(0);
    ud.SetMax(1000);
    ud.SetPosition(500);
    QList<TUDBtnType> clicks;
    ud.OnClick = [&](TObject *, TUDBtnType Button) { clicks.append(Button); };
    ud.resize(16, 24);
    ud.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ud));
    QWidget *up = ud.childAt(8, 2);
    QWidget *down = ud.childAt(8, 20);
    QVERIFY(up && down && up != down);

    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1); // as the arrow goes down
    QTest::qWait(1000);
    const int held = int(clicks.size());
    QVERIFY2(held >= 4, qPrintable(QStringLiteral("%1 clicks").arg(held)));
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(clicks.size(), held);
    QCOMPARE(clicks.count(btNext), held);
    QCOMPARE(ud.Position(), 500 + held);

    QTest::mouseClick(down, Qt::LeftButton);
    QTest::qWait(700); // nothing more comes of it
    QCOMPARE(clicks.size(), held + 1);
    QCOMPARE(clicks.last(), btPrev);
    QCOMPARE(ud.Position(), 500 + held - 1);
}

// Items flow top to bottom into as many columns as the width takes; when they need more width,
// the view scrolls sideways only.
void TstUserInput::listStyleFlowsIntoColumns()
{
    TImageList icons(nullptr, 35, 35);
    TListView view;
    view.SetViewStyle(vsList);
    view.SetRowSelect(true);
    view.SetSmallImages(&icons);
    view.Columns()->Add()->SetWidth(300);
    QPixmap p(35, 35);
    p.fill(Qt::blue);
    for (int i = 0; i < 11; ++i) {
        TListItem *item = view.Items()->Add();
        item->SetCaption(QStringLiteral("Profession %1").arg(i));
        item->SetImageIndex(icons.Add(p));
    }
    view.resize(438, 175);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(0);
    auto rect = [&](int I) { return view.visualItemRect(view.Items()->Item(I)); };
    for (int i = 0; i < 11; ++i)
        QVERIFY2(view.viewport()->rect().contains(rect(i)), qPrintable(QString::number(i)));
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    QVERIFY(!view.verticalScrollBar()->isVisible());
    int rows = 1;
    while (rows < 11 && rect(rows).left() == rect(0).left()) {
        QCOMPARE(rect(rows).top(), rect(rows - 1).bottom() + 1);
        ++rows;
    }
    QVERIFY(rows >= 3 && rows < 11);
    QCOMPARE(rect(rows).top(), rect(0).top());
    QCOMPARE(rect(rows).left(), rect(0).right() + 1);

    // The mouse picks the item it is on, the keys move down a column and across columns.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect(10).center());
    QCOMPARE(view.ItemIndex(), 10);
    QTest::keyClick(view.viewport(), Qt::Key_Left);
    QCOMPARE(view.ItemIndex(), 10 - rows);
    QTest::keyClick(view.viewport(), Qt::Key_Up);
    QCOMPARE(view.ItemIndex(), 9 - rows);

    // Too narrow for the columns: a sideways scroll bar, and the keys scroll to their item.
    view.resize(150, 175);
    QTest::qWait(0);
    QVERIFY(view.horizontalScrollBar()->isVisible());
    QVERIFY(!view.verticalScrollBar()->isVisible());
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QTest::keyClick(view.viewport(), Qt::Key_End);
    QCOMPARE(view.ItemIndex(), 10);
    QVERIFY(view.viewport()->rect().contains(rect(10)));
    QVERIFY(view.horizontalScrollBar()->value() > 0);
}

void TstUserInput::refilledListShowsItsFirstRows_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("list view, report style") << "report";
    QTest::newRow("list view, list style") << "list";
    QTest::newRow("list box") << "TListBox";
}

// Scrolled down (or across) with the wheel, then cleared and filled anew in one go, as a
// handler does: the list shows its new first row at the top, both scroll bars at their start.
void TstUserInput::refilledListShowsItsFirstRows()
{
    QFETCH(QString, control);
    std::unique_ptr<QAbstractItemView> owner;
    TListView *view = nullptr;
    TListBox *box = nullptr;
    if (control == QLatin1String("TListBox")) {
        owner.reset(box = new TListBox);
    } else {
        owner.reset(view = new TListView);
        view->SetViewStyle(control == QLatin1String("list") ? vsList : vsReport);
        // Wider than the view: the report style scrolls sideways too.
        view->Columns()->Add()->SetWidth(400);
    }
    auto fill = [&](const QString &Prefix) {
        for (int i = 0; i < 60; ++i) {
            const QString text = QStringLiteral("%1 %2").arg(Prefix).arg(i, 2, 10, QLatin1Char('0'));
            box ? void(box->Items()->Add(text)) : view->Items()->Add()->SetCaption(text);
        }
    };
    auto clear = [&] { box ? box->Items()->Clear() : view->Items()->Clear(); };
    QAbstractItemView *list = owner.get();
    fill(QStringLiteral("old"));
    list->resize(200, 150);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QScrollBar *across = list->horizontalScrollBar();
    QScrollBar *down = list->verticalScrollBar();
    const bool sideways = control == QLatin1String("list");
    TurnWheel(list->viewport(), 4, sideways ? Qt::Horizontal : Qt::Vertical);
    if (control == QLatin1String("report"))
        TurnWheel(list->viewport(), 2, Qt::Horizontal);
    QTest::qWait(0);
    QVERIFY(list->indexAt(QPoint(0, 0)).row() > 0);
    if (!box)
        QVERIFY(across->value() > 0);

    clear();
    fill(QStringLiteral("new"));
    QTest::qWait(0);
    QCOMPARE(down->value(), 0);
    QCOMPARE(across->value(), 0);
    const QModelIndex top = list->indexAt(QPoint(0, 0));
    QCOMPARE(top.row(), 0);
    QCOMPARE(top.data().toString(), QStringLiteral("new 00"));
    QVERIFY(list->visualRect(top).topLeft() == QPoint(0, 0));
}

// Formatted range by range without the focus, the text stays at its first line and no
// selection shows, though the edit keeps it; with the focus the selection shows.
void TstUserInput::richEditShowsItsSelectionOnlyWithTheFocus()
{
    QWidget window;
    window.resize(200, 120);
    TEdit other(&window);
    TRichEdit edit(&window);
    edit.SetBounds(0, 30, 200, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other.setFocus();
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("line %1 for 10..20 seconds").arg(i);
    const QString text = lines.join(QLatin1Char('\n'));
    edit.SetText(text);
    edit.SelectAll();
    edit.SelAttributes()->SetColor(clBlack);
    for (qsizetype at = text.indexOf(QLatin1String("10..20")); at >= 0;
         at = text.indexOf(QLatin1String("10..20"), at + 1)) {
        edit.SetSelStart(int(at));
        edit.SetSelLength(6);
        edit.SelAttributes()->SetStyle(fsBold);
    }
    QCOMPARE(edit.SelText(), QStringLiteral("10..20"));
    QCOMPARE(edit.verticalScrollBar()->value(), 0);
    QCOMPARE(HighlightPixels(edit.viewport()->grab().toImage(), edit.palette()), 0);

    edit.setFocus();
    QVERIFY(edit.hasFocus());
    edit.SetSelStart(0);
    edit.SetSelLength(4);
    QVERIFY(HighlightPixels(edit.viewport()->grab().toImage(), edit.palette()) > 0);
    other.setFocus();
    QCOMPARE(HighlightPixels(edit.viewport()->grab().toImage(), edit.palette()), 0);
    QCOMPARE(edit.SelText(), QStringLiteral("line"));
}

QTEST_MAIN(TstUserInput)
#include "tst_userinput.moc"
