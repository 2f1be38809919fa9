/*
 * Test helpers that turn build data into texts and back: parse a space-separated number list,
 * encode a template from professions, ranks and skills, and read a main form's slot hints and rank
 * captions as one text.
 */
#include "BuildText.h"

#include "MainForm.h"
#include "UTemplate.h"

#include <QStringList>

QList<int> Bar(const QString &Text)
{
    QList<int> out;
    // Runs of spaces give no entries, and a word that is no number reads as 0, so " 3  x" gives
    // {3, 0}.
    for (const QString &s : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << s.toInt();
    return out;
}

QString Code(const QString &P1, const QString &P2, const TRanks &Ranks, const QList<int> &Skills)
{
    TTemplate t;
    t.SetProfessions(P1, P2);
    for (const auto &r : Ranks) {
        t.FAttrNames.append(r.first);
        t.FAttrValues.Add(r.second);
    }
    // Skills past the eighth are dropped.
    for (int k = 0; k < Skills.size() && k < 8; ++k)
        t.FSkills.SetItem(k, Skills[k]);
    t.Encode();
    return t.FCode;
}

QString Slots(const TMainForm &W)
{
    QStringList out;
    for (TImage *s : W.SKSlots())
        out << s->Hint();
    return out.join(QLatin1Char(' '));
}

QString Ranks(const TMainForm &W)
{
    QStringList r;
    for (TPanel *p : W.RowValues())
        r << p->Caption();
    return r.join(QLatin1Char(','));
}
