#pragma once

#include <QString>

#include <stdexcept>

// A property set that the control refuses. The control's state is left as it was before the set.
class ControlError : public std::runtime_error
{
public:
    // The look asked for has no skin strip.
    static constexpr int kNoSuchElement = 340;

    ControlError(int number, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_number(number)
    {}

    int number() const { return m_number; }

private:
    int m_number;
};
