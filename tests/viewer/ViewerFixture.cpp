/*
 * Runs the Tarnholm main window inside a scratch work folder and drives it the way a user would.
 * The constructor creates that folder and makes it current. Start builds the main form, runs its
 * FormCreate through the application's guard, then creates the two dialogs, recording each window
 * both in this fixture and in the program's globals. The destructor deletes those windows, clears
 * the globals and restores the old current folder. Load writes a build as "b.txt", points the file
 * list at its folder and clicks it, relying on TypeFolder and ClickFile.
 */
#include "ViewerFixture.h"

#include "Application.h"
#include "common/UserGestures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtTest>

// The current folder is saved before the body changes it, so the destructor can restore it.
TViewerFixture::TViewerFixture() : FOldCurrent(QDir::currentPath())
{
    QDir().mkpath(WorkDir());
    QDir::setCurrent(WorkDir());
}

TViewerFixture::~TViewerFixture()
{
    // A QPointer reads null once its window is destroyed, so each delete does nothing for a window
    // already gone.
    delete Profs.data();
    delete BinDump.data();
    delete Form.data();
    // Cleared so a later fixture never finds pointers to the deleted windows.
    Tarnholm::fProfs = nullptr;
    fBinDump = nullptr;
    Tarnholm::Form1 = nullptr;
    QDir::setCurrent(FOldCurrent);
}

QString TViewerFixture::WorkDir() const
{
    return ScratchDir() + QStringLiteral("work");
}

QString TViewerFixture::WriteBuild(const QString &Dir, const QString &Name, const QString &Code)
{
    const QString path = Dir + QLatin1Char('/') + Name;
    QFile f(path);
    const QByteArray bytes = Code.toLatin1();
    // An open failure or a short write aborts the run.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray TViewerFixture::ParamsWithGeneralAttributes()
{
    QByteArray xml = FixtureParams();
    QByteArray more;
    for (int i = 1; i <= 6; ++i)
        more += QStringLiteral("    <attribute nom=\"General %1\" abbr=\"G%1\" prof=\"Common\" "
                               "prof_abbr=\"X\"/>\n")
                    .arg(i)
                    .toUtf8();
    const QByteArray after = "prof_abbr=\"X\"/>\n";
    const qsizetype at = xml.indexOf(after);
    if (at < 0)
        qFatal("no general attribute in the test data");
    // Inserted after the first attribute ending in prof_abbr="X", so the order becomes Rank, G1 ..
    // G6.
    xml.insert(at + after.size(), more);
    return xml;
}

bool TViewerFixture::Start()
{
    using namespace Tarnholm;
    Form = Form1 = new TForm1;
    Application->SetMainForm(Form);
    TForm1 *form = Form;
    // Start reports failure only through Terminated, checked on the return line.
    Application->Guard([form] { form->FormCreate(form); });
    BinDump = fBinDump = new TfBinDump;
    Profs = fProfs = new TfProfs;
    return !Application->Terminated();
}

void TViewerFixture::Show()
{
    // Wholly on the headless screen (800 x 600), so that every control can be found under the
    // mouse, as a drag finds its target.
    Form->move(0, 0);
    Form->show();
    // Delivers the show events before Realign lays out the controls.
    QCoreApplication::processEvents();
    Form->Realign();
}

void TViewerFixture::TypeFolder(const QString &Text)
{
    TEdit *edit = Form->EFolder;
    edit->setFocus();
    // Ctrl+A selects the whole text and Delete removes it, so the typed Text replaces the old
    // folder.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, Text);
}

bool TViewerFixture::ClickFile(const QString &Name)
{
    return ClickListEntry(Form->LFiles, Name);
}

bool TViewerFixture::ClickAttribute(const QString &Name)
{
    return ClickListEntry(Form->LAttrB, Name);
}

bool TViewerFixture::ClickSkill(int Id)
{
    TListView *list = Form->LBSkills;
    for (int i = 0; i < list->Items()->Count(); ++i)
        if (list->Items()->Item(i)->Caption() == QString::number(Id)) {
            const QModelIndex index = list->model()->index(i, 1);
            // Scrolling first brings the row into the viewport, so its visual rectangle can be
            // clicked.
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            // True only when the click actually selected the row with caption Id.
            return list->Selected() && list->Selected()->Caption() == QString::number(Id);
        }
    return false;
}

void TViewerFixture::Load(const QString &Code)
{
    const QString dir = MakeDir(QStringLiteral("builds"));
    WriteBuild(dir, QStringLiteral("b.txt"), Code);
    // When the edit already shows dir, Refresh rereads the folder so the new b.txt is listed.
    if (Form->EFolder->Text() != dir)
        TypeFolder(dir);
    else
        Form->RefreshClick(Form->Refresh);
    QVERIFY(ClickFile(QStringLiteral("b.txt")));
    QCOMPARE(Form->SKCode->Text(), Code);
}

QString AttributeList(const Tarnholm::TForm1 &W)
{
    QStringList out;
    for (int i = 0; i < W.LAttrB->count(); ++i)
        out << W.LAttrB->item(i)->text();
    return out.join(QLatin1Char('|'));
}

QString PickerIds(const Tarnholm::TForm1 &W)
{
    QStringList out;
    for (int i = 0; i < W.LBSkills->Items()->Count(); ++i)
        out << W.LBSkills->Items()->Item(i)->Caption();
    return out.join(QLatin1Char(' '));
}
