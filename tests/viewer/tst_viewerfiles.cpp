// Tarnholm's start-up, its window and its build files: the folder typed or chosen, the files
// listed and loaded (damaged pictures of the img folder included), the folder read again, and
// the placement kept under the viewer's own key.
#include "ViewerFixture.h"
#include "common/DamagedPictures.h"

#include "Application.h"
#include "Dialogs.h"
#include "RegTools.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Tarnholm::TForm1;

namespace {

const QString DesignedFolder = QStringLiteral("D:\\dovrin\\download");

QStringList Listed(const TForm1 &W)
{
    QStringList out;
    for (int i = 0; i < W.LFiles->count(); ++i)
        out << W.LFiles->item(i)->text();
    return out;
}

// What the build area shows once nothing is loaded: empty bar, "X" icons.
void VerifyBarReset(const TForm1 &W)
{
    QCOMPARE(Slots(W), QStringLiteral("0 0 0 0 0 0 0 0"));
    QCOMPARE(W.Prof1->Hint(), QStringLiteral("X"));
    QCOMPARE(W.Prof2->Hint(), QStringLiteral("X"));
}

QWidget *NextTabStop(QWidget *W)
{
    QWidget *next = W->nextInFocusChain();
    while (next != W && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

QString StoredText(const QString &Key, const QString &Name)
{
    TRegistry reg(TRegAccess::Read);
    return reg.OpenKey(Key, false) ? reg.ReadString(Name) : QString();
}

} // namespace

class TstViewerFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingDataFileEndsWithOneBox();
    void windowAtStart();
    void designedFolderIsListedWhenItExists();
    void workingFolderIsListedButNotLoaded();
    void typedFolder();
    void relativeFolderTextNamesAFolderOfTheWorkingFolder_data();
    void relativeFolderTextNamesAFolderOfTheWorkingFolder();
    void folderDialog_data();
    void folderDialog();
    void selectingFiles();
    void refreshKeepsTheBuildButForgetsTheFile();
    void unreadableOrEmptyFileShowsBadCode();
    void entryThatIsNoRegularFileIsTold();
    void damagedPictureShowsAsNone_data();
    void damagedPictureShowsAsNone();
    void placementUnderItsOwnKey();
};

void TstViewerFiles::missingDataFileEndsWithOneBox()
{
    TViewerFixture F;
    F.RemoveParams();
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(!F.Start());
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Text, QStringLiteral("params.xml is needed !"));
    QCOMPARE(TDialogs::Requests()[0].Caption, QStringLiteral("ERROR"));

    TViewerFixture G;
    G.SetParams("<params><professions/></params>");
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(!G.Start());
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Text, QStringLiteral("wrong params.xml or unattended error"));
}

void TstViewerFiles::windowAtStart()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    F.Show();
    TForm1 *w = F.Form;
    QCOMPARE(w->Caption(), QStringLiteral("Tarnholm (1.0 - test data)"));

    // No file management, no exit button; a plain save button at the right end.
    for (const char *gone : {"RenameFile", "AddFile", "DeleteFile", "BQuitter", "Label7"})
        QVERIFY2(!w->findChild<QWidget *>(QString::fromLatin1(gone)), gone);
    QVERIFY(w->Refresh->isVisible());
    QCOMPARE(w->Refresh->parentWidget(), static_cast<QWidget *>(w->Panel21));
    QCOMPARE(w->BtnSave->width(), 56);
    QVERIFY(w->BtnSave->icon().isNull());
    QCOMPARE(w->BtnSave->Caption(), QStringLiteral("Save"));
    QCOMPARE(w->BtnSave->geometry().right(), w->Panel11->width() - 1);

    // The empty strip under the pages takes 41 of the 573-pixel client height.
    QCOMPARE(w->Panel1->height(), 41);
    QCOMPARE(w->Panel1->width(), w->width());
    QCOMPARE(w->PageControl1->height(), 532);

    // The folder edit is typed into, on the window background, in the normal colour although
    // its folder does not exist.
    QCOMPARE(w->EFolder->Text(), DesignedFolder);
    QVERIFY(!w->EFolder->ReadOnly());
    QCOMPARE(w->EFolder->Color(), clWindow);
    QCOMPARE(w->EFolder->Font()->Color(), clWindowText);

    // Nothing is shown until a file is selected.
    VerifyBarReset(*w);
    QCOMPARE(Ranks(*w), QStringLiteral(",,,,,,,,,"));
    for (TLabel *l : w->RowLabels()) {
        QVERIFY(l->Caption().isEmpty());
        QVERIFY(l->Hint().isEmpty());
    }
    QCOMPARE(w->AVT->Caption(), QStringLiteral("200"));
    QCOMPARE(w->LAttrB->count(), 0);
    QCOMPARE(w->LBSkills->Items()->Count(), 0);
    QVERIFY(w->GWBBCode->Text().isEmpty());
    QVERIFY(w->SKCode->Text().isEmpty());
    QVERIFY(!w->SKCode->ReadOnly());
    QVERIFY(w->CodeInSync);
    QVERIFY(w->CurrentFile.isEmpty());
    QCOMPARE(w->CurrentTemplate->FProf1, -1);
    QCOMPARE(w->CurrentTemplate->FProf2, -1);
    // The all-skills tab shows the first profession.
    QCOMPARE(w->LProf->ItemIndex(), 0);
    QVERIFY(w->LAttr->count() > 0);

    // Tab order of the code line, among the controls that take the focus by Tab.
    QCOMPARE(NextTabStop(w->SKCode), static_cast<QWidget *>(w->BCodeCancel));
    QCOMPARE(NextTabStop(w->BCodeCancel), static_cast<QWidget *>(w->BtnSave));
    if (w->B01->focusPolicy() & Qt::TabFocus)
        QCOMPARE(NextTabStop(w->BtnSave), static_cast<QWidget *>(w->B01));
}

void TstViewerFiles::designedFolderIsListedWhenItExists()
{
    TViewerFixture F;
    // On this system the designed text is a relative name: a folder of the working folder.
    const QString dir = F.WorkDir() + QLatin1Char('/') + DesignedFolder;
    QVERIFY(QDir().mkpath(dir));
    TViewerFixture::WriteBuild(dir, QStringLiteral("b.txt"), QStringLiteral("x"));
    TViewerFixture::WriteBuild(dir, QStringLiteral("A.txt"), QStringLiteral("y"));
    QVERIFY(F.Start());
    F.Show();
    QCOMPARE(Listed(*F.Form), (QStringList{"A.txt", "b.txt"}));
    QCOMPARE(F.Form->LFiles->ItemIndex(), -1);
    QVERIFY(F.Form->SKCode->Text().isEmpty());
    VerifyBarReset(*F.Form);
}

void TstViewerFiles::workingFolderIsListedButNotLoaded()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    TViewerFixture::WriteBuild(F.WorkDir(), QStringLiteral("a.txt"), Code("W", "R", {{"Str", 5}}));
    F.Show();
    QCOMPARE(Listed(*F.Form), QStringList{"a.txt"});
    QCOMPARE(F.Form->EFolder->Font()->Color(), clWindowText);

    // Its path is formed from the folder text, which names no folder: nothing is loaded.
    QVERIFY(F.ClickFile(QStringLiteral("a.txt")));
    QCOMPARE(F.Form->CurrentFile, DesignedFolder + QStringLiteral("/a.txt"));
    QVERIFY(F.Form->SKCode->Text().isEmpty());
    VerifyBarReset(*F.Form);
    // Saving tells that there is no such file, and asks nothing.
    const QString path = F.Form->CurrentFile;
    TDialogs::Queue(TDialogAnswer::Ok());
    QTest::mouseClick(F.Form->BtnSave, Qt::LeftButton);
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QVERIFY(TDialogs::Requests()[0].Text.contains(path));
    QVERIFY(!QFileInfo::exists(DesignedFolder));
}

void TstViewerFiles::typedFolder()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    // A folder of the working folder, typed by its relative name: no text on the way names one.
    const QString dir = F.WorkDir() + QStringLiteral("/builds");
    QVERIFY(QDir().mkpath(dir));
    TViewerFixture::WriteBuild(dir, QStringLiteral("b.txt"), Code("W", "R", {{"Str", 5}}, {2}));
    TViewerFixture::WriteBuild(F.WorkDir(), QStringLiteral("w.txt"), QStringLiteral("x"));
    F.Show();
    TForm1 *w = F.Form;

    // Half typed: red, and the list keeps its folder.
    F.TypeFolder(QStringLiteral("buil"));
    QCOMPARE(w->EFolder->Font()->Color(), clRed);
    QCOMPARE(Listed(*w), QStringList{"w.txt"});

    // Completed: the folder is listed with nothing selected.
    QTest::keyClicks(w->EFolder, QStringLiteral("ds"));
    QCOMPARE(w->EFolder->Text(), QStringLiteral("builds"));
    QCOMPARE(w->EFolder->Font()->Color(), clWindowText);
    QCOMPARE(Listed(*w), QStringList{"b.txt"});
    QCOMPARE(w->LFiles->ItemIndex(), -1);

    // After a load, another folder empties CurrentFile and resets the bar only.
    QVERIFY(F.ClickFile(QStringLiteral("b.txt")));
    QCOMPARE(Slots(*w), QStringLiteral("2 0 0 0 0 0 0 0"));
    const QString other = F.MakeDir(QStringLiteral("other"));
    F.TypeFolder(other);
    QVERIFY(w->CurrentFile.isEmpty());
    VerifyBarReset(*w);
    QCOMPARE(w->AA1->Caption(), QStringLiteral("Strength"));
    QVERIFY(!w->SKCode->Text().isEmpty());
}

void TstViewerFiles::relativeFolderTextNamesAFolderOfTheWorkingFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder"); // below the working folder; '' for itself
    QTest::newRow("a folder's name") << "builds" << "builds";
    QTest::newRow("the working folder") << "." << "";
    QTest::newRow("the designed text") << DesignedFolder << DesignedFolder;
}

// With the list on another folder, a relative text typed into the folder edit names the same
// folder for its colour, for the list and for the file a click loads.
void TstViewerFiles::relativeFolderTextNamesAFolderOfTheWorkingFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, folder);
    TViewerFixture F;
    QVERIFY(F.Start());
    const QString dir = folder.isEmpty() ? F.WorkDir() : F.MakeDir("work/" + folder);
    const QString code = Code("W", "R", {{"Str", 5}}, {2});
    TViewerFixture::WriteBuild(dir, QStringLiteral("mine.txt"), code);
    const QString other = F.MakeDir(QStringLiteral("other"));
    TViewerFixture::WriteBuild(other, QStringLiteral("o.txt"), Code("W", "R", {}, {4}));
    F.Show();
    TForm1 *w = F.Form;
    F.TypeFolder(other);
    QCOMPARE(Listed(*w), QStringList{"o.txt"});

    TDialogs::Reset();
    F.TypeFolder(text);
    QCOMPARE(w->EFolder->Text(), text);
    QCOMPARE(w->EFolder->Font()->Color(), clWindowText);
    QVERIFY(TDialogs::Requests().isEmpty());
    QCOMPARE(Listed(*w), QStringList{"mine.txt"});
    QCOMPARE(w->LFiles->ItemIndex(), -1);

    QVERIFY(F.ClickFile(QStringLiteral("mine.txt")));
    QCOMPARE(w->SKCode->Text(), code);
    QCOMPARE(Slots(*w), QStringLiteral("2 0 0 0 0 0 0 0"));
    QCOMPARE(w->AV1->Caption(), QStringLiteral("5"));

    // Refresh reads that same folder again.
    TViewerFixture::WriteBuild(dir, QStringLiteral("new.txt"), code);
    QTest::mouseClick(w->Refresh, Qt::LeftButton);
    QCOMPARE(Listed(*w), (QStringList{"mine.txt", "new.txt"}));
}

void TstViewerFiles::folderDialog_data()
{
    QTest::addColumn<QString>("answer"); // "cancel", "same", "other", "empty"
    QTest::addColumn<bool>("listsOther");
    QTest::newRow("cancelled") << "cancel" << false;
    QTest::newRow("the folder shown") << "same" << false;
    QTest::newRow("another folder") << "other" << true;
    QTest::newRow("no path") << "empty" << false;
}

void TstViewerFiles::folderDialog()
{
    QFETCH(QString, answer);
    QFETCH(bool, listsOther);
    TViewerFixture F;
    QVERIFY(F.Start());
    const QString dir = F.MakeDir(QStringLiteral("builds"));
    const QString other = F.MakeDir(QStringLiteral("other"));
    TViewerFixture::WriteBuild(dir, QStringLiteral("b.txt"), Code("W", "R", {}, {2}));
    TViewerFixture::WriteBuild(other, QStringLiteral("o.txt"), Code("W", "R", {}, {4}));
    F.Show();
    TForm1 *w = F.Form;
    F.TypeFolder(dir);
    QVERIFY(F.ClickFile(QStringLiteral("b.txt")));

    TDialogs::Reset();
    if (answer == QLatin1String("cancel"))
        TDialogs::Queue(TDialogAnswer::Cancel());
    else
        TDialogs::Queue(TDialogAnswer::ChooseFolder(
            answer == QLatin1String("same") ? dir : answer == QLatin1String("other") ? other : QString()));
    QTest::mouseClick(w->BFolder, Qt::LeftButton);

    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::BrowseFolder);
    QCOMPARE(TDialogs::Requests()[0].Caption, QStringLiteral("Select the build folder"));
    QCOMPARE(TDialogs::Requests()[0].StartFolder, dir);
    QCOMPARE(w->EFolder->Text(), listsOther ? other : dir);
    QCOMPARE(Listed(*w), listsOther ? QStringList{"o.txt"} : QStringList{"b.txt"});
    // Only another folder is read anew, which forgets the file shown.
    QCOMPARE(w->LFiles->ItemIndex(), listsOther ? -1 : 0);
    QCOMPARE(w->CurrentFile.isEmpty(), listsOther);
    QCOMPARE(Slots(*w), listsOther ? QStringLiteral("0 0 0 0 0 0 0 0") : QStringLiteral("2 0 0 0 0 0 0 0"));
}

void TstViewerFiles::selectingFiles()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    const QString dir = F.MakeDir(QStringLiteral("builds"));
    const QString a = Code("W", "R", {{"Str", 5}}, {2, 5});
    const QString b = Code("Mo", "W", {{"Heal", 3}}, {30});
    TViewerFixture::WriteBuild(dir, QStringLiteral("a.txt"), a);
    TViewerFixture::WriteBuild(dir, QStringLiteral("b.txt"), b);
    F.Show();
    TForm1 *w = F.Form;
    F.TypeFolder(dir);

    QVERIFY(F.ClickFile(QStringLiteral("a.txt")));
    QCOMPARE(w->SKCode->Text(), a);
    QCOMPARE(Slots(*w), QStringLiteral("2 5 0 0 0 0 0 0"));
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("W"));
    QCOMPARE(w->SavedCode, a);
    QVERIFY(!w->SKCode->ReadOnly());
    QVERIFY(!w->BCodeCancel->isEnabled());

    // A rank raised through its arrow, then another file: shown clean.
    QTest::mouseClick(w->UD1->childAt(8, 2), Qt::LeftButton);
    QCOMPARE(w->AV1->Caption(), QStringLiteral("6"));
    QVERIFY(w->SKCode->Text() != a);
    QVERIFY(w->SKCode->ReadOnly());
    QVERIFY(F.ClickFile(QStringLiteral("b.txt")));
    QCOMPARE(w->SKCode->Text(), b);
    QVERIFY(!w->SKCode->ReadOnly());
    QVERIFY(!w->BCodeCancel->isEnabled());
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("Mo"));
    QCOMPARE(w->AV1->Caption(), QStringLiteral("3"));

    // The file already selected is not read again: a typed code stays.
    w->SKCode->setFocus();
    QTest::keyClick(w->SKCode, Qt::Key_End);
    QTest::keyClick(w->SKCode, Qt::Key_Backspace);
    const QString typed = w->SKCode->Text();
    QVERIFY(F.ClickFile(QStringLiteral("b.txt")));
    QCOMPARE(w->SKCode->Text(), typed);
}

void TstViewerFiles::refreshKeepsTheBuildButForgetsTheFile()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    const QString dir = F.MakeDir(QStringLiteral("builds"));
    const QString a = Code("W", "R", {{"Str", 5}}, {2});
    const QString path = TViewerFixture::WriteBuild(dir, QStringLiteral("a.txt"), a);
    F.Show();
    TForm1 *w = F.Form;
    F.TypeFolder(dir);
    QVERIFY(F.ClickFile(QStringLiteral("a.txt")));
    TViewerFixture::WriteBuild(dir, QStringLiteral("new.txt"), a);
    const QString forum = w->GWBBCode->Text();

    QTest::mouseClick(w->Refresh, Qt::LeftButton);
    QCOMPARE(Listed(*w), (QStringList{"a.txt", "new.txt"}));
    QCOMPARE(w->LFiles->ItemIndex(), -1);
    QVERIFY(w->CurrentFile.isEmpty());
    VerifyBarReset(*w);
    QCOMPARE(w->AA1->Caption(), QStringLiteral("Strength"));
    QCOMPARE(w->AV1->Caption(), QStringLiteral("5"));
    QCOMPARE(w->GWBBCode->Text(), forum);
    QCOMPARE(w->SKCode->Text(), a);

    // Saving needs a file: nothing is asked, nothing written.
    w->SKCode->setFocus();
    QTest::keyClicks(w->SKCode, QStringLiteral("A"));
    QTest::mouseClick(w->BtnSave, Qt::LeftButton);
    QVERIFY(TDialogs::Requests().isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(f.readAll()), a);
}

void TstViewerFiles::unreadableOrEmptyFileShowsBadCode()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    const QString dir = F.MakeDir(QStringLiteral("builds"));
    TViewerFixture::WriteBuild(dir, QStringLiteral("a.txt"), Code("W", "R", {{"Str", 5}}, {2}));
    TViewerFixture::WriteBuild(dir, QStringLiteral("empty.txt"), QString());
    F.Show();
    TForm1 *w = F.Form;
    F.TypeFolder(dir);
    QVERIFY(F.ClickFile(QStringLiteral("a.txt")));
    QVERIFY(F.ClickFile(QStringLiteral("empty.txt")));
    QVERIFY(w->SKCode->Text().isEmpty());
    QVERIFY(w->BuildProfs->isVisible());
    QVERIFY(!w->Panel6->isVisible());
    // The previous build's rows stay beside the label.
    QCOMPARE(w->AA1->Caption(), QStringLiteral("Strength"));
}

// A listed link to a device is never read (/dev/zero would be read until the memory runs out;
// /dev/null here, which a reader that failed this would read quickly): the standard error box
// names it, and the edit keeps nothing of the file shown before.
void TstViewerFiles::entryThatIsNoRegularFileIsTold()
{
    TViewerFixture F;
    QVERIFY(F.Start());
    const QString dir = F.MakeDir(QStringLiteral("builds"));
    TViewerFixture::WriteBuild(dir, QStringLiteral("a.txt"), Code("W", "R", {{"Str", 5}}, {2}));
    const QString link = dir + QStringLiteral("/z.txt");
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    F.Show();
    TForm1 *w = F.Form;
    F.TypeFolder(dir);
    QVERIFY(F.ClickFile(QStringLiteral("a.txt")));

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok());
    QVERIFY(F.ClickFile(QStringLiteral("z.txt")));
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QCOMPARE(TDialogs::Requests()[0].Text,
             QStringLiteral("Cannot open file \"%1\": it is not a regular file").arg(link));
    QVERIFY(w->SKCode->Text().isEmpty());
    QVERIFY(w->SavedCode.isEmpty());
    QVERIFY(w->BuildProfs->isVisible());
}

void TstViewerFiles::damagedPictureShowsAsNone_data()
{
    using namespace damagedpictures;
    QTest::addColumn<QString>("file"); // in the img folder
    QTest::addColumn<QByteArray>("bytes");
    const QImage icon = FramedImage(35, 35, TViewerFixture::NoProfessionIconColour);
    const QImage skill = FramedImage(40, 40, Qt::darkYellow);
    AddDamagedRows({{QStringLiteral("X.png"), Encoded(icon, "PNG")},
                    {QStringLiteral("2.jpg"), Encoded(skill, "JPEG")}});
}

// A damaged picture (the "X" icon that the window starts with and this build's secondary shows,
// a skill of the build) shows as no picture: no box at start, while the folder is typed, nor
// when the build is opened, which is shown whole.
void TstViewerFiles::damagedPictureShowsAsNone()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    TViewerFixture F;
    QFile picture(F.ExeDir() + QStringLiteral("img/") + file);
    QVERIFY(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(picture.write(bytes), bytes.size());
    picture.close();

    QVERIFY(F.Start());
    F.Show();
    TForm1 *w = F.Form;
    QCOMPARE(w->Prof1->HasPicture(), file != QLatin1String("X.png"));
    F.Load(Code(QStringLiteral("W"), QStringLiteral("X"), {}, {1, 2, 3}));
    QVERIFY(TDialogs::Requests().isEmpty());

    QCOMPARE(Slots(*w), QStringLiteral("1 2 3 0 0 0 0 0"));
    QCOMPARE(w->Prof1->Hint(), QStringLiteral("W"));
    QCOMPARE(w->Prof2->Hint(), QStringLiteral("X"));
    QCOMPARE(w->SK2->HasPicture(), file != QLatin1String("2.jpg"));
    QCOMPARE(w->Prof2->HasPicture(), file != QLatin1String("X.png"));
    QVERIFY(w->SK1->HasPicture());
    QVERIFY(w->Prof1->HasPicture());
    QVERIFY(w->GWBBCode->Text().startsWith(QStringLiteral("[build prof="))); // shown to the end
}

void TstViewerFiles::placementUnderItsOwnKey()
{
    const QString viewerKey = QStringLiteral("software\\Vostrel\\Tarnholm");
    const QString editorKey = QStringLiteral("software\\Vostrel\\Tarnwick");
    TViewerFixture F;
    RegWriteText(TRootKey::CurrentUser, editorKey, QStringLiteral("WindowLeft"), QStringLiteral("7"));
    QVERIFY(F.Start());
    F.Show();
    F.Form->move(60, 70);
    F.Form->resize(900, 650);
    QCoreApplication::processEvents();
    const QRect frame = F.Form->frameGeometry();
    F.Form->close();
    QCOMPARE(StoredText(viewerKey, QStringLiteral("WindowWidth")).isEmpty(), false);
    QCOMPARE(StoredText(editorKey, QStringLiteral("WindowLeft")), QStringLiteral("7"));
    QVERIFY(StoredText(editorKey, QStringLiteral("WindowWidth")).isEmpty());

    // The next start comes back at the stored size.
    TViewerFixture G;
    TRegistry::SetFolder(F.RegistryDir());
    QVERIFY(G.Start());
    G.Form->show();
    QCoreApplication::processEvents();
    QCOMPARE(G.Form->frameGeometry(), frame);
    QCOMPARE(G.Form->size(), QSize(900, 650));
}

QTEST_MAIN(TstViewerFiles)
#include "tst_viewerfiles.moc"
