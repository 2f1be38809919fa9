#pragma once
// Builds as the window tests write and read them: codes made with the codec, and the skill bar
// and attribute rows of a window read back as one line of text each.
#include <QList>
#include <QPair>
#include <QString>

class TMainForm;

// Attribute ranks of a build, each abbreviation with its rank.
using TRanks = QList<QPair<QString, int>>;

// "1 5 0 8": a skill bar written as its ids.
QList<int> Bar(const QString &Text);

// The code of a build, as the editor encodes it; skills past the eighth are dropped.
QString Code(const QString &P1, const QString &P2, const TRanks &Ranks,
             const QList<int> &Skills = {});

// "1 5 0 0 0 0 0 0": the ids the eight slots hint.
QString Slots(const TMainForm &W);

// "n,n,...": the ten value panels' captions.
QString Ranks(const TMainForm &W);
