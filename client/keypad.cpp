/*
 * Maps released keypad keys to exam actions and lets a window act on them before its focused
 * control. KeyPreview filters the widget only to learn when its native window appears or changes,
 * and moves a second filter there. That filter passes real key releases to the handler; keyFor,
 * choiceTicks and trueFalseChoice are pure functions that turn such a key into an action or a new
 * panel state.
 */
#include "client/keypad.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace keypad {

Key keyFor(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Digits of the main row carry no keypad modifier, so they trigger nothing.
    if (!modifiers.testFlag(Qt::KeypadModifier))
        return {};
    switch (qtKey) {
    case Qt::Key_0:
        return {Action::Next};
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
        // Qt's digit key codes are consecutive, so key 3 gives index 2.
        return {Action::Answer, qtKey - Qt::Key_1};
    case Qt::Key_6:
        return {Action::Previous};
    case Qt::Key_9:
        return {Action::HandIn};
    case Qt::Key_Plus:
        return {Action::Mark};
    default:
        return {};
    }
}

Key keyFor(const QKeyEvent &event)
{
    return keyFor(event.key(), event.modifiers());
}

answerpanel::Ticks choiceTicks(answerpanel::Ticks ticks, int index, bool singleChoice)
{
    // An index outside the panel, such as the default -1 of Key, leaves the ticks as they are.
    if (index < 0 || index >= answerpanel::ChoiceCount)
        return ticks;
    if (singleChoice) {
        ticks.fill(false);
        ticks[index] = true;
    } else {
        ticks[index] = !ticks[index];
    }
    return ticks;
}

TrueFalse trueFalseChoice(int index)
{
    switch (index) {
    case 0:
        return TrueFalse::Right;
    case 1:
        return TrueFalse::Wrong;
    default:
        return TrueFalse::Neither;
    }
}

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window)
    , m_window(window)
    , m_handler(std::move(handler))
{
    window->installEventFilter(this);
    watchNativeWindow();
}

KeyPreview::~KeyPreview() = default;

// The native window comes and goes with the widget's platform window (first show, new flags).
void KeyPreview::watchNativeWindow()
{
    QWindow *native = m_window ? m_window->windowHandle() : nullptr;
    if (native == m_native)
        return;
    // The QPointer turns null when the old native window is destroyed, so only a living one loses
    // its filter.
    if (m_native)
        m_native->removeEventFilter(this);
    m_native = native;
    if (m_native)
        m_native->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange
            || event->type() == QEvent::PlatformSurface)
            watchNativeWindow();
        return false;
    }
    if (watched == m_native && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat sends releases while the key is held; only the real release counts.
        if (!key->isAutoRepeat())
            m_handler(*key);
    }
    return false;
}

} // namespace keypad
