// Skill rows of the two skill lists (the build tab's picker and the all-skills tab) and the
// all-skills tab's handlers: profession, attribute, and the selected skill shown below the list.
#include "MainForm.h"

#include "Common.h"
#include "CommonGui.h"

#include <QPixmap>

void AddCostIcons(TImageList *ImageList)
{
    // Fixed order, five icons at indices 0 to 4.
    static const char *const Icons[] = {"rech40.png", "adre40.png", "cast40.png", "ener40.png",
                                        "eregen40.png"};
    for (const char *icon : Icons) {
        const int before = ImageList->Count();
        AddImageToList(ImageList, ImageFile(QString::fromLatin1(icon)));
        // A missing file gets a transparent blank of the list's size, so each cost icon keeps its
        // index and the skill pictures always start at 5.
        if (ImageList->Count() == before) {
            QPixmap blank(ImageList->Width(), ImageList->Height());
            blank.fill(Qt::transparent);
            ImageList->Add(blank);
        }
    }
}

// The caption is the skill id, which the handlers read back with DigitsToInt; the sub-items follow
// in column order: name, type, chap, then the five costs.
void TMainForm::AddSkillListView(TListView *ListView, const TXmlNode &Node, TImageList *ImageList)
{
    TListItem *item = ListView->Items()->Add();
    const QString id = IntToText(SkillNodeId(Node));
    item->SetCaption(id);
    AddSkill(item, SkillNodeName(Node));
    AddSkill(item, SkillNodeType(Node));
    AddSkill(item, SkillNodeChap(Node));
    AddSkill(item, IntToText(SkillNodeAdrenaline(Node)));
    AddSkill(item, IntToText(SkillNodeEnergy(Node)));
    AddSkill(item, RealToText(SkillNodeCasting(Node)));
    AddSkill(item, IntToText(SkillNodeRecharge(Node)));
    AddSkill(item, IntToText(SkillNodeEregen(Node)));

    const int before = ImageList->Count();
    AddImageToList(ImageList, ImageFile(id + QStringLiteral(".jpg")));
    // Without the id's picture the row keeps no image index of its own.
    if (ImageList->Count() > before)
        item->SetImageIndex(ImageList->Count() - 1);
}

void TMainForm::AddSkill(TListItem *Item, const QString &Text)
{
    // Only the exact text "0" is blanked, so an absent cost shows as an empty cell.
    Item->SubItems()->Add(Text == QStringLiteral("0") ? QString() : Text);
}

void TMainForm::LProfClick(TObject *Sender)
{
    LAttr->Items()->Clear();
    const TXmlNodeList nodes = AttributesOfProfName(LProf->Items()->Strings(LProf->ItemIndex()));
    for (std::size_t i = 0; i < nodes.size(); ++i)
        LAttr->Items()->Add(AttrNodeName(nodes[i].node()));
    // The LangX entry closes the list, so even a profession without attributes gets one row to
    // select.
    LAttr->Items()->Add(LangX);
    LAttr->SetItemIndex(0);
    // Selecting the first attribute and refreshing keeps the skill list in step with the new
    // profession.
    LAttrClick(Sender);
}

void TMainForm::LAttrClick(TObject *Sender)
{
    Q_UNUSED(Sender);
    LSkills->Items()->Clear();
    TN2->Clear();
    AddCostIcons(TN2);

    const QString profName = LProf->Items()->Strings(LProf->ItemIndex());
    QString profAbbr;
    const TXmlNodeList profs = ProfessionNodes();
    // Name to abbreviation by a full scan: the last match wins, and with none the abbreviation
    // stays empty.
    for (std::size_t i = 0; i < profs.size(); ++i)
        if (ProfNodeName(profs[i].node()) == profName)
            profAbbr = ProfNodeAbbr(profs[i].node());

    const QString attrAbbr = AttrAbbrByName(LAttr->Items()->Strings(LAttr->ItemIndex()));
    const TXmlNodeList skills = SkillsOfProfAttr(profAbbr, attrAbbr);
    for (std::size_t i = 0; i < skills.size(); ++i)
        AddSkillListView(LSkills, skills[i].node(), TN2);

    // The description and picture are cleared, since the refilled list has no selection.
    SkillDesc->Clear();
    SkillImg->ClearPicture();
    // After each refill the rows are sorted by name, column 1.
    FSkillsSorter->newColumnClickAZ(LSkills, LSkills->Column(1));
}

void TMainForm::LSkillsChange(TObject *Sender, TListItem *Item, TItemChange Change)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Item);
    Q_UNUSED(Change);
    // The handler reads the current selection, not Item; with none, id 0 empties the picture.
    int id = 0;
    if (TListItem *selected = LSkills->Selected()) {
        id = DigitsToInt(selected->Caption());
        const TXmlNode node = SkillNode(id);
        if (node) {
            SkillDesc->SetText(SkillNodeDesc(node));
            MEFSkillDesc(SkillDesc);
        }
    }
    ChargeImage(SkillImg, id);
}
