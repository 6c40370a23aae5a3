#include "server/chuliword.h"

#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"

namespace {

// Replace all text of one font colour with nothing, anywhere in the document.
void deleteColour(office::WordApplication &word, int colour)
{
    office::Find find = word.selection().find();
    find.clearFormatting();
    find.replacement().clearFormatting();
    find.font().setColor(colour);
    find.setText(QString());
    find.replacement().setText(QString());
    find.setForward(true);
    find.setWrap(office::Wrap::Continue);
    find.setFormat(true);
    find.setMatchCase(false);
    find.setMatchWholeWord(false);
    find.setMatchByte(true);
    find.setMatchWildcards(false);
    find.setMatchSoundsLike(false);
    find.setMatchAllWordForms(false);
    find.execute(office::Replace::All);
}

} // namespace

void ChuliWord(office::WordApplication &word, const QString &FileNM)
{
    word.setScreenUpdating(false);
    word.documents().open(nativepath::resolve(FileNM));
    deleteColour(word, office::wordcolor::Blue);
    deleteColour(word, office::wordcolor::Green);
    office::Document document = word.activeDocument();
    // Written back only when something was deleted: an unchanged document keeps its file.
    if (!document.saved())
        document.save();
    document.close();
    word.setScreenUpdating(true);
}
