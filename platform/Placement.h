#pragma once
// A top-level window put at an outer frame (position and size, frame included) that comes from
// outside the program, such as a placement kept from an earlier run.
#include <optional>

class QWidget;

// Gives Window the outer frame whose top-left corner is Left, Top and whose size is Width x
// Height; a part not given keeps the window's own. The window's own size limits apply, as for
// SetOuterSize.
//
// Every part given is applied exactly as given when the result is usable, wherever it lies.
// Otherwise it is made usable, whatever the numbers and without overflowing:
// - a width or height beyond what the screens together can show is cut to that, and a negative
//   one is taken as 0 (the window's minimum then decides);
// - a window whose title bar would lie off every screen is moved onto the screen nearest to it,
//   as far into that screen as its size allows.
// Without any screen, the parts are applied as given.
void PlaceWindow(QWidget *Window, std::optional<int> Left, std::optional<int> Top,
                 std::optional<int> Width, std::optional<int> Height);
