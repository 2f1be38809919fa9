// Showing a build in Tarnholm: the bar and profession icons from the decoded code, then every
// attribute row, the points, the attribute list, the picker and the forum text rebuilt from the
// template's professions. "X" is asked for like any profession: it stands for the general
// attributes and skills.
#include "ViewerMain.h"

#include "Common.h"

#include <algorithm>

namespace Tarnholm {

namespace {

const QString NoProf = QStringLiteral("X");

} // namespace

int TForm1::RankCharge(int Rank) const
{
    return Rank >= 1 && Rank <= TopRank ? CumulativeRankCost(Rank) : 0;
}

void TForm1::ShowBuild()
{
    RAZ();
    if (DecodeIntoBar())
        MAJSkills();
}

void TForm1::RAZ()
{
    SK->ClearPicture();
    for (TImage *slot : SKSlots())
        ChargeImage(slot, 0);
    ChargeProf(Prof1, NoProf);
    ChargeProf(Prof2, NoProf);
}

void TForm1::MAJSkills()
{
    LAttrB->Items()->Clear();
    TN->Clear();
    LBSkills->Items()->Clear();
    RAZAttrs();

    const auto labels = RowLabels();
    const auto values = RowValues();
    const QString primary = CurrentTemplate->FProf1Abbr;
    // The secondary half follows the secondary icon: a code naming one profession twice shows
    // "X" there, so its rows hold the general attributes instead of the primary's once more.
    const QString secondary = CurrentTemplate->FProf2Abbr == primary ? NoProf
                                                                     : CurrentTemplate->FProf2Abbr;

    // One profession's half: its first five attributes on rows First .. First + 4; every general
    // one among all its attributes goes into the attribute list.
    auto fillHalf = [&](const QString &Abbr, int First) {
        const TXmlNodeList nodes = AttributesOfProfAbbr(Abbr);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const TXmlNode node = nodes[i].node();
            if (i < 5)
                MAJAttribute(labels[First + i], values[First + i], AttrNodeName(node),
                             AttrNodeAbbr(node));
            if (AttrNodeProfAbbr(node) == NoProf)
                LAttrB->Items()->Add(AttrNodeName(node));
        }
    };
    fillHalf(primary, 0);
    fillHalf(secondary, 5);
    LAttrB->Items()->Add(LangX);

    const int attrCount =
        std::min<int>(int(CurrentTemplate->FAttrNames.size()), CurrentTemplate->FAttrValues.Count());
    for (int a = 0; a < attrCount; ++a)
        for (std::size_t r = 0; r < labels.size(); ++r)
            MAJAttrValue(labels[r], values[r], CurrentTemplate->FAttrNames.at(a),
                         CurrentTemplate->FAttrValues.GetItem(a));

    LAttrB->SetItemIndex(0);
    LAttrBClick(LAttrB);
    GWBBCode->SetText(CurrentTemplate->GetBBCode());
}

void TForm1::MAJAttribute(TLabel *Label, TPanel *Panel, const QString &Name, const QString &Abbr)
{
    Label->SetCaption(Name);
    Label->SetHint(Abbr);
    LAttrB->Items()->Add(Name);
    Panel->SetCaption(QStringLiteral("0"));
}

// Charges the rank without giving back what the row showed: MAJSkills emptied every row first.
void TForm1::MAJAttrValue(TLabel *Label, TPanel *Panel, const QString &Abbr, int Rank)
{
    if (Label->Hint() != Abbr)
        return;
    Panel->SetCaption(IntToText(Rank));
    AVT->SetCaption(IntToText(PointsLeft() - RankCharge(Rank)));
}

void TForm1::LAttrBClick(TObject * /*Sender*/)
{
    LBSkills->Items()->Clear();
    TN->Clear();
    AddCostIcons(TN);

    // The entry for no attribute is no attribute's name: it reads "X".
    const QString attr = AttrAbbrByName(LAttrB->Items()->Strings(LAttrB->ItemIndex()));
    for (const QString &prof : {Prof1->Hint(), Prof2->Hint()}) {
        const TXmlNodeList nodes = SkillsOfProfAttr(prof, attr);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            AddSkillListView(LBSkills, nodes[i].node(), TN);
    }
    if (attr == NoProf)
        if (const TXmlNode node = SkillNode(2))
            AddSkillListView(LBSkills, node, TN);

    FPickSorter->newColumnClickAZ(LBSkills, LBSkills->Column(1));
}

// Every entry empties the panel and fills it again.
void TForm1::SK1MouseEnter(TObject *Sender)
{
    TControl *slot = TControl::FromObject(Sender);
    const int id = slot ? DigitsToInt(slot->Hint()) : 0;
    RAZDetail();
    if (id <= 0)
        return;
    if (const TXmlNode node = SkillNode(id))
        FillDetail(node, id);
}

} // namespace Tarnholm
