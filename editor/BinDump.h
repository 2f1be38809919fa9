#pragma once
// The bit dump of a template code: one row per field of the code (bits, value, offset, label).
#include "Platform.h"

class TTemplate;

class TfBinDump : public TForm {
    Q_OBJECT
public:
    explicit TfBinDump(QWidget *AParent = nullptr);

    TListView *LBinDump;

    void FormShow(TObject *Sender);

    // The template whose dump is listed; lent by the caller before each showing.
    TTemplate *Template = nullptr;
};

extern TfBinDump *fBinDump;
