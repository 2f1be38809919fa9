/*
 * Saves a window's placement as five string values and loads it back through the registry text
 * helpers, which catch every exception. Loading applies the stored state first and reads the
 * coordinates only when that state is exactly "Normal". Each coordinate goes through IsInteger and
 * then StrToIntRules, so hexadecimal texts are accepted as well. A coordinate that does not parse
 * reaches PlaceWindow as absent, while the others are still passed on.
 */
#include "RegTools.h"

#include "Common.h"

#include "Placement.h"

#include <optional>

#include <QWidget>

namespace {

const QString StateNormal = QStringLiteral("Normal");
const QString StateMinimized = QStringLiteral("Minimized");
const QString StateMaximized = QStringLiteral("Maximized");

// Minimized is tested first, so a window with both flags is saved as minimized; full screen alone
// is saved as normal.
QString StateText(Qt::WindowStates State)
{
    if (State.testFlag(Qt::WindowMinimized))
        return StateMinimized;
    if (State.testFlag(Qt::WindowMaximized))
        return StateMaximized;
    return StateNormal;
}

// Clears the minimized, maximized and full-screen flags but keeps the others, such as active,
// before adding State.
void SetState(QWidget *Form, Qt::WindowState State)
{
    const Qt::WindowStates kept = Form->windowState()
        & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    Form->setWindowState(kept | State);
}

// Reads one coordinate; none for a text that is not an integer, which leaves the property as
// it is.
std::optional<int> ReadNumber(TRootKey RootKey, const QString &Key, const QString &Name)
{
    const QString text = RegReadText(RootKey, Key, Name);
    if (!IsInteger(text))
        return std::nullopt;
    return StrToIntRules(text);
}

} // namespace

void SaveFormPlacement(QWidget *Form, const QString &Key)
{
    SaveFormPlacementIn(Form, TRootKey::CurrentUser, Key);
}

void SaveFormPlacementIn(QWidget *Form, TRootKey RootKey, const QString &Key)
{
    try {
        TRegTool reg;
        reg.SetRootKey(RootKey);
        // The key is opened here only so the save can stop early when the key can be neither
        // opened nor created; each RegWriteText call then opens the key again.
        if (!Form || !reg.OpenKey(Key, true))
            return;
        // The outer frame is stored, borders and title bar included, not the client area.
        const QRect frame = Form->frameGeometry();
        RegWriteText(RootKey, Key, QStringLiteral("WindowState"), StateText(Form->windowState()));
        RegWriteText(RootKey, Key, QStringLiteral("WindowTop"), IntToText(frame.y()));
        RegWriteText(RootKey, Key, QStringLiteral("WindowLeft"), IntToText(frame.x()));
        RegWriteText(RootKey, Key, QStringLiteral("WindowWidth"), IntToText(frame.width()));
        RegWriteText(RootKey, Key, QStringLiteral("WindowHeight"), IntToText(frame.height()));
        reg.CloseKey();
    } catch (...) {
        // The placement is a convenience: a registry that refuses it must not stop the program.
    }
}

void LoadFormPlacement(QWidget *Form, const QString &Key)
{
    LoadFormPlacementIn(Form, TRootKey::CurrentUser, Key);
}

void LoadFormPlacementIn(QWidget *Form, TRootKey RootKey, const QString &Key)
{
    if (!Form)
        return;
    // A missing or unknown state text changes nothing; because it is not "Normal", the coordinates
    // are skipped as well.
    const QString state = RegReadText(RootKey, Key, QStringLiteral("WindowState"));
    if (state == StateNormal)
        SetState(Form, Qt::WindowNoState);
    else if (state == StateMinimized)
        SetState(Form, Qt::WindowMinimized);
    else if (state == StateMaximized)
        SetState(Form, Qt::WindowMaximized);
    if (state != StateNormal)
        return;

    // Applied as read, without checks against the screen, whenever the window stays usable with
    // them (PlaceWindow); the window's own size limits still apply.
    const std::optional<int> top = ReadNumber(RootKey, Key, QStringLiteral("WindowTop"));
    const std::optional<int> left = ReadNumber(RootKey, Key, QStringLiteral("WindowLeft"));
    const std::optional<int> width = ReadNumber(RootKey, Key, QStringLiteral("WindowWidth"));
    const std::optional<int> height = ReadNumber(RootKey, Key, QStringLiteral("WindowHeight"));
    // When none of the four values parses, the window is left untouched.
    if (top || left || width || height)
        PlaceWindow(Form, left, top, width, height);
}

void RegWriteText(TRootKey RootKey, const QString &Key, const QString &Name, const QString &Value)
{
    try {
        TRegTool reg;
        reg.SetRootKey(RootKey);
        if (reg.OpenKey(Key, true)) {
            reg.WriteString(Name, Value);
            reg.CloseKey();
        }
    } catch (...) {
    }
}

QString RegReadText(TRootKey RootKey, const QString &Key, const QString &Name)
{
    QString result;
    try {
        TRegTool reg;
        reg.SetRootKey(RootKey);
        if (reg.OpenKey(Key, true)) {
            if (reg.ValueExists(Name))
                result = reg.ReadString(Name);
            reg.CloseKey();
        }
    } catch (...) {
        // Any exception, even one thrown after a partial read, leaves an empty result.
        result.clear();
    }
    return result;
}

// The same lookup under the machine-wide root; this one also opens the key with creation allowed.
QString RegReadLocalMachine(const QString &Key, const QString &Name)
{
    return RegReadText(TRootKey::LocalMachine, Key, Name);
}
