// The detail panel: the skill under the mouse on the bar, or the picker row about to change, with
// its costs and its description, whose number ranges ("82..154") stand out in bold green.
#include "MainForm.h"

#include "Common.h"
#include "CommonGui.h"

void TMainForm::ShowDetail(int SkillId)
{
    // Id 0, as from an empty slot, only clears the panel.
    if (SkillId == 0) {
        RAZDetail();
        return;
    }
    // The same skill again keeps the panel as it is, with no clearing and refilling.
    if (SkillId == ShownSkillId)
        return;
    RAZDetail();
    ShownSkillId = SkillId;

    const TXmlNode node = SkillNode(SkillId);
    if (node)
        FillDetail(node, SkillId);
}

void TMainForm::FillDetail(const TXmlNode &Node, int SkillId)
{
    SKText->SetText(SkillNodeDesc(Node));
    SKTitre->SetCaption(SkillNodeName(Node));
    SKSpell->SetCaption(SkillNodeType(Node));
    SKAttr->SetCaption(SkillNodeAttribute(Node));
    MEFSkillDesc(SKText);
    ChargeImage(SK, SkillId);

    const int adrenaline = SkillNodeAdrenaline(Node);
    const int energy = SkillNodeEnergy(Node);
    // Adrenaline wins over energy in the one cost slot; with neither above zero, SKK1 gets no
    // picture.
    if (adrenaline > 0) {
        LoadImageFile(SKK1, ImageFile(QStringLiteral("adre.png")));
        SKP1->SetCaption(IntToText(adrenaline));
    } else if (energy > 0) {
        LoadImageFile(SKK1, ImageFile(QStringLiteral("ener.png")));
        SKP1->SetCaption(IntToText(energy));
    }

    const double casting = SkillNodeCasting(Node);
    if (casting > 0.0) {
        LoadImageFile(SKK2, ImageFile(QStringLiteral("cast.png")));
        SKP2->SetCaption(RealToText(casting));
    }

    const int recharge = SkillNodeRecharge(Node);
    if (recharge > 0) {
        LoadImageFile(SKK3, ImageFile(QStringLiteral("rech.png")));
        SKP3->SetCaption(IntToText(recharge));
    }

    const int eregen = SkillNodeEregen(Node);
    if (eregen > 0) {
        LoadImageFile(SKK4, ImageFile(QStringLiteral("eregen.png")));
        SKP4->SetCaption(IntToText(eregen));
    }
}

void TMainForm::MEFSkillDesc(TRichEdit *RichEdit)
{
    // Only the colour is reset here, for the whole text, before the ranges are coloured again.
    RichEdit->SelectAll();
    RichEdit->SelAttributes()->SetColor(clBlack);

    // Ranges are found on the text's own 1-based positions; the control's selection is 0-based.
    const QString text = RichEdit->Text();
    const int length = int(text.size());
    auto at = [&](int Pos) { return text.at(Pos - 1); };
    auto isDigit = [](QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); };
    // A range's left side may hold signs as well as digits; its right side takes digits only.
    auto isLeftPart = [&](QChar C) {
        return isDigit(C) || C == QLatin1Char('+') || C == QLatin1Char('-');
    };

    int searchFrom = 1;
    for (;;) {
        const qsizetype found = text.indexOf(QStringLiteral(".."), searchFrom - 1);
        if (found < 0)
            break;
        const int p = int(found) + 1;

        // For "deals 82..154 damage" the ".." is at 9, first walks back to 7 over "2" and "8",
        // last goes from 10 to 13 over "154": selection start 6, length 7, which is "82..154".
        int first = p;
        while (first - 1 >= 1 && isLeftPart(at(first - 1)))
            --first;
        int last = p + 1;
        while (last + 1 <= length && isDigit(at(last + 1)))
            ++last;

        RichEdit->SetSelStart(first - 1);
        RichEdit->SetSelLength(last - first + 1);
        RichEdit->SelAttributes()->SetStyle(fsBold);
        RichEdit->SelAttributes()->SetColor(clGreen);

        // The next search starts at the range's last character, past this "..", so each pass moves
        // forward and the loop ends.
        searchFrom = last;
    }
}

void TMainForm::SK1MouseEnter(TObject *Sender)
{
    TControl *slot = TControl::FromObject(Sender);
    // A slot's hint holds its skill id.
    ShowDetail(slot ? DigitsToInt(slot->Hint()) : 0);
}

void TMainForm::SK1MouseLeave(TObject *Sender)
{
    Q_UNUSED(Sender);
    RAZDetail();
}

void TMainForm::LBSkillsChanging(TObject *Sender, TListItem *Item, TItemChange Change,
                                 bool &AllowChange)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Change);
    Q_UNUSED(AllowChange);
    // The row about to change is shown; AllowChange is left as it came.
    if (Item)
        ShowDetail(DigitsToInt(Item->Caption()));
}
