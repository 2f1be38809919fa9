#pragma once
// Helpers shared by the control implementations; not for window code.
#include "Controls.h"

class QEvent;

// Runs a handler of an event that comes from the user: an exception leaving it is reported.
void RunUserEvent(const std::function<void()> &Handler);
[[noreturn]] void ThrowListIndex(int Index);
TControl *&CurrentDragSourceRef();
void StartDrag(TControl *Source);
