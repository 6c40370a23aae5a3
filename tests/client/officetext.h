#pragma once

// Writing and reading back coloured text in the office, for tests of the exam document.

#include "platform/office/wordapplication.h"

namespace officetext {

// Types text in a colour (a Word value), hidden or not, at the selection.
inline void typeRun(office::WordApplication &word,
                    const QString &text,
                    int colour,
                    bool hidden = false)
{
    word.selection().font().setColor(colour);
    word.selection().font().setHidden(hidden);
    word.selection().typeText(text);
}

// Whether any visible character of the runs has the colour.
inline bool hasColour(const QList<office::TextRun> &runs, int colour)
{
    for (const office::TextRun &run : runs) {
        if (run.color == colour && !run.text.trimmed().isEmpty())
            return true;
    }
    return false;
}

inline bool hasHidden(const QList<office::TextRun> &runs)
{
    for (const office::TextRun &run : runs) {
        if (run.hidden && !run.text.isEmpty())
            return true;
    }
    return false;
}

} // namespace officetext
