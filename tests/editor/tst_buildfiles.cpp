// The build folder, the build files and the code edit of Tarnwick's window: loading a file,
// the clean and modified looks of the code edit, typing, saving, undoing, and the folder panel's
// add, rename, delete, refresh and browse, driven as a user does and checked by what the window
// shows and what lands on disk.
#include "EditorFixture.h"

#include "Application.h"
#include "Common.h"
#include "CommonGui.h"
#include "Dialogs.h"
#include "FileAccess.h"
#include "FileRights.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TAttrs = QList<std::pair<QString, int>>;

// The code of a build, encoded by the template codec against the window's game data.
QString CodeOf(int Prof1, int Prof2, const TAttrs &Attrs, const QList<int> &Skills)
{
    TTemplate t;
    t.FProf1 = Prof1;
    t.FProf2 = Prof2;
    for (const auto &[abbr, rank] : Attrs) {
        t.FAttrNames.append(abbr);
        t.FAttrValues.Add(rank);
    }
    for (int i = 0; i < 8; ++i)
        t.FSkills.SetItem(i, i < Skills.size() ? Skills[i] : 0);
    t.Encode();
    return t.FCode;
}

// Warrior / Monk, Strength 12 (97 points) and Healing Prayers 3 (6 points).
QString CodeA()
{
    return CodeOf(1, 3, {{QStringLiteral("Str"), 12}, {QStringLiteral("Heal"), 3}}, {2, 3, 1, 0, 0, 0, 0, 7});
}
const QString ShownA = QStringLiteral("W/Mo 2,3,1,0,0,0,0,7 97");

// Ranger / Warrior, Marksmanship 10 (61 points).
QString CodeB()
{
    return CodeOf(2, 1, {{QStringLiteral("Mark"), 10}}, {5, 6, 0, 0, 0, 0, 0, 8});
}
const QString ShownB = QStringLiteral("R/W 5,6,0,0,0,0,0,8 139");

const QString EmptyBuildCode = QStringLiteral("OAAgMAAAAAAAAAAAAAAA");
const QString ShownReset = QStringLiteral("X/X 0,0,0,0,0,0,0,0 200");
const QString ShownBad = QStringLiteral("bad code; ") + ShownReset;

const QString SaveQuestion = QStringLiteral("Save the build into its file?");
const QString DeleteQuestion = QStringLiteral("Delete this build file?");
const QString RenameError = QStringLiteral("A file of that name exists already");

// What the build area shows: profession hints, the bar's skill ids and the points left, with
// the bad-code label in front when it is visible.
QString Shown(TMainForm &W)
{
    QStringList ids;
    for (TImage *slot : W.SKSlots())
        ids << slot->Hint();
    QString s = W.Prof1->Hint() + QLatin1Char('/') + W.Prof2->Hint() + QLatin1Char(' ') +
                ids.join(QLatin1Char(',')) + QLatin1Char(' ') + W.AVT->Caption();
    if (W.BuildProfs->Visible())
        s.prepend(QStringLiteral("bad code; "));
    return s;
}

// The code edit's look: "clean" (editable, window colour, cancel disabled), "modified"
// (read-only, button face, cancel enabled) or the odd mixture found.
QString Look(TMainForm &W)
{
    const bool readOnly = W.SKCode->ReadOnly();
    const QColor colour = W.SKCode->Color();
    const bool cancel = W.BCodeCancel->Enabled();
    if (!readOnly && colour == clWindow && !cancel)
        return QStringLiteral("clean");
    if (readOnly && colour == clBtnFace && cancel)
        return QStringLiteral("modified");
    return QStringLiteral("mixed: read-only %1, colour %2, cancel %3")
        .arg(readOnly)
        .arg(colour.name())
        .arg(cancel);
}

QString SelectedName(TMainForm &W)
{
    const int i = W.LFiles->ItemIndex();
    return i < 0 ? QString() : W.LFiles->Items()->Strings(i);
}

void WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", qPrintable(Path));
}

QByteArray ReadBytes(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// The folder's files with their contents, to show that an operation touched nothing.
QMap<QString, QByteArray> FolderContents(const QString &Dir)
{
    QMap<QString, QByteArray> m;
    for (const QString &name : QDir(Dir).entryList(QDir::Files))
        m.insert(name, ReadBytes(Dir + QLatin1Char('/') + name));
    return m;
}

// Every entry below Dir, its sub-folders included, with the contents of its files.
QMap<QString, QByteArray> TreeContents(const QString &Dir)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(Dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        m.insert(QDir(Dir).relativeFilePath(path), it.fileInfo().isFile() ? ReadBytes(path) : QByteArray());
    }
    return m;
}

// A scratch folder holding these build files (name, code).
QString MakeFolder(TEditorFixture &F, const QString &Name, const QList<std::pair<QString, QString>> &Files)
{
    const QString dir = F.MakeDir(Name);
    for (const auto &[file, code] : Files)
        WriteBytes(dir + QLatin1Char('/') + file, code.toLatin1());
    return dir;
}

// Points the window at Dir the way start-up does (the folder text); nothing gets selected.
void OpenFolder(TMainForm &W, const QString &Dir)
{
    W.EFolder->SetText(Dir);
    QCOMPARE(W.LFiles->Directory(), Dir);
    QCOMPARE(W.LFiles->ItemIndex(), -1);
}

// Selects an entry of the file list with the mouse.
void ClickFile(TMainForm &W, const QString &Name)
{
    const int i = W.LFiles->Items()->IndexOf(Name);
    QVERIFY2(i >= 0, qPrintable(Name));
    W.LFiles->ClickItem(i);
    QCOMPARE(SelectedName(W), Name);
}

// The usual start of a test: a "builds" folder holding these files, the window pointed at it,
// and Select clicked when given.
QString OpenBuilds(TEditorFixture &F, const QList<std::pair<QString, QString>> &Files,
                   const QString &Select = {})
{
    const QString dir = MakeFolder(F, QStringLiteral("builds"), Files);
    OpenFolder(*F.Form, dir);
    if (!Select.isEmpty())
        ClickFile(*F.Form, Select);
    return dir;
}

// What an editing handler does with a code it encoded: the edit turns read-only, then shows it.
void GraphicalEdit(TMainForm &W, const QString &Code)
{
    W.CodeInSync = false;
    W.SKCode->SetReadOnly(true);
    W.SKCode->SetText(Code);
}

// The file-name prompt answered with Name and OK; what it showed is kept in Shown (title, name).
TDialogAnswer PromptOk(const QString &Name, std::shared_ptr<QStringList> Shown = {})
{
    return TDialogAnswer::Modal([Name, Shown](QWidget &Form) {
        auto &prompt = static_cast<TfPrompt &>(Form);
        if (Shown)
            *Shown = {prompt.Caption(), prompt.Edit->Text()};
        prompt.Edit->SetText(Name);
        prompt.BOKClick(prompt.BOK);
    });
}

// The standard error box of a handler that failed: the error icon, the application's title, and
// a text that starts with Start (the operation and the file's name) and ends with Reason.
void CheckErrorBox(const TDialogRequest &Box, const QString &Start, const QString &Reason)
{
    QCOMPARE(Box.Kind, TDialogKind::Error);
    QCOMPARE(Box.Caption, Application->Title());
    QVERIFY2(Box.Text.startsWith(Start) && Box.Text.endsWith(Reason), qPrintable(Box.Text));
}

// The button of the folder panel or the save button, by what it does.
QAbstractButton *ButtonOf(TMainForm &W, const QString &Action)
{
    const QMap<QString, QAbstractButton *> buttons{
        {QStringLiteral("add"), W.AddFile},       {QStringLiteral("rename"), W.RenameFile},
        {QStringLiteral("delete"), W.DeleteFile}, {QStringLiteral("refresh"), W.Refresh},
        {QStringLiteral("save"), W.BtnSave}};
    return buttons.value(Action);
}

// Types Text into the code edit from its start, replacing what it held, as the user does.
void TypeCode(TMainForm &W, const QString &Text)
{
    W.SKCode->SelectAll();
    QTest::keyClicks(W.SKCode, Text);
    QCOMPARE(W.SKCode->Text(), Text);
}

} // namespace

class TstBuildFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Unanswered dialog"))); }

    void loadingAFileShowsItsBuild();
    void fileContentsAreLoadedAsTheyStand_data();
    void fileContentsAreLoadedAsTheyStand();
    void typedCodeIsShownAtEachKeystrokeAndSaved();
    void loadedTextsShowTheirStart();
    void largeBuildFile_data();
    void largeBuildFile();
    void graphicalEditAndCancel();
    void keystrokeAfterSavedGraphicalEditLocksTheEdit();
    void saveWritesNothing_data();
    void saveWritesNothing();
    void failedSaveTellsWhatTheFileHolds_data();
    void failedSaveTellsWhatTheFileHolds();
    void saveTakesTheLongestName();
    void saveWritesInPlaceWhereTheFileMustStay_data();
    void saveWritesInPlaceWhereTheFileMustStay();
    void entryThatIsNoRegularFileIsTold_data();
    void entryThatIsNoRegularFileIsTold();
    void saveWritesOnlyAFileReadWhole_data();
    void saveWritesOnlyAFileReadWhole();
    void refusedOperationIsToldAndChangesNothing_data();
    void refusedOperationIsToldAndChangesNothing();
    void vanishedFileOrFolderIsToldAndUnlisted_data();
    void vanishedFileOrFolderIsToldAndUnlisted();
    void emptyNameMakesAListedFile_data();
    void emptyNameMakesAListedFile();
    void backslashIsACharacterOfAName_data();
    void backslashIsACharacterOfAName();
    void addCreatesSelectsAndLoads_data();
    void addCreatesSelectsAndLoads();
    void addChangesNothing_data();
    void addChangesNothing();
    void addOntoANameTakenByNoRegularFile_data();
    void addOntoANameTakenByNoRegularFile();
    void nameThatLeavesTheFolderIsRefused_data();
    void nameThatLeavesTheFolderIsRefused();
    void pastedNameStaysInTheFolder_data();
    void pastedNameStaysInTheFolder();
    void rename_data();
    void rename();
    void renameOrDeleteWithoutAnswerChangesNothing_data();
    void renameOrDeleteWithoutAnswerChangesNothing();
    void deleteTheOnlyFile();
    void deleteLoadsTheFirstRemaining();
    void refresh_data();
    void refresh();
    void browseFolder_data();
    void browseFolder();
    void folderTextColourAndList();
    void bitDumpListsTheCurrentTemplate();
};

// ---- loading and the code edit ---------------------------------------------------------------

void TstBuildFiles::loadingAFileShowsItsBuild()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}});

    for (const auto &[name, code, shown] :
         {std::tuple{QStringLiteral("b.txt"), CodeB(), ShownB}, std::tuple{QStringLiteral("a.txt"), CodeA(), ShownA}}) {
        ClickFile(W, name);
        QCOMPARE(W.CurrentFile, dir + QLatin1Char('/') + name);
        QCOMPARE(W.SKCode->Text(), code);
        QCOMPARE(W.SavedCode, code);
        QVERIFY(W.CodeInSync);
        QCOMPARE(Look(W), QStringLiteral("clean"));
        QCOMPARE(Shown(W), shown);
    }

    // The list read anew with nothing selected: the area is reset, the edit keeps its code.
    RefreshFileList(W.LFiles);
    QCOMPARE(W.LFiles->ItemIndex(), -1);
    QCOMPARE(W.CurrentFile, QString());
    QCOMPARE(Shown(W), ShownReset);
    QCOMPARE(W.SKCode->Text(), CodeA());
    QCOMPARE(W.SavedCode, CodeA());
    QCOMPARE(Look(W), QStringLiteral("clean"));
}

void TstBuildFiles::fileContentsAreLoadedAsTheyStand_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sparseSize"); // a file of that size instead, when not 0
    QTest::addColumn<QString>("message");   // the plain message shown, if any
    QTest::addColumn<QString>("text");      // the edit's text afterwards
    QTest::addColumn<bool>("bad");

    QTest::newRow("empty file") << QByteArray() << qint64(0) << QString() << QString() << true;
    QTest::newRow("code and CR LF") << QByteArray("@A\r\n") << qint64(0) << QString()
                                    << QStringLiteral("@A\r\n") << true;
    QTest::newRow("code and LF") << QByteArray("@A\n") << qint64(0) << QString() << QStringLiteral("@A\n")
                                 << true;
    QTest::newRow("not a code") << QByteArray("hello \xe9") << qint64(0) << QString()
                                << QStringLiteral("hello \u00e9") << true;
    QTest::newRow("50 MiB") << QByteArray() << qint64(52428800)
                            << QStringLiteral("Too big file (> 50 Mb)") << QString() << true;
    // Past the 32,767 characters where a one-line edit may stop.
    QByteArray long40k;
    for (int i = 0; long40k.size() < 40000; ++i)
        long40k += QByteArray::number(i) + (i % 7 ? " " : " \xe9\xff ");
    long40k.truncate(40000);
    QTest::newRow("40,000 characters")
        << long40k << qint64(0) << QString() << QString::fromLatin1(long40k) << true;
    const QByteArray tail(2000000, 'x');
    QTest::newRow("a code and 2,000,000 characters")
        << QByteArray("@A") + tail << qint64(0) << QString()
        << QStringLiteral("@A") + QString::fromLatin1(tail) << false;
}

void TstBuildFiles::fileContentsAreLoadedAsTheyStand()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(bool, bad);

    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    // "@A" stands for the valid code of build A.
    content.replace("@A", CodeA().toLatin1());
    text.replace(QStringLiteral("@A"), CodeA());
    const QString dir = MakeFolder(F, "builds", {{"b.txt", CodeB()}});
    const QString path = dir + QStringLiteral("/a.txt");
    WriteBytes(path, content);
    if (sparseSize > 0) {
        QFile f(path);
        QVERIFY(f.resize(sparseSize));
    }
    OpenFolder(W, dir);
    ClickFile(W, QStringLiteral("b.txt"));

    TDialogs::Reset();
    if (!message.isEmpty())
        TDialogs::Queue(TDialogAnswer::Ok());
    ClickFile(W, QStringLiteral("a.txt"));
    if (message.isEmpty()) {
        QCOMPARE(TDialogs::Requests().size(), 0);
    } else {
        QCOMPARE(TDialogs::Requests().size(), 1);
        QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Message);
        QCOMPARE(TDialogs::Requests()[0].Text, message);
    }
    QCOMPARE(W.SKCode->Text(), text);
    QCOMPARE(W.SavedCode, text);
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QCOMPARE(W.BuildProfs->Visible(), bad);
    if (bad)
        QCOMPARE(Shown(W), ShownBad);

    // Saved back, the file holds exactly what it held.
    if (sparseSize == 0) {
        TDialogs::Queue(TDialogAnswer::Ok());
        W.BtnSaveClick(W.BtnSave);
        QCOMPARE(ReadBytes(path), content);
    }
}

void TstBuildFiles::typedCodeIsShownAtEachKeystrokeAndSaved()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));

    const QString typed = CodeB();
    W.SKCode->SelectAll();
    for (int n = 1; n <= typed.size(); ++n) {
        QTest::keyClick(W.SKCode, typed.at(n - 1).toLatin1());
        const QString prefix = typed.left(n);
        QCOMPARE(W.SKCode->Text(), prefix);
        QCOMPARE(Look(W), QStringLiteral("clean"));
        TTemplate t;
        t.FCode = prefix;
        t.Decode();
        QVERIFY2(W.BuildProfs->Visible() != t.FValid, qPrintable(prefix));
        QCOMPARE(W.CurrentTemplate->FCode, prefix);
    }
    QCOMPARE(Shown(W), ShownB);
    QCOMPARE(W.SavedCode, CodeA());
    QCOMPARE(ReadBytes(dir + "/a.txt"), CodeA().toLatin1());

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok());
    W.BtnSave->Click();
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Question);
    QCOMPARE(TDialogs::Requests()[0].Text, SaveQuestion);
    QCOMPARE(TDialogs::Requests()[0].Caption, QString());
    QCOMPARE(ReadBytes(dir + "/a.txt"), typed.toLatin1());
    QCOMPARE(W.SavedCode, typed);
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QVERIFY(W.CodeInSync);
}

// The code and the forum text, too long for their edits, show their first characters once a
// file is loaded; typing goes where the user puts the cursor.
void TstBuildFiles::loadedTextsShowTheirStart()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    F.Show();
    TMainForm &W = *F.Form;
    const QString code = CodeA() + QString(80, QLatin1Char('A'));
    OpenBuilds(F, {{"a.txt", code}}, QStringLiteral("a.txt"));
    QCOMPARE(Shown(W), ShownA);
    QVERIFY(W.GWBBCode->Text().startsWith(QStringLiteral("[build prof=W/Mo ")));
    for (TEdit *e : {W.SKCode, W.GWBBCode}) {
        QVERIFY(e->fontMetrics().horizontalAdvance(e->Text()) > e->width());
        QCOMPARE(e->cursorPosition(), 0);
        e->grab(); // the view follows the cursor when painted
        QVERIFY2(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10,
                 qPrintable(e->Name()));
    }

    W.SKCode->setFocus();
    QTest::keyClick(W.SKCode, Qt::Key_End);
    QTest::keyClick(W.SKCode, 'A');
    QCOMPARE(W.SKCode->Text(), code + QLatin1Char('A'));
    QCOMPARE(W.SKCode->cursorPosition(), code.size() + 1);
}

// A build file far longer than any code (a code with a long tail, every character read): its
// build shows, the edit shows it from its first character, a key typed at its end decodes the
// whole text again, and Save writes it back byte for byte.
void TstBuildFiles::largeBuildFile_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an alphabet character: the same build") << 'A' << ShownA;
    QTest::newRow("a space: a bad code") << ' ' << ShownBad;
}

void TstBuildFiles::largeBuildFile()
{
    QFETCH(char, key);
    QFETCH(QString, shown);
    TEditorFixture F;
    QVERIFY(F.Start());
    F.Show();
    TMainForm &W = *F.Form;
    const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    const QString code = CodeA() + alphabet.repeated(5000); // 320,000 characters
    const QString dir = OpenBuilds(F, {{"a.txt", code}}, QStringLiteral("a.txt"));
    QCOMPARE(W.SKCode->Text(), code);
    QCOMPARE(Shown(W), ShownA);
    QCOMPARE(W.SKCode->cursorPosition(), 0);
    W.SKCode->grab();
    QVERIFY(W.SKCode->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10);

    W.SK1->SetHint(QStringLiteral("999")); // shown again only by a new decode
    W.SKCode->setFocus();
    QTest::keyClick(W.SKCode, Qt::Key_End);
    QTest::keyClick(W.SKCode, key);
    QCOMPARE(W.SKCode->Text(), code + QLatin1Char(key));
    QCOMPARE(Shown(W), shown);
    QCOMPARE(Look(W), QStringLiteral("clean"));

    TDialogs::Queue(TDialogAnswer::Ok());
    W.BtnSaveClick(W.BtnSave);
    QCOMPARE(ReadBytes(dir + "/a.txt"), (code + QLatin1Char(key)).toLatin1());
}

void TstBuildFiles::graphicalEditAndCancel()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));

    // The new code is shown read-only and not decoded again: the window already shows it.
    W.SK1->SetHint(QStringLiteral("999"));
    GraphicalEdit(W, CodeB());
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(Look(W), QStringLiteral("modified"));
    QCOMPARE(W.SK1->Hint(), QStringLiteral("999"));
    QCOMPARE(W.SavedCode, CodeA());

    // Typing is refused while the edit is modified.
    QTest::keyClick(W.SKCode, Qt::Key_End);
    QTest::keyClick(W.SKCode, 'Q');
    QCOMPARE(W.SKCode->Text(), CodeB());

    // An edit that comes back to the saved code looks clean again.
    GraphicalEdit(W, CodeA());
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QVERIFY(!W.CodeInSync);
    GraphicalEdit(W, CodeB());
    QCOMPARE(Look(W), QStringLiteral("modified"));

    // Cancel restores the saved code, decodes it and lets the user type again.
    W.SK1->SetHint(QStringLiteral("999"));
    W.BCodeCancel->Click();
    QCOMPARE(W.SKCode->Text(), CodeA());
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QVERIFY(W.CodeInSync);
    QCOMPARE(Shown(W), ShownA);
    QCOMPARE(ReadBytes(dir + "/a.txt"), CodeA().toLatin1());
}

void TstBuildFiles::keystrokeAfterSavedGraphicalEditLocksTheEdit()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));
    GraphicalEdit(W, CodeB());

    TDialogs::Queue(TDialogAnswer::Ok());
    W.BtnSaveClick(W.BtnSave);
    QCOMPARE(ReadBytes(dir + "/a.txt"), CodeB().toLatin1());
    QCOMPARE(W.SavedCode, CodeB());
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QVERIFY(!W.CodeInSync);

    // The first character that makes the text differ turns the edit read-only.
    QTest::keyClick(W.SKCode, Qt::Key_End);
    QTest::keyClick(W.SKCode, 'A');
    QCOMPARE(W.SKCode->Text(), CodeB() + QLatin1Char('A'));
    QCOMPARE(Look(W), QStringLiteral("modified"));
    QTest::keyClick(W.SKCode, 'B');
    QCOMPARE(W.SKCode->Text(), CodeB() + QLatin1Char('A'));

    W.BCodeCancel->Click();
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QCOMPARE(Shown(W), ShownB);
}

// ---- saving ------------------------------------------------------------------------------------

void TstBuildFiles::saveWritesNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("nothing selected") << QStringLiteral("none");
    QTest::newRow("question cancelled") << QStringLiteral("cancel");
    QTest::newRow("question escaped") << QStringLiteral("escape");
}

void TstBuildFiles::saveWritesNothing()
{
    QFETCH(QString, situation);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));
    GraphicalEdit(W, CodeB());

    if (situation == QLatin1String("none"))
        RefreshFileList(W.LFiles);
    const auto before = FolderContents(dir);

    TDialogs::Reset();
    const bool asked = situation == QLatin1String("cancel") || situation == QLatin1String("escape");
    if (asked)
        TDialogs::Queue(situation == QLatin1String("cancel") ? TDialogAnswer::Cancel() : TDialogAnswer::Escape());
    W.BtnSave->Click();

    QCOMPARE(TDialogs::Requests().size(), asked ? 1 : 0);
    QCOMPARE(FolderContents(dir), before);
    QCOMPARE(W.SavedCode, CodeA());
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(Look(W), QStringLiteral("modified"));
}

// A save that the disk refuses, when writing or only when the data reaches the disk, is told by
// the standard error box, which says that the file keeps its old code, and leaves the file,
// SavedCode and the look as they were. Where only the folder could not be flushed after the new
// file took the old one's name, the file holds the new code: the window takes it as saved, and
// the box says that its reaching the disk is not confirmed.
void TstBuildFiles::failedSaveTellsWhatTheFileHolds_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<int>("folderSyncError");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("saved");
    const QString NotWritten = QStringLiteral("Cannot write file \"%1\": ");
    const QString Kept = QStringLiteral("; the file keeps its old code");
    QTest::newRow("disk full") << int(TWriteFault::DiskFull) << qint64(0) << 0 << NotWritten
                               << QStringLiteral("No space left on device") + Kept << false;
    QTest::newRow("disk full after a few bytes") << int(TWriteFault::DiskFull) << qint64(4) << 0 << NotWritten
                                                 << QStringLiteral("No space left on device") + Kept << false;
    QTest::newRow("I/O error found at the flush to the disk")
        << int(TWriteFault::IoError) << qint64(1 << 20) << 0 << NotWritten
        << QStringLiteral("Input/output error") + Kept << false;
    QTest::newRow("folder not flushed") << int(TWriteFault::None) << qint64(0) << EIO
                                        << QStringLiteral("File \"%1\" was written, but the system could not "
                                                          "confirm that it reached the disk: ")
                                        << QStringLiteral("Input/output error") << true;
}

void TstBuildFiles::failedSaveTellsWhatTheFileHolds()
{
    QFETCH(int, fault);
    QFETCH(qint64, after);
    QFETCH(int, folderSyncError);
    QFETCH(QString, told);
    QFETCH(QString, reason);
    QFETCH(bool, saved);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeB()}}, QStringLiteral("a.txt"));
    const QString path = dir + QStringLiteral("/a.txt");
    // A longer code than the file's: a full disk has no room for it, in place or beside.
    GraphicalEdit(W, CodeA());

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the question
    TDialogs::Queue(TDialogAnswer::Ok()); // the error box
    TWriteFaults faults;
    faults.Kind = TWriteFault(fault);
    faults.AfterBytes = after;
    faults.FolderSyncError = folderSyncError;
    SetWriteFaultsForTesting(faults);
    QTest::mouseClick(W.BtnSave, Qt::LeftButton);
    SetWriteFaultForTesting(TWriteFault::None);

    QCOMPARE(TDialogs::Requests().size(), 2);
    CheckErrorBox(TDialogs::Requests()[1], told.arg(path), reason);
    QCOMPARE(ReadBytes(path), (saved ? CodeA() : CodeB()).toLatin1());
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    QCOMPARE(W.SKCode->Text(), CodeA());
    QCOMPARE(W.SavedCode, saved ? CodeA() : CodeB());
    QCOMPARE(Look(W), saved ? QStringLiteral("clean") : QStringLiteral("modified"));
}

// A name of 255 bytes, the longest the system takes, is saved like any other.
void TstBuildFiles::saveTakesTheLongestName()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".txt");
    const QString dir = OpenBuilds(F, {{name, CodeA()}}, name);
    TypeCode(W, CodeB());

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the question
    W.BtnSave->click();

    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Question);
    QCOMPARE(ReadBytes(dir + QLatin1Char('/') + name), CodeB().toLatin1());
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QCOMPARE(W.SavedCode, CodeB());
    QCOMPARE(Look(W), QStringLiteral("clean"));
}

// Where the file's name cannot be given to a new file (a sticky folder holding another user's
// file, a name mounted over), its owner cannot be given to one, the disk has no room for a second
// copy, or it has another name, Save writes the file in place: it is saved as a plain writing
// would, and nothing is told.
void TstBuildFiles::saveWritesInPlaceWhereTheFileMustStay_data()
{
    QTest::addColumn<int>("renameError");
    QTest::addColumn<int>("ownerError");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("secondName");
    QTest::newRow("name not to be replaced (sticky folder)") << EPERM << 0 << false << false;
    QTest::newRow("name mounted over") << EBUSY << 0 << false << false;
    QTest::newRow("owner not to be given") << 0 << EPERM << false << false;
    QTest::newRow("no room for a second copy (a shorter code)") << 0 << 0 << true << false;
    QTest::newRow("another name of the file") << 0 << 0 << false << true;
}

void TstBuildFiles::saveWritesInPlaceWhereTheFileMustStay()
{
    QFETCH(int, renameError);
    QFETCH(int, ownerError);
    QFETCH(bool, diskFull);
    QFETCH(bool, secondName);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));
    const QString path = dir + QStringLiteral("/a.txt");
    const QString other = F.ScratchDir() + QStringLiteral("other name");
    if (secondName)
        QCOMPARE(link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    struct stat before {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &before), 0);
    GraphicalEdit(W, CodeB());

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the question
    TWriteFaults faults;
    faults.RenameError = renameError;
    faults.OwnerError = ownerError;
    faults.Kind = diskFull ? TWriteFault::DiskFull : TWriteFault::None;
    SetWriteFaultsForTesting(faults);
    QTest::mouseClick(W.BtnSave, Qt::LeftButton);
    SetWriteFaultForTesting(TWriteFault::None);

    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Question);
    QCOMPARE(ReadBytes(path), CodeB().toLatin1());
    if (secondName)
        QCOMPARE(ReadBytes(other), CodeB().toLatin1());
    struct stat after {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    QCOMPARE(W.SavedCode, CodeB());
    QCOMPARE(Look(W), QStringLiteral("clean"));
}

// A listed entry that is no regular file (a link to a device such as /dev/zero, or to a pipe) is
// never read: the standard error box names it, and the edit keeps nothing of the file shown
// before. (The device here is /dev/null, which a reader that failed this would read quickly.)
void TstBuildFiles::entryThatIsNoRegularFileIsTold_data()
{
    QTest::addColumn<QString>("target"); // what z.txt links to
    QTest::newRow("link to a device") << QStringLiteral("/dev/null");
    QTest::newRow("link to a pipe") << QStringLiteral("pipe");
}

void TstBuildFiles::entryThatIsNoRegularFileIsTold()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, target);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = MakeFolder(F, QStringLiteral("builds"), {{"a.txt", CodeA()}});
    const QString link = dir + QStringLiteral("/z.txt");
    if (target == QLatin1String("pipe")) {
        const QString pipe = F.ScratchDir() + QStringLiteral("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
        QVERIFY(QFile::link(pipe, link));
    } else {
        QVERIFY(QFile::link(target, link));
    }
    OpenFolder(W, dir);
    QCOMPARE(W.LFiles->Items()->ToStringList(), (QStringList{"a.txt", "z.txt"}));
    ClickFile(W, QStringLiteral("a.txt"));
    GraphicalEdit(W, CodeB());

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the error box
    ClickFile(W, QStringLiteral("z.txt"));
    QCOMPARE(TDialogs::Requests().size(), 1);
    CheckErrorBox(TDialogs::Requests()[0], "Cannot open file \"" + link + "\": ",
                  QStringLiteral("it is not a regular file"));
    QCOMPARE(W.CurrentFile, link);
    QCOMPARE(W.SKCode->Text(), QString());
    QCOMPARE(W.SavedCode, QString());
    QCOMPARE(Shown(W), ShownBad);
    QCOMPARE(Look(W), QStringLiteral("clean"));

    // Nor is it ever written (tried on the test's own pipe alone: the system's devices are not
    // the test's to lose).
    if (target != QLatin1String("pipe"))
        return;
    TypeCode(W, CodeA());
    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the error box
    W.BtnSave->click();
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Error);
    QVERIFY(QFileInfo(link).isSymLink());
#else
    QSKIP("pipes and links are made here with calls of other systems");
#endif
}

// A file that the reader refused is never replaced by what the edit holds, whatever the user
// typed since; a file read whole is saved as always, an empty one included.
void TstBuildFiles::saveWritesOnlyAFileReadWhole_data()
{
    QTest::addColumn<QString>("file");     // "code", "empty", "too big" or "unreadable"
    QTest::addColumn<bool>("saved");
    QTest::newRow("file read whole") << QStringLiteral("code") << true;
    QTest::newRow("empty file read whole") << QStringLiteral("empty") << true;
    QTest::newRow("file of 50 MiB") << QStringLiteral("too big") << false;
    QTest::newRow("file without the read right") << QStringLiteral("unreadable") << false;
}

void TstBuildFiles::saveWritesOnlyAFileReadWhole()
{
    QFETCH(QString, file);
    QFETCH(bool, saved);
    const bool unreadable = file == QLatin1String("unreadable");
    if (unreadable)
        SKIP_UNLESS_FILE_RIGHTS_HOLD();
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", file == QLatin1String("empty") ? QString() : CodeA()},
                                       {"b.txt", CodeB()}},
                                   QStringLiteral("b.txt"));
    const QString path = dir + QStringLiteral("/a.txt");
    if (file == QLatin1String("too big"))
        QVERIFY(QFile::resize(path, 52428800));
    std::optional<TRightsForScope> rights;
    if (unreadable)
        rights.emplace(path, QFile::WriteOwner);
    const QFileInfo before(path);

    TDialogs::Reset();
    const bool refused = file == QLatin1String("too big") || unreadable;
    if (refused)
        TDialogs::Queue(TDialogAnswer::Ok()); // "Too big file" or the error box of the load
    ClickFile(W, QStringLiteral("a.txt"));
    QCOMPARE(TDialogs::Requests().size(), refused ? 1 : 0);
    if (unreadable)
        CheckErrorBox(TDialogs::Requests()[0], "Cannot open file \"" + path + "\": ", "Permission denied");

    TypeCode(W, CodeB());
    const QString savedBefore = W.SavedCode;
    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the question, or the error box
    W.BtnSave->Click();

    QCOMPARE(TDialogs::Requests().size(), 1);
    if (saved) {
        QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Question);
        QCOMPARE(ReadBytes(path), CodeB().toLatin1());
        QCOMPARE(W.SavedCode, CodeB());
        return;
    }
    CheckErrorBox(TDialogs::Requests()[0], "Cannot save file \"" + path + "\": ",
                  "it was not read whole, and saving would replace what was not read");
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(W.SavedCode, savedBefore);
    rights.reset();
    const QFileInfo after(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());
    if (unreadable)
        QCOMPARE(ReadBytes(path), CodeA().toLatin1());
}

// Add, rename, delete and save that the file system refuses: the standard error box names the
// file and gives the system's reason, and the folder and the window stay as they were.
void TstBuildFiles::refusedOperationIsToldAndChangesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("locked");  // made read-only: "folder", "file", "both" or ''
    QTest::addColumn<QString>("typed");   // the prompt's answer for add and rename
    QTest::addColumn<QString>("start");   // "<d>" stands for the folder
    QTest::addColumn<QString>("reason");

    const QString denied = QStringLiteral("Permission denied");
    QTest::newRow("add, folder without write right")
        << "add" << "folder" << "new" << "Cannot create file \"<d>/new.txt\": " << denied;
    QTest::newRow("rename, folder without write right")
        << "rename" << "folder" << "renamed"
        << "Cannot rename file \"<d>/a.txt\" to \"<d>/renamed.txt\": " << denied;
    QTest::newRow("delete, folder without write right")
        << "delete" << "folder" << "" << "Cannot delete file \"<d>/a.txt\": " << denied;
    QTest::newRow("save, read-only file")
        << "save" << "file" << "" << "Cannot create file \"<d>/a.txt\": "
        << "is not writable; the file keeps its old code";
    QTest::newRow("save, read-only file in a folder without write right")
        << "save" << "both" << "" << "Cannot create file \"<d>/a.txt\": "
        << "is not writable; the file keeps its old code";
}

void TstBuildFiles::refusedOperationIsToldAndChangesNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, locked);
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(QString, reason);
    if (!locked.isEmpty())
        SKIP_UNLESS_FILE_RIGHTS_HOLD();
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));
    GraphicalEdit(W, CodeB());
    const auto before = FolderContents(dir);
    const TTemplate *old = W.CurrentTemplate.get();
    const QString shownBefore = Shown(W);
    std::optional<TRightsForScope> fileRights, folderRights;
    if (locked == QLatin1String("file") || locked == QLatin1String("both"))
        fileRights.emplace(dir + QStringLiteral("/a.txt"), TRightsForScope::ReadOnlyFile);
    if (locked == QLatin1String("folder") || locked == QLatin1String("both"))
        folderRights.emplace(dir, TRightsForScope::ReadOnlyFolder);

    TDialogs::Reset();
    TDialogs::Queue(typed.isEmpty() ? TDialogAnswer::Ok() : PromptOk(typed)); // prompt or question
    TDialogs::Queue(TDialogAnswer::Ok());                                     // the error box
    ButtonOf(W, action)->click();

    QCOMPARE(TDialogs::Requests().size(), 2);
    CheckErrorBox(TDialogs::Requests()[1], QString(start).replace(QLatin1String("<d>"), dir), reason);
    fileRights.reset();
    folderRights.reset();
    QCOMPARE(FolderContents(dir), before);
    QCOMPARE(SelectedName(W), QStringLiteral("a.txt"));
    QCOMPARE(W.CurrentFile, dir + QStringLiteral("/a.txt"));
    QCOMPARE(W.CurrentTemplate.get(), old);
    QCOMPARE(Shown(W), shownBefore);
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(W.SavedCode, CodeA());
    QCOMPARE(Look(W), QStringLiteral("modified"));
}

// The current file or the whole folder removed by another program: the operation is refused
// with a box that names what is gone, and the list no longer shows it. The edit keeps the code
// the user had.
void TstBuildFiles::vanishedFileOrFolderIsToldAndUnlisted_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QString>("message"); // "<d>" stands for the folder
    QTest::addColumn<QStringList>("listed");

    const QString fileGone = QStringLiteral("the file does not exist");
    const QStringList rest{QStringLiteral("b.txt")};
    QTest::newRow("save, file removed") << "save" << false
                                        << "Cannot save file \"<d>/a.txt\": " + fileGone << rest;
    QTest::newRow("rename, file removed") << "rename" << false
                                          << "Cannot rename file \"<d>/a.txt\": " + fileGone << rest;
    QTest::newRow("delete, file removed") << "delete" << false
                                          << "Cannot delete file \"<d>/a.txt\": " + fileGone << rest;
    QTest::newRow("refresh, folder removed") << "refresh" << true << "Folder not found: <d>"
                                             << QStringList();
    QTest::newRow("save, folder removed") << "save" << true << "Folder not found: <d>"
                                          << QStringList();
}

void TstBuildFiles::vanishedFileOrFolderIsToldAndUnlisted()
{
    QFETCH(QString, action);
    QFETCH(bool, folderGone);
    QFETCH(QString, message);
    QFETCH(QStringList, listed);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));
    GraphicalEdit(W, CodeB());
    if (folderGone)
        QVERIFY(QDir(dir).removeRecursively());
    else
        QVERIFY(QFile::remove(dir + QStringLiteral("/a.txt")));

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok()); // the error box; no prompt and no question come first
    ButtonOf(W, action)->click();

    QCOMPARE(TDialogs::Requests().size(), 1);
    const QString text = QString(message).replace(QLatin1String("<d>"), dir);
    CheckErrorBox(TDialogs::Requests()[0], text, text);
    QCOMPARE(W.LFiles->Items()->ToStringList(), listed);
    QCOMPARE(W.LFiles->ItemIndex(), -1);
    QCOMPARE(W.CurrentFile, QString());
    QCOMPARE(Shown(W), ShownReset);
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(W.SavedCode, CodeA());
    QCOMPARE(QFileInfo::exists(dir + QStringLiteral("/a.txt")), false);
}

// An empty name gives ".txt" (the prompt adds the extension): the list shows it, selected and
// loaded, and a second empty name is refused as a name that exists, which the list shows.
void TstBuildFiles::emptyNameMakesAListedFile_data()
{
    QTest::addColumn<bool>("rename");
    QTest::newRow("add") << false;
    QTest::newRow("rename") << true;
}

void TstBuildFiles::emptyNameMakesAListedFile()
{
    QFETCH(bool, rename);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));

    TDialogs::Reset();
    TDialogs::Queue(PromptOk(QString()));
    (rename ? W.RenameFile : W.AddFile)->Click();
    QCOMPARE(TDialogs::Requests().size(), 1);
    const QStringList files = rename ? QStringList{".txt"} : QStringList{".txt", "a.txt"};
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(W.LFiles->Items()->ToStringList(), files);
    QCOMPARE(SelectedName(W), QStringLiteral(".txt"));
    QCOMPARE(W.CurrentFile, dir + QStringLiteral("/.txt"));
    QCOMPARE(W.SKCode->Text(), rename ? CodeA() : EmptyBuildCode);

    TDialogs::Reset();
    TDialogs::Queue(PromptOk(QString()));
    TDialogs::Queue(TDialogAnswer::Ok());
    W.AddFile->Click();
    QCOMPARE(TDialogs::Requests().size(), 2);
    QCOMPARE(TDialogs::Requests()[1].Text, RenameError);
    QCOMPARE(W.LFiles->Items()->ToStringList(), files);
}

// "\" is a character of a file name here: "x\y.txt" is its own file beside "y.txt", and the
// window never takes one for the other.
void TstBuildFiles::backslashIsACharacterOfAName_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("refresh loads the same file") << "refresh";
    QTest::newRow("rename proposes the whole name") << "rename";
}

void TstBuildFiles::backslashIsACharacterOfAName()
{
    QFETCH(QString, action);
    if (PathDelimiter() == QLatin1Char('\\'))
        QSKIP("\"\\\" is the path delimiter of this platform");
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString name = QStringLiteral("x\\y.txt");
    const QString dir = OpenBuilds(F, {{name, CodeA()}, {"y.txt", CodeB()}}, name);
    QCOMPARE(Shown(W), ShownA);

    if (action == QLatin1String("refresh")) {
        W.Refresh->Click();
        QCOMPARE(SelectedName(W), name);
        QCOMPARE(W.CurrentFile, dir + QLatin1Char('/') + name);
        QCOMPARE(Shown(W), ShownA);
        return;
    }
    auto shown = std::make_shared<QStringList>();
    TDialogs::Reset();
    TDialogs::Queue(PromptOk(QStringLiteral("z"), shown));
    W.RenameFile->Click();
    QCOMPARE(*shown, (QStringList{QStringLiteral("Rename build file"), QStringLiteral("x\\y")}));
    QCOMPARE(QDir(dir).entryList(QDir::Files), (QStringList{"y.txt", "z.txt"}));
    QCOMPARE(ReadBytes(dir + QStringLiteral("/z.txt")), CodeA().toLatin1());
    QCOMPARE(ReadBytes(dir + QStringLiteral("/y.txt")), CodeB().toLatin1());
    QCOMPARE(SelectedName(W), QStringLiteral("z.txt"));
}

// ---- adding ------------------------------------------------------------------------------------

void TstBuildFiles::addCreatesSelectsAndLoads_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("unflushed"); // the folder not flushed after the file was made
    QTest::newRow("empty folder") << QStringList() << QStringLiteral("new") << 0 << false;
    QTest::newRow("among others") << QStringList{QStringLiteral("a.txt"), QStringLiteral("C.txt")}
                                  << QStringLiteral("b") << 1 << false;
    QTest::newRow("name with a space") << QStringList{QStringLiteral("a.txt")} << QStringLiteral("my build")
                                       << 1 << false;
    // The file is made all the same: it is shown as made, then told.
    QTest::newRow("folder not flushed") << QStringList{QStringLiteral("a.txt")} << QStringLiteral("b") << 1
                                        << true;
}

void TstBuildFiles::addCreatesSelectsAndLoads()
{
    QFETCH(QStringList, others);
    QFETCH(QString, typed);
    QFETCH(int, index);
    QFETCH(bool, unflushed);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    QList<std::pair<QString, QString>> files;
    for (const QString &o : others)
        files.append({o, CodeA()});
    const QString dir = OpenBuilds(F, files);
    if (!others.isEmpty()) {
        ClickFile(W, others.first());
        GraphicalEdit(W, CodeB());
    }
    const TTemplate *old = W.CurrentTemplate.get();

    TDialogs::Reset();
    auto shown = std::make_shared<QStringList>();
    TDialogs::Queue(PromptOk(typed, shown));
    TWriteFaults faults;
    if (unflushed) {
        TDialogs::Queue(TDialogAnswer::Ok()); // the error box
        faults.FolderSyncError = EIO;
    }
    SetWriteFaultsForTesting(faults);
    W.AddFile->Click();
    SetWriteFaultForTesting(TWriteFault::None);

    const QString file = typed + QStringLiteral(".txt");
    QCOMPARE(TDialogs::Requests().size(), unflushed ? 2 : 1);
    QCOMPARE(TDialogs::Requests()[0].Form.data(), F.Prompt.data());
    QCOMPARE(*shown, (QStringList{QStringLiteral("New build file"), QString()}));
    if (unflushed)
        CheckErrorBox(TDialogs::Requests()[1],
                      "File \"" + dir + QLatin1Char('/') + file +
                          "\" was written, but the system could not confirm that it reached the disk: ",
                      QStringLiteral("Input/output error"));
    QCOMPARE(ReadBytes(dir + QLatin1Char('/') + file), EmptyBuildCode.toLatin1());
    QCOMPARE(W.LFiles->Count(), others.size() + 1);
    QCOMPARE(W.LFiles->ItemIndex(), index);
    QCOMPARE(SelectedName(W), file);
    QCOMPARE(W.CurrentFile, dir + QLatin1Char('/') + file);
    QCOMPARE(W.SKCode->Text(), EmptyBuildCode);
    QCOMPARE(W.SavedCode, EmptyBuildCode);
    QVERIFY(W.CodeInSync);
    QCOMPARE(Look(W), QStringLiteral("clean"));
    QCOMPARE(Shown(W), ShownReset);
    QVERIFY(W.CurrentTemplate.get() != old);
    QCOMPARE(W.CurrentTemplate->FCode, EmptyBuildCode);
    // The other files are untouched.
    for (const QString &o : others)
        QCOMPARE(ReadBytes(dir + QLatin1Char('/') + o), CodeA().toLatin1());
}

void TstBuildFiles::addChangesNothing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("box");
    QTest::newRow("existing name") << QStringLiteral("a") << true;
    QTest::newRow("existing name of another file") << QStringLiteral("b") << true;
    QTest::newRow("prompt cancelled") << QString() << false;
}

void TstBuildFiles::addChangesNothing()
{
    QFETCH(QString, answer);
    QFETCH(bool, box);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));
    GraphicalEdit(W, CodeB());
    const auto before = FolderContents(dir);
    const TTemplate *old = W.CurrentTemplate.get();
    const QString shownBefore = Shown(W);

    TDialogs::Reset();
    TDialogs::Queue(answer.isEmpty() ? TDialogAnswer::Cancel() : PromptOk(answer));
    if (box)
        TDialogs::Queue(TDialogAnswer::Ok());
    W.AddFile->Click();

    QCOMPARE(TDialogs::Requests().size(), box ? 2 : 1);
    if (box) {
        QCOMPARE(TDialogs::Requests()[1].Kind, TDialogKind::Error);
        QCOMPARE(TDialogs::Requests()[1].Text, RenameError);
        QCOMPARE(TDialogs::Requests()[1].Caption, QString());
    }
    QCOMPARE(FolderContents(dir), before);
    QCOMPARE(W.CurrentTemplate.get(), old);
    QCOMPARE(W.CurrentFile, dir + QStringLiteral("/a.txt"));
    QCOMPARE(SelectedName(W), QStringLiteral("a.txt"));
    QCOMPARE(W.SKCode->Text(), CodeB());
    QCOMPARE(W.SavedCode, CodeA());
    QCOMPARE(Look(W), QStringLiteral("modified"));
    QCOMPARE(Shown(W), shownBefore);
}

// A name held by something that is no regular file (a pipe, a link to nothing) is taken as any
// other: the "rename_error" box, and nothing is written through it or made elsewhere.
void TstBuildFiles::addOntoANameTakenByNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("folderWritable");
    QTest::newRow("pipe") << QStringLiteral("pipe") << true;
    QTest::newRow("pipe, folder without write right") << QStringLiteral("pipe") << false;
    QTest::newRow("link to nothing") << QStringLiteral("nothing") << true;
}

void TstBuildFiles::addOntoANameTakenByNoRegularFile()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(bool, folderWritable);
    if (!folderWritable)
        SKIP_UNLESS_FILE_RIGHTS_HOLD();
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));
    const QString taken = dir + QStringLiteral("/p.txt");
    if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(taken).constData(), 0666), 0);
    else
        QVERIFY(QFile::link(F.ScratchDir() + QStringLiteral("nowhere.txt"), taken));
    const auto before = TreeContents(F.ScratchDir());
    std::optional<TRightsForScope> rights;
    if (!folderWritable)
        rights.emplace(dir, TRightsForScope::ReadOnlyFolder);

    TDialogs::Reset();
    TDialogs::Queue(PromptOk(QStringLiteral("p")));
    TDialogs::Queue(TDialogAnswer::Ok());
    W.AddFile->click();
    rights.reset();

    QCOMPARE(TDialogs::Requests().size(), 2);
    QCOMPARE(TDialogs::Requests()[1].Text, RenameError);
    QCOMPARE(TreeContents(F.ScratchDir()), before);
    QCOMPARE(SelectedName(W), QStringLiteral("a.txt"));
#else
    QSKIP("pipes and links are made here with calls of other systems");
#endif
}

// However a name holding a path delimiter got past the prompt, add and rename make or move no
// file anywhere but directly in the build folder: the error box says why, and nothing changes.
void TstBuildFiles::nameThatLeavesTheFolderIsRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start"); // "<d>" stands for the folder
    const QString reason = QStringLiteral("a file name cannot hold \"/\"");
    QTest::newRow("add into a folder inside") << "add" << "img/evil"
                                              << "Cannot create file \"<d>/img/evil.txt\": " + reason;
    QTest::newRow("add into a folder that does not exist")
        << "add" << "missing/x" << "Cannot create file \"<d>/missing/x.txt\": " + reason;
    QTest::newRow("rename out of the folder")
        << "rename" << "../moved out"
        << "Cannot rename file \"<d>/a.txt\" to \"<d>/../moved out.txt\": " + reason;
    QTest::newRow("rename into a folder inside")
        << "rename" << "img/x" << "Cannot rename file \"<d>/a.txt\" to \"<d>/img/x.txt\": " + reason;
}

void TstBuildFiles::nameThatLeavesTheFolderIsRefused()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, start);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));
    QVERIFY(QDir(dir).mkdir(QStringLiteral("img")));
    const auto before = TreeContents(F.ScratchDir());
    const TTemplate *old = W.CurrentTemplate.get();

    TDialogs::Reset();
    TDialogs::Queue(PromptOk(typed));
    TDialogs::Queue(TDialogAnswer::Ok()); // the error box
    ButtonOf(W, action)->click();

    QCOMPARE(TDialogs::Requests().size(), 2);
    const QString text = QString(start).replace(QLatin1String("<d>"), dir);
    CheckErrorBox(TDialogs::Requests()[1], text, text);
    QCOMPARE(TreeContents(F.ScratchDir()), before);
    QCOMPARE(SelectedName(W), QStringLiteral("a.txt"));
    QCOMPARE(W.CurrentFile, dir + QStringLiteral("/a.txt"));
    QCOMPARE(W.CurrentTemplate.get(), old);
    QCOMPARE(Shown(W), ShownA);
}

// The user's paste into the prompt (Ctrl+A, Ctrl+V, Enter): the name loses its delimiters and
// the file is made or renamed directly in the build folder.
void TstBuildFiles::pastedNameStaysInTheFolder_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("files"); // the build folder's afterwards
    QTest::addColumn<QString>("selected");
    QTest::newRow("rename") << "rename" << "../moved out"
                            << QStringList{"..moved out.txt", "b.txt"} << "..moved out.txt";
    QTest::newRow("add") << "add" << "img/evil" << QStringList{"a.txt", "b.txt", "imgevil.txt"}
                         << "imgevil.txt";
}

void TstBuildFiles::pastedNameStaysInTheFolder()
{
    QFETCH(QString, action);
    QFETCH(QString, pasted);
    QFETCH(QStringList, files);
    QFETCH(QString, selected);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));
    QVERIFY(QDir(dir).mkdir(QStringLiteral("img")));

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Modal([pasted](QWidget &Form) {
        TEdit *edit = static_cast<TfPrompt &>(Form).Edit;
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }));
    ButtonOf(W, action)->click();

    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(QDir(dir + QStringLiteral("/img")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(F.ScratchDir()).entryList(QDir::Files), QStringList());
    QCOMPARE(SelectedName(W), selected);
    QCOMPARE(W.CurrentFile, dir + QLatin1Char('/') + selected);
}

// ---- renaming ----------------------------------------------------------------------------------

void TstBuildFiles::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("box");
    QTest::addColumn<QStringList>("filesAfter");
    QTest::addColumn<QString>("selected"); // '' when nothing is selected afterwards

    const QStringList unchanged{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    QTest::newRow("new name") << QStringLiteral("renamed") << false
                              << QStringList{QStringLiteral("b.txt"), QStringLiteral("renamed.txt")}
                              << QStringLiteral("renamed.txt");
    QTest::newRow("same name") << QStringLiteral("a") << true << unchanged << QStringLiteral("a.txt");
    QTest::newRow("name of the other file") << QStringLiteral("b") << true << unchanged
                                            << QStringLiteral("a.txt");
}

void TstBuildFiles::rename()
{
    QFETCH(QString, typed);
    QFETCH(bool, box);
    QFETCH(QStringList, filesAfter);
    QFETCH(QString, selected);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}},
                                   QStringLiteral("a.txt"));

    TDialogs::Reset();
    auto shown = std::make_shared<QStringList>();
    TDialogs::Queue(PromptOk(typed, shown));
    if (box)
        TDialogs::Queue(TDialogAnswer::Ok());
    W.RenameFile->Click();

    QCOMPARE(*shown, (QStringList{QStringLiteral("Rename build file"), QStringLiteral("a")}));
    QCOMPARE(TDialogs::Requests().size(), box ? 2 : 1);
    if (box) {
        QCOMPARE(TDialogs::Requests()[1].Kind, TDialogKind::Error);
        QCOMPARE(TDialogs::Requests()[1].Text, RenameError);
        QCOMPARE(TDialogs::Requests()[1].Caption, QString());
    }
    QCOMPARE(QDir(dir).entryList(QDir::Files), filesAfter);
    QCOMPARE(SelectedName(W), selected);
    if (selected.isEmpty()) {
        QCOMPARE(W.CurrentFile, QString());
        QCOMPARE(Shown(W), ShownReset);
    } else {
        QCOMPARE(W.CurrentFile, dir + QLatin1Char('/') + selected);
        QCOMPARE(ReadBytes(W.CurrentFile), CodeA().toLatin1());
        QCOMPARE(Shown(W), ShownA);
    }
    QCOMPARE(W.SKCode->Text(), CodeA());
    QCOMPARE(Look(W), QStringLiteral("clean"));
}

// ---- deleting ----------------------------------------------------------------------------------

void TstBuildFiles::deleteTheOnlyFile()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));

    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Ok());
    W.DeleteFile->Click();
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::Question);
    QCOMPARE(TDialogs::Requests()[0].Text, DeleteQuestion);
    QCOMPARE(TDialogs::Requests()[0].Caption, QString());

    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
    QCOMPARE(W.LFiles->Count(), 0);
    QCOMPARE(W.LFiles->ItemIndex(), -1);
    QCOMPARE(W.CurrentFile, QString());
    QCOMPARE(Shown(W), ShownReset);
    QCOMPARE(W.SKCode->Text(), CodeA());

    // Save has no file to write to any more.
    TDialogs::Reset();
    W.BtnSave->Click();
    QCOMPARE(TDialogs::Requests().size(), 0);
    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
}

void TstBuildFiles::deleteLoadsTheFirstRemaining()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}, {"b.txt", CodeB()}, {"c.txt", CodeB()}},
                                   QStringLiteral("b.txt"));

    TDialogs::Queue(TDialogAnswer::Ok());
    W.DeleteFile->Click();
    QCOMPARE(QDir(dir).entryList(QDir::Files), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    QCOMPARE(W.LFiles->ItemIndex(), 0);
    QCOMPARE(W.CurrentFile, dir + QStringLiteral("/a.txt"));
    QCOMPARE(W.SKCode->Text(), CodeA());
    QCOMPARE(Shown(W), ShownA);
    QCOMPARE(Look(W), QStringLiteral("clean"));
}

// Rename and delete both ask nothing without a current file and leave all as it was when the
// user cancels their prompt or question.
void TstBuildFiles::renameOrDeleteWithoutAnswerChangesNothing_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("current");
    QTest::newRow("rename, no current file: no prompt") << true << false;
    QTest::newRow("rename, prompt cancelled") << true << true;
    QTest::newRow("delete, no current file: no question") << false << false;
    QTest::newRow("delete, question cancelled") << false << true;
}

void TstBuildFiles::renameOrDeleteWithoutAnswerChangesNothing()
{
    QFETCH(bool, rename);
    QFETCH(bool, current);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}},
                                   current ? QStringLiteral("a.txt") : QString());
    const auto before = FolderContents(dir);

    TDialogs::Reset();
    if (current)
        TDialogs::Queue(TDialogAnswer::Cancel());
    (rename ? W.RenameFile : W.DeleteFile)->Click();

    QCOMPARE(TDialogs::Requests().size(), current ? 1 : 0);
    QCOMPARE(FolderContents(dir), before);
    QCOMPARE(SelectedName(W), current ? QStringLiteral("a.txt") : QString());
}

// ---- refreshing --------------------------------------------------------------------------------

void TstBuildFiles::refresh_data()
{
    QTest::addColumn<QStringList>("files");    // a.txt holds build A, any other build B
    QTest::addColumn<QString>("current");      // '' = nothing selected
    QTest::addColumn<bool>("removeCurrent");   // deleted behind the window's back
    QTest::addColumn<QString>("selected");     // '' = nothing selected afterwards

    const QStringList ab{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    QTest::newRow("current file still there") << ab << QStringLiteral("b.txt") << false << QStringLiteral("b.txt");
    QTest::newRow("current file gone, others left") << ab << QStringLiteral("b.txt") << true
                                                    << QStringLiteral("a.txt");
    QTest::newRow("current file gone, folder empty") << QStringList{QStringLiteral("a.txt")}
                                                     << QStringLiteral("a.txt") << true << QString();
    QTest::newRow("no current file") << ab << QString() << false << QStringLiteral("a.txt");
}

void TstBuildFiles::refresh()
{
    QFETCH(QStringList, files);
    QFETCH(QString, current);
    QFETCH(bool, removeCurrent);
    QFETCH(QString, selected);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    QList<std::pair<QString, QString>> contents;
    for (const QString &f : files)
        contents.append({f, f == QLatin1String("a.txt") ? CodeA() : CodeB()});
    const QString dir = OpenBuilds(F, contents, current);
    const QString codeBefore = W.SKCode->Text();
    if (removeCurrent)
        QVERIFY(QFile::remove(dir + QLatin1Char('/') + current));
    // A file added by another program shows after the refresh; the area is disturbed to show
    // the file is decoded again although its text equals the edit's.
    WriteBytes(dir + QStringLiteral("/z.txt"), CodeB().toLatin1());
    if (selected.isEmpty())
        QFile::remove(dir + QStringLiteral("/z.txt"));
    W.SK1->SetHint(QStringLiteral("999"));

    W.Refresh->Click();

    QCOMPARE(W.LFiles->Items()->IndexOf(QStringLiteral("z.txt")) >= 0, !selected.isEmpty());
    QCOMPARE(SelectedName(W), selected);
    if (selected.isEmpty()) {
        QCOMPARE(W.LFiles->Count(), 0);
        QCOMPARE(W.CurrentFile, QString());
        QCOMPARE(Shown(W), ShownReset);
        QCOMPARE(W.SKCode->Text(), codeBefore);
    } else {
        const bool isA = selected == QLatin1String("a.txt");
        QCOMPARE(W.CurrentFile, dir + QLatin1Char('/') + selected);
        QCOMPARE(W.SKCode->Text(), isA ? CodeA() : CodeB());
        QCOMPARE(Shown(W), isA ? ShownA : ShownB);
        QCOMPARE(Look(W), QStringLiteral("clean"));
    }
}

// ---- the build folder --------------------------------------------------------------------------

void TstBuildFiles::browseFolder_data()
{
    QTest::addColumn<QString>("target"); // "empty", "other", "same" or '' for Cancel
    QTest::addColumn<QString>("selected");
    QTest::newRow("folder without build files") << QStringLiteral("empty") << QString();
    QTest::newRow("folder with build files") << QStringLiteral("other") << QStringLiteral("A.txt");
    QTest::newRow("folder already shown") << QStringLiteral("same") << QStringLiteral("a.txt");
    QTest::newRow("cancelled") << QString() << QStringLiteral("b.txt");
}

void TstBuildFiles::browseFolder()
{
    QFETCH(QString, target);
    QFETCH(QString, selected);
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = MakeFolder(F, "builds", {{"a.txt", CodeA()}, {"b.txt", CodeB()}});
    const QString empty = MakeFolder(F, "empty", {{"notes.md", CodeA()}});
    const QString other = MakeFolder(F, "other", {{"c.txt", CodeA()}, {"A.txt", CodeB()}});
    OpenFolder(W, dir);
    ClickFile(W, QStringLiteral("b.txt"));

    const QString chosen = target == QLatin1String("empty")   ? empty
                           : target == QLatin1String("other") ? other
                           : target == QLatin1String("same")  ? dir
                                                              : QString();
    TDialogs::Reset();
    TDialogs::Queue(chosen.isEmpty() ? TDialogAnswer::Cancel() : TDialogAnswer::ChooseFolder(chosen));
    W.BFolder->Click();

    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Kind, TDialogKind::BrowseFolder);
    QCOMPARE(TDialogs::Requests()[0].Caption, QStringLiteral("Select the build folder"));
    QCOMPARE(TDialogs::Requests()[0].StartFolder, dir);

    const QString folder = chosen.isEmpty() ? dir : chosen;
    QCOMPARE(W.EFolder->Text(), folder);
    QCOMPARE(W.LFiles->Directory(), folder);
    QCOMPARE(SelectedName(W), selected);
    if (selected.isEmpty()) {
        QCOMPARE(W.LFiles->Count(), 0);
        QCOMPARE(W.CurrentFile, QString());
        QCOMPARE(Shown(W), ShownReset);
    } else {
        QCOMPARE(W.CurrentFile, folder + QLatin1Char('/') + selected);
        QCOMPARE(W.SKCode->Text(), QString::fromLatin1(ReadBytes(W.CurrentFile)));
        QCOMPARE(Shown(W), W.SKCode->Text() == CodeA() ? ShownA : ShownB);
    }
}

void TstBuildFiles::folderTextColourAndList()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}});
    QCOMPARE(W.EFolder->Font()->Color(), clWindowText);
    QCOMPARE(W.LFiles->Items()->ToStringList(), QStringList{QStringLiteral("a.txt")});

    // A folder that does not exist turns the text red; the list keeps its folder.
    W.EFolder->SetText(dir + QStringLiteral("/missing"));
    QCOMPARE(W.EFolder->Font()->Color(), clRed);
    QCOMPARE(W.LFiles->Directory(), dir);
    QCOMPARE(W.LFiles->Items()->ToStringList(), QStringList{QStringLiteral("a.txt")});
}

void TstBuildFiles::bitDumpListsTheCurrentTemplate()
{
    TEditorFixture F;
    QVERIFY(F.Start());
    TMainForm &W = *F.Form;
    const QString dir = OpenBuilds(F, {{"a.txt", CodeA()}}, QStringLiteral("a.txt"));

    const TTemplate *lent = nullptr;
    int rows = -1;
    TDialogs::Reset();
    TDialogs::Queue(TDialogAnswer::Modal([&lent, &rows](QWidget &Form) {
        auto &dump = static_cast<TfBinDump &>(Form);
        lent = dump.Template;
        rows = dump.LBinDump->Items()->Count();
    }));
    W.B01->Click();
    QCOMPARE(TDialogs::Requests().size(), 1);
    QCOMPARE(TDialogs::Requests()[0].Form.data(), F.BinDump.data());
    QCOMPARE(lent, W.CurrentTemplate.get());
    // One row per field of the decoded code, the header row first.
    QCOMPARE(rows, int(W.CurrentTemplate->FDump.count(QStringLiteral("\r\n"))));
    QVERIFY(rows > 1);
}

QTEST_MAIN(TstBuildFiles)
#include "tst_buildfiles.moc"
