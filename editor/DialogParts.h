#pragma once
// Set-up the editor's windows share: the window font, and the frame and OK/Cancel strip of its
// modal dialogs.
#include "Platform.h"

class QString;

// Tahoma where it is installed; elsewhere a face of about its width, so the fixed-width labels
// ("GWBBCode :" in 65 pixels) keep their text whole.
void SetTahoma(QWidget *W, int Points, int Pixels = 0);

// A modal dialog's frame: title bar with a close box only, 8-point Tahoma, centred on the main
// window, the given client size.
void SetUpDialog(TForm *Form, const QString &Name, int ClientWidth, int ClientHeight);

// The strip along the dialog's bottom edge with Cancel on the left and OK on the right, each
// with its picture when the img folder has it. The captions are the untranslated ones; the
// dialogs translate Cancel when they show. The strip has a top margin of 4; the buttons are 75
// wide.
void AddOkCancelPanel(TForm *Form, TPanel *&Panel, TBitBtn *&Cancel, TBitBtn *&OK,
                      int PanelHeight = 32, int ButtonHeight = 28);
