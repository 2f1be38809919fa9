// Choosing a build's professions through the profession picker, and what a changed profession
// takes with it: the points of its attribute ranks and the bar skills of neither profession.
#include "MainForm.h"

#include "Common.h"
#include "Profs.h"

namespace {
const QString NoProf = QStringLiteral("X");
} // namespace

void TMainForm::Prof2Click(TObject *Sender)
{
    fProfs->ShowModal();
    if (!fProfs->Accepted)
        return;

    const QString old1 = Prof1->Hint();
    const QString old2 = Prof2->Hint();
    PlaceProfession(Sender, fProfs->Choice);

    const bool changed1 = Prof1->Hint() != old1;
    const bool changed2 = Prof2->Hint() != old2;
    const auto labels = RowLabels();
    const auto values = RowValues();
    if (changed1)
        for (int r = 0; r < 5; ++r)
            MAJAttrValue(labels[r], values[r], labels[r]->Hint(), 0);
    if (changed2)
        for (int r = 5; r < 10; ++r)
            MAJAttrValue(labels[r], values[r], labels[r]->Hint(), 0);
    if (!changed1 && !changed2)
        return;

    RemoveProfBarre();
    // Read-only before the codes below are written, so they are not taken for typed ones.
    SKCode->SetReadOnly(true);
    CodeInSync = false;
    CurrentTemplate->SetProfessions(Prof1->Hint(), Prof2->Hint());
    GWMAJAttributes();
    GWMAJSkills();
    RAZPickUp();
    MAJPickUp();
}

// Only the exact text "X" is no profession: a "?" or empty hint counts as one.
void TMainForm::PlaceProfession(TObject *Sender, const QString &Choice)
{
    TControl *clicked = TControl::FromObject(Sender);
    if (Prof1->Hint() == NoProf) {
        ChargeProf(Prof1, Choice);
    } else if (Choice == NoProf && clicked == Prof1) {
        ChargeProf(Prof1, Prof2->Hint());
        ChargeProf(Prof2, NoProf);
    } else if (clicked == Prof1 || clicked == Prof2) {
        ChargeProf(clicked == Prof1 ? Prof1 : Prof2, Choice);
    }
    if (Prof1->Hint() == Prof2->Hint())
        ChargeProf(Prof2, NoProf);
}

void TMainForm::RemoveProfBarre()
{
    for (TImage *slot : SKSlots()) {
        const TXmlNode node = SkillNode(DigitsToInt(slot->Hint()));
        if (!node)
            continue;
        const QString prof = SkillNodeProf(node);
        if (prof != Prof1->Hint() && prof != Prof2->Hint() && prof != NoProf)
            ChargeImage(slot, 0);
    }
}
