#include "Prompt.h"

#include "Common.h"
#include "DialogParts.h"
#include "MainForm.h"
#include "params.h"

TfPrompt *fPrompt = nullptr;

namespace {

// Characters that would cut the name into folders, or that the list would not show.
bool NeverInAName(QChar C)
{
    return C == QLatin1Char('/') || C == QLatin1Char('\\') || C == QLatin1Char('?');
}

} // namespace

TfPrompt::TfPrompt(QWidget *AParent) : TForm(AParent)
{
    SetUpDialog(this, QStringLiteral("fPrompt"), 376, 74);
    SetBorderStyle(bsSingle);

    AddOkCancelPanel(this, Panel1, BCancel, BOK);

    Panel2 = new TPanel(this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetAlign(alClient);
    Panel2->SetPadding(5, 10, 5, 10);
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetCaption(QString());
    Label4 = new TLabel(Panel2);
    Label4->SetName(QStringLiteral("Label4"));
    Label4->SetAlign(alLeft);
    Label4->SetWidth(84);
    Label4->SetAlignment(taRightJustify);
    Label4->SetLayout(tlCenter);
    Label4->SetCaption(QStringLiteral("Nom de fichier :"));
    Label1 = new TLabel(Panel2);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetAlign(alRight);
    Label1->SetWidth(27);
    Label1->SetAlignment(taCenter);
    Label1->SetLayout(tlCenter);
    Label1->SetCaption(QStringLiteral(".txt"));
    Edit = new TEdit(Panel2);
    Edit->SetName(QStringLiteral("Edit"));
    Edit->SetAlign(alClient);
    Realign();

    OnShow = [this](TObject *Sender) { FormShow(Sender); };
    BOK->OnClick = [this](TObject *Sender) { BOKClick(Sender); };
    BCancel->OnClick = [this](TObject *Sender) { BCancelClick(Sender); };
    Edit->OnKeyPress = [this](TObject *Sender, QChar &Key) { EditKeyPress(Sender, Key); };
    Edit->OnInsertText = [this](TObject *Sender, QString &Text) { EditInsertText(Sender, Text); };
}

void TfPrompt::FormShow(TObject * /*Sender*/)
{
    Edit->SetText(ExtractLocalName(FileName, QStringLiteral(".txt")));
    FileName.clear();
    SetCaption(Title);
    BCancel->SetCaption(LangText(QStringLiteral("cancel")));
    Label4->SetCaption(LangText(QStringLiteral("filename")));
    Edit->setFocus();
}

void TfPrompt::BOKClick(TObject * /*Sender*/)
{
    FileName = Edit->Text() + QStringLiteral(".txt");
    Close();
}

void TfPrompt::BCancelClick(TObject * /*Sender*/)
{
    Close();
}

void TfPrompt::EditKeyPress(TObject *Sender, QChar &Key)
{
    if (NeverInAName(Key)) {
        Key = QChar();
        return;
    }
    // Leading and trailing blanks would make names that look alike in the list.
    if (Key == QLatin1Char(' ')) {
        const int caret = Edit->SelStart();
        if (caret == 0 || caret >= Edit->Text().length())
            Key = QChar();
        return;
    }
    if (Key == QLatin1Char('\r')) {
        Key = QChar();
        BOKClick(Sender);
    }
}

// The typed characters' rules, for a whole text: it keeps no character that the filter drops,
// no line break (a pasted one is no Enter), and no blank that would start or end the name.
void TfPrompt::EditInsertText(TObject * /*Sender*/, QString &Text)
{
    QString kept;
    for (const QChar c : Text)
        if (!NeverInAName(c) && c.category() != QChar::Other_Control)
            kept += c;
    const int start = Edit->SelStart();
    if (start == 0)
        while (kept.startsWith(QLatin1Char(' ')))
            kept.remove(0, 1);
    if (start + Edit->SelLength() >= Edit->Text().length())
        while (kept.endsWith(QLatin1Char(' ')))
            kept.chop(1);
    Text = kept;
}
