// The behaviours of the controls that the windows' handlers rely on.
#include "Dialogs.h"
#include "Exceptions.h"
#include "Platform.h"
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// What a control shows of a text: a grab of the widget that draws it, and the font it draws in.
struct TShownText {
    // Null when the control never became exposed, or when no label of a box matched the text; the
    // test's first check catches both.
    QImage Grab;
    QFont Font;
};
// Shows a text in a control as the programs do, and gives what the user sees of it.
using TShowText = std::function<TShownText(const QString &Text)>;

// Shows the widget as a top-level window and waits until it is exposed. If that wait times out, a
// default TShownText with a null grab comes back.
TShownText Shown(QWidget &W)
{
    W.show();
    if (!QTest::qWaitForWindowExposed(&W))
        return {};
    return {W.grab().toImage(), W.font()};
}

// Opens a message box for real (not answered by the seam) and gives what its text label shows;
// the box is then closed as its close box does.
TShownText ShownInBox(const QString &Text, const std::function<void()> &Open)
{
    // Stays default unless a label of the box carries exactly Text.
    TShownText seen;
    QTimer poll;
    // Every 20 ms the timer looks for an open modal QMessageBox. The first time one is visible,
    // the timer stops, grabs the label whose text equals Text, and closes the box, which ends the
    // blocking call in Open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == Text)
                seen = {label->grab().toImage(), label->font()};
        box->close();
    });
    // A box that never shows or never closes must not hold the test.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // After 10 seconds, any modal widget still open is closed, whatever its type.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    // Both timers start before Open, because Open blocks inside the box until it is closed; their
    // callbacks run from the box's own event loop.
    poll.start(20);
    watchdog.start(10000);
    // SetScripted(false) makes TDialogs show a real box instead of consuming queued answers;
    // passing std::nullopt afterwards clears that setting again.
    TDialogs::SetScripted(false);
    Open();
    TDialogs::SetScripted(std::nullopt);
    return seen;
}

} // namespace

// Registers the std::function type with the meta-type system, which QTest::addColumn and QFETCH
// need for a column of that type.
Q_DECLARE_METATYPE(TShowText)

class TstControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets TDialogs before each test, so the request counts the tests check start from an empty
    // record.
    void init() { TDialogs::Reset(); }
    void classAndComponentNames();
    void editChangeRunsForEveryNewText();
    void editKeyPressFiltersTypedCharacters();
    void textDroppedOnAFilteringEditLeavesNoCaret();
    void imageHintPictureAndMouseEvents();
    void colorsAndFont();
    void sortedListBoxAndItsClick();
    void listViewRowsColumnsAndImages();
    void listViewSelectionEvents();
    void listViewDoubleClick();
    void listViewRowsGetPicturesAddedLater();
    void imageListGrowsOneByOne();
    void upDownArrows();
    void richEditFormatsThroughSelection();
    void pageControlPages();
    void errorLeavingUserEventIsReported();
    void textFromOutsideShowsAsWritten_data();
    void textFromOutsideShowsAsWritten();
};

void TstControls::classAndComponentNames()
{
    TPanel parent;
    // Every control is created with parent as its parent. The order of this list matches the
    // expected names below, with index 3 being the TEdit.
    QList<TControl *> controls = {new TImage(&parent),     new TLabel(&parent),
                                  new TPanel(&parent),     new TEdit(&parent),
                                  new TComboBox(&parent),  new TListBox(&parent),
                                  new TFileListBox(&parent), new TListView(&parent),
                                  new TUpDown(&parent),    new TRichEdit(&parent),
                                  new TGroupBox(&parent),  new TSplitter(&parent),
                                  new TSpeedButton(&parent), new TBitBtn(&parent),
                                  new TButton(&parent),    new TPageControl(&parent)};
    QStringList names;
    for (TControl *c : controls)
        names.append(c->ClassName());
    QCOMPARE(names, (QStringList{"TImage", "TLabel", "TPanel", "TEdit", "TComboBox", "TListBox",
                                 "TFileListBox", "TListView", "TUpDown", "TRichEdit", "TGroupBox",
                                 "TSplitter", "TSpeedButton", "TBitBtn", "TButton",
                                 "TPageControl"}));
    TForm form;
    QCOMPARE(form.ClassName(), QString("TForm"));
    TImageList images;
    QCOMPARE(images.ClassName(), QString("TImageList"));

    // A name set on the control reads back through Name. ClassNameOf and TControl::FromObject work
    // from the wrapped QObject and lead back to the same control, and Parent gives the panel
    // passed at creation.
    controls[3]->SetName("AV3");
    QVERIFY(controls[3]->Name().startsWith("AV"));
    QCOMPARE(ClassNameOf(controls[3]->AsObject()), QString("TEdit"));
    QCOMPARE(TControl::FromObject(controls[3]->AsObject()), controls[3]);
    QCOMPARE(controls[3]->Parent(), static_cast<TControl *>(&parent));
}

void TstControls::editChangeRunsForEveryNewText()
{
    TEdit edit;
    QStringList seen;
    edit.OnChange = [&](TObject *Sender) {
        QCOMPARE(Sender, static_cast<TObject *>(&edit));
        seen.append(edit.Text());
    };
    // Setting the same text twice runs OnChange once: only a new text counts.
    edit.SetText("abc");
    edit.SetText("abc");
    QCOMPARE(seen, QStringList{"abc"});
    // Also while read-only, and for the empty text.
    edit.SetReadOnly(true);
    edit.SetText("");
    QCOMPARE(seen, (QStringList{"abc", ""}));
    edit.SetReadOnly(false);
    edit.show();
    // Typing runs the handler once per character, with the text so far: "x" then "xy".
    QTest::keyClicks(&edit, "xy");
    QCOMPARE(seen, (QStringList{"abc", "", "x", "xy"}));
}

void TstControls::editKeyPressFiltersTypedCharacters()
{
    TEdit edit;
    // The handler can change the typed character in place. Clearing it to a null QChar drops it,
    // here for '/' and Return, and 'a' is turned into 'A'.
    edit.OnKeyPress = [](TObject *, QChar &Key) {
        if (Key == u'/' || Key == u'\r')
            Key = QChar();
        else if (Key == u'a')
            Key = u'A';
    };
    edit.show();
    QTest::keyClicks(&edit, "a/b");
    QTest::keyClick(&edit, Qt::Key_Return);
    // "a/b" then Return leaves "Ab": a became A, '/' and Return were dropped, and the caret sits
    // after the two characters.
    QCOMPARE(edit.Text(), QString("Ab"));
    QCOMPARE(edit.SelStart(), 2);

    // One key event carrying several characters: each is typed in turn.
    QKeyEvent several(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("/a\rb/"));
    QApplication::sendEvent(&edit, &several);
    QCOMPARE(edit.Text(), QString("AbAb"));
    QCOMPARE(edit.SelStart(), 4);
}

// A text dragged over an edit that filters what gets in, and dropped: the filtered text is in,
// and the edit, without the focus, looks as one given that text shows (no caret left at the drop).
void TstControls::textDroppedOnAFilteringEditLeavesNoCaret()
{
    QWidget window;
    window.resize(300, 60);
    // edit receives the drop. same is a reference edit of the same size that gets the result by
    // program, and the button takes the focus so that neither edit has it.
    auto *edit = new TEdit(&window);
    auto *same = new TEdit(&window);
    auto *focused = new TButton(&window);
    for (TEdit *e : {edit, same})
        e->resize(200, 21);
    same->move(0, 30);
    focused->move(220, 0);
    // The insert filter strips every '/' from text coming in, dropped text included.
    edit->OnInsertText = [](TObject *, QString &Text) { Text.remove(QLatin1Char('/')); };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    focused->setFocus();

    QMimeData data;
    data.setText(QStringLiteral("a/b"));
    // The drag enters, moves and drops at the edit's centre, in the order a real drag delivers
    // them; the drop must be accepted.
    const QPoint at(edit->width() / 2, edit->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(edit->Text(), QStringLiteral("ab"));
    same->SetText(QStringLiteral("ab"));
    // The reference caret is placed where the drop left edit's caret, so the two grabs can differ
    // only in what the drop drew, such as a leftover caret.
    same->setCursorPosition(edit->cursorPosition());
    QCOMPARE(edit->grab().toImage(), same->grab().toImage());
}

void TstControls::imageHintPictureAndMouseEvents()
{
    TImage slot;
    slot.SetHint("0");
    QCOMPARE(slot.Hint(), QString("0"));
    // The hint is stored as data; no tooltip is made from it.
    QVERIFY(slot.toolTip().isEmpty()); // a data slot, not shown
    QVERIFY(!slot.HasPicture());
    QPixmap p(40, 40);
    p.fill(Qt::red);
    // SetPicture and ClearPicture switch HasPicture on and off.
    slot.SetPicture(p);
    QVERIFY(slot.HasPicture());
    slot.ClearPicture();
    QVERIFY(!slot.HasPicture());

    QStringList events;
    slot.OnMouseEnter = [&](TObject *S) { events.append("enter " + S->objectName()); };
    slot.OnMouseLeave = [&](TObject *) { events.append("leave"); };
    slot.OnClick = [&](TObject *) { events.append("click"); };
    slot.OnDblClick = [&](TObject *) { events.append("dbl"); };
    // SetName sets the object name, which the enter handler reads from its sender, giving "enter
    // SK4".
    slot.SetName("SK4");
    slot.resize(40, 40);
    slot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slot));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&slot, &enter);
    QTest::mouseClick(&slot, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&slot, Qt::LeftButton, {}, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slot, &leave);
    // Only the first and last events are checked for order. click and dbl are checked only for
    // presence, since a double click also brings presses that may count as clicks.
    QCOMPARE(events.first(), QString("enter SK4"));
    QCOMPARE(events.last(), QString("leave"));
    QVERIFY(events.contains("click"));
    QVERIFY(events.contains("dbl"));

    TLabel label;
    label.SetCaption("Magie");
    label.SetHint("MA");
    QCOMPARE(label.Caption(), QString("Magie"));
    QCOMPARE(label.Hint(), QString("MA"));
    TPanel panel;
    panel.SetCaption("200");
    QCOMPARE(panel.Caption(), QString("200"));
}

void TstControls::colorsAndFont()
{
    TPanel detail;
    auto *label = new TLabel(&detail);
    TEdit edit(&detail);
    QCOMPARE(edit.Color(), clWindow);
    edit.SetColor(clBtnFace);
    QCOMPARE(edit.Color(), clBtnFace);
    // The colour goes into the palette's Base role, the background of the text field.
    QCOMPARE(edit.palette().color(QPalette::Base), clBtnFace);
    edit.Font()->SetColor(clRed);
    QCOMPARE(edit.Font()->Color(), clRed);
    // A child whose font was not set shows its parent's colour.
    detail.Font()->SetColor(clMaroon);
    QCOMPARE(label->Font()->Color(), clMaroon);
    // Once the label's own font colour is set, it no longer follows the panel's.
    label->Font()->SetColor(clNavy);
    label->Font()->SetStyle(fsBold);
    QCOMPARE(label->Font()->Color(), clNavy);
    QCOMPARE(label->Font()->Style(), TFontStyles(fsBold));
    edit.SetEnabled(false);
    QVERIFY(!edit.Enabled());
    label->SetVisible(false);
    QVERIFY(!label->Visible());
}

void TstControls::sortedListBoxAndItsClick()
{
    TListBox list;
    list.SetSorted(true);
    // The expected order puts both spellings of aura first and Zèle last. A plain code-point sort
    // would give Aura, Soins, Zèle, aura instead, since capitals come before small letters.
    for (const char *s : {"Soins", "aura", "Zèle", "Aura"})
        list.Items()->Add(QString::fromUtf8(s));
    QCOMPARE(list.Items()->ToStringList(),
             (QStringList{"aura", "Aura", "Soins", QString::fromUtf8("Zèle")}));
    int clicks = 0;
    list.OnClick = [&](TObject *) { ++clicks; };
    // Setting the index by program does not run OnClick; ClickItem, acting as a user's click,
    // selects the item and runs the handler once.
    list.SetItemIndex(2);
    QCOMPARE(list.ItemIndex(), 2);
    QCOMPARE(clicks, 0);
    list.ClickItem(0);
    QCOMPARE(list.ItemIndex(), 0);
    QCOMPARE(clicks, 1);
    list.SetItemIndex(-1);
    QCOMPARE(list.ItemIndex(), -1);
    // Reading a string past the end throws EListError rather than returning an empty text.
    QVERIFY_THROWS_EXCEPTION(EListError, list.Items()->Strings(9));
    list.Items()->Clear();
    QCOMPARE(list.Count(), 0);
}

void TstControls::listViewRowsColumnsAndImages()
{
    // The pictures are 40 by 40, and the report view takes its row and header images from this
    // list.
    TImageList images(nullptr, 40, 40);
    TListView view;
    view.SetViewStyle(vsReport);
    view.SetSmallImages(&images);
    for (int i = 0; i < 3; ++i)
        view.Columns()->Add();
    view.Column(1)->SetCaption("Nom");
    view.Column(2)->SetAlignment(taCenter);
    view.Column(2)->SetImageIndex(1);
    QCOMPARE(view.headerItem()->text(1), QString("Nom"));
    // The header asks for image 1 before the list holds it. It shows once the second picture is
    // added, without being set again.
    QVERIFY(view.headerItem()->icon(2).isNull()); // no image 1 yet
    QPixmap red(40, 40), blue(40, 40);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    images.Add(red);
    images.Add(blue);
    QVERIFY(!view.headerItem()->icon(2).isNull()); // shown once the list holds it

    TListItem *item = view.Items()->Add();
    item->SetCaption("12");
    item->SubItems()->Add("Heal");
    item->SubItems()->Add("5");
    item->SetImageIndex(0);
    QCOMPARE(view.Items()->Count(), 1);
    QCOMPARE(view.Items()->Item(0), item);
    // Column 1 shows the first subitem, and subitem index 1 is the text of column 2.
    QCOMPARE(item->text(1), QString("Heal"));
    QCOMPARE(item->SubItems()->Strings(1), QString("5"));
    QCOMPARE(item->textAlignment(2) & Qt::AlignHCenter, int(Qt::AlignHCenter));
    QVERIFY(!item->icon(0).isNull());
    QCOMPARE(item->Index(), 0);
    // Clearing the list also removes pictures that rows were already showing.
    images.Clear();
    QVERIFY(item->icon(0).isNull());

    // The column-click handler can be read and replaced.
    QStringList clicks;
    view.OnColumnClick = [&](TObject *, TListColumn *C) { clicks.append(QString::number(C->Index())); };
    // The handler is a copyable function value. The new handler keeps the old one and calls it
    // after its own entry, so one click records "new" and then the column index.
    const TLVColumnClickEvent old = view.OnColumnClick;
    view.OnColumnClick = [&](TObject *S, TListColumn *C) {
        clicks.append("new");
        old(S, C);
    };
    view.ClickColumn(2);
    QCOMPARE(clicks, (QStringList{"new", "2"}));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A real click, 5 pixels inside header section 1, goes through the same pair of handlers and
    // records "new" then "1".
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
                      QPoint(view.header()->sectionPosition(1) + 5, 5));
    QCOMPARE(clicks, (QStringList{"new", "2", "new", "1"}));

    view.Items()->Clear();
    QCOMPARE(view.Items()->Count(), 0);
}

void TstControls::listViewSelectionEvents()
{
    TListView view;
    view.SetViewStyle(vsReport);
    view.Columns()->Add();
    for (const char *c : {"1", "2", "3"})
        view.Items()->Add()->SetCaption(c);
    QStringList events;
    view.OnChanging = [&](TObject *, TListItem *I, TItemChange Change, bool &Allow) {
        QCOMPARE(Change, ctState);
        QVERIFY(Allow);
        events.append("changing " + I->Caption());
    };
    view.OnChange = [&](TObject *, TListItem *I, TItemChange) {
        events.append("change " + I->Caption() + (I->Selected() ? "+" : "-"));
    };
    // A selection made by program is announced too: OnChanging for the row, then OnChange once the
    // row is selected.
    view.SetItemIndex(0);
    QCOMPARE(events, (QStringList{"changing 1", "change 1+"}));
    events.clear();
    view.ClickItem(2);
    // Moving from row 1 to row 3 announces both changing rows first, then both changes: the old
    // row unselected and the new one selected.
    QCOMPARE(events, (QStringList{"changing 1", "changing 3", "change 1-", "change 3+"}));
    QCOMPARE(view.Selected()->Caption(), QString("3"));
    events.clear();
    view.SetItemIndex(-1);
    QCOMPARE(events, (QStringList{"changing 3", "change 3-"}));
    QCOMPARE(view.Selected(), nullptr);
    QCOMPARE(view.ItemIndex(), -1);

    // With the mouse: the row gets the selection, announced before it moves.
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    events.clear();
    // The new handler also reports the row's state during OnChanging; "changing 2-" shows the row
    // is not yet selected when the change is announced.
    view.OnChanging = [&](TObject *, TListItem *I, TItemChange, bool &) {
        events.append("changing " + I->Caption() + (I->Selected() ? "+" : "-"));
    };
    const QRect r = view.visualItemRect(view.Items()->Item(1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(events, (QStringList{"changing 2-", "change 2+"}));
    QCOMPARE(view.ItemIndex(), 1);
    // Keys.
    events.clear();
    // The Down key moves the selection from the second row to the third; only the last event is
    // checked.
    QTest::keyClick(view.viewport(), Qt::Key_Down);
    QCOMPARE(view.ItemIndex(), 2);
    QCOMPARE(events.last(), QString("change 3+"));
}

void TstControls::listViewDoubleClick()
{
    TImageList icons(nullptr, 35, 35);
    TListView view;
    // List style with one 300-pixel column; each row gets a 35 by 35 icon, at the index that Add
    // returns.
    view.SetViewStyle(vsList);
    view.SetRowSelect(true);
    view.SetSmallImages(&icons);
    view.Columns()->Add()->SetWidth(300);
    QPixmap p(35, 35);
    p.fill(Qt::blue);
    for (const char *c : {"Warrior", "Ranger", "Monk"}) {
        TListItem *item = view.Items()->Add();
        item->SetCaption(c);
        item->SetImageIndex(icons.Add(p));
    }
    QStringList seen;
    view.OnDblClick = [&](TObject *) {
        seen.append(view.Selected() ? view.Selected()->Caption() : QString("none"));
    };
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget *vp = view.viewport();
    QTest::mouseDClick(vp, Qt::LeftButton, {}, view.visualItemRect(view.Items()->Item(2)).center());
    // A double click in the bottom-right corner, away from the three rows, hits no row. OnDblClick
    // then finds nothing selected, so the earlier selection of Monk was cleared.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(vp->width() - 5, vp->height() - 5));
    QCOMPARE(seen, (QStringList{"Monk", "none"}));
}

// Rows and header images that ask for a picture the list does not hold yet show it once it is
// added, from the list the view style takes them from; a list used as both small and large
// images, or replaced, keeps serving the view.
void TstControls::listViewRowsGetPicturesAddedLater()
{
    // Reads the centre pixel of the icon drawn at 8 by 8. A null icon gives an invalid QColor,
    // which equals QColor() and so stands for no picture.
    auto colour = [](const QIcon &Icon) {
        return Icon.isNull() ? QColor() : Icon.pixmap(8, 8).toImage().pixelColor(4, 4);
    };
    auto picture = [](Qt::GlobalColor C) {
        QPixmap p(8, 8);
        p.fill(C);
        return p;
    };
    // Report style takes pictures from the small list, icon style from the large one. first asks
    // for index 1 and shows green or yellow; second asks for index 0 and shows red or blue. The
    // header image exists only in report style.
    for (const TViewStyle style : {vsReport, vsIcon}) {
        TImageList small(nullptr, 8, 8), large(nullptr, 8, 8);
        TListView view;
        view.SetViewStyle(style);
        view.SetSmallImages(&small);
        view.SetLargeImages(&large);
        view.Columns()->Add()->SetImageIndex(1);
        TListItem *first = view.Items()->Add();
        first->SetImageIndex(1);
        TListItem *second = view.Items()->Add();
        second->SetImageIndex(0);
        small.Add(picture(Qt::red));
        small.Add(picture(Qt::green));
        large.Add(picture(Qt::blue));
        large.Add(picture(Qt::yellow));
        const bool icons = style == vsIcon;
        QCOMPARE(colour(first->icon(0)), QColor(icons ? Qt::yellow : Qt::green));
        QCOMPARE(colour(second->icon(0)), QColor(icons ? Qt::blue : Qt::red));
        if (!icons)
            QCOMPARE(colour(view.headerItem()->icon(0)), QColor(Qt::green));

        // One list as both, then another small list: each goes on showing its pictures.
        view.SetLargeImages(&small);
        small.Clear();
        QVERIFY(first->icon(0).isNull());
        small.Add(picture(Qt::red));
        small.Add(picture(Qt::blue));
        QCOMPARE(colour(first->icon(0)), QColor(Qt::blue));
        TImageList other(nullptr, 8, 8);
        view.SetSmallImages(&other);
        view.Items()->Clear();
        TListItem *third = view.Items()->Add();
        third->SetImageIndex(2);
        small.Add(picture(Qt::green));
        other.Add(picture(Qt::red));
        other.Add(picture(Qt::red));
        // Worked: third asks for index 2. In icon style the large list is small, which now holds
        // red, blue and green, so green shows at once. In report style other holds only two reds,
        // so third has no picture until yellow becomes index 2.
        QCOMPARE(colour(third->icon(0)), icons ? QColor(Qt::green) : QColor());
        other.Add(picture(Qt::yellow));
        QCOMPARE(colour(third->icon(0)), QColor(icons ? Qt::green : Qt::yellow));
    }
}

void TstControls::imageListGrowsOneByOne()
{
    TImageList list(nullptr, 40, 40);
    QSignalSpy changed(&list, &TImageList::Changed);
    // A null pixmap is refused with -1 and adds nothing.
    QCOMPARE(list.Add(QPixmap()), -1);
    QImage wide(80, 40, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.setPixel(0, 39, qRgb(1, 2, 3));
    // The 80 by 40 picture becomes a single 40 by 40 entry, at index 0.
    QCOMPARE(list.Add(QPixmap::fromImage(wide)), 0); // one picture, at the list's size
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.Pixmap(0).size(), QSize(40, 40));
    QImage icon(40, 40, QImage::Format_RGB32);
    icon.fill(Qt::white);
    icon.setPixel(20, 20, qRgb(255, 0, 0));
    // Masked turns every white pixel transparent: the corner reads alpha 0, and the red centre
    // stays opaque at 255.
    QCOMPARE(list.Add(TImageList::Masked(QPixmap::fromImage(icon), Qt::white)), 1);
    const QImage masked = list.Pixmap(1).toImage();
    QCOMPARE(qAlpha(masked.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(masked.pixel(20, 20)), 255);
    // An index past the end gives a null pixmap.
    QVERIFY(list.Pixmap(2).isNull());
    list.Clear();
    QCOMPARE(list.Count(), 0);
    // Three Changed signals: one for each successful add and one for the clear; the refused null
    // add sends none.
    QCOMPARE(changed.count(), 3);
}

void TstControls::upDownArrows()
{
    TUpDown ud;
    ud.SetMin(0);
    ud.SetMax(10000);
    ud.SetPosition(5000);
    QList<TUDBtnType> clicks;
    ud.OnClick = [&](TObject *Sender, TUDBtnType Button) {
        QCOMPARE(Sender, static_cast<TObject *>(&ud));
        clicks.append(Button);
    };
    // Each arrow click by program moves the position one step and reports its button: 5000 goes to
    // 5001, then two steps back to 4999.
    ud.Click(btNext);
    QCOMPARE(ud.Position(), 5001);
    ud.Click(btPrev);
    ud.Click(btPrev);
    QCOMPARE(ud.Position(), 4999);
    // The arrows themselves.
    ud.resize(16, 16);
    ud.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ud));
    // At 16 by 16, the point 2 pixels from the top hits the upper arrow (next) and the point 13
    // pixels down hits the lower one (prev), adding btNext then btPrev to the three earlier
    // clicks.
    QTest::mouseClick(ud.childAt(8, 2), Qt::LeftButton);
    QTest::mouseClick(ud.childAt(8, 13), Qt::LeftButton);
    QCOMPARE(clicks, (QList<TUDBtnType>{btNext, btPrev, btPrev, btNext, btPrev}));
    ud.SetPosition(10000);
    // At the maximum, next leaves the position at 10000 but still runs OnClick, giving the sixth
    // recorded click.
    ud.Click(btNext);
    QCOMPARE(ud.Position(), 10000);
    QCOMPARE(clicks.size(), 6);
}

void TstControls::richEditFormatsThroughSelection()
{
    TRichEdit edit;
    edit.SetText("Heal 5..20 Health");
    // The whole text is first set black, so unselected characters have a known colour.
    edit.SelectAll();
    edit.SelAttributes()->SetColor(clBlack);
    // Start 5 and length 5 select "5..20" in "Heal 5..20 Health".
    edit.SetSelStart(5);
    edit.SetSelLength(5);
    QCOMPARE(edit.SelText(), QString("5..20"));
    edit.SelAttributes()->SetStyle(fsBold);
    edit.SelAttributes()->SetColor(clGreen);
    QCOMPARE(edit.SelAttributes()->Color(), clGreen);
    QString look;
    // Each character maps to '.' for regular black, 'G' for bold green, '?' for bold in another
    // colour and '!' for regular in another colour. The 17 characters are the 5 of "Heal ", the 5
    // selected and the 7 of " Health".
    for (int i = 0; i < edit.Text().size(); ++i)
        look += edit.CharStyle(i) & fsBold ? (edit.CharColor(i) == clGreen ? 'G' : '?')
                                           : (edit.CharColor(i) == clBlack ? '.' : '!');
    QCOMPARE(look, QString(".....GGGGG......."));
    // A new text starts black and regular again.
    edit.SetText("1..2");
    QCOMPARE(edit.CharStyle(0), TFontStyles(0));
    QCOMPARE(edit.CharColor(1), clBlack);
    QCOMPARE(edit.SelStart(), 0);
    // Selections beyond the text are cut to it.
    edit.SetSelStart(3);
    // Start 3 with length 10 on a 4-character text keeps only the one character left.
    edit.SetSelLength(10);
    QCOMPARE(edit.SelLength(), 1);
    edit.Clear();
    QCOMPARE(edit.Text(), QString());
}

void TstControls::pageControlPages()
{
    TPageControl pages;
    // Tab sheets made with the control as parent become its pages in creation order.
    auto *builds = new TTabSheet(&pages);
    auto *skills = new TTabSheet(&pages);
    builds->SetCaption("Builds");
    skills->SetCaption("Skills");
    QCOMPARE(pages.PageCount(), 2);
    QCOMPARE(pages.tabText(1), QString("Skills"));
    QCOMPARE(skills->PageIndex(), 1);
    int changes = 0;
    pages.OnChange = [&](TObject *) { ++changes; };
    // Choosing the page by program does not run OnChange; a mouse click on the first tab does,
    // once.
    pages.SetActivePage(skills);
    QCOMPARE(pages.ActivePage(), skills);
    QCOMPARE(changes, 0);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QTabBar *bar = pages.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(pages.ActivePage(), builds);
    QCOMPARE(changes, 1);
}

void TstControls::errorLeavingUserEventIsReported()
{
    TButton button;
    TSpeedButton speed;
    // The button's handler throws. The exception is caught at the event, its message is shown in
    // one error box answered by the queued Ok, and the next user event still runs, as the count of
    // speed clicks shows.
    button.OnClick = [](TObject *) { throw EFileError("disk full"); };
    int clicks = 0;
    speed.OnClick = [&](TObject *) { ++clicks; };
    TDialogs::Queue(TDialogAnswer::Ok());
    button.Click();
    speed.Click();
    QCOMPARE(clicks, 1);
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Text, QString("disk full"));
    // Set by the program, a change is part of the caller's work: its error goes to the caller.
    TEdit edit;
    edit.OnChange = [](TObject *) { throw EConvertError("bad"); };
    QVERIFY_THROWS_EXCEPTION(EConvertError, edit.SetText("x"));
}

void TstControls::textFromOutsideShowsAsWritten_data()
{
    QTest::addColumn<TShowText>("show");
    // Each row shows the same text in a different control. A label or a left-aligned panel of 600
    // by 20 is grabbed after showing; an error box, a question or a plain message is opened for
    // real and read through ShownInBox.
    QTest::newRow("label") << TShowText([](const QString &T) {
        TLabel label;
        label.SetBounds(0, 0, 600, 20);
        label.SetCaption(T);
        return Shown(label);
    });
    QTest::newRow("panel") << TShowText([](const QString &T) {
        TPanel panel;
        panel.SetBounds(0, 0, 600, 20);
        panel.SetAlignment(taLeftJustify);
        panel.SetCaption(T);
        return Shown(panel);
    });
    QTest::newRow("error box") << TShowText([](const QString &T) {
        // T is captured by reference. Open runs before the outer lambda returns, so T is still
        // alive when it is used.
        return ShownInBox(T, [&] { TDialogs::ErrorBox(T, QStringLiteral("ERROR")); });
    });
    QTest::newRow("question") << TShowText([](const QString &T) {
        return ShownInBox(T, [&] { TDialogs::OkCancelBox(T, QString()); });
    });
    QTest::newRow("plain message") << TShowText([](const QString &T) {
        return ShownInBox(T, [&] { TDialogs::ShowMessage(T); });
    });
}

void TstControls::textFromOutsideShowsAsWritten()
{
    QFETCH(TShowText, show);
    // A skill name in the data file that reads as markup: a picture of the working folder (red,
    // should it be shown) and bold type. Short enough for one line of a box.
    QTemporaryDir dir;
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath(QStringLiteral("red.png"))));
    const QString text = QStringLiteral("<img src=\"red.png\"><b>Fire &amp; Ice</b>");
    const QString working = QDir::currentPath();
    // The working folder moves to the temporary one, so a relative src of red.png would find the
    // picture if the text were read as markup. The folder is set back before any check, so a
    // failing check cannot leave the test working in a folder about to be removed.
    QDir::setCurrent(dir.path());
    const TShownText seen = show(text);
    QDir::setCurrent(working);
    // A null grab means the control was not exposed, or no box label carried the text.
    QVERIFY(!seen.Grab.isNull());
    int redPixels = 0;
    int left = seen.Grab.width();
    int right = -1;
    for (int y = 0; y < seen.Grab.height(); ++y)
        for (int x = 0; x < seen.Grab.width(); ++x) {
            const QColor c = seen.Grab.pixelColor(x, y);
            if (c == QColor(Qt::red))
                ++redPixels;
            else if (qGray(c.rgb()) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    // No red pixel means the picture was never drawn.
    QCOMPARE(redPixels, 0);
    // The ink spans the text as written, tags and all.
    const int written = QFontMetrics(seen.Font).horizontalAdvance(text);
    // Worked: if the full text, tags and all, advances 300 pixels in the control's font, the ink
    // must span at least 270, which is 300 × 9 / 10 in integer arithmetic. Read as markup, only
    // "Fire & Ice" would be drawn, which is far narrower.
    QVERIFY2(right - left + 1 >= written * 9 / 10,
             qPrintable(QStringLiteral("ink %1 of %2 pixels").arg(right - left + 1).arg(written)));
}

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstControls)
#include "tst_controls.moc"
