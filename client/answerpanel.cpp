/*
 * Picks the answer panel for a question type and converts between ticked boxes and answer letters;
 * ticksFor() undoes choiceAnswer(), so "AC" ticks boxes 0 and 2.
 */
#include "client/answerpanel.h"

using namespace Qt::StringLiterals;

namespace answerpanel {

Panel panelFor(const QString &type)
{
    // Tested first, so a type that also contains "判断" still gets the choice panel.
    if (type.contains(u"选"_s))
        return Panel::Choice;
    if (type.contains(u"是非"_s) || type.contains(u"判断"_s))
        return Panel::TrueFalse;
    return Panel::SelfEvaluation;
}

QString choiceAnswer(const Ticks &ticks)
{
    QString answer;
    for (int i = 0; i < ChoiceCount; ++i) {
        if (ticks[i])
            answer += ChoiceLetters[i];
    }
    return answer;
}

QString trueFalseAnswer(bool rightSelected)
{
    return rightSelected ? AnswerRight : AnswerWrong;
}

Ticks ticksFor(const QString &answer)
{
    Ticks ticks{};
    for (int i = 0; i < ChoiceCount; ++i)
        ticks[i] = answer.contains(ChoiceLetters[i]);
    return ticks;
}

} // namespace answerpanel
