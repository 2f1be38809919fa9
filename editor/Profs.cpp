#include "Profs.h"

#include "Common.h"
#include "CommonGui.h"
#include "MainForm.h"
#include "params.h"

TfProfs *fProfs = nullptr;

TfProfs::TfProfs(QWidget *AParent) : TForm(AParent)
{
    setObjectName(QStringLiteral("fProfs"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Professions"));
    {
        // Tahoma where installed, else a face of about its width.
        QFont f = font();
        f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        f.setPointSize(8);
        setFont(f);
    }
    SetPosition(poMainFormCenter);
    SetClientSize(442, 207);

    TN = new TImageList(this, 35, 35);
    TN->setObjectName(QStringLiteral("TN"));

    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(32);
    Panel1->SetPadding(0, 4, 0, 0);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption(QString());
    BCancel = new TBitBtn(Panel1);
    BCancel->SetName(QStringLiteral("BCancel"));
    BCancel->SetAlign(alLeft);
    BCancel->SetBounds(0, 0, 75, 28);
    BCancel->SetCaption(QStringLiteral("Cancel"));
    BOK = new TBitBtn(Panel1);
    BOK->SetName(QStringLiteral("BOK"));
    BOK->SetAlign(alRight);
    BOK->SetBounds(0, 0, 75, 28);
    BOK->SetCaption(QStringLiteral("OK"));
    const QPixmap cancel(ImageFile(QStringLiteral("cancel.png")));
    if (!cancel.isNull())
        BCancel->SetGlyph(cancel);
    const QPixmap ok(ImageFile(QStringLiteral("ok.png")));
    if (!ok.isNull())
        BOK->SetGlyph(ok);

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
