// The skill bar edited by drag and drop: skills from the picker onto a slot, slots swapped or
// emptied, and the eight slots written back into the current template.
//
// A drop from the picker keeps the bar's two rules: each skill at most once and at most one elite
// skill. Slots are read and compared through their hints, which hold the skill ids.
#include "MainForm.h"

#include "Common.h"

#include <algorithm>

namespace {

bool IsImage(TObject *O)
{
    return ClassNameOf(O) == QStringLiteral("TImage");
}

} // namespace

void TMainForm::EncodeBar()
{
    const auto slots = SKSlots();
    while (CurrentTemplate->FSkills.Count() < int(slots.size()))
        CurrentTemplate->FSkills.Add(0);
    for (std::size_t k = 0; k < slots.size(); ++k)
        CurrentTemplate->FSkills.SetItem(int(k), DigitsToInt(slots[k]->Hint()));
    CurrentTemplate->Encode();
}

void TMainForm::GWMAJSkills()
{
    EncodeBar();
    CodeInSync = false;
    // Read-only first, so the code edit does not take the new code for a typed one.
    const QString before = SKCode->Text();
    SKCode->SetReadOnly(true);
    SKCode->SetText(CurrentTemplate->FCode);
    // The same code raises no change, so the look would not be set again: the edit would stay
    // read-only while looking clean, with no cancel to leave that state. Set it as a change does.
    if (SKCode->Text() == before)
        SKCodeCheck(SKCode);
    GWBBCode->SetText(CurrentTemplate->GetBBCode());
}

void TMainForm::SK1DragDrop(TObject *Sender, TObject *Source, int X, int Y)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    TControl *target = TControl::FromObject(Sender);
    TControl *source = TControl::FromObject(Source);
    if (!target || !source)
        return;

    if (source == LBSkills) {
        TListItem *item = LBSkills->Selected();
        auto *slot = dynamic_cast<TImage *>(target);
        if (!IsImage(Sender) || !slot || !item)
            return;
        PlaceSkill(slot, DigitsToInt(item->Caption()));
        GWMAJSkills();
        return;
    }

    const auto slots = SKSlots();
    auto *dragged = dynamic_cast<TImage *>(source);
    if (!dragged || std::find(slots.begin(), slots.end(), dragged) == slots.end() || target == source)
        return;
    auto *other = dynamic_cast<TImage *>(target);
    if (IsImage(Sender) && other) {
        const int moved = DigitsToInt(dragged->Hint());
        ChargeImage(dragged, DigitsToInt(other->Hint()));
        ChargeImage(other, moved);
    } else {
        ChargeImage(dragged, 0);
    }
    GWMAJSkills();
}

void TMainForm::SK1DragOver(TObject *Sender, TObject *Source, int X, int Y, TDragState State,
                            bool &Accept)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Source);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    Accept = true;
}

void TMainForm::SKTrashDragDrop(TObject *Sender, TObject *Source, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    const auto slots = SKSlots();
    auto *dragged = dynamic_cast<TImage *>(TControl::FromObject(Source));
    if (!dragged || std::find(slots.begin(), slots.end(), dragged) == slots.end())
        return;
    ChargeImage(dragged, 0);
    GWMAJSkills();
}

void TMainForm::PlaceSkill(TImage *Slot, int SkillId)
{
    SKRemove(SkillId);
    const TXmlNode node = SkillNode(SkillId);
    if (node && SkillNodeElite(node) > 0)
        SKElite();
    ChargeImage(Slot, SkillId);
}

void TMainForm::SKElite()
{
    TImage *last = nullptr;
    for (TImage *slot : SKSlots()) {
        const TXmlNode node = SkillNode(DigitsToInt(slot->Hint()));
        if (node && SkillNodeElite(node) > 0)
            last = slot;
    }
    if (last)
        ChargeImage(last, 0);
}

void TMainForm::SKRemove(int SkillId)
{
    const QString id = IntToText(SkillId);
    TImage *last = nullptr;
    for (TImage *slot : SKSlots())
        if (slot->Hint() == id)
            last = slot;
    if (last)
        ChargeImage(last, 0);
}
