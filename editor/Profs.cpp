/*
 * The profession picker dialog and the list parts it shares. Construction lays out the OK/Cancel
 * strip and a list drawing its small icons from TN. Each showing resets Accepted, sets the texts
 * and refills list and icons with no row selected. OK, or a double click on a selected row, turns
 * the selected row's name into an abbreviation in Choice ("X" with no selection), sets Accepted
 * and closes. Cancel only closes, so Accepted stays false and Choice keeps the last OK's value.
 */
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
    LProfs = AddProfessionList(this, TN);
    Realign();

    OnShow = [this](TObject *Sender) { FormShow(Sender); };
    BOK->OnClick = [this](TObject *Sender) { BOKClick(Sender); };
    BCancel->OnClick = [this](TObject *Sender) { BCancelClick(Sender); };
    LProfs->OnDblClick = [this](TObject *Sender) { LProfsDblClick(Sender); };
}

void TfProfs::FormShow(TObject * /*Sender*/)
{
    // Reset on every showing, so a close by any way but OK reads as cancelled.
    Accepted = false;
    SetPickerTexts(this, BCancel, LProfs);

    ListProfessions(LProfs, TN, true);
}

void TfProfs::BOKClick(TObject * /*Sender*/)
{
    TListItem *sel = LProfs->Selected();
    // The row shows the profession's name, so its abbreviation is looked up from that caption.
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
    // A double click on empty space leaves no selection and accepts nothing.
    if (LProfs->Selected())
        BOKClick(Sender);
}

TListView *AddProfessionList(TForm *Form, TImageList *Icons)
{
    // The list takes what the button strip leaves.
    auto *list = new TListView(Form);
    list->SetName(QStringLiteral("LProfs"));
    list->SetAlign(alClient);
    list->SetMinWidth(100);
    list->SetViewStyle(vsList);
    list->SetReadOnly(true);
    list->SetRowSelect(true);
    list->SetSmallImages(Icons);
    list->Columns()->Add()->SetWidth(300);
    return list;
}

void SetPickerTexts(TForm *Form, TBitBtn *Cancel, TListView *List)
{
    Form->SetCaption(LangText(QStringLiteral("professions")));
    Cancel->SetCaption(LangText(QStringLiteral("cancel")));
    List->Column(0)->SetCaption(LangText(QStringLiteral("nom")));
}

void ListProfessions(TListView *List, TImageList *Icons, bool UnknownAsX)
{
    List->Items()->Clear();
    Icons->Clear();
    const TXmlNodeList profs = ProfessionNodes();
    for (size_t i = 0; i < profs.size(); ++i) {
        const TXmlNode node = profs[i].node();
        QString abbr = ProfNodeAbbr(node);
        if (UnknownAsX && (abbr == QLatin1String("?") || abbr.isEmpty()))
            abbr = QStringLiteral("X");
        TListItem *item = List->Items()->Add();
        item->SetCaption(ProfNodeName(node));
        // Compared counts catch a picture that was not added: with 3 icons before and one added,
        // the row takes index 3; with none added it takes -1 instead of the previous profession's
        // icon.
        const int before = Icons->Count();
        AddImageToList(Icons, ImageFile(abbr + QStringLiteral(".png")));
        item->SetImageIndex(Icons->Count() > before ? Icons->Count() - 1 : -1);
    }
    List->SetItemIndex(-1);
}
