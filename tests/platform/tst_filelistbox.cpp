// The file list box: what it lists, in which order, and when it raises its change event.
#include "Exceptions.h"
#include "FileCtrl.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void Touch(const QString &Folder, const QString &Name)
{
    QFile f(QDir(Folder).filePath(Name));
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QStringList Entries(TFileListBox &List)
{
    return List.Items()->ToStringList();
}
} // namespace

class TstFileListBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void listsMatchingNamesSortedWithoutCase();
    void readingEndsWithNothingSelectedAndOneChange();
    void userSelectionRaisesChangeProgramSelectionDoesNot();
    void sameFolderInOtherCaseReadsNothing();
    void firstShowingReadsTheFolder();
    void missingFolderIsRefused();
    void relativeNameIsAFolderOfTheWorkingFolder_data();
    void relativeNameIsAFolderOfTheWorkingFolder();
    void namesStartingWithADotAreListed();
    void vanishedFolderIsReadAsEmptyAndNamed();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FFolder;
};

void TstFileListBox::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FFolder = QDir::cleanPath(FDir->path());
    for (const char *n : {"b.txt", "A.txt", "c.TXT", "note.doc", "a.txt.bak", "B2.txt"})
        Touch(FFolder, QString::fromLatin1(n));
    QVERIFY(QDir(FFolder).mkdir("sub.txt"));
}

void TstFileListBox::listsMatchingNamesSortedWithoutCase()
{
    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    QCOMPARE(Entries(list), (QStringList{"A.txt", "b.txt", "B2.txt", "c.TXT"}));
    QCOMPARE(list.Directory(), FFolder);
    QCOMPARE(list.ItemIndex(), -1);
    QCOMPARE(list.FileName(), QString());
    list.SetItemIndex(2);
    QCOMPARE(list.FileName(), QDir(FFolder).filePath("B2.txt"));
}

void TstFileListBox::readingEndsWithNothingSelectedAndOneChange()
{
    TFileListBox list;
    list.SetMask("*.txt");
    QList<int> seen; // the selection at each change
    list.OnChange = [&](TObject *Sender) {
        QCOMPARE(Sender, static_cast<TObject *>(&list));
        seen.append(list.ItemIndex());
    };
    list.SetDirectory(FFolder);
    QCOMPARE(list.Count(), 4);
    QCOMPARE(seen, QList<int>{-1});

    list.SetItemIndex(1);
    Touch(FFolder, "0.txt");
    list.Update();
    QCOMPARE(seen, (QList<int>{-1, -1}));
    QCOMPARE(list.ItemIndex(), -1);
    QCOMPARE(list.Items()->Strings(0), QString("0.txt"));
}

void TstFileListBox::userSelectionRaisesChangeProgramSelectionDoesNot()
{
    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    QCOMPARE(list.Count(), 4);
    int changes = 0, clicks = 0;
    list.OnChange = [&](TObject *) { ++changes; };
    list.OnClick = [&](TObject *) { ++clicks; };

    list.SetItemIndex(0);
    QCOMPARE(changes, 0);
    // Clicking the entry already selected is no change.
    list.ClickItem(0);
    QCOMPARE(changes, 0);
    list.ClickItem(2);
    QCOMPARE(changes, 1);
    QCOMPARE(list.ItemIndex(), 2);
    QCOMPARE(clicks, 2);

    // With the mouse and the keys, as the user does.
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QRect r = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(list.ItemIndex(), 1);
    QCOMPARE(changes, 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(changes, 2);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.ItemIndex(), 2);
    QCOMPARE(changes, 3);
}

void TstFileListBox::sameFolderInOtherCaseReadsNothing()
{
    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    QCOMPARE(list.Count(), 4);
    list.SetItemIndex(1);
    int changes = 0;
    list.OnChange = [&](TObject *) { ++changes; };
    Touch(FFolder, "new.txt");
    list.SetDirectory(FFolder);
    QCOMPARE(changes, 0);
    QCOMPARE(list.ItemIndex(), 1);
    QCOMPARE(list.Count(), 4);

    // A name that differs only in case: the same folder where the file system ignores case,
    // another folder (read anew) where it does not.
    const QString other = FFolder + "/Sub";
    QVERIFY(QDir(FFolder).mkdir("Sub"));
    Touch(other, "x.txt");
    list.SetDirectory(other);
    QCOMPARE(changes, 1);
    if (TFileListBox::FolderNameCase() == Qt::CaseInsensitive) {
        list.SetDirectory(FFolder + "/SUB");
        QCOMPARE(changes, 1);
        QCOMPARE(Entries(list), QStringList{"x.txt"});
    } else {
        QVERIFY(QDir(FFolder).mkdir("SUB"));
        Touch(FFolder + "/SUB", "y.txt");
        list.SetDirectory(FFolder + "/SUB");
        QCOMPARE(changes, 2);
        QCOMPARE(Entries(list), QStringList{"y.txt"});
    }
}

void TstFileListBox::firstShowingReadsTheFolder()
{
    // Pointed at a folder before it is ever used: the reading waits for its first showing.
    TFileListBox list;
    list.SetMask("*.txt");
    int changes = 0;
    list.OnChange = [&](TObject *) { ++changes; };
    QCOMPARE(list.Directory(), QDir::cleanPath(QDir::currentPath()));
    list.SetDirectory(FFolder);
    QCOMPARE(changes, 0);
    list.show();
    QCOMPARE(changes, 1);
    QCOMPARE(list.QListWidget::count(), 4);
    list.hide();
    list.show();
    QCOMPARE(changes, 1);
}

void TstFileListBox::missingFolderIsRefused()
{
    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    try {
        list.SetDirectory(FFolder + "/missing");
        QFAIL("no error for a folder that does not exist");
    } catch (const EFileError &E) {
        QCOMPARE(E.Message(), "Folder not found: " + QDir::toNativeSeparators(FFolder + "/missing"));
    }
    QCOMPARE(list.Directory(), FFolder);
    QCOMPARE(list.Count(), 4);
}

void TstFileListBox::relativeNameIsAFolderOfTheWorkingFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder"); // under the working folder; '' for "Folder not found"
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("a folder's name") << "builds" << "builds" << QStringList{"w1.txt"};
    QTest::newRow("with a trailing delimiter") << "builds/" << "builds" << QStringList{"w1.txt"};
    QTest::newRow("the working folder") << "." << "" << QStringList{"w0.txt"};
    QTest::newRow("through its parent") << "../work/builds" << "builds" << QStringList{"w1.txt"};
    // The folder shown holds one of that name; the working folder does not.
    QTest::newRow("only beside the list") << "sub.txt" << "sub.txt" << QStringList{};
}

// The list shows another folder, which holds folders of the same names: a relative name still
// names the working folder's.
void TstFileListBox::relativeNameIsAFolderOfTheWorkingFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QFETCH(QStringList, listed);
    const QString work = FFolder + "/work";
    QVERIFY(QDir().mkpath(work + "/builds"));
    QVERIFY(QDir().mkpath(FFolder + "/builds"));
    Touch(work, "w0.txt");
    Touch(work + "/builds", "w1.txt");
    Touch(FFolder + "/builds", "shown.txt");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });

    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    QCOMPARE(list.Count(), 4);
    int changes = 0;
    list.OnChange = [&](TObject *) { ++changes; };
    const QString expected = folder.isEmpty() ? work : work + "/" + folder;
    if (!QFileInfo(expected).isDir()) {
        try {
            list.SetDirectory(text);
            QFAIL("no error for a folder that does not exist");
        } catch (const EFileError &E) {
            QCOMPARE(E.Message(), "Folder not found: " + QDir::toNativeSeparators(expected));
        }
        QCOMPARE(list.Directory(), FFolder);
        QCOMPARE(changes, 0);
        return;
    }
    list.SetDirectory(text);
    QCOMPARE(list.Directory(), expected);
    QCOMPARE(Entries(list), listed);
    QCOMPARE(changes, 1);
    list.SetItemIndex(0);
    QCOMPARE(list.FileName(), expected + "/" + listed.value(0));
    // The same name again is the folder shown: nothing is read.
    list.SetDirectory(text);
    QCOMPARE(changes, 1);
    QCOMPARE(list.ItemIndex(), 0);
}

void TstFileListBox::namesStartingWithADotAreListed()
{
    for (const char *n : {".txt", ".b.txt", ".profile"})
        Touch(FFolder, QString::fromLatin1(n));
    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    QCOMPARE(Entries(list), (QStringList{".b.txt", ".txt", "A.txt", "b.txt", "B2.txt", "c.TXT"}));
}

// The folder removed behind the list's back: reading it again leaves nothing listed that is gone,
// runs the change once as every reading does, and names the folder in the error.
void TstFileListBox::vanishedFolderIsReadAsEmptyAndNamed()
{
    TFileListBox list;
    list.SetMask("*.txt");
    list.SetDirectory(FFolder);
    list.SetItemIndex(0);
    int changes = 0;
    list.OnChange = [&](TObject *) { ++changes; };
    QVERIFY(QDir(FFolder).removeRecursively());

    try {
        list.Update();
        QFAIL("no error for a folder that vanished");
    } catch (const EFileError &E) {
        QCOMPARE(E.Message(), "Folder not found: " + QDir::toNativeSeparators(FFolder));
    }
    QCOMPARE(list.Count(), 0);
    QCOMPARE(list.ItemIndex(), -1);
    QCOMPARE(changes, 1);
    QCOMPARE(list.Directory(), FFolder);

    // Made anew, the same folder lists what it holds now.
    QVERIFY(QDir().mkpath(FFolder));
    Touch(FFolder, "new.txt");
    list.Update();
    QCOMPARE(Entries(list), QStringList{"new.txt"});
}

QTEST_MAIN(TstFileListBox)
#include "tst_filelistbox.moc"
