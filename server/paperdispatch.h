#pragma once

#include "server/paperoutcome.h"
#include "server/papervalues.h"

#include <QString>

#include <functional>

class SessionServer;

// Hands the paper to every online record not yet served, in the records' order: the six data
// lines, the examinee's paper files (made by `makePaper` for the slot in `curSlot`), the
// announcement of its transfer list "DATALIST\<admission number>.txt", the served mark. A record
// whose slot has no open connection, or whose login is not complete ("LOGINOK|" not yet sent), is
// skipped and left unmarked; a record whose files were not made gets one log line, no
// announcement and no mark, so that the next dispatch tries it again; a limit that refused them
// is shown to the examiner in a box first.
namespace paperdispatch {

using MakePaper = std::function<PaperOutcome()>;
using Log = std::function<void(const QString &)>;

void sendPaper(SessionServer &sessions,
               const PaperValues &values,
               qint32 &curSlot,
               const MakePaper &makePaper,
               const Log &log);

} // namespace paperdispatch
