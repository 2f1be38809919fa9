// Attribute ranks and the point pool: the up-down arrows of the rows, putting a decoded rank into
// its row, and writing the rows back into the current template.
//
// AVT's caption is the only store of the points left. Every operation here keeps it at 200 minus
// the cumulative costs of the ranks shown in the rows.
#include "MainForm.h"

#include "Common.h"
#include "Exceptions.h"

#include <QObjectList>
#include <algorithm>

namespace {

// A code can carry ranks 13 to 15 (a 4-bit field) which the tables do not price: they cost what
// rank 12 costs, both when charged and when given back, so the pool stays consistent.
int CumulativeOf(int Rank)
{
    return CumulativeRankCost(std::clamp(Rank, 0, TopRank));
}

// What raising to Rank from the rank below costs, and what lowering from it gives back.
int StepCostOf(int Rank)
{
    return CumulativeOf(Rank) - CumulativeOf(Rank - 1);
}

} // namespace

int CumulativeRankCost(int Rank)
{
    // Steps of 1..7, then 9, 11, 13, 16, 20.
    static constexpr int Cost[TopRank + 1] = {0, 1, 3, 6, 10, 15, 21, 28, 37, 48, 61, 77, 97};
    return Cost[Rank];
}

int TMainForm::PointsLeft() const
{
    bool ok = false;
    const int points = StrToIntRules(AVT->Caption(), &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte")
                                .arg(AVT->Caption()));
    return points;
}

void TMainForm::UD1Click(TObject *Sender, TUDBtnType Button)
{
    CodeInSync = false;
    int points = PointsLeft();

    TControl *upDown = TControl::FromObject(Sender);
    TControl *holder = upDown ? upDown->Parent() : nullptr;
    TControl *row = holder ? holder->Parent() : nullptr;
    if (!row)
        return;

    // Copy the children first: writing back the code may redisplay the build (the code edit's
    // change handler) while this loop runs.
    const QObjectList children = row->Widget()->children();
    for (QObject *child : children) {
        TControl *control = TControl::FromObject(child);
        if (!control || !control->Name().startsWith(QStringLiteral("AV")))
            continue;
        auto *value = dynamic_cast<TPanel *>(control);
        if (!value)
            continue;
        if (value->Caption().isEmpty())
            return; // a row without attribute
        const int rank = DigitsToInt(value->Caption());
        if (Button == btNext) {
            // A rank above the top (from a code) is never raised further, nor lowered by the upper
            // arrow.
            const int next = std::min(rank + 1, TopRank);
            if (next > rank && points >= StepCostOf(next)) {
                points -= StepCostOf(next);
                AVT->SetCaption(IntToText(points));
                value->SetCaption(IntToText(next));
            }
        } else {
            const int next = std::max(rank - 1, 0);
            if (next != rank) {
                points += StepCostOf(rank);
                AVT->SetCaption(IntToText(points));
                value->SetCaption(IntToText(next));
            }
        }
        GWMAJAttributes();
    }
}

void TMainForm::MAJAttrValue(TLabel *Label, TPanel *Panel, const QString &Abbr, int Rank)
{
    if (Abbr.isEmpty() || Label->Hint() != Abbr)
        return;
    const int points = PointsLeft();
    const int old = DigitsToInt(Panel->Caption());
    Panel->SetCaption(IntToText(Rank));
    AVT->SetCaption(IntToText(points - CumulativeOf(Rank) + CumulativeOf(old)));
}

void TMainForm::GWMAJAttributes()
{
    CurrentTemplate->FAttrNames.clear();
    CurrentTemplate->FAttrValues.Clear();
    const auto labels = RowLabels();
    const auto values = RowValues();
    for (std::size_t r = 0; r < labels.size(); ++r)
        GWAddAttribute(labels[r], values[r]);
    CurrentTemplate->Encode();
    SKCode->SetText(CurrentTemplate->FCode);
    GWBBCode->SetText(CurrentTemplate->GetBBCode());
}

void TMainForm::GWAddAttribute(TLabel *Label, TPanel *Panel)
{
    const int rank = DigitsToInt(Panel->Caption());
    if (rank <= 0)
        return;
    CurrentTemplate->FAttrNames.append(Label->Hint());
    CurrentTemplate->FAttrValues.Add(rank);
}
