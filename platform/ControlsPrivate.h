#pragma once
// Helpers shared by the control implementations; not for window code.
#include "Controls.h"

class QAbstractScrollArea;
class QEvent;

// Runs a handler of an event that comes from the user: an exception leaving it is reported.
void RunUserEvent(const std::function<void()> &Handler);
[[noreturn]] void ThrowListIndex(int Index);
// A list whose entries were all cleared starts again at its top left, as the platform's lists do.
void ScrollToStart(QAbstractScrollArea *List);
TControl *&CurrentDragSourceRef();
void StartDrag(TControl *Source);
