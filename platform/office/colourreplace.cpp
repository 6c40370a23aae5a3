/*
 * Runs one replace-all over the active document in which the font colour, not any text, selects
 * what is changed.
 */
#include "platform/office/colourreplace.h"

#include "platform/office/wordapplication.h"

namespace office {

void replaceAllOfColour(WordApplication &word, int colour, std::optional<int> replacementColour)
{
    Find find = word.selection().find();
    // Formatting is cleared before the colours are set, since clearing it later would drop them.
    find.clearFormatting();
    find.replacement().clearFormatting();
    find.font().setColor(colour);
    find.setText(QString());
    if (replacementColour)
        find.replacement().font().setColor(*replacementColour);
    else
        find.replacement().setText(QString());
    find.setWrap(Wrap::Continue);
    find.setFormat(true);
    find.setMatchCase(false);
    find.setMatchWholeWord(false);
    find.execute(Replace::All);
}

} // namespace office
