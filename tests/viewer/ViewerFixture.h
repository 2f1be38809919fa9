#pragma once
// A Tarnholm window running against a temporary program folder (ProgramFolder.h), started from a
// working folder of its own (its file list shows that folder until it is pointed elsewhere).
//
//     TViewerFixture F;
//     const QString dir = F.MakeDir("builds");
//     F.WriteBuild(dir, "a.txt", code);
//     F.Start();
//     F.Show();                               // the list's first reading
//     F.TypeFolder(dir);                      // as the user types it
#include "BinDump.h"
#include "BuildText.h"
#include "ProgramFolder.h"
#include "ViewerMain.h"
#include "ViewerProfs.h"

#include <QPointer>

class TViewerFixture : public TProgramFolder {
public:
    TViewerFixture();
    ~TViewerFixture();

    // The folder the program is started from.
    QString WorkDir() const;
    // A build file Dir/Name holding exactly Code; returns its path.
    static QString WriteBuild(const QString &Dir, const QString &Name, const QString &Code);
    // The data file with six more general attributes ("G1" .. "G6", named "General 1" ..) after
    // "Rank", so seven in all.
    static QByteArray ParamsWithGeneralAttributes();

    // Constructs Form1 and runs FormCreate through the application's guard, then creates the
    // dialogs as the program block does. True when the start-up did not ask the program to end.
    bool Start();
    // Shows the window at its size and lets it settle.
    void Show();

    // ---- as the user does it -----------------------------------------------------------------
    // Clears the folder edit and types Text into it, key by key.
    void TypeFolder(const QString &Text);
    // Clicks entry Name of the file list; false when it is not listed.
    bool ClickFile(const QString &Name);
    // Clicks entry Name of the attribute list; false when it is not listed.
    bool ClickAttribute(const QString &Name);
    // Clicks the row of skill Id in the picker; false when it is not listed.
    bool ClickSkill(int Id);
    // Opens a build: Code in "b.txt" of a folder typed into the folder edit, clicked in the list.
    void Load(const QString &Code);

    QPointer<Tarnholm::TForm1> Form;
    QPointer<TfBinDump> BinDump;
    QPointer<Tarnholm::TfProfs> Profs;

private:
    QString FOldCurrent;
};

// The entries of the attribute list, joined by "|".
QString AttributeList(const Tarnholm::TForm1 &W);
// The captions (skill ids) of the picker's rows, joined by " ".
QString PickerIds(const Tarnholm::TForm1 &W);
