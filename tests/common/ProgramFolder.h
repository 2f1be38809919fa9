#pragma once
// A temporary program folder for a window test, as the programs find theirs beside the
// executable: the test data file (tests/fixtures/params.xml) and an img folder with small
// pictures of every profession, skill and cost icon that data names. The registry is redirected
// to a temporary folder and the dialog seam is scripted: queue answers with TDialogs::Queue
// before driving a handler that asks, read what was asked with TDialogs::Requests(). Everything
// is undone by the destructor.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

class QImage;

// A picture of one colour inside a black frame, as the fixture draws the program's pictures; the
// lists take its bottom-left pixel as the transparent colour.
QImage FramedImage(int W, int H, const QColor &Colour);

class TProgramFolder {
public:
    // The colours of the drawn profession icons: every profession's, and the "X" icon's.
    static inline const QColor ProfessionIconColour{90, 140, 200};
    static inline const QColor NoProfessionIconColour{128, 128, 128};

    TProgramFolder();
    ~TProgramFolder();
    TProgramFolder(const TProgramFolder &) = delete;
    TProgramFolder &operator=(const TProgramFolder &) = delete;

    // No params.xml beside the program.
    void RemoveParams();
    // params.xml holding exactly these bytes.
    void SetParams(const QByteArray &Xml);
    // The test data file's bytes.
    static QByteArray FixtureParams();
    // Xml with Count more skills of one profession's attribute (ProfAttr as "W-Str"), ids from
    // FirstId, named Name + " 01", " 02", ... in the order of their names; no pictures.
    static QByteArray WithMoreSkills(QByteArray Xml, const QString &ProfAttr, const QString &Name,
                                     int FirstId, int Count);
    // The game's registry value "Path" (under the local machine).
    void SetGamePath(const QString &Path);
    // A build file holding exactly Code; Folder relative to the program folder ('' = itself).
    // Returns its full path.
    QString AddBuildFile(const QString &Name, const QString &Code, const QString &Folder = {});
    // A folder below the scratch folder (outside the program folder); returns its full path.
    QString MakeDir(const QString &Relative);

    QString ExeDir() const;     // the program folder, with its trailing delimiter
    QString ScratchDir() const; // a folder for a test's own files, outside the program folder
    QString RegistryDir() const;

private:
    void DrawImages();
    QTemporaryDir FRoot;
};
