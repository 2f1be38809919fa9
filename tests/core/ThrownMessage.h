#pragma once
// What a call throws, as one string to compare: the message of an E, or a marker for another
// exception or for none, so a wrong outcome shows in the failure text.
#include <QString>

#include <functional>

template <class E>
QString ThrownMessage(const std::function<void()> &F)
{
    try {
        F();
    } catch (const E &e) {
        return e.Message();
    } catch (...) {
        return QStringLiteral("<another exception>");
    }
    return QStringLiteral("<nothing thrown>");
}
