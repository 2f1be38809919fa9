#pragma once
// Builds as the editor tests write and read them: codes made with the codec, a build opened as
// the user opens it, and the skill bar and attribute rows read back as one line of text each.
#include "EditorFixture.h"

#include <QList>
#include <QPair>
#include <QString>

// Attribute ranks of a build, each abbreviation with its rank.
using TRanks = QList<QPair<QString, int>>;

// "1 5 0 8": a skill bar written as its ids.
QList<int> Bar(const QString &Text);

// The code of a build, as the editor encodes it; skills past the eighth are dropped.
QString Code(const QString &P1, const QString &P2, const TRanks &Ranks,
             const QList<int> &Skills = {});

// Opens a build as the user does: the only build file of the folder, selected and loaded.
void Load(TEditorFixture &F, const QString &Code);

// "1 5 0 0 0 0 0 0": the ids the eight slots hint.
QString Slots(const TEditorFixture &F);

// "n,n,...": the ten value panels' captions.
QString Ranks(const TEditorFixture &F);
