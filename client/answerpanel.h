#pragma once

#include <QString>

#include <array>

// The three answer panels of the exam bar and the answer text each of them stands for.
namespace answerpanel {

enum class Panel : int {
    Choice = 0,         // check boxes "A" to "E"
    TrueFalse = 1,      // options "√" and "×"
    SelfEvaluation = 2, // "该题需要自行评价" and the answer button
};

inline constexpr int ChoiceCount = 5;
using Ticks = std::array<bool, ChoiceCount>;

// The captions of the check boxes, in box order.
inline const std::array<QString, ChoiceCount> ChoiceLetters = {QStringLiteral("A"),
                                                               QStringLiteral("B"),
                                                               QStringLiteral("C"),
                                                               QStringLiteral("D"),
                                                               QStringLiteral("E")};

inline const QString AnswerRight = QStringLiteral("对");
inline const QString AnswerWrong = QStringLiteral("错");

// The panel for a question type: "选" choice, else "是非" or "判断" true/false, else the
// self-evaluation panel.
Panel panelFor(const QString &type);

// The ticked letters in box order without separators ("AC"); empty when none is ticked.
QString choiceAnswer(const Ticks &ticks);

// "对" when "√" is selected, "错" in every other case (also when neither option is).
QString trueFalseAnswer(bool rightSelected);

// The boxes to tick for a recorded answer: each box whose letter occurs in it (case counts).
Ticks ticksFor(const QString &answer);

} // namespace answerpanel
