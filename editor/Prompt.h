#pragma once
// The file-name prompt: the caller sets Title and FileName (the current name with its extension,
// or '' for a new file); after the showing FileName is the new name + ".txt", or '' when the
// user did not press OK.
#include "Platform.h"

#include <QString>

class TfPrompt : public TForm {
    Q_OBJECT
public:
    explicit TfPrompt(QWidget *AParent = nullptr);

    TPanel *Panel2;
    TLabel *Label4;
    TEdit *Edit;
    TLabel *Label1;
    TPanel *Panel1;
    TBitBtn *BCancel;
    TBitBtn *BOK;

    void FormShow(TObject *Sender);
    void BOKClick(TObject *Sender);
    void BCancelClick(TObject *Sender);
    // Keeps characters out of the name that would cut it into folders or that the list would
    // not show (see the filter in Prompt.cpp).
    void EditKeyPress(TObject *Sender, QChar &Key);
    // The same for a text pasted, dropped or composed into the edit: whichever way a name gets
    // in, it holds no path delimiter.
    void EditInsertText(TObject *Sender, QString &Text);

    QString FileName;
    QString Title;
};

extern TfPrompt *fPrompt;
