/*
 * Translates between answer values and the exam bar's widgets, with array positions matching the
 * Panel values; the widgets hold the whole state, so answer() depends on which panel show() last
 * left visible.
 */
#include "client/answerpanelview.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

using answerpanel::Panel;

// The arrays are bound by reference, so they must outlive the view; pointers filled in later are
// seen here too.
AnswerPanelView::AnswerPanelView(const std::array<QWidget *, 3> &panels,
                                 const std::array<QCheckBox *, answerpanel::ChoiceCount> &boxes,
                                 const std::array<QRadioButton *, 2> &options)
    : m_panels(panels)
    , m_boxes(boxes)
    , m_options(options)
{}

void AnswerPanelView::show(Panel panel)
{
    for (int i = 0; i < int(m_panels.size()); ++i)
        m_panels[i]->setVisible(i == int(panel));
}

bool AnswerPanelView::isShown(Panel panel) const
{
    // isHidden() reads the panel's own flag, so the result holds even while the window is not on
    // screen, where isVisible() would be false.
    return !m_panels[int(panel)]->isHidden();
}

answerpanel::Ticks AnswerPanelView::ticks() const
{
    answerpanel::Ticks ticks{};
    for (int i = 0; i < answerpanel::ChoiceCount; ++i)
        ticks[i] = m_boxes[i]->isChecked();
    return ticks;
}

void AnswerPanelView::setTicks(const answerpanel::Ticks &ticks)
{
    for (int i = 0; i < answerpanel::ChoiceCount; ++i)
        m_boxes[i]->setChecked(ticks[i]);
}

void AnswerPanelView::setTrueFalse(keypad::TrueFalse choice)
{
    // Both options can only be cleared outside their exclusive group.
    for (QRadioButton *option : m_options)
        option->setAutoExclusive(false);
    m_options[0]->setChecked(choice == keypad::TrueFalse::Right);
    m_options[1]->setChecked(choice == keypad::TrueFalse::Wrong);
    for (QRadioButton *option : m_options)
        option->setAutoExclusive(true);
}

QString AnswerPanelView::answer() const
{
    // With boxes 0 and 2 ticked this gives "AC".
    if (isShown(Panel::Choice))
        return answerpanel::choiceAnswer(ticks());
    if (isShown(Panel::TrueFalse))
        return answerpanel::trueFalseAnswer(m_options[0]->isChecked());
    return {};
}
