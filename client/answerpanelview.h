#pragma once

#include "client/answerpanel.h"
#include "client/keypad.h"

#include <array>

class QCheckBox;
class QRadioButton;
class QWidget;

// The three answer panels of the exam bar as the exam run sees them: which one is shown, the
// ticked boxes and the selected option, and the answer they stand for. The widgets are the
// window's.
class AnswerPanelView
{
public:
    AnswerPanelView(const std::array<QWidget *, 3> &panels,
                    const std::array<QCheckBox *, answerpanel::ChoiceCount> &boxes,
                    const std::array<QRadioButton *, 2> &options);

    // Shows the panel alone.
    void show(answerpanel::Panel panel);
    bool isShown(answerpanel::Panel panel) const;

    answerpanel::Ticks ticks() const;
    void setTicks(const answerpanel::Ticks &ticks);
    // Selects "√", "×" or neither.
    void setTrueFalse(keypad::TrueFalse choice);

    // The answer of the panel shown: the ticked letters, "对" or "错", empty for the
    // self-evaluation panel.
    QString answer() const;

private:
    const std::array<QWidget *, 3> &m_panels;
    const std::array<QCheckBox *, answerpanel::ChoiceCount> &m_boxes;
    const std::array<QRadioButton *, 2> &m_options;
};
