#pragma once
// Dragging one control onto another, as the skill bar uses it.
//
// A control whose DragMode is dmAutomatic starts a drag when the left button is pressed on it
// and the mouse moves. The control under the mouse is the target: it accepts the drop only when
// it has an OnDragOver handler and that handler leaves Accept true; a control without one
// refuses the drop (its parent does not take it over). An accepted drop runs the target's
// OnDragDrop(Sender = target, Source = dragged control, X, Y). Until the button goes up the drag
// has the mouse and the keys; Escape gives it up.
#include "Controls.h"

// The control being dragged, or null when no drag is running.
TControl *CurrentDragSource();

// Whether Target would accept a drop of Source at Pos (target coordinates): runs OnDragOver.
bool DragOverAccepted(TControl *Target, TControl *Source, QPoint Pos = {},
                      TDragState State = dsDragMove);

// Delivers a drop of Source onto Target without a mouse drag: the same check and handlers as a
// real drop. Returns whether the target accepted it (and its OnDragDrop, if any, ran).
bool deliverDrop(TControl *Target, TControl *Source, QPoint Pos = {});
