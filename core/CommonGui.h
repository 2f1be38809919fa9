#pragma once
// The shared routines that need windows: message boxes, reading a build file (whose size limit
// is told in a message), re-reading a file list, loading images, checking a folder text box and
// choosing a folder into one.
#include "Controls.h"

#include <QString>

class TFileListBox;
class TImage;
class TImageList;

// Error icon, one OK button; Text as message, Caption as title. Owned by the application.
void ShowErrorBox(const QString &Text, const QString &Caption);
// Question icon, OK and Cancel; true only when the user chose OK (Escape and the close box
// answer Cancel).
bool ConfirmBox(const QString &Text, const QString &Caption);

// The whole content of a build file, one character per byte. A file of 52,428,800 bytes or more
// is not read (the limit holds while reading, whatever size the file claims): the plain message
// "Too big file (> 50 Mb)" is shown and the result is ''. Throws EFileError when the file cannot
// be opened or read, or is no regular file (a pipe or a device is never waited on). Whole, when
// given, tells whether the result is the file's whole content, which an empty result alone
// cannot tell.
QString ReadFileToString(const QString &FileName, bool *Whole = nullptr);

// Makes the list read its folder again (it stays on the same folder); the selection is lost.
// A folder that no longer exists leaves the list empty and throws EFileError naming it.
void RefreshFileList(TFileListBox *List);

// Image files: ".png" and ".jpg" (the extension's letter case does not count). Any other
// extension, a file that does not exist or cannot be read, one that cannot be decoded (corrupt,
// cut short, empty) and one too large for a picture of the program (a file over 16 MiB, a
// picture over 2048 pixels on a side, told by its header before anything is decoded) load
// nothing and report nothing: the list's count stays, the control keeps what it showed.
// While a file's bytes stay the same, every load hands out the same picture, made once.
//
// Adds the picture at the file's own size with a mask: the transparent colour that a PNG file
// names, or else the picture's bottom-left pixel (white for a one-bit picture).
void AddImageToList(TImageList *ImageList, const QString &FileName);
// Shows the picture in the control, replacing what it showed; a PNG file that names a
// transparent colour is drawn with that colour transparent.
void LoadImageFile(TImage *Image, const QString &FileName);

// For a control of class "TEdit" or "TComboBox": true when its text names an existing folder,
// and its text turns the window-text colour (true) or red (false). Any other control keeps its
// colours and gives false.
bool CheckFolderEdit(TObject *Control);

// Lets the user choose a folder, starting from the text of a "TEdit" or "TComboBox" control,
// and writes the chosen folder into it. Cancelling, or a choice without a path, changes nothing;
// a control of another class is never changed.
void SelectFolderIntoEdit(TObject *Control, const QString &Caption);
