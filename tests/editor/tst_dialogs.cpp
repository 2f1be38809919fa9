// The three dialogs: the bit dump listing, the profession picker's choice and the file-name
// prompt's name and character filter, each shown modally as its callers show it.
#include "EditorFixture.h"

#include "Dialogs.h"
#include "UTemplate.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include <functional>

namespace {

// Shows Form modally; Act plays the user while it is open.
int ShowWith(TForm &Form, std::function<void(QWidget &)> Act)
{
    // The answer is queued before ShowModal because ShowModal does not return until the form has
    // closed, so Act has to be waiting before the modal loop starts. The modal result is returned,
    // but none of the tests here read it.
    TDialogs::Queue(TDialogAnswer::Modal(std::move(Act)));
    return Form.ShowModal();
}

QPoint ItemCentre(TListView *L, int Index)
{
    // The rectangle is in viewport coordinates, so callers send their clicks to the list's
    // viewport and not to the list itself. Index must name an existing top-level item.
    return L->visualItemRect(L->topLevelItem(Index)).center();
}

// A user's double click: press and release, then the second press that the system reports as a
// double click.
void DoubleClick(QWidget *W, QPoint Pos)
{
    // A lone mouseDClick would skip the first press and release that a real double click starts
    // with.
    QTest::mouseClick(W, Qt::LeftButton, {}, Pos);
    QTest::mouseDClick(W, Qt::LeftButton, {}, Pos);
}

// All the tests that rewrite the professions start from this fixture file. qFatal stops the whole
// test run when the file is missing, so it is not counted as a single failed test.
QByteArray FixtureParams()
{
    QFile f(QStringLiteral(TW_FIXTURES "/params.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture params.xml");
    return f.readAll();
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows for the test slot of the
// same name, and QtTest runs that test once per row with the row's columns fetched through QFETCH.
class TstDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dumpRowsAreListedInOrder_data();
    void dumpRowsAreListedInOrder();
    void dumpWithoutTemplateListsNothing();

    void pickerChoice_data();
    void pickerChoice();
    void pickerListsEveryProfessionWithItsIcon();
    void pickerShowsElevenProfessionsAtItsSize();

    void promptNameInAndOut_data();
    void promptNameInAndOut();
    void promptFiltersTypedCharacters_data();
    void promptFiltersTypedCharacters();
    void enterClosesThePromptAsOk();
    void promptTakesAnyInsertedTextByItsRules_data();
    void promptTakesAnyInsertedTextByItsRules();

    void escapeClosesNoDialogAndNoButtonIsDefault();
    void dialogsKeepTheirSizesAndOpenOverTheMainWindow();
};

// ---- bit dump ---------------------------------------------------------------------------------

void TstDialogs::dumpRowsAreListedInOrder_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QStringList>("rows"); // each "bits|value|offset|label"
    // Each dump line holds four comma-separated fields ending in CR LF. The dialog shows the first
    // field as the row's caption and the other three as sub-items.
    const QString header = QStringLiteral("0111,14,0,Header\r\n");
    QTest::newRow("header alone") << header << QStringList{"0111|14|0|Header"};
    QTest::newRow("three rows") << header + "0000,0,4,Version\r\n00,0,8,Prof Bits\r\n"
                                << QStringList{"0111|14|0|Header", "0000|0|4|Version",
                                               "00|0|8|Prof Bits"};
    // With a leading comma the caption is empty, but the row still keeps its place: it is listed
    // as "|0|4|Empty bits".
    QTest::newRow("empty field keeps its column")
        << header + ",0,4,Empty bits\r\n" << QStringList{"0111|14|0|Header", "|0|4|Empty bits"};
    QTest::newRow("last row without break") << QStringLiteral("1,1,0,A\r\n0,0,1,B")
                                            << QStringList{"1|1|0|A", "0|0|1|B"};
    QTest::newRow("empty dump") << QString() << QStringList();
    // "1,1" has only two of the four fields, so no row is listed for it.
    QTest::newRow("incomplete last row left out")
        << header + "1,1" << QStringList{"0111|14|0|Header"};
}

void TstDialogs::dumpRowsAreListedInOrder()
{
    QFETCH(QString, dump);
    QFETCH(QStringList, rows);
    TEditorFixture F;
    QVERIFY(F.Start());
    // t lives on the stack, which is safe here because ShowWith returns only after the form has
    // closed.
    TTemplate t;
    t.FDump = dump;
    F.BinDump->Template = &t;
    // A list left from an earlier showing is replaced, not extended.
    F.BinDump->LBinDump->Items()->Add()->SetCaption(QStringLiteral("old"));
    QStringList shown;
    ShowWith(*F.BinDump, [&](QWidget &) {
        TListView *l = F.BinDump->LBinDump;
        for (int i = 0; i < l->Items()->Count(); ++i) {
            TListItem *it = l->Items()->Item(i);
            // The caption and sub-items are joined with '|' so they match the form of the data
            // rows.
            QStringList cells{it->Caption()};
            cells += it->SubItems()->ToStringList();
            shown << cells.join(QLatin1Char('|'));
        }
    });
    QCOMPARE(shown, rows);
    QCOMPARE(t.FDump, dump); // the dialog changes nothing
}

void TstDialogs::dumpWithoutTemplateListsNothing()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    // The stale item makes a count of 0 prove that the list is cleared even when there is no
    // template.
    F.BinDump->LBinDump->Items()->Add();
    F.BinDump->Template = nullptr;
    // Starting at -1 means the compare fails if Act never ran.
    int count = -1;
    ShowWith(*F.BinDump, [&](QWidget &) { count = F.BinDump->LBinDump->Items()->Count(); });
    QCOMPARE(count, 0);
    // Without a template the caption stays the plain "Bin Dump".
    QCOMPARE(F.BinDump->Caption(), QStringLiteral("Bin Dump"));
}

// ---- profession picker ------------------------------------------------------------------------

void TstDialogs::pickerChoice_data()
{
    // What the user does in the open picker, after an earlier showing chose "W" through OK.
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("choice");
    // With no selection, OK gives "X", the abbreviation of the fixture's Common entry, which sits
    // at index 3. Rows 1 and 2 pick Ranger ("R") and Monk ("Mo").
    QTest::newRow("OK without selection") << "ok" << true << "X";
    QTest::newRow("select Ranger, OK") << "select 1, ok" << true << "R";
    QTest::newRow("double click on Monk") << "dblclick 2" << true << "Mo";
    // A double click on empty space chooses nothing, and the rejected showing leaves Choice at the
    // earlier "W".
    QTest::newRow("double click below the items") << "select 1, dblclick below" << false << "W";
    QTest::newRow("Cancel after a selection") << "select 1, cancel" << false << "W";
    // There is no closing step here, so the dialog closes without OK. Like Cancel, this leaves
    // both Accepted and the earlier Choice as they were.
    QTest::newRow("close box after a selection") << "select 1" << false << "W";
}

void TstDialogs::pickerChoice()
{
    QFETCH(QString, act);
    QFETCH(bool, accepted);
    QFETCH(QString, choice);
    TEditorFixture F;
    QVERIFY(F.Start());
    TfProfs *p = F.Profs;
    // The earlier showing.
    ShowWith(*p, [p](QWidget &) {
        p->LProfs->SetItemIndex(0);
        p->BOK->Click();
    });
    QVERIFY(p->Accepted);
    QCOMPARE(p->Choice, QStringLiteral("W"));

    ShowWith(*p, [&](QWidget &) {
        QVERIFY(!p->Accepted); // every showing starts without a choice made
        QCOMPARE(p->LProfs->ItemIndex(), -1);
        QWidget *vp = p->LProfs->viewport();
        // Steps are split on ", ". mid(7) removes "select " and mid(9) removes "dblclick ".
        for (const QString &step : act.split(QStringLiteral(", "))) {
            if (step == QLatin1String("ok"))
                p->BOK->Click();
            else if (step == QLatin1String("cancel"))
                p->BCancel->Click();
            else if (step.startsWith(QLatin1String("select ")))
                QTest::mouseClick(vp, Qt::LeftButton, {}, ItemCentre(p->LProfs, step.mid(7).toInt()));
            else if (step == QLatin1String("dblclick below"))
                DoubleClick(vp, QPoint(vp->width() - 5, vp->height() - 5));
            else if (step.startsWith(QLatin1String("dblclick ")))
                DoubleClick(vp, ItemCentre(p->LProfs, step.mid(9).toInt()));
        }
    });
    // Whatever path the act takes, the picker is closed once the showing ends.
    QVERIFY(!p->isVisible());
    QCOMPARE(p->Accepted, accepted);
    QCOMPARE(p->Choice, choice);
}

void TstDialogs::pickerListsEveryProfessionWithItsIcon()
{
    TEditorFixture F;
    QByteArray xml = FixtureParams();
    // Three entries go in after Common: "Unknown" with "?", "Blank" with an empty abbreviation,
    // and "Mesmer" with "Me".
    xml.replace("<profession nom=\"Common\" abbr=\"X\"/>",
                "<profession nom=\"Common\" abbr=\"X\"/>\n"
                "<profession nom=\"Unknown\" abbr=\"?\"/>\n"
                "<profession nom=\"Blank\" abbr=\"\"/>\n"
                "<profession nom=\"Mesmer\" abbr=\"Me\"/>");
    F.SetParams(xml);
    // Removing Me.png leaves Mesmer without an image file. Its item then has a negative
    // ImageIndex, recorded below as an invalid QColor.
    QFile::remove(F.ExeDir() + "img/Me.png");
    QVERIFY(F.Start());
    TfProfs *p = F.Profs;
    QStringList names;
    QList<QColor> iconColours;
    QString caption, cancel, column;
    ShowWith(*p, [&](QWidget &) {
        caption = p->Caption();
        cancel = p->BCancel->Caption();
        column = p->LProfs->Column(0)->Caption();
        for (int i = 0; i < p->LProfs->Items()->Count(); ++i) {
            TListItem *it = p->LProfs->Items()->Item(i);
            names << it->Caption();
            // (17, 17) is the centre pixel of a 35 by 35 icon, where pixels run from 0 to 34.
            iconColours << (it->ImageIndex() < 0
                                ? QColor()
                                : p->TN->Pixmap(it->ImageIndex()).toImage().pixelColor(17, 17));
        }
        p->LProfs->SetItemIndex(4); // "Unknown"
        p->BOK->Click();
    });
    QCOMPARE(caption, QStringLiteral("Professions"));
    QCOMPARE(cancel, QStringLiteral("Cancel"));
    QCOMPARE(column, QStringLiteral("Name"));
    QCOMPARE(names, QStringList({"Warrior", "Ranger", "Monk", "Common", "Unknown", "Blank", "Mesmer"}));
    const QColor prof = TEditorFixture::ProfessionIconColour;
    const QColor none = TEditorFixture::NoProfessionIconColour;
    // The first three items use profession images. Common, Unknown and Blank all show the
    // no-profession colour. Mesmer has no icon.
    QCOMPARE(iconColours, QList<QColor>({prof, prof, prof, none, none, none, QColor()}));
    // The icon stands in for "?", the choice is what the data file holds.
    QCOMPARE(p->Choice, QStringLiteral("?"));

    // Shown again, the list is rebuilt, not extended.
    int count = 0;
    ShowWith(*p, [&](QWidget &) { count = p->LProfs->Items()->Count(); });
    QCOMPARE(count, 7);
    // The image list is rebuilt as well: six images, one for every item except Mesmer, and not
    // twelve after two showings.
    QCOMPARE(p->TN->Count(), 6);
}

// The game's eleven professions in the picker at its designed size: every one shows whole,
// without a scroll bar, and a click on one chooses that one.
void TstDialogs::pickerShowsElevenProfessionsAtItsSize()
{
    TEditorFixture F;
    const QList<std::pair<QString, QString>> professions = {
        {"No profession", "X"}, {"Warrior", "W"},  {"Ranger", "R"},    {"Monk", "Mo"},
        {"Necromancer", "N"},   {"Mesmer", "Me"},  {"Elementalist", "E"}, {"Assassin", "A"},
        {"Ritualist", "Rt"},    {"Paragon", "P"},  {"Dervish", "D"}};
    QString nodes;
    for (const auto &[name, abbr] : professions) {
        nodes += QStringLiteral("<profession nom=\"%1\" abbr=\"%2\"/>\n").arg(name, abbr);
        // Each abbreviation, "X" included, gets a 35 by 35 icon file, so all eleven items carry an
        // image.
        QVERIFY(FramedImage(35, 35, TEditorFixture::ProfessionIconColour)
                    .save(F.ExeDir() + "img/" + abbr + ".png", "PNG"));
    }
    QString xml = QString::fromUtf8(FixtureParams());
    // DotMatchesEverythingOption lets .* run across line breaks. Being greedy, it replaces
    // everything from the first <professions> to the last </professions> with the eleven nodes.
    xml.replace(QRegularExpression(QStringLiteral("<professions>.*</professions>"),
                                   QRegularExpression::DotMatchesEverythingOption),
                QStringLiteral("<professions>\n") + nodes + QStringLiteral("</professions>"));
    F.SetParams(xml.toUtf8());
    QVERIFY(F.Start());
    TfProfs *p = F.Profs;
    QStringList outside;
    // Starting at true means the check fails if Act never ran.
    bool scrollBar = true;
    ShowWith(*p, [&](QWidget &) {
        QCOMPARE(p->ClientWidth(), 442);
        QCOMPARE(p->ClientHeight(), 207);
        TListView *l = p->LProfs;
        QCOMPARE(l->Items()->Count(), 11);
        // Processing pending events first lets the list finish its layout before item rectangles
        // are measured.
        QTest::qWait(0);
        // An item counts as outside if its centre or any part of its rectangle falls beyond the
        // viewport.
        for (int i = 0; i < l->Items()->Count(); ++i)
            if (!l->viewport()->rect().contains(ItemCentre(l, i)) ||
                !l->viewport()->rect().contains(l->visualItemRect(l->topLevelItem(i))))
                outside << l->Items()->Item(i)->Caption();
        scrollBar = l->horizontalScrollBar()->isVisible() || l->verticalScrollBar()->isVisible();
        // Index 4 is Necromancer, so the choice has to come out as "N".
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ItemCentre(l, 4));
        p->BOK->Click();
    });
    QCOMPARE(outside, QStringList());
    QVERIFY(!scrollBar);
    QVERIFY(p->Accepted);
    QCOMPARE(p->Choice, QStringLiteral("N"));
}

// ---- file-name prompt -------------------------------------------------------------------------

void TstDialogs::promptNameInAndOut_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("act"); // "ok", "cancel", "close", or "type <text>, ok" etc.
    QTest::addColumn<QString>("edit"); // what the edit showed on opening
    QTest::addColumn<QString>("result");
    // The extension is removed from the edit whatever its case, and OK always appends a lower-case
    // ".txt": "Fast run.TXT" shows as "Fast run" and comes back as "Fast run.txt".
    QTest::newRow("unchanged name, OK") << "Fast run.TXT" << "ok" << "Fast run" << "Fast run.txt";
    QTest::newRow("folder part dropped") << "/some/dir/x.txt" << "ok" << "x" << "x.txt";
    // Only ".txt" is removed, so "notes.md" shows whole and returns as "notes.md.txt".
    QTest::newRow("other extension kept") << "notes.md" << "ok" << "notes.md" << "notes.md.txt";
    // OK on an empty edit still appends the extension and gives ".txt".
    QTest::newRow("new file, OK on empty edit") << "" << "ok" << "" << ".txt";
    QTest::newRow("typed, OK") << "" << "type Tank, ok" << "" << "Tank.txt";
    // Cancel and the close box both discard the typed text and give an empty name.
    QTest::newRow("typed, Cancel") << "old.txt" << "type more, cancel" << "old" << "";
    QTest::newRow("typed, close box") << "old.txt" << "type more" << "old" << "";
}

void TstDialogs::promptNameInAndOut()
{
    QFETCH(QString, given);
    QFETCH(QString, act);
    QFETCH(QString, edit);
    QFETCH(QString, result);
    TEditorFixture F;
    QVERIFY(F.Start());
    TfPrompt *p = F.Prompt;
    p->Title = QStringLiteral("Rename build file");
    p->FileName = given;
    QString shown, caption, label, cancel;
    ShowWith(*p, [&](QWidget &) {
        shown = p->Edit->Text();
        caption = p->Caption();
        label = p->Label4->Caption();
        cancel = p->BCancel->Caption();
        QCOMPARE(p->FileName, QString()); // anything but OK gives an empty name
        for (const QString &step : act.split(QStringLiteral(", "))) {
            if (step == QLatin1String("ok"))
                p->BOK->Click();
            else if (step == QLatin1String("cancel"))
                p->BCancel->Click();
            else if (step.startsWith(QLatin1String("type ")))
                QTest::keyClicks(p->Edit, step.mid(5));
        }
    });
    QVERIFY(!p->isVisible());
    QCOMPARE(shown, edit);
    QCOMPARE(p->FileName, result);
    QCOMPARE(caption, QStringLiteral("Rename build file"));
    QCOMPARE(label, QStringLiteral("File name"));
    QCOMPARE(cancel, QStringLiteral("Cancel"));
}

void TstDialogs::promptFiltersTypedCharacters_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delimiters and ? dropped") << "" << 0 << "a/b\\c?d" << "abcd";
    // After "a" the caret is at the end, so the typed space counts as trailing and is dropped. "b"
    // then follows directly: "ab".
    QTest::newRow("space typed at the end dropped") << "" << 0 << "a b" << "ab";
    QTest::newRow("space at the start dropped") << "ab" << 0 << " " << "ab";
    QTest::newRow("space at the end dropped") << "ab" << 2 << " " << "ab";
    QTest::newRow("space inside kept") << "ab" << 1 << " " << "a b";
    // Only '/', '\' and '?' are filtered. These other characters are taken as typed.
    QTest::newRow("characters the file system refuses pass") << "" << 0 << ":*<>|\"" << ":*<>|\"";
}

void TstDialogs::promptFiltersTypedCharacters()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TEditorFixture F;
    QVERIFY(F.Start());
    TfPrompt *p = F.Prompt;
    // The edit shows the name without ".txt", so start is exactly the text the caret indexes. An
    // empty start gives a null name.
    p->FileName = start.isEmpty() ? QString() : start + QStringLiteral(".txt");
    QString text;
    bool open = false;
    ShowWith(*p, [&](QWidget &) {
        p->Edit->SetSelStart(caret);
        QTest::keyClicks(p->Edit, typed);
        text = p->Edit->Text();
        open = p->isVisible();
    });
    QCOMPARE(text, expected);
    // Typing never closes the prompt, whatever the characters.
    QVERIFY(open);
}

void TstDialogs::enterClosesThePromptAsOk()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TfPrompt *p = F.Prompt;
    p->FileName = QStringLiteral("Tank.txt");
    QString text;
    ShowWith(*p, [&](QWidget &) {
        // "Tank.txt" shows as "Tank", so caret 4 is after its last letter and "er" makes "Tanker".
        p->Edit->SetSelStart(4);
        QTest::keyClicks(p->Edit, QStringLiteral("er"));
        QTest::keyClick(p->Edit, Qt::Key_Return);
        text = p->Edit->Text();
    });
    QCOMPARE(text, QStringLiteral("Tanker")); // Enter itself never reaches the text
    QCOMPARE(p->FileName, QStringLiteral("Tanker.txt"));
    QVERIFY(!p->isVisible());
}

// A text pasted (keys, context menu), dropped, composed by an input method or carried whole by
// one key event (as some input systems send it) goes in by the typed characters' rules: no delimiter or "?", no line break (nor does one act as Enter), no
// blank at the start or end of the name; blanks inside stay.
void TstDialogs::promptTakesAnyInsertedTextByItsRules_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret"); // -1: the whole name selected
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    // Only the slashes go; the dots stay. "../moved out" replaces the selected "a" and becomes
    // "..moved out".
    QTest::newRow("Ctrl+V over the whole name") << "ctrl+v" << "a" << -1 << "../moved out" << "..moved out";
    // The slash, backslash and "?" are removed. The trailing space is dropped because it lands at
    // the end of the name: "ab" + "cd".
    QTest::newRow("Shift+Insert at the end") << "shift+insert" << "ab" << 2 << "/c\\d? " << "abcd";
    QTest::newRow("line breaks dropped, no Enter") << "ctrl+v" << "" << 0 << "x\ny\r\n" << "xy";
    // The two blanks would come at the start of the name, so only "c" goes in before "ab".
    QTest::newRow("blanks at the start dropped") << "ctrl+v" << "ab" << 0 << "  c" << "cab";
    QTest::newRow("blank inside kept") << "ctrl+v" << "ab" << 1 << " " << "a b";
    QTest::newRow("context menu's paste") << "menu" << "" << 0 << "img/evil" << "imgevil";
    QTest::newRow("drop") << "drop" << "ab" << 2 << "/x y/" << "abx y";
    QTest::newRow("input method") << "input method" << "ab" << 2 << "c/d" << "abcd";
    QTest::newRow("one key event, several characters")
        << "key event" << "" << 0 << "x/../y? " << "x..y";
    QTest::newRow("one key event at the end") << "key event" << "ab" << 2 << "c? " << "abc";
    // The carriage return is dropped and does not act as Enter. The prompt stays open, and "xy"
    // goes in between "a" and "b".
    QTest::newRow("one key event, line break dropped, no Enter")
        << "key event" << "ab" << 1 << "x\ry" << "axyb";
    // The pasted "//" filters down to nothing, so the selected "ab" is not replaced by an empty
    // text.
    QTest::newRow("nothing left: the selection stays") << "ctrl+v" << "ab" << -1 << "//" << "ab";
}

void TstDialogs::promptTakesAnyInsertedTextByItsRules()
{
    QFETCH(QString, gesture);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    TEditorFixture F;
    QVERIFY(F.Start());
    TfPrompt *p = F.Prompt;
    p->FileName = start.isEmpty() ? QString() : start + QStringLiteral(".txt");
    QString text;
    bool open = false;
    ShowWith(*p, [&](QWidget &) {
        TEdit *edit = p->Edit;
        // A caret of -1 selects the whole name with Ctrl+A before the insertion.
        if (caret < 0)
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        else
            edit->SetSelStart(caret);
        // Only the paste gestures read the clipboard. Drop, key event and input method carry
        // inserted in their own event.
        QGuiApplication::clipboard()->setText(inserted);
        if (gesture == QLatin1String("ctrl+v")) {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (gesture == QLatin1String("shift+insert")) {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (gesture == QLatin1String("menu")) {
            // The context menu is opened on the edit at (5, 5), with the global position worked
            // out from the same point.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(edit, &menuEvent);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *paste = nullptr;
            // startsWith rather than equality lets text after the "&Paste" label, such as a
            // shortcut, still match.
            for (QAction *action : menu->actions())
                if (action->text().startsWith(QLatin1String("&Paste")))
                    paste = action;
            QVERIFY(paste);
            paste->trigger();
            // Closing the menu keeps it from staying the active popup after Act.
            menu->close();
        } else if (gesture == QLatin1String("drop")) {
            QMimeData data;
            data.setText(inserted);
            // 3 px from the right edge and halfway down is past the end of the text, so the drop
            // inserts at the end.
            const QPoint end(edit->width() - 3, edit->height() / 2);
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            // The drag enter has to be accepted before the edit will take the drop.
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
        } else if (gesture == QLatin1String("key event")) {
            // Key code 0 with a text of several characters models an input system that sends a
            // whole string in one key event.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, inserted);
            QApplication::sendEvent(edit, &press);
        } else {
            // The remaining gesture, "input method", commits the whole text in a single
            // input-method event.
            QInputMethodEvent compose;
            compose.setCommitString(inserted);
            QApplication::sendEvent(edit, &compose);
        }
        text = edit->Text();
        open = p->isVisible();
        // Cancel closes the prompt after the text is read, so the test depends only on the edit's
        // contents.
        p->BCancel->Click();
    });
    QCOMPARE(text, expected);
    QVERIFY(open);
}

// ---- common to the dialogs --------------------------------------------------------------------

void TstDialogs::escapeClosesNoDialogAndNoButtonIsDefault()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    // The fixture's members are pointer wrappers, so data() takes the raw form pointer for the
    // shared loop.
    const QList<TForm *> forms{F.Profs.data(), F.Prompt.data(), F.BinDump.data()};
    for (TForm *form : forms) {
        bool openAfterEscape = false;
        ShowWith(*form, [&](QWidget &w) {
            // Escape goes first to the window and then to its focus widget, covering both places
            // the key could be handled.
            QTest::keyClick(&w, Qt::Key_Escape);
            if (w.focusWidget())
                QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
            openAfterEscape = w.isVisible();
        });
        QVERIFY2(openAfterEscape, qPrintable(form->objectName()));
        // Every push button in each form is checked, none may be default or auto-default.
        for (QPushButton *b : form->findChildren<QPushButton *>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
    }
    // Escape in the prompt's edit does not close it either, and keeps the name empty.
    QCOMPARE(F.Prompt->FileName, QString());
}

void TstDialogs::dialogsKeepTheirSizesAndOpenOverTheMainWindow()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    // The main window is shown first so that its frame geometry is real before the dialogs are
    // centred on it.
    F.Show();
    const QPoint mainCentre = F.Form->frameGeometry().center();
    struct Expect {
        TForm *Form;
        QSize Client;
    };
    const QList<Expect> expected{{F.Profs.data(), {442, 207}},
                                 {F.Prompt.data(), {376, 74}},
                                 {F.BinDump.data(), {373, 370}}};
    for (const Expect &e : expected) {
        QSize client;
        QPoint centre;
        ShowWith(*e.Form, [&](QWidget &w) {
            // The size of the widget passed to Act is compared with the designed client size.
            client = w.size();
            centre = w.frameGeometry().center();
        });
        QCOMPARE(client, e.Client);
        // Up to 2 px of Manhattan distance is allowed, because centring a form of odd size, such
        // as 373 wide, has to round.
        QVERIFY2((centre - mainCentre).manhattanLength() <= 2, qPrintable(e.Form->objectName()));
        // None of the dialogs offers minimise or maximise buttons.
        QVERIFY(!(e.Form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(e.Form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }
    // These are the designed sizes of single controls, checked after the showings.
    QCOMPARE(F.Profs->LProfs->Height(), 175);
    QCOMPARE(F.Profs->BOK->Width(), 75);
    QCOMPARE(F.Prompt->Label4->Width(), 84);
    // The prompt cannot be resized; the other two can.
    QCOMPARE(F.Prompt->minimumSize(), F.Prompt->maximumSize());
    // A maximum width above the designed 442 is what lets the picker grow wider.
    QVERIFY(F.Profs->maximumWidth() > 442);
}

// QTEST_MAIN builds the application object and runs every test slot. The .moc include is needed
// because a Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
