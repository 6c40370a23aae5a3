#pragma once

#include "server/paperoutcome.h"
#include "server/papervalues.h"

#include <QString>

#include <functional>

class Grid;
class SessionServer;

// Hands the paper to every online row not yet marked "考试": the six data lines, the examinee's
// paper files (made by `makePaper` for the slot in `curSlot`), the announcement of its transfer
// list "DATALIST\<admission number>.txt", the mark. A row whose slot has no open connection, or
// whose login is not complete ("LOGINOK|" not yet sent), is skipped and left unmarked; a row
// whose files were not made gets one log line, no announcement and no mark, so that the next
// dispatch tries it again; a limit that refused them is shown to the examiner in a box first.
namespace paperdispatch {

using MakePaper = std::function<PaperOutcome()>;
using Log = std::function<void(const QString &)>;

// The mark of a served row (online grid column 4).
inline const QString Served = QStringLiteral("考试");

void sendPaper(SessionServer &sessions,
               Grid &online,
               const PaperValues &values,
               qint32 &curSlot,
               const MakePaper &makePaper,
               const Log &log);

} // namespace paperdispatch
