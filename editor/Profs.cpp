#include "Profs.h"

#include "Common.h"
#include "DialogParts.h"
#include "CommonGui.h"
#include "MainForm.h"
#include "params.h"

TfProfs *fProfs = nullptr;

TfProfs::TfProfs(QWidget *AParent) : TForm(AParent)
{
    SetUpDialog(this, QStringLiteral("fProfs"), 442, 207);
    SetCaption(QStringLiteral("Professions"));

    TN = new TImageList(this, 35, 35);
    TN->setObjectName(QStringLiteral("TN"));

    AddOkCancelPanel(this, Panel1, BCancel, BOK);

    // The list takes the rest of the dialog (175 high at the designed size).
    LProfs = new TListView(this);
    LProfs->SetName(QStringLiteral("LProfs"));
    LProfs->SetAlign(alClient);
    LProfs->SetMinWidth(100);
    LProfs->SetViewStyle(vsList);
    LProfs->SetReadOnly(true);
    LProfs->SetRowSelect(true);
    LProfs->SetSmallImages(TN);
    TListColumn *col = LProfs->Columns()->Add();
    col->SetWidth(300);
    Realign();

    OnShow = [this](TObject *Sender) { FormShow(Sender); };
    BOK->OnClick = [this](TObject *Sender) { BOKClick(Sender); };
    BCancel->OnClick = [this](TObject *Sender) { BCancelClick(Sender); };
    LProfs->OnDblClick = [this](TObject *Sender) { LProfsDblClick(Sender); };
}

void TfProfs::FormShow(TObject * /*Sender*/)
{
    Accepted = false;
    SetCaption(LangText(QStringLiteral("professions")));
    BCancel->SetCaption(LangText(QStringLiteral("cancel")));
    LProfs->Column(0)->SetCaption(LangText(QStringLiteral("nom")));

    LProfs->Items()->Clear();
    TN->Clear();
    const TXmlNodeList profs = ProfessionNodes();
    for (size_t i = 0; i < profs.size(); ++i) {
        const TXmlNode node = profs[i].node();
        QString abbr = ProfNodeAbbr(node);
        if (abbr == QLatin1String("?") || abbr.isEmpty())
            abbr = QStringLiteral("X");
        TListItem *item = LProfs->Items()->Add();
        item->SetCaption(ProfNodeName(node));
        const int before = TN->Count();
        AddImageToList(TN, ImageFile(abbr + QStringLiteral(".png")));
        item->SetImageIndex(TN->Count() > before ? TN->Count() - 1 : -1);
    }
    LProfs->SetItemIndex(-1);
}

void TfProfs::BOKClick(TObject * /*Sender*/)
{
    TListItem *sel = LProfs->Selected();
    Choice = sel ? ProfAbbrByName(sel->Caption()) : QStringLiteral("X");
    Accepted = true;
    Close();
}

void TfProfs::BCancelClick(TObject * /*Sender*/)
{
    Close();
}

void TfProfs::LProfsDblClick(TObject *Sender)
{
    if (LProfs->Selected())
        BOKClick(Sender);
}
