// The window font and the fixed label widths: with the shipped data, every label of the main
// window and of the dialogs shows its caption whole in the font the program actually gets, for
// every caption that data puts there.
#include "EditorBuilds.h"
#include "EditorFixture.h"
#include "data/DataFiles.h"

#include "Dialogs.h"
#include "params.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

namespace {

// The width a label gives its caption: QLabel lays the text out in its contents rectangle less
// its margin on both sides, and less the indent on the side it is aligned to.
int TextRoom(const TLabel *Label)
{
    int indent = Label->indent();
    if (indent < 0 && Label->frameWidth() > 0)
        indent = QFontMetrics(Label->font()).horizontalAdvance(QLatin1Char('x')) / 2;
    indent = std::max(indent, 0);
    return Label->contentsRect().width() - 2 * Label->margin() - indent;
}

// Every label of Window whose caption does not fit, as "Name: "caption" needs n of m pixels".
QStringList CutLabels(const QWidget *Window)
{
    QStringList cut;
    for (const TLabel *label : Window->findChildren<TLabel *>()) {
        if (label->AutoSize() || label->WordWrap() || label->text().isEmpty())
            continue;
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (needed > TextRoom(label))
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4 pixels")
                       .arg(label->objectName(), label->text())
                       .arg(needed)
                       .arg(TextRoom(label));
    }
    return cut;
}

} // namespace

class TstLabelCaptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowsUseTahomaEightPoint();
    void startUpCaptionsFit();
    void everyAttributeRowFits();
    void everySkillDetailFits();
    void promptCaptionsFit();

private:
    TEditorFixture *F = nullptr;
};

void TstLabelCaptions::init()
{
    F = new TEditorFixture;
    F->SetParams(datafiles::ReadBytes(datafiles::SourcePath(QStringLiteral("data/params.xml"))));
    QVERIFY(F->Start());
    F->Show();
}

void TstLabelCaptions::cleanup()
{
    delete F;
    F = nullptr;
}

void TstLabelCaptions::windowsUseTahomaEightPoint()
{
    // The system of a fresh machine has no Tahoma: the program gets Wine's.
    for (QWidget *w : std::initializer_list<QWidget *>{F->Form, F->Profs, F->Prompt, F->BinDump}) {
        const QFontInfo info(w->font());
        QCOMPARE(info.family(), QStringLiteral("Tahoma"));
        QVERIFY(!info.bold());
        QCOMPARE(info.pointSize(), 8);
    }
    const QFontInfo error(F->Form->BuildProfs->font());
    QCOMPARE(error.family(), QStringLiteral("Tahoma"));
    QVERIFY(error.bold());
    QCOMPARE(error.pixelSize(), 19);
}

void TstLabelCaptions::startUpCaptionsFit()
{
    QCOMPARE(F->Form->Label5->Caption(), QStringLiteral("GWBBCode :"));
    const QStringList cut = CutLabels(F->Form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TstLabelCaptions::everyAttributeRowFits()
{
    // Each profession as primary and as secondary fills the attribute rows with its attributes.
    QStringList professions;
    for (const pugi::xpath_node &p : ProfessionNodes())
        if (ProfNodeAbbr(p.node()) != QLatin1String("X"))
            professions << ProfNodeAbbr(p.node());
    QVERIFY(professions.size() > 1);
    QStringList cut;
    for (qsizetype i = 0; i < professions.size(); ++i) {
        Load(*F, Code(professions[i], professions[(i + 1) % professions.size()], {}));
        QVERIFY(!F->Form->AA1->Caption().isEmpty());
        cut << CutLabels(F->Form);
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TstLabelCaptions::everySkillDetailFits()
{
    // The detail panel: name, type, attribute and the four costs of every skill.
    QStringList cut;
    int shown = 0;
    for (const pugi::xpath_node &skill : GameDocument()->select_nodes("//skill")) {
        F->Form->ShowDetail(SkillNodeId(skill.node()));
        cut << CutLabels(F->Form->Panel7);
        ++shown;
    }
    QVERIFY(shown > 1000);
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TstLabelCaptions::promptCaptionsFit()
{
    QStringList cut;
    F->Prompt->Title = LangText(QStringLiteral("add"));
    TDialogs::Queue(TDialogAnswer::Modal([&](QWidget &W) {
        QCOMPARE(F->Prompt->Label4->Caption(), LangText(QStringLiteral("filename")));
        cut = CutLabels(&W);
    }));
    F->Prompt->ShowModal();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstLabelCaptions)
#include "tst_labelcaptions.moc"
