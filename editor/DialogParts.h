#pragma once
// Set-up the editor's modal dialogs share: name, font, position and size, and the OK/Cancel
// strip.
#include "Platform.h"

class QString;

// A modal dialog's set-up: its name, 8-point Tahoma, centred on the main window, the given client
// size. (Its frame, a title bar with the close box only, is the platform's for every dialog.)
void SetUpDialog(TForm *Form, const QString &Name, int ClientWidth, int ClientHeight);

// The strip along the dialog's bottom edge with Cancel on the left and OK on the right, each
// with its picture when the img folder has it. The captions are the untranslated ones; the
// dialogs translate Cancel when they show. The strip has a top margin of 4; the buttons are 75
// wide.
void AddOkCancelPanel(TForm *Form, TPanel *&Panel, TBitBtn *&Cancel, TBitBtn *&OK,
                      int PanelHeight = 32, int ButtonHeight = 28);
