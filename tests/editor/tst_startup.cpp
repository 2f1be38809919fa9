// Tarnwick's start-up and closing: the data file checks, the texts it puts on the window, the
// build folder it derives from the game's registry key, the first build file it opens (damaged
// pictures of the img folder included) and the placement it stores when the window closes.
#include "EditorFixture.h"
#include "BuildText.h"
#include "UTemplate.h"
#include "common/DamagedPictures.h"

#include "Application.h"
#include "Dialogs.h"
#include "RegTools.h"

#include <QDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The key the form must hold in RegKey once started, and the key under the current-user root where
// the placement tests read and write the window values.
const QString TarnwickKey = QStringLiteral("software\\Vostrel\\Tarnwick");

// Reads the fixture data file from the TW_FIXTURES folder. A missing file stops the whole run with
// qFatal instead of failing one case, because the data builders and several tests build their
// input from it.
QByteArray FixtureParams()
{
    QFile f(QStringLiteral(TW_FIXTURES "/params.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture params.xml");
    return f.readAll();
}

// The fixture data file without the lang entries of these keys.
QByteArray ParamsWithout(const QStringList &Keys)
{
    QByteArray xml = FixtureParams();
    for (const QString &k : Keys) {
        // The closing quote is part of the searched tag, so a key such as save matches only
        // key="save" and never a longer key that starts with the same letters; only the first
        // entry with that key is removed.
        const QByteArray tag = "<lang key=\"" + k.toUtf8() + "\"";
        const qsizetype from = xml.indexOf(tag);
        if (from < 0)
            qFatal("no lang %s", qPrintable(k));
        // Removes everything from the tag's start through the next "/>" inclusive, hence the +2:
        // with the tag at byte 100 and "/>" at byte 130, bytes 100 to 131 go, 32 in all. This
        // takes each lang entry to be one self-closing element.
        xml.remove(from, xml.indexOf("/>", from) + 2 - from);
    }
    return xml;
}

// True only when the Tarnwick key can be opened for reading and all five placement values read as
// non-empty text; a key that cannot be opened counts as nothing stored.
bool PlacementStored()
{
    TRegistry reg(TRegAccess::Read);
    if (!reg.OpenKey(TarnwickKey, false))
        return false;
    for (const char *name : {"WindowState", "WindowTop", "WindowLeft", "WindowWidth", "WindowHeight"})
        if (reg.ReadString(QString::fromLatin1(name)).isEmpty())
            return false;
    return true;
}

} // namespace

// Each test makes its own TEditorFixture and prepares the data file, build files, pictures or
// registry values through it before Start. It then checks the form's state and the boxes TDialogs
// recorded; tests with a _data partner run once per row.
class TstStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingDataFileEndsWithOneBox();
    void unusableDataFileEndsWithOneBox_data();
    void unusableDataFileEndsWithOneBox();
    void dataFileThatIsAPipeEndsWithOneBox();
    void textsComeFromTheDataFile();
    void missingTextsLeaveEmptyCaptions();
    void buildFolderFollowsTheGameKey_data();
    void buildFolderFollowsTheGameKey();
    void deeplyNestedDataFileStarts();
    void firstBuildFileIsOpened();
    void firstBuildFileThatCannotBeReadIsTold();
    void emptyFolderLeavesTheBuildReset();
    void damagedPictureShowsAsNone_data();
    void damagedPictureShowsAsNone();
    void closingStoresThePlacement_data();
    void closingStoresThePlacement();
    void storedPlacementIsApplied();
};

void TstStartup::missingDataFileEndsWithOneBox()
{
    TEditorFixture F;
    F.RemoveParams();
    // One Ok answer is queued for the one error box expected; the request list then shows how many
    // boxes start-up asked for, and with which kind, text and caption.
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(!F.Start());
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QCOMPARE(TDialogs::Requests()[0].Text, QStringLiteral("params.xml is needed !"));
    QCOMPARE(TDialogs::Requests()[0].Caption, QStringLiteral("ERROR"));
    // The program ends as soon as its loop would start, never showing the window.
    QCOMPARE(Application->Run(), 0);
    // The form object exists after the failed start, but it was never shown and stays hidden.
    QCOMPARE(F.ShowCount(), 0);
    QVERIFY(F.Form);
    QVERIFY(!F.Form->isVisible());
}

void TstStartup::unusableDataFileEndsWithOneBox_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Neither the lang element nor the params element is ever closed, so the parser fails partway
    // through the text rather than on an empty document.
    QTest::newRow("not well-formed") << QByteArray("<params><langs><lang key=\"x\" value=\"X\">"
                                                   "</langs>");
    QTest::newRow("empty file") << QByteArray();
    QByteArray noProfession = FixtureParams();
    const qsizetype from = noProfession.indexOf("<professions>");
    // The removed span runs from the opening tag to just past the closing one: the 14 characters
    // of "</professions>" are added to where that tag starts.
    const qsizetype to = noProfession.indexOf("</professions>") + int(strlen("</professions>"));
    noProfession.remove(from, to - from);
    QTest::newRow("no profession") << noProfession;
    // Well-formed up to the first profession: a partly read file must not pass for a good one.
    QByteArray truncated = FixtureParams();
    // Cuts the data just before the first "<profs>" tag, so everything up to there parses but the
    // file ends early.
    truncated.truncate(truncated.indexOf("<profs>"));
    QTest::newRow("cut after the professions") << truncated;
}

void TstStartup::unusableDataFileEndsWithOneBox()
{
    QFETCH(QByteArray, xml);
    TEditorFixture F;
    F.SetParams(xml);
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(!F.Start());
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    // This text differs from the missing-file case, so these rows also check that an existing but
    // unusable file is told apart from an absent one.
    QCOMPARE(TDialogs::Requests()[0].Text, QStringLiteral("wrong params.xml or unattended error"));
    QCOMPARE(TDialogs::Requests()[0].Caption, QStringLiteral("ERROR"));
    QCOMPARE(Application->Run(), 0);
    QCOMPARE(F.ShowCount(), 0);
}

// A pipe would hold the start-up until some writer comes: it is a data file that cannot be used.
void TstStartup::dataFileThatIsAPipeEndsWithOneBox()
{
#ifdef Q_OS_UNIX
    TEditorFixture F;
    F.RemoveParams();
    // RemoveParams comes first because mkfifo fails when the path already exists. The pipe gets
    // read and write rights for all, and the comparison with 0 stops the test if the pipe could
    // not be made.
    QCOMPARE(mkfifo(QFile::encodeName(F.ExeDir() + QStringLiteral("params.xml")).constData(), 0666), 0);
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(!F.Start());
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QCOMPARE(TDialogs::Requests()[0].Text, QStringLiteral("wrong params.xml or unattended error"));
    QCOMPARE(Application->Run(), 0);
    QCOMPARE(F.ShowCount(), 0);
#else
    QSKIP("pipes are made here with calls of other systems");
#endif
}

void TstStartup::textsComeFromTheDataFile()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    QVERIFY(TDialogs::Requests().isEmpty());
    TForm1 *f = F.Form;
    // The caption puts the vers_date text in parentheses after the program name;
    // missingTextsLeaveEmptyCaptions shows the same pattern with that text gone, giving "Tarnwick
    // ()".
    QCOMPARE(f->Caption(), QStringLiteral("Tarnwick (1.0 - test data)"));
    QCOMPARE(f->Label1->Caption(), QStringLiteral("Professions"));
    QCOMPARE(f->Label2->Caption(), QStringLiteral("Attributes"));
    QCOMPARE(f->Panel17->Caption(), QStringLiteral("Attributes"));
    QCOMPARE(f->Label3->Caption(), QStringLiteral("Skills"));
    QCOMPARE(f->TabSheet1->Caption(), QStringLiteral("Skills"));
    QCOMPARE(f->Panel19->Caption(), QStringLiteral("Skills"));
    QCOMPARE(f->TabSheet2->Caption(), QStringLiteral("Build"));
    QCOMPARE(f->GroupBox1->Caption(), QStringLiteral("Build folder"));
    QCOMPARE(f->BtnSave->Caption(), QStringLiteral("Save"));
    QCOMPARE(f->BCodeCancel->Caption(), QStringLiteral("Cancel"));
    // Both skill lists get the same header texts from the data file; only columns 1 to 3 are
    // checked.
    for (TListView *l : {f->LSkills, f->LBSkills}) {
        QCOMPARE(l->Column(1)->Caption(), QStringLiteral("Name"));
        QCOMPARE(l->Column(2)->Caption(), QStringLiteral("Type"));
        QCOMPARE(l->Column(3)->Caption(), QStringLiteral("Chapter"));
    }
    QCOMPARE(f->LangX, QStringLiteral("No attribute"));
    QCOMPARE(f->LangSelectFolder, QStringLiteral("Select the build folder"));
    QCOMPARE(f->LangDelFile, QStringLiteral("Delete this build file?"));
    QCOMPARE(f->LangSaveBuild, QStringLiteral("Save the build into its file?"));
    // Captions the data file does not replace.
    QCOMPARE(f->Label4->Caption(), QStringLiteral("Code :"));
    QCOMPARE(f->Label5->Caption(), QStringLiteral("GWBBCode :"));
    QCOMPARE(f->BQuitter->Caption(), QStringLiteral("Exit"));
    QCOMPARE(f->BuildProfs->Caption(), QStringLiteral("Build Error : bad code"));
    QCOMPARE(f->GroupBox2->Caption(), QStringLiteral("Build"));
    // The state the rest of the window works from.
    QCOMPARE(f->RegKey, TarnwickKey);
    QVERIFY(f->CurrentTemplate);
    QVERIFY(f->CodeInSync);
    QVERIFY(f->FSkillsSorter);
    QVERIFY(f->FPickSorter);
    QVERIFY(f->DoubleBuffered());
    QCOMPARE(f->PageControl1->ActivePage(), f->TabSheet2);
    // Professions appear in the data file's order with Common last, and the first one is selected.
    QCOMPARE(f->LProf->Items()->ToStringList(),
             QStringList({"Warrior", "Ranger", "Monk", "Common"}));
    QCOMPARE(f->LProf->ItemIndex(), 0);
    // The bad-code label stays hidden when no build has failed to load;
    // firstBuildFileThatCannotBeReadIsTold shows it turning visible.
    QVERIFY(!f->BuildProfs->Visible());
    QCOMPARE(f->AVT->Caption(), QStringLiteral("200"));
}

void TstStartup::missingTextsLeaveEmptyCaptions()
{
    TEditorFixture F;
    // Removing vers_date, template and save blanks the captions fed by those entries, while
    // Label1, whose entry remains, still gets its text. A caption whose entry is missing ends up
    // empty rather than keeping any default.
    F.SetParams(ParamsWithout({"vers_date", "template", "save"}));
    QVERIFY(F.Start());
    QVERIFY(TDialogs::Requests().isEmpty());
    QCOMPARE(F.Form->Caption(), QStringLiteral("Tarnwick ()"));
    QCOMPARE(F.Form->GroupBox1->Caption(), QString());
    QCOMPARE(F.Form->BtnSave->Caption(), QString());
    QCOMPARE(F.Form->Label1->Caption(), QStringLiteral("Professions"));
}

void TstStartup::buildFolderFollowsTheGameKey_data()
{
    QTest::addColumn<QString>("gamePath");    // '' = no key; "<s>" stands for the scratch folder
    QTest::addColumn<QString>("makeFolder");  // below the scratch folder, '' = none
    QTest::addColumn<QString>("expected");    // "<exe>" = the program folder
    // Worked cases: with the game key at <s>Play/run.exe and <s>Play/Templates/Skills present, the
    // build folder is that Templates/Skills folder beside the game's file. If that folder is
    // missing, or the key holds the folder <s>Play itself (whose parent, the scratch folder, has
    // no Templates/Skills), the build folder falls back to the program folder.
    QTest::newRow("no game key") << QString() << QString() << "<exe>";
    QTest::newRow("game folder with templates")
        << "<s>Play/run.exe" << "Play/Templates/Skills" << "<s>Play/Templates/Skills";
    QTest::newRow("game folder without templates") << "<s>Play/run.exe" << "Play" << "<exe>";
    QTest::newRow("value of the folder itself") << "<s>Play" << "Play/Templates/Skills" << "<exe>";
}

void TstStartup::buildFolderFollowsTheGameKey()
{
    QFETCH(QString, gamePath);
    QFETCH(QString, makeFolder);
    QFETCH(QString, expected);
    TEditorFixture F;
    if (!makeFolder.isEmpty())
        F.MakeDir(makeFolder);
    if (!gamePath.isEmpty())
        F.SetGamePath(QString(gamePath).replace(QLatin1String("<s>"), F.ScratchDir()));
    expected.replace(QLatin1String("<s>"), F.ScratchDir()).replace(QLatin1String("<exe>"), F.ExeDir());
    QVERIFY(F.Start());
    QCOMPARE(F.Form->EFolder->Text(), expected);
    // The chosen folder's text is drawn in the normal window-text colour.
    QCOMPARE(F.Form->EFolder->Font()->Color(), clWindowText);
    // Compared as QDir objects rather than as strings, so equal folders written with or without a
    // trailing separator still match.
    QCOMPARE(QDir(F.Form->LFiles->Directory()), QDir(expected));
}

void TstStartup::deeplyNestedDataFileStarts()
{
    // A skill name whose text a million nested elements hold, among the skills listed at start.
    const int depth = 1000000;
    QByteArray xml = FixtureParams();
    const QByteArray plain = "<name>Power Attack</name>";
    QVERIFY(xml.contains(plain));
    // Each level adds the 3 bytes of "<b>" and the 4 of "</b>", so a million levels add 7,000,000
    // bytes around the word Attack. The listed name must be the text content alone: "Power "
    // followed by "Attack".
    xml.replace(plain, "<name>Power " + QByteArray("<b>").repeated(depth) + "Attack"
                           + QByteArray("</b>").repeated(depth) + "</name>");
    TEditorFixture F;
    F.SetParams(xml);
    QVERIFY(F.Start());
    QVERIFY(TDialogs::Requests().isEmpty());
    TListItems *rows = F.Form->LSkills->Items();
    QStringList names;
    for (int i = 0; i < rows->Count(); ++i)
        names << rows->Item(i)->SubItems()->ToStringList().value(0);
    QCOMPARE(names, QStringList({"Power Attack"}));
}

void TstStartup::firstBuildFileIsOpened()
{
    TEditorFixture F;
    // b.txt is added before A.txt, and c.dat must not be listed. The list holds only .txt names,
    // ordered by name rather than by creation, and the first of them is loaded into the code edit.
    F.AddBuildFile(QStringLiteral("b.txt"), QStringLiteral("bbbb"));
    F.AddBuildFile(QStringLiteral("A.txt"), QStringLiteral("aaaa"));
    F.AddBuildFile(QStringLiteral("c.dat"), QStringLiteral("cccc"));
    QVERIFY(F.Start());
    QCOMPARE(F.Form->LFiles->Items()->ToStringList(), QStringList({"A.txt", "b.txt"}));
    QCOMPARE(F.Form->LFiles->ItemIndex(), 0);
    // ExeDir ends with a separator, since the full path here is formed by plain concatenation.
    QCOMPARE(F.Form->CurrentFile, F.ExeDir() + QStringLiteral("A.txt"));
    QCOMPARE(F.Form->SKCode->Text(), QStringLiteral("aaaa"));
}

// A first build file that is no regular file (a link to a device) is told in the standard error
// box naming it; the program starts, with nothing in the edit.
void TstStartup::firstBuildFileThatCannotBeReadIsTold()
{
#ifndef Q_OS_UNIX
    QSKIP("links to devices are made here with calls of other systems");
#endif
    TEditorFixture F;
    F.AddBuildFile(QStringLiteral("b.txt"), QStringLiteral("bbbb"));
    const QString link = F.ExeDir() + QStringLiteral("A.txt");
    // The link is named A.txt so that it sorts ahead of b.txt and is the file opened at start.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(F.Start());
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QCOMPARE(TDialogs::Requests()[0].Text,
             QStringLiteral("Cannot open file \"%1\": it is not a regular file").arg(link));
    // The file that failed to load still becomes the current file.
    QCOMPARE(F.Form->CurrentFile, link);
    QCOMPARE(F.Form->SKCode->Text(), QString());
    QVERIFY(F.Form->BuildProfs->Visible()); // the bad-code label
    // The handler is called directly, with the list as sender, after the index moves to b.txt.
    // Loading bbbb shows that the failed first file left the form able to open others.
    F.Form->LFiles->SetItemIndex(1);
    F.Form->LFilesChange(F.Form->LFiles);
    QCOMPARE(F.Form->SKCode->Text(), QStringLiteral("bbbb"));
}

void TstStartup::emptyFolderLeavesTheBuildReset()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    // With no build file, nothing is selected (-1), no file is current and the edit is empty.
    QCOMPARE(F.Form->LFiles->Count(), 0);
    QCOMPARE(F.Form->LFiles->ItemIndex(), -1);
    QCOMPARE(F.Form->CurrentFile, QString());
    QCOMPARE(F.Form->AVT->Caption(), QStringLiteral("200"));
    QCOMPARE(F.Form->SKCode->Text(), QString());
    // Every skill slot holds 0 as its hint, the value unused slots also show in
    // damagedPictureShowsAsNone, and the primary profession holds X.
    for (TImage *s : F.Form->SKSlots())
        QCOMPARE(s->Hint(), QStringLiteral("0"));
    QCOMPARE(F.Form->Prof1->Hint(), QStringLiteral("X"));
    // The empty code edit starts in its clean look: writable, nothing to cancel.
    QVERIFY(!F.Form->SKCode->ReadOnly());
    QVERIFY(!F.Form->BCodeCancel->isEnabled());
}

void TstStartup::damagedPictureShowsAsNone_data()
{
    using namespace damagedpictures;
    QTest::addColumn<QString>("file"); // in the img folder
    QTest::addColumn<QByteArray>("bytes");
    // The profession icon is 35 by 35, in the colour the fixture gives the no-profession icon, and
    // the skill picture is 40 by 40. AddDamagedRows receives each img file name with its picture
    // encoded as PNG or JPEG, and the rows it adds fill the file and bytes columns.
    const QImage icon = FramedImage(35, 35, TEditorFixture::NoProfessionIconColour);
    const QImage skill = FramedImage(40, 40, Qt::darkYellow);
    AddDamagedRows({{QStringLiteral("X.png"), Encoded(icon, "PNG")},
                    {QStringLiteral("2.jpg"), Encoded(skill, "JPEG")}});
}

// A damaged picture (the "X" icon that the resets and this build's secondary show, a skill of
// the first build) shows as no picture: the program starts without a box and shows the build.
void TstStartup::damagedPictureShowsAsNone()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    TEditorFixture F;
    // A Warrior (id 1) without secondary (id 0) and skills 1, 2 and 3; made by the codec alone,
    // since the data file is not loaded yet.
    TTemplate build;
    build.FProf1 = 1;
    build.FProf2 = 0;
    for (int k = 0; k < 3; ++k)
        build.FSkills.SetItem(k, k + 1);
    build.Encode();
    const QString code = build.FCode;
    F.AddBuildFile(QStringLiteral("a.txt"), code);
    // The picture overwrites the file of that name in the program folder's img folder, before
    // Start loads anything.
    QFile picture(F.ExeDir() + QStringLiteral("img/") + file);
    QVERIFY(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Comparing the written count with the full size keeps a short write from passing as a damaged
    // file.
    QCOMPARE(picture.write(bytes), bytes.size());
    picture.close();

    QVERIFY(F.Start());
    F.Show();
    QVERIFY(TDialogs::Requests().isEmpty());
    // A count of one confirms the window was shown exactly once, by the Show call above.
    QCOMPARE(F.ShowCount(), 1);
    TForm1 *w = F.Form;
    QCOMPARE(w->SKCode->Text(), code);
    // Slots lists the ids of the eight skill slots: the three encoded skills, then 0 for each
    // empty slot.
    QCOMPARE(Slots(*w), QStringLiteral("1 2 3 0 0 0 0 0"));
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("W"));
    QCOMPARE(w->Prof2->Hint(), QStringLiteral("X"));
    // Only the picture whose file was damaged is missing: SK2 shows skill 2 from 2.jpg and Prof2
    // shows the X icon from X.png, while SK1 and Prof1 keep their pictures in every row.
    QCOMPARE(w->SK2->HasPicture(), file != QLatin1String("2.jpg"));
    QCOMPARE(w->Prof2->HasPicture(), file != QLatin1String("X.png"));
    QVERIFY(w->SK1->HasPicture());
    QVERIFY(w->Prof1->HasPicture());
    QVERIFY(w->GWBBCode->Text().startsWith(QStringLiteral("[build prof="))); // shown to the end
}

void TstStartup::closingStoresThePlacement_data()
{
    // The Exit button and the window's close box must both store the placement.
    QTest::addColumn<bool>("throughButton");
    QTest::newRow("Exit button") << true;
    QTest::newRow("close box") << false;
}

void TstStartup::closingStoresThePlacement()
{
    QFETCH(bool, throughButton);
    TEditorFixture F;
    QVERIFY(F.Start());
    F.Show();
    // Checking before closing shows that the five values come from this close and were not already
    // in the registry.
    QVERIFY(!PlacementStored());
    if (throughButton)
        F.Form->BQuitter->Click();
    else
        F.Form->close();
    QVERIFY(!F.Form->isVisible());
    QVERIFY(PlacementStored());
    // The state is stored as the word Normal, and the width as text that reads back as the form's
    // width.
    QCOMPARE(RegReadText(TRootKey::CurrentUser, TarnwickKey, QStringLiteral("WindowState")),
             QStringLiteral("Normal"));
    QCOMPARE(RegReadText(TRootKey::CurrentUser, TarnwickKey, QStringLiteral("WindowWidth")).toInt(),
             F.Form->Width());
}

void TstStartup::storedPlacementIsApplied()
{
    TEditorFixture F;
    // Each pair of texts is written under the current-user key before Start, which reads them
    // while building the window. The first element's std::pair fixes the type the other braced
    // pairs convert to, so one loop of structured bindings covers all five.
    for (const auto &[name, value] : {std::pair{"WindowState", "Normal"},
                                      {"WindowLeft", "30"},
                                      {"WindowTop", "40"},
                                      {"WindowWidth", "900"},
                                      {"WindowHeight", "700"}})
        RegWriteText(TRootKey::CurrentUser, TarnwickKey, QString::fromLatin1(name),
                     QString::fromLatin1(value));
    QVERIFY(F.Start());
    // Width, height and left come back as written: the form takes the stored 900 by 700 at 30, not
    // its own size and position.
    QCOMPARE(F.Form->Width(), 900);
    QCOMPARE(F.Form->Height(), 700);
    QCOMPARE(F.Form->Left(), 30);
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
