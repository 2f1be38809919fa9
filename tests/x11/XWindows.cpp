/*
 * Runs the X command-line tools as child processes and turns their text output into window facts
 * for tests. Run is the single path to a tool: a run that hangs, crashes or exits non-zero (unless
 * allowed) fails the current test and yields an empty string. PropertyValue reads one property
 * through xprop and keeps only its value, which Atoms, Numbers and Text then split or unquote.
 * ClientRect parses xwininfo, FrameRect widens that by the frame extents, and WindowOf and
 * PressKeys drive xdotool.
 */
#include "XWindows.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace xwin {

namespace {

QString Run(const QString &Program, const QStringList &Arguments, bool MayFail)
{
    QProcess p;
    p.start(Program, Arguments);
    const bool ended = p.waitForFinished(10000);
    if (!ended) {
        // A run past 10 s is killed and then waited on again, so the process has ended before its
        // output and status are read.
        p.kill();
        p.waitForFinished();
    }
    const QString call = Program + QLatin1Char(' ') + Arguments.join(QLatin1Char(' '));
    // MayFail only forgives a non-zero exit code; a timeout or crash still fails the test.
    if (!ended || p.exitStatus() != QProcess::NormalExit || (!MayFail && p.exitCode() != 0)) {
        QTest::qFail(qPrintable(call + QStringLiteral(" failed: ")
                                + QString::fromLocal8Bit(p.readAllStandardError())),
                     __FILE__, __LINE__);
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "NAME = value" as xprop prints one property without its type; null when it is not set.
QString PropertyValue(TWindow Window, const QString &Property)
{
    const QString out = Run(QStringLiteral("xprop"),
                            {QStringLiteral("-notype"), QStringLiteral("-id"),
                             QString::number(Window), Property},
                            false)
                            .trimmed();
    const QString prefix = Property + QStringLiteral(" = ");
    // Output trimmed to "NAME =" means the property is set but empty, so it gives an empty
    // non-null string; any other form, such as a not-found message, gives null.
    if (!out.startsWith(prefix))
        return out.startsWith(Property + QLatin1String(" =")) ? QStringLiteral("") : QString();
    return out.mid(prefix.size());
}

int Field(const QString &Text, const QString &Label)
{
    // Matches "Label:", optional blanks and a signed integer, e.g. "Width: 792" gives 792; a
    // missing label gives 0.
    const QRegularExpression re(QRegularExpression::escape(Label)
                                + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = re.match(Text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

QString Tool(const QString &Program, const QStringList &Arguments)
{
    return Run(Program, Arguments, false);
}

QStringList Atoms(TWindow Window, const QString &Property)
{
    QStringList atoms;
    for (const QString &a : PropertyValue(Window, Property).split(QLatin1Char(',')))
        if (!a.trimmed().isEmpty())
            atoms << a.trimmed();
    return atoms;
}

QList<quint32> Numbers(TWindow Window, const QString &Property)
{
    QList<quint32> numbers;
    for (const QString &n : PropertyValue(Window, Property).split(QLatin1Char(','))) {
        bool ok = false;
        // Base 0 accepts both "0x1f" and "31"; pieces that do not parse are dropped.
        const quint32 v = n.trimmed().toUInt(&ok, 0);
        if (ok)
            numbers << v;
    }
    return numbers;
}

QString Text(TWindow Window, const QString &Property)
{
    const QString value = PropertyValue(Window, Property);
    // Only the outer pair of quotes is removed.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

TWindow TransientFor(TWindow Window)
{
    // "WM_TRANSIENT_FOR: window id # 0x600008"
    const QString out = Run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), QString::number(Window),
                             QStringLiteral("WM_TRANSIENT_FOR")},
                            false);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("window id # 0x([0-9a-fA-F]+)")).match(out);
    // The id is read as hex; no match gives 0.
    return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
}

QRect ClientRect(TWindow Window)
{
    const QString info =
        Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(Window)}, false);
    return QRect(Field(info, QStringLiteral("Absolute upper-left X")),
                 Field(info, QStringLiteral("Absolute upper-left Y")),
                 Field(info, QStringLiteral("Width")), Field(info, QStringLiteral("Height")));
}

QRect FrameRect(TWindow Window)
{
    const QList<quint32> e = Numbers(Window, QStringLiteral("_NET_FRAME_EXTENTS"));
    // Without exactly four extents the window counts as unframed and the client rect is returned.
    if (e.size() != 4)
        return ClientRect(Window);
    // left, right, top, bottom
    return ClientRect(Window).adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

bool Framed(TWindow Window)
{
    return Numbers(Window, QStringLiteral("_NET_FRAME_EXTENTS")).size() == 4;
}

TWindow WindowOf(qint64 Pid)
{
    const QString out = Run(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(Pid)},
                            true);
    const QStringList ids = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.isEmpty() ? 0 : ids.first().toULong();
}

void PressKeys(TWindow Window, const QString &Keys)
{
    // --sync waits until the window is active, so the keys below reach it.
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Window)});
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), Keys});
}

} // namespace xwin
