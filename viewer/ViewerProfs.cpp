#include "ViewerProfs.h"

#include "DialogParts.h"
#include "Profs.h"
#include "params.h"

namespace Tarnholm {

TfProfs *fProfs = nullptr;

TfProfs::TfProfs(QWidget *AParent) : TForm(AParent)
{
    SetUpDialog(this, QStringLiteral("fProfs"), 442, 195);
    SetCaption(QStringLiteral("Professions"));

    TN = new TImageList(this, 35, 35);
    TN->setObjectName(QStringLiteral("TN"));

    AddOkCancelPanel(this, Panel1, BCancel, BOK, 25, 21);
    LProfs = AddProfessionList(this, TN);
    Realign();

    OnShow = [this](TObject *Sender) { FormShow(Sender); };
    BOK->OnClick = [this](TObject *Sender) { BOKClick(Sender); };
    BCancel->OnClick = [this](TObject *Sender) { BCancelClick(Sender); };
}

// A "?" or empty abbreviation is looked up as it stands, so such a profession has no icon.
void TfProfs::FormShow(TObject * /*Sender*/)
{
    SetPickerTexts(this, BCancel, LProfs);
    ListProfessions(LProfs, TN, false);
}

// The first listed profession counts as none, as no selection does.
void TfProfs::BOKClick(TObject * /*Sender*/)
{
    Choice = LProfs->ItemIndex() < 1 ? QStringLiteral("X")
                                     : ProfAbbrByName(LProfs->Selected()->Caption());
    Close();
}

void TfProfs::BCancelClick(TObject * /*Sender*/)
{
    Close();
}

} // namespace Tarnholm
