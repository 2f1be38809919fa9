#pragma once
// Tarnwick's main window: the shared main window with the editor's start-up.
#include "MainForm.h"

class TForm1 : public TMainForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *AParent = nullptr);

    // The start-up of the editor; the program block runs it once the window exists.
    void FormCreate(TObject *Sender) override;

    // The build folder of a start: the game's "Templates\Skills" folder when the game's
    // registry key names an existing one, else the program's folder.
    static QString GameBuildFolder();
};

extern TForm1 *Form1;
