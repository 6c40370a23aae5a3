#pragma once

#include "client/answerpanel.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;
class QWindow;

// The numeric keypad shortcuts of the exam bar.
namespace keypad {

enum class Action {
    None,
    Next,     // keypad 0: the next question, when "下一道" is enabled
    Answer,   // keypad 1 to 5: choice A to E, or true/false
    Previous, // keypad 6: the previous question, when "上一道" is enabled
    HandIn,   // keypad 9: the hand-in question
    Mark,     // keypad +: the question is marked "※" until it is left
};

struct Key
{
    Action action = Action::None;
    int index = -1; // Answer: 0 to 4 for keys 1 to 5
};

inline const QString MarkText = QStringLiteral("※");
inline const QString SingleChoiceMark = QStringLiteral("单");

// The action of a released key; only keys of the numeric keypad have one.
Key keyFor(int qtKey, Qt::KeyboardModifiers modifiers);
Key keyFor(const QKeyEvent &event);

// Choice panel: key `index` toggles its box; for a single-choice question it ticks only its own.
answerpanel::Ticks choiceTicks(answerpanel::Ticks ticks, int index, bool singleChoice);

// True/false panel: key 1 selects "√", key 2 "×", keys 3 to 5 clear both.
enum class TrueFalse { Right, Wrong, Neither };
TrueFalse trueFalseChoice(int index);

// Hands every key released while a window has the keyboard focus to the window first: the
// handler runs before the focused control receives the key, which it still does. It watches the
// window's native window, where the keys arrive before they go to a control.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QKeyEvent &)>;

    KeyPreview(QWidget *window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchNativeWindow();

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_native;
    Handler m_handler;
};

} // namespace keypad
