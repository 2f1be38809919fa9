// Showing the current build: the bar, the profession icons, the attribute rows with the points
// left, the skill picker and the forum text; the resets that empty them; and the two loaders that
// put a skill picture or a profession icon into an image while keeping the value in its hint.
#include "MainForm.h"

#include "Common.h"
#include "CommonGui.h"

#include <algorithm>

namespace {
// Stands for no profession in icon hints, and names the data-file profession whose attributes and
// skills belong to none.
const QString NoProf = QStringLiteral("X");
} // namespace

void TMainForm::ShowBuild()
{
    // Everything is reset first, so a code that does not decode leaves an empty bar, empty rows
    // and the full pool of 200.
    RAZAll();
    if (!DecodeIntoBar())
        return;
    MAJPickUp();

    const auto labels = RowLabels();
    const auto values = RowValues();
    // Names and ranks are paired by position; a surplus on either side is ignored.
    const int attrCount =
        std::min<int>(int(CurrentTemplate->FAttrNames.size()), CurrentTemplate->FAttrValues.Count());
    for (int a = 0; a < attrCount; ++a) {
        const QString abbr = CurrentTemplate->FAttrNames.at(a);
        const int rank = CurrentTemplate->FAttrValues.GetItem(a);
        // MAJAttrValue takes the rank only in the row whose label hint is that abbreviation; an
        // attribute of neither profession is neither shown nor charged.
        for (std::size_t r = 0; r < labels.size(); ++r)
            MAJAttrValue(labels[r], values[r], abbr, rank);
    }

    GWBBCode->SetText(CurrentTemplate->GetBBCode());
}

bool TMainForm::DecodeIntoBar()
{
    // The edit's text is the source: the template is decoded from it, not the other way round.
    CurrentTemplate->FCode = SKCode->Text();
    CurrentTemplate->Decode();
    // An invalid code swaps the bar panel for the profession choice.
    if (!CurrentTemplate->FValid) {
        BuildProfs->SetVisible(true);
        Panel6->SetVisible(false);
        return false;
    }
    Panel6->SetVisible(true);
    BuildProfs->SetVisible(false);

    const auto slots = SKSlots();
    const int skillCount = std::min<int>(CurrentTemplate->FSkills.Count(), int(slots.size()));
    for (int i = 0; i < skillCount; ++i)
        ChargeImage(slots[i], CurrentTemplate->FSkills.GetItem(i));

    ChargeProf(Prof1, CurrentTemplate->FProf1Abbr);
    ChargeProf(Prof2, CurrentTemplate->FProf1Abbr != CurrentTemplate->FProf2Abbr
                          ? CurrentTemplate->FProf2Abbr
                          : NoProf);
    return true;
}

void TMainForm::MAJPickUp()
{
    const auto labels = RowLabels();
    const auto values = RowValues();
    const QString primary = CurrentTemplate->FProf1Abbr;
    // The secondary icon shows "X" when both professions are the same; the rows follow the icon
    // so the primary's attributes are neither listed nor charged twice.
    const QString secondary =
        CurrentTemplate->FProf2Abbr == primary ? NoProf : CurrentTemplate->FProf2Abbr;

    // One profession's half: up to five attributes in data-file order from row First, the rest of
    // the half emptied.
    auto fillHalf = [&](const QString &Abbr, int First) {
        // Counts past the fifth node too, so the emptying loop starts after the last filled row: 3
        // attributes leave counter at 4 and empty two rows, 7 leave it at 8 and empty none.
        int counter = 1;
        if (Abbr != NoProf) {
            const TXmlNodeList nodes = AttributesOfProfAbbr(Abbr);
            for (std::size_t i = 0; i < nodes.size(); ++i, ++counter) {
                if (counter > 5)
                    continue;
                const TXmlNode node = nodes[i].node();
                const int row = First + counter - 1;
                MAJAttribute(labels[row], values[row], AttrNodeName(node), AttrNodeAbbr(node));
            }
        }
        for (int n = counter; n <= 5; ++n)
            RAZAttr(labels[First + n - 1], values[First + n - 1]);
    };
    fillHalf(primary, 0);
    fillHalf(secondary, 5);

    // Attributes of no profession go into the picker list only, with no row to rank them, and the
    // LangX entry after them stands for no attribute.
    const TXmlNodeList common = AttributesOfProfAbbr(NoProf);
    for (std::size_t i = 0; i < common.size(); ++i)
        LAttrB->Items()->Add(AttrNodeName(common[i].node()));
    LAttrB->Items()->Add(LangX);

    // Calls the click handler directly so the skill list matches the first entry.
    if (LAttrB->Count() > 0) {
        LAttrB->SetItemIndex(0);
        LAttrBClick(LAttrB);
    }
}

void TMainForm::MAJAttribute(TLabel *Label, TPanel *Panel, const QString &Name, const QString &Abbr)
{
    Label->SetCaption(Name);
    Label->SetHint(Abbr);
    LAttrB->Items()->Add(Name);
    // An existing rank stays; after RAZAttrs emptied the captions, a new row shows 0 until
    // ShowBuild sets its rank.
    if (Panel->Caption().isEmpty())
        Panel->SetCaption(QStringLiteral("0"));
}

void TMainForm::RAZAttr(TLabel *Label, TPanel *Panel)
{
    Label->SetHint(QString());
    Label->SetCaption(QString());
    Panel->SetCaption(QString());
}

void TMainForm::LAttrBClick(TObject *Sender)
{
    Q_UNUSED(Sender);
    LBSkills->Items()->Clear();
    TN->Clear();
    AddCostIcons(TN);

    const QString attr = AttrAbbrByName(LAttrB->Items()->Strings(LAttrB->ItemIndex()));
    auto addSkills = [&](const QString &ProfAbbr) {
        const TXmlNodeList nodes = SkillsOfProfAttr(ProfAbbr, attr);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            AddSkillListView(LBSkills, nodes[i].node(), TN);
    };
    if (Prof1->Hint() != NoProf)
        addSkills(Prof1->Hint());
    if (Prof2->Hint() != NoProf)
        addSkills(Prof2->Hint());
    // The LangX entry names no attribute, so AttrAbbrByName answers NoProf and only skill 2 is
    // listed, when the document has it; a real attribute adds its skills of no profession.
    if (attr != NoProf) {
        addSkills(NoProf);
    } else {
        const TXmlNode node = SkillNode(2);
        if (node)
            AddSkillListView(LBSkills, node, TN);
    }

    FPickSorter->newColumnClickAZ(LBSkills, LBSkills->Column(1));
    // Sorted on column 1 with nothing selected, so the detail pane is emptied to match.
    LBSkills->SetItemIndex(-1);
    RAZDetail();
}

void TMainForm::RAZAll()
{
    RAZProfs();
    RAZBarre();
    RAZPickUp();
    RAZAttrs();
    RAZDetail();
}

void TMainForm::RAZProfs()
{
    ChargeProf(Prof1, NoProf);
    ChargeProf(Prof2, NoProf);
}

void TMainForm::RAZBarre()
{
    for (TImage *slot : SKSlots())
        ChargeImage(slot, 0);
}

void TMainForm::RAZPickUp()
{
    LAttrB->Items()->Clear();
    TN->Clear();
    LBSkills->Items()->Clear();
}

void TMainForm::RAZAttrs()
{
    // With every row empty no rank is charged, so the pool starts full at 200, the value the point
    // arithmetic counts down from.
    AVT->SetCaption(QStringLiteral("200"));
    const auto labels = RowLabels();
    const auto values = RowValues();
    const auto upDowns = RowUpDowns();
    for (std::size_t r = 0; r < labels.size(); ++r) {
        values[r]->SetCaption(QString());
        upDowns[r]->SetPosition(5000);
        labels[r]->SetCaption(QString());
        labels[r]->SetHint(QString());
    }
}

void TMainForm::RAZDetail()
{
    SK->ClearPicture();
    for (TImage *icon : {SKK1, SKK2, SKK3, SKK4})
        icon->ClearPicture();
    for (TLabel *label : {SKAttr, SKSpell, SKP1, SKP2, SKP3, SKP4})
        label->SetCaption(QString());
    SKText->Clear();
    SKTitre->SetCaption(QString());
    Panel7->SetCaption(QString());
    ShownSkillId = 0;
}

void TMainForm::ChargeProf(TImage *Image, const QString &Abbr)
{
    Image->ClearPicture();
    Image->SetHint(Abbr);
    // The hint keeps the abbreviation as given, but "?" or an empty one loads the X.png picture.
    const QString fileAbbr = (Abbr == QStringLiteral("?") || Abbr.isEmpty()) ? NoProf : Abbr;
    LoadImageFile(Image, ImageFile(fileAbbr + QStringLiteral(".png")));
}

void TMainForm::ChargeImage(TImage *Image, int SkillId)
{
    Image->ClearPicture();
    // The id lives in the hint; the picture file is "<id>.jpg", so RAZBarre's 0 asks for "0.jpg".
    Image->SetHint(IntToText(SkillId));
    LoadImageFile(Image, ImageFile(IntToText(SkillId) + QStringLiteral(".jpg")));
}
