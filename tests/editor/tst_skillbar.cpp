// The skill bar edited by drag and drop: skills from the picker onto the slots (each skill once,
// one elite skill at most), slots swapped, moved and emptied, and the new code that every
// accepted drop writes.
//
// Fixture skills: 1, 2, 4 Warrior; 3 Warrior elite; 5 Ranger; 6 Ranger elite; 8 common (Rank).
#include "EditorBuilds.h"

#include "DragDrop.h"
#include "UTemplate.h"

#include <QScrollBar>
#include <QtTest>

namespace {

// A Warrior/Ranger build with Strength 8 and this bar.
QString BarCode(const QString &Skills)
{
    return Code("W", "R", {{"Str", 8}}, Bar(Skills));
}

TControl *Named(const TEditorFixture &F, const QString &Name)
{
    if (Name == QLatin1String("Form1"))
        return F.Form.data();
    auto *w = F.Form->findChild<QWidget *>(Name);
    return w ? TControl::FromWidget(w) : nullptr;
}

// Selects skill Id in the picker, going through the attribute list as the user does.
bool PickSkill(TEditorFixture &F, int Id)
{
    TForm1 *w = F.Form;
    for (int a = 0; a < w->LAttrB->Count(); ++a) {
        w->LAttrB->ClickItem(a);
        for (int i = 0; i < w->LBSkills->Items()->Count(); ++i)
            if (w->LBSkills->Items()->Item(i)->Caption() == QString::number(Id)) {
                w->LBSkills->SetItemIndex(i);
                return true;
            }
    }
    return false;
}

} // namespace

class TstSkillBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drops_data();
    void drops();
    void dropBackToTheSavedCodeIsClean();
    void sameCodeKeepsTheEditUsable();
    void dragFromThePickerCarriesThePressedRow();
};

void TstSkillBar::drops_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("source"); // "pick N", "pick none", or a control's name
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");

    const QString b = QStringLiteral("1 2 0 0 5 0 0 0");
    // From the picker.
    QTest::newRow("pick onto an empty slot") << b << "pick 8" << "SK3" << true << "1 2 8 0 5 0 0 0";
    QTest::newRow("pick replaces a slot") << b << "pick 8" << "SK1" << true << "8 2 0 0 5 0 0 0";
    QTest::newRow("pick moves a skill already on the bar")
        << "1 2 4 0 0 0 0 0" << "pick 4" << "SK6" << true << "1 2 0 0 0 4 0 0";
    QTest::newRow("second elite replaces the first")
        << "1 3 0 0 0 0 0 0" << "pick 6" << "SK5" << true << "1 0 0 0 6 0 0 0";
    QTest::newRow("elite onto the elite's slot")
        << "1 3 0 0 0 0 0 0" << "pick 6" << "SK2" << true << "1 6 0 0 0 0 0 0";
    QTest::newRow("non-elite leaves the elite")
        << "1 3 0 0 0 0 0 0" << "pick 5" << "SK5" << true << "1 3 0 0 5 0 0 0";
    QTest::newRow("loaded twice: only the last leaves")
        << "2 1 0 2 0 0 0 0" << "pick 2" << "SK7" << true << "2 1 0 0 0 0 2 0";
    QTest::newRow("two loaded elites: only the last leaves")
        << "6 0 0 6 0 0 0 0" << "pick 3" << "SK7" << true << "6 0 0 0 0 0 3 0";
    QTest::newRow("pick onto the trash") << b << "pick 8" << "SKTrash" << true << b;
    QTest::newRow("pick onto the bar's panel") << b << "pick 8" << "Panel6" << true << b;
    QTest::newRow("pick onto the page control") << b << "pick 8" << "PageControl1" << true << b;
    QTest::newRow("pick without a selection") << b << "pick none" << "SK3" << true << b;
    QTest::newRow("pick onto an attribute row") << b << "pick 8" << "AV1" << false << b;
    // Slot onto slot.
    QTest::newRow("slot onto slot swaps") << b << "SK2" << "SK5" << true << "1 5 0 0 2 0 0 0";
    QTest::newRow("slot onto an empty slot moves") << b << "SK2" << "SK6" << true << "1 0 0 0 5 2 0 0";
    QTest::newRow("slot onto itself") << b << "SK2" << "SK2" << true << b;
    // Slot off the bar.
    const QString emptied = QStringLiteral("1 0 0 0 5 0 0 0");
    for (const char *t : {"Panel17", "Panel16", "Panel6", "Panel30", "PageControl1", "SKTrash",
                          "Form1", "GroupBox2", "Panel12"})
        QTest::newRow(qPrintable(QStringLiteral("slot onto %1 empties it").arg(t)))
            << b << "SK2" << t << true << emptied;
    for (const char *t : {"AV1", "AA6", "Panel9", "Prof1", "LBSkills", "LAttrB", "SKCode"})
        QTest::newRow(qPrintable(QStringLiteral("slot onto %1 refused").arg(t)))
            << b << "SK2" << t << false << b;
    // The trash image dragged.
    QTest::newRow("trash onto a slot") << b << "SKTrash" << "SK1" << true << b;
    QTest::newRow("trash onto a panel") << b << "SKTrash" << "Panel17" << true << b;
}

void TstSkillBar::drops()
{
    QFETCH(QString, bar);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    TEditorFixture F;
    QVERIFY(F.Start());
    const QString loaded = BarCode(bar);
    Load(F, loaded);
    TForm1 *w = F.Form;
    QCOMPARE(Slots(F), bar);

    TControl *from = nullptr;
    if (source.startsWith(QLatin1String("pick"))) {
        from = w->LBSkills;
        if (source == QLatin1String("pick none")) {
            QVERIFY(PickSkill(F, 8));
            w->LBSkills->SetItemIndex(-1);
        } else {
            QVERIFY(PickSkill(F, source.mid(5).toInt()));
        }
    } else {
        from = Named(F, source);
    }
    TControl *to = Named(F, target);
    QVERIFY(from && to);

    QCOMPARE(deliverDrop(to, from), accepted);
    QCOMPARE(Slots(F), after);
    // The attribute rows are never touched.
    QCOMPARE(w->AV1->Caption(), QStringLiteral("8"));
    QCOMPARE(w->AVT->Caption(), QStringLiteral("163"));
    if (after == bar) {
        QCOMPARE(w->SKCode->Text(), loaded);
        QVERIFY(!w->SKCode->ReadOnly());
        QVERIFY(!w->BCodeCancel->Enabled());
    } else {
        const QString code = BarCode(after);
        QCOMPARE(w->SKCode->Text(), code);
        QCOMPARE(w->CurrentTemplate->FCode, code);
        QVERIFY(!w->CodeInSync);
        QVERIFY(w->SKCode->ReadOnly());
        QCOMPARE(w->SKCode->Color(), clBtnFace);
        QVERIFY(w->BCodeCancel->Enabled());
        QCOMPARE(w->GWBBCode->Text(), w->CurrentTemplate->GetBBCode());
        QVERIFY(w->GWBBCode->Text().startsWith(QStringLiteral("[build prof=W/R Str=8]")));
    }
}

void TstSkillBar::dropBackToTheSavedCodeIsClean()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    const QString loaded = BarCode("1 2 0 0 5 0 0 0");
    Load(F, loaded);
    TForm1 *w = F.Form;

    QVERIFY(deliverDrop(w->SK5, w->SK2));
    QCOMPARE(Slots(F), QStringLiteral("1 5 0 0 2 0 0 0"));
    QVERIFY(w->SKCode->ReadOnly());
    QVERIFY(w->BCodeCancel->Enabled());
    // The decoded build was not shown again: the picker keeps the attribute chosen.
    w->LAttrB->ClickItem(1);
    QVERIFY(deliverDrop(w->SK2, w->SK5));
    QCOMPARE(w->LAttrB->ItemIndex(), 1);
    QCOMPARE(w->SKCode->Text(), loaded);
    QVERIFY(!w->SKCode->ReadOnly());
    QCOMPARE(w->SKCode->Color(), clWindow);
    QVERIFY(!w->BCodeCancel->Enabled());
    QVERIFY(!w->CodeInSync);
}

// A drop that ends with the code it started from raises no change of the edit; the edit must
// still end in the look of a graphical edit, not read-only behind a clean look.
void TstSkillBar::sameCodeKeepsTheEditUsable()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    const QString loaded = BarCode("8 2 0 0 5 0 0 0");
    Load(F, loaded);
    TForm1 *w = F.Form;

    QVERIFY(PickSkill(F, 8));
    QVERIFY(deliverDrop(w->SK1, w->LBSkills));
    QCOMPARE(Slots(F), QStringLiteral("8 2 0 0 5 0 0 0"));
    QCOMPARE(w->SKCode->Text(), loaded);
    QVERIFY(!w->CodeInSync);
    QVERIFY(!w->SKCode->ReadOnly());
    QCOMPARE(w->SKCode->Color(), clWindow);
    QVERIFY(!w->BCodeCancel->Enabled());

    // A typed code (still shown as clean while in sync) dropped back onto itself: the edit turns
    // modified with its cancel button, as after any graphical edit.
    w->CodeInSync = true;
    const QString typed = BarCode("8 0 0 0 0 0 0 0");
    w->SKCode->SetText(typed);
    QCOMPARE(Slots(F), QStringLiteral("8 0 0 0 0 0 0 0"));
    QVERIFY(!w->SKCode->ReadOnly());
    QVERIFY(deliverDrop(w->SK1, w->SK1));
    QVERIFY(PickSkill(F, 8));
    QVERIFY(deliverDrop(w->SK1, w->LBSkills));
    QCOMPARE(w->SKCode->Text(), typed);
    QVERIFY(w->SKCode->ReadOnly());
    QVERIFY(w->BCodeCancel->Enabled());
}

// The user presses the half-visible last row of the picker, drags and lets go over a slot: that
// row's skill lands there, and the picker did not move under the mouse.
void TstSkillBar::dragFromThePickerCarriesThePressedRow()
{
    TEditorFixture F;
    // Six Warrior skills of Strength, more than the picker shows whole.
    QFile fixture(QStringLiteral(TW_FIXTURES "/params.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    QByteArray more;
    for (int id = 40; id <= 44; ++id) {
        more += QStringLiteral("<skill id=\"%1\" prof_attr=\"W-Str\" prof=\"W\" attribute=\"Strength\" "
                               "type=\"Skill\" chap=\"Pr\" adrenaline=\"0\" energy=\"5\" casting=\"0\" "
                               "recharge=\"8\" eregen=\"0\" elite=\"0\"><name>Strike %1</name>"
                               "<desc>Attack.</desc></skill>\n")
                    .arg(id)
                    .toUtf8();
        QVERIFY(FramedImage(40, 40, Qt::darkRed)
                    .save(F.ExeDir() + QStringLiteral("img/%1.jpg").arg(id), "JPG"));
    }
    xml.replace("<skills>", "<skills>\n" + more);
    F.SetParams(xml);
    QVERIFY(F.Start());
    F.Show();
    Load(F, BarCode("1 2 0 0 5 0 0 0"));
    TForm1 *w = F.Form;
    w->LAttrB->ClickItem(w->LAttrB->Items()->IndexOf(QStringLiteral("Strength")));
    TListView *picker = w->LBSkills;
    QCOMPARE(picker->Items()->Count(), 6);
    QTest::qWait(0);

    QWidget *vp = picker->viewport();
    const QPoint at(30, vp->height() - 2);
    auto *pressed = static_cast<TListItem *>(picker->itemAt(at));
    QVERIFY(pressed);
    QVERIFY(picker->visualItemRect(pressed).bottom() >= vp->height()); // partly visible
    QVERIFY(pressed->Index() + 1 < picker->Items()->Count());          // a row below it
    const QString skill = pressed->Caption();
    QVERIFY(skill.toInt() >= 40);
    const int scrolled = picker->verticalScrollBar()->value();

    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QCOMPARE(picker->Selected(), pressed);
    QTest::mouseMove(vp, at + QPoint(QApplication::startDragDistance() + 2, 0));
    QCOMPARE(CurrentDragSource(), static_cast<TControl *>(picker));
    const QPoint onSlot = w->SK3->rect().center();
    QTest::mouseMove(w->SK3, onSlot - QPoint(5, 5));
    QTest::mouseMove(w->SK3, onSlot);
    QTest::mouseRelease(w->SK3, Qt::LeftButton, {}, onSlot);
    QCOMPARE(CurrentDragSource(), nullptr);
    QCOMPARE(Slots(F), QStringLiteral("1 2 %1 0 5 0 0 0").arg(skill));
    QCOMPARE(picker->Selected(), pressed);
    QCOMPARE(picker->verticalScrollBar()->value(), scrolled);
}

QTEST_MAIN(TstSkillBar)
#include "tst_skillbar.moc"
