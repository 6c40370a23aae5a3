/*
 * Queries the X server and its window manager, and sends input, by running xdotool, xprop,
 * xwininfo and xset and reading their text output. Everything goes through run(), which blocks
 * until the tool ends or ten seconds pass and turns a failure into an empty string. The query
 * functions therefore answer a failed tool with an empty list, 0, an empty rectangle or false. The
 * functions that send input take run()'s success flag instead, since there is no output to judge
 * by.
 */
#include "desktop.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace desktop {
namespace {

// Runs one X tool and returns its standard output; empty when it failed or did not end.
QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    const bool ended = p.waitForFinished(10000);
    // An exit code means something only for a process that ended normally, so all three conditions
    // are needed; a tool that could not start fails the first.
    const bool good = ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ended)
        p.kill();
    if (ok)
        *ok = good;
    return good ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
}

QList<quint64> windowIds(const QString &text)
{
    QList<quint64> ids;
    static const QRegularExpression hex(u"0x[0-9a-fA-F]+"_s);
    for (auto m = hex.globalMatch(text); m.hasNext();)
        ids.append(m.next().captured().toULongLong(nullptr, 16));
    return ids;
}

} // namespace

QString xdotool(const QStringList &arguments)
{
    return run(u"xdotool"_s, arguments);
}

QList<quint64> stackingOrder()
{
    const QString out = run(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s});
    // The ids follow the '#' in xprop's answer; when the property is not set there is none, and
    // the list stays empty.
    const qsizetype at = out.indexOf(u'#');
    return at < 0 ? QList<quint64>() : windowIds(out.mid(at));
}

bool isAbove(quint64 upper, quint64 lower)
{
    const QList<quint64> order = stackingOrder();
    const qsizetype u = order.indexOf(upper);
    const qsizetype l = order.indexOf(lower);
    // indexOf gives -1 for a window that is not listed. Without the two checks a missing lower
    // window would count as lying below every listed one.
    return u >= 0 && l >= 0 && u > l;
}

QList<quint64> serverStackingOrder()
{
    // The root's children, topmost first: one line each, beginning with the window's id.
    QList<quint64> ids;
    // The id has to be the first word of an indented line, which leaves out the heading lines that
    // name the root and parent windows further along.
    static const QRegularExpression line(u"^\\s+(0x[0-9a-fA-F]+) "_s);
    const QString out = run(u"xwininfo"_s, {u"-root"_s, u"-children"_s});
    for (const QString &text : out.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            ids.prepend(m.captured(1).toULongLong(nullptr, 16));
    }
    return ids;
}

QStringList atoms(quint64 window, const QString &property)
{
    const QString out
        = run(u"xprop"_s, {u"-id"_s, QString::number(window), u"-notype"_s, property});
    // An answer such as "_NET_WM_STATE = A, B" becomes the names A and B; without '=' the window
    // does not have the property.
    const qsizetype at = out.indexOf(u'=');
    if (at < 0)
        return {};
    QStringList names;
    for (const QString &name : out.mid(at + 1).split(u',', Qt::SkipEmptyParts))
        names.append(name.trimmed());
    return names;
}

quint64 focusWindow()
{
    // A failed call gives an empty string, which converts to 0, so 0 means that the focus is not
    // known.
    return run(u"xdotool"_s, {u"getwindowfocus"_s, u"-f"_s}).toULongLong();
}

QRect geometry(quint64 window)
{
    // Lines such as "X=10" from the shell form of xdotool's answer.
    QHash<QString, int> values;
    const QString out
        = run(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, QString::number(window)});
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts))
        values.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).toInt());
    // Width and height decide whether the answer was usable; a missing X or Y would read as 0.
    if (!values.contains(u"WIDTH"_s) || !values.contains(u"HEIGHT"_s))
        return {};
    return QRect(values.value(u"X"_s),
                 values.value(u"Y"_s),
                 values.value(u"WIDTH"_s),
                 values.value(u"HEIGHT"_s));
}

QList<quint64> windowsNamed(const QString &pattern)
{
    QList<quint64> ids;
    const QString out = run(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, pattern});
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts))
        ids.append(line.trimmed().toULongLong());
    return ids;
}

bool key(const QStringList &keys)
{
    bool ok = false;
    run(u"xdotool"_s, QStringList{u"key"_s, u"--delay"_s, u"40"_s} + keys, &ok);
    return ok;
}

bool keypadDigit(int digit)
{
    // The keys' names without Num Lock; the X server adds the lock's state to the key.
    static const QStringList keys{u"KP_Insert"_s,
                                  u"KP_End"_s,
                                  u"KP_Down"_s,
                                  u"KP_Next"_s,
                                  u"KP_Left"_s,
                                  u"KP_Begin"_s,
                                  u"KP_Right"_s,
                                  u"KP_Home"_s,
                                  u"KP_Up"_s,
                                  u"KP_Prior"_s};
    // The digit is the index into the list, so 7 sends KP_Home; other numbers are turned away
    // before at() is reached.
    if (digit < 0 || digit >= keys.size())
        return false;
    return key({keys.at(digit)});
}

bool type(const QString &text)
{
    bool ok = false;
    run(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"40"_s, text}, &ok);
    return ok;
}

bool click(int x, int y, int repeat, int delayMs)
{
    // A synchronous move to where the pointer already is waits for ever: move it off first.
    const QString here = run(u"xdotool"_s, {u"getmouselocation"_s, u"--shell"_s});
    // The newline ends the number: without it X=10 would also match a pointer at X=100.
    if (here.contains(u"X=%1\n"_s.arg(x)) && here.contains(u"Y=%1\n"_s.arg(y)))
        run(u"xdotool"_s, {u"mousemove"_s, u"--sync"_s, QString::number(x + 1), QString::number(y)});
    bool ok = false;
    // Move and click form one xdotool call, so the click comes only after the synchronous move has
    // finished.
    run(u"xdotool"_s,
        {u"mousemove"_s,
         u"--sync"_s,
         QString::number(x),
         QString::number(y),
         u"click"_s,
         u"--repeat"_s,
         QString::number(repeat),
         u"--delay"_s,
         QString::number(delayMs),
         u"1"_s},
        &ok);
    return ok;
}

bool numLockOn()
{
    const auto isOn = [] {
        return run(u"xset"_s, {u"q"_s}).contains(QRegularExpression(u"Num Lock:\\s+on"_s));
    };
    if (isOn())
        return true;
    // The key toggles the lock, so it is pressed only when the lock is off; the state is then read
    // again, not assumed.
    key({u"Num_Lock"_s});
    return isOn();
}

bool onXServer()
{
    // The platform is checked first, so no tool is started when Qt does not run on xcb.
    return qEnvironmentVariable("QT_QPA_PLATFORM") == u"xcb"_s
           && !run(u"xwininfo"_s, {u"-root"_s}).isEmpty();
}

bool available()
{
    // A window manager announces itself with this property on the root window; without one xprop's
    // answer holds no "window id".
    return qEnvironmentVariable("QT_QPA_PLATFORM") == u"xcb"_s
           && run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s);
}

} // namespace desktop
