#pragma once
// Builds as the editor tests write and read them (BuildText.h), and a build opened as the user
// opens it.
#include "BuildText.h"
#include "EditorFixture.h"

// Opens a build as the user does: the only build file of the folder, selected and loaded.
void Load(TEditorFixture &F, const QString &Code);

inline QString Slots(const TEditorFixture &F)
{
    return Slots(*F.Form);
}

inline QString Ranks(const TEditorFixture &F)
{
    return Ranks(*F.Form);
}
