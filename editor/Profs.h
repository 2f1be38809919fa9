#pragma once
// The profession picker: lists the professions with their icons. The caller reads Accepted and,
// when it is true, the chosen abbreviation in Choice.
#include "Platform.h"

#include <QString>

class TfProfs : public TForm {
    Q_OBJECT
public:
    explicit TfProfs(QWidget *AParent = nullptr);

    TListView *LProfs;
    TPanel *Panel1;
    TBitBtn *BCancel;
    TBitBtn *BOK;
    TImageList *TN; // the profession icons, 35 x 35, filled on each showing

    void FormShow(TObject *Sender);
    void BOKClick(TObject *Sender);
    void BCancelClick(TObject *Sender);
    void LProfsDblClick(TObject *Sender);

    // The abbreviation chosen by the last OK ("X" for OK without a selection); kept between
    // showings.
    QString Choice;
    // Whether the last showing ended through OK.
    bool Accepted = false;
};

extern TfProfs *fProfs;

// Parts of the picker that both programs' pickers share.
// The list of professions filling the dialog above its button strip: list style, small icons
// from Icons, one 300-wide column.
TListView *AddProfessionList(TForm *Form, TImageList *Icons);
// The texts of a showing: the caption, Cancel and the list's column title.
void SetPickerTexts(TForm *Form, TBitBtn *Cancel, TListView *List);
// Lists every profession of the data file with its icon, nothing selected. UnknownAsX: a
// profession whose abbreviation is "?" or empty shows the "X" icon; otherwise it has none.
void ListProfessions(TListView *List, TImageList *Icons, bool UnknownAsX);
