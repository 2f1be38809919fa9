#pragma once
// A window's placement (state, position, outer size) kept as string values under a registry key,
// and single string values of the registry read and written. Every routine makes its own
// registry object and frees it before returning; no registry error ever reaches a caller.
//
// Values under the key: "WindowState" ("Normal", "Minimized" or "Maximized"), "WindowTop",
// "WindowLeft", "WindowWidth", "WindowHeight" (decimal integers, outer frame in screen pixels).
// The four numbers are written in every state but read back only for "Normal", so a window
// restored minimized or maximized keeps its designed bounds as its normal ones. Stored numbers
// that would leave the window unusable (too large for the screens, its title bar off every
// screen) are made usable instead (PlaceWindow); closing then stores what the window got.
#include "Registry.h"

#include <QString>

class QWidget;

// The programs' registry object: the current user's root and full access, as its base starts.
class TRegTool : public TRegistry {
public:
    using TRegistry::TRegistry;
};

void SaveFormPlacement(QWidget *Form, const QString &Key);
void SaveFormPlacementIn(QWidget *Form, TRootKey RootKey, const QString &Key);
void LoadFormPlacement(QWidget *Form, const QString &Key);
void LoadFormPlacementIn(QWidget *Form, TRootKey RootKey, const QString &Key);

// Writes Value as the string value Name under Key (made when missing), replacing any value of
// that name whatever its type. Failures are silent.
void RegWriteText(TRootKey RootKey, const QString &Key, const QString &Name, const QString &Value);
// The text of the string value Name under Key, or '' when it is missing, not a string, or the
// key can be neither opened with full access nor created. A read, too, makes a missing key.
QString RegReadText(TRootKey RootKey, const QString &Key, const QString &Name);
QString RegReadLocalMachine(const QString &Key, const QString &Name);
