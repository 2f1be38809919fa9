// Editing in Tarnholm: a profession change only changes what is shown; a bar edit writes the new
// code into the code edit, whose change handler shows the whole build again from it while the
// edit is clean.
#include "ViewerMain.h"

#include "Common.h"
#include "ViewerProfs.h"

#include <algorithm>

namespace Tarnholm {

// The picker's stored choice is applied however it was closed. Only the exact text "X" is no
// profession: a "?" or empty hint counts as one.
void TForm1::Prof2Click(TObject *Sender)
{
    fProfs->ShowModal();

    PlaceProfession(Sender, fProfs->Choice);
    CurrentTemplate->FProf1Abbr = Prof1->Hint();
    CurrentTemplate->FProf2Abbr = Prof2->Hint();
    MAJSkills();
}

// The caller has cleared CodeInSync; the edit's read-only state is left as it is, so a clean
// edit decodes the new code and shows the build again.
void TForm1::GWMAJSkills()
{
    EncodeBar();
    SKCode->SetText(CurrentTemplate->FCode);
    GWBBCode->SetText(CurrentTemplate->GetBBCode());
}

void TForm1::SK1DragDrop(TObject *Sender, TObject *Source, int /*X*/, int /*Y*/)
{
    auto *target = dynamic_cast<TImage *>(TControl::FromObject(Sender));
    if (!target)
        return;
    if (TControl::FromObject(Source) == LBSkills) {
        TListItem *item = LBSkills->Selected();
        if (!item)
            return;
        CodeInSync = false;
        PlaceSkill(target, DigitsToInt(item->Caption()));
        GWMAJSkills();
        return;
    }
    const auto slots = SKSlots();
    auto *dragged = dynamic_cast<TImage *>(TControl::FromObject(Source));
    if (!dragged || dragged == target || std::find(slots.begin(), slots.end(), dragged) == slots.end())
        return;
    CodeInSync = false;
    const int moved = DigitsToInt(dragged->Hint());
    ChargeImage(dragged, DigitsToInt(target->Hint()));
    ChargeImage(target, moved);
    GWMAJSkills();
}

void TForm1::SKTrashDragDrop(TObject * /*Sender*/, TObject *Source, int /*X*/, int /*Y*/)
{
    const auto slots = SKSlots();
    auto *dragged = dynamic_cast<TImage *>(TControl::FromObject(Source));
    if (!dragged || std::find(slots.begin(), slots.end(), dragged) == slots.end())
        return;
    CodeInSync = false;
    ChargeImage(dragged, 0);
    GWMAJSkills();
}

} // namespace Tarnholm
