#include "server/chuliword.h"

#include "platform/nativepath.h"
#include "platform/office/colourreplace.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"

void ChuliWord(office::WordApplication &word, const QString &FileNM)
{
    word.setScreenUpdating(false);
    word.documents().open(nativepath::resolve(FileNM));
    office::replaceAllOfColour(word, office::wordcolor::Blue);
    office::replaceAllOfColour(word, office::wordcolor::Green);
    office::Document document = word.activeDocument();
    // Written back only when something was deleted: an unchanged document keeps its file.
    if (!document.saved())
        document.save();
    document.close();
    word.setScreenUpdating(true);
}
