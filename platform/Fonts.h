#pragma once
// Font faces that the windows name and a system may lack.
//
// The windows were laid out in Tahoma 8 pt: their fixed label widths hold their captions in it.
// Where the system has no Tahoma, Wine's Tahoma (the same widths; Debian's fonts-wine installs it
// outside the font folders, so the system does not list it) is registered for the program.
#include <QString>

// Makes Family available to the program where it can, before a control is given it. Cheap after
// the first call for a family.
void ProvideFontFace(const QString &Family);
