/*
 * Opens a build file through the Refresh button and checks the loaded code.
 */
#include "EditorBuilds.h"

#include <QtTest>

void Load(TEditorFixture &F, const QString &Code)
{
    F.AddBuildFile(QStringLiteral("b.txt"), Code);
    F.Form->RefreshClick(F.Form->Refresh);
    QCOMPARE(F.Form->SKCode->Text(), Code);
}
