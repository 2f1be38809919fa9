// Attribute ranks and the point pool: the up-down arrows of the rows, putting a decoded rank into
// its row, and writing the rows back into the current template.
//
// AVT's caption is the only store of the points left. Every operation here keeps it at 200 minus
// what the ranks shown in the rows are charged (RankCharge: the cumulative costs of the tables).
#include "MainForm.h"

#include "Common.h"
#include "Exceptions.h"

#include <QObjectList>
#include <algorithm>

int CumulativeRankCost(int Rank)
{
    // Steps of 1..7, then 9, 11, 13, 16, 20.
    static constexpr int Cost[TopRank + 1] = {0, 1, 3, 6, 10, 15, 21, 28, 37, 48, 61, 77, 97};
    return Cost[Rank];
}

// A code can carry ranks 13 to 15 (a 4-bit field) which the tables do not price: the editor
// charges them what rank 12 costs.
int TMainForm::RankCharge(int Rank) const
{
    return CumulativeRankCost(std::clamp(Rank, 0, TopRank));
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
        // A rank above the top (from a code) is never raised further, nor lowered by the upper
        // arrow.
        const int next = Button == btNext ? std::min(rank + 1, TopRank) : std::max(rank - 1, 0);
        const bool moves = Button == btNext ? next > rank : next < rank;
        // The pool pays what the row is charged at its new rank beyond what it was charged at the
        // old one, so it stays 200 minus the rows' charges whatever a program charges for a rank.
        // A step that takes points needs them; one that gives points back is always made.
        const int cost = RankCharge(next) - RankCharge(rank);
        if (moves && (cost <= 0 || points >= cost)) {
            points -= cost;
            AVT->SetCaption(IntToText(points));
            value->SetCaption(IntToText(next));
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
    AVT->SetCaption(IntToText(points - RankCharge(Rank) + RankCharge(old)));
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
