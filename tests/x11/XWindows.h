#pragma once
// What the X server and the window manager hold about a window, read with the X tools (xprop,
// xwininfo), and what a user does to a window through them (xdotool). Every call is bounded: a
// tool that does not answer within 10 s fails the test.
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace xwin {

using TWindow = unsigned long; // an X window id

// The output of one tool run; fails the test (and gives '') when it does not end in time or
// fails.
QString Tool(const QString &Program, const QStringList &Arguments);

// The atoms of an atom-list property ("_NET_WM_STATE"): empty when the property is missing.
QStringList Atoms(TWindow Window, const QString &Property);
// The numbers of a cardinal-list property ("_NET_FRAME_EXTENTS", "_MOTIF_WM_HINTS").
QList<quint32> Numbers(TWindow Window, const QString &Property);
// The text of a text property ("_NET_WM_NAME"); null when the property is missing.
QString Text(TWindow Window, const QString &Property);
// The window of a WM_TRANSIENT_FOR property; 0 when it is missing.
TWindow TransientFor(TWindow Window);

// The client area on the screen, and the outer frame around it (_NET_FRAME_EXTENTS).
QRect ClientRect(TWindow Window);
QRect FrameRect(TWindow Window);
// Whether the window manager has framed the window (it has told its frame extents).
bool Framed(TWindow Window);

// The visible top-level window of a process, or 0.
TWindow WindowOf(qint64 Pid);

// A user's key press on a window: the window is activated first, so the window manager's own
// keys (Alt+F4) act on it. Keys as xdotool names them ("alt+F4").
void PressKeys(TWindow Window, const QString &Keys);

} // namespace xwin
