/*
 * Gathers what one examinee's paper needs from the main window and hands it to the writer. The
 * paper-made flag goes in with the request and is updated from the outcome.
 */
#include "server/composition/examineepaper.h"

#include "platform/nativepath.h"
#include "server/form1.h"
#include "server/questionbank.h"
#include "server/sessionserver.h"

using namespace Qt::StringLiterals;

PaperOutcome makeExamineePaper(
    PaperWriter &writer, Form1 &main, const SelectionRows &rows, qint32 N, bool differentPapers)
{
    const int slot = main.curSlot;
    // A slot number outside the table yields an empty ticket instead of a lookup.
    const QString ticket = slot >= 0 && slot < SessionServer::SlotCount
                               ? main.sessionServer().slotTicket(slot)
                               : QString();
    const PaperOutcome outcome
        = writer.MakeSJ({rows,
                         N,
                         differentPapers,
                         ticket,
                         main.paperMadeFlag,
                         main.bank().bankCnn(),
                         nativepath::resolve(main.appDir() + u"DATALIST"_s)});
    // A failed attempt leaves the flag as it was.
    if (outcome.kind == PaperOutcome::Kind::Made && !differentPapers)
        main.paperMadeFlag = true;
    return outcome;
}
