#pragma once
// Tarnholm's profession picker. It keeps no record of how it was closed: the caller applies
// Choice however the picker closed.
#include "Platform.h"

#include <QString>

namespace Tarnholm {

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

    // The abbreviation set by the last OK: "X" when no profession, or the first listed one, was
    // selected. Empty until the first OK; kept between showings.
    QString Choice;
};

extern TfProfs *fProfs;

} // namespace Tarnholm
