#pragma once

#include <QString>

#include <functional>

class SessionServer;

// What became of one examinee's paper files when the dispatch asked for them.
struct PaperOutcome
{
    enum class Kind {
        Made,    // the transfer list, paper index and key file are in place
        NotMade, // nothing was written (a limit, nothing drawn); older files stay as they were
        Failed,  // a file could not be written; older files stay whole, or none is left
    };
    Kind kind = Kind::NotMade;
    // Failed: the file that could not be written (native path) and why.
    QString file;
    QString reason;

    static PaperOutcome made() { return {Kind::Made, {}, {}}; }
    static PaperOutcome notMade() { return {Kind::NotMade, {}, {}}; }
    static PaperOutcome failed(const QString &file, const QString &reason)
    {
        return {Kind::Failed, file, reason};
    }
};

// The paper's data lines, as the paper settings published them.
struct PaperValues
{
    qint32 STtime = 0;
    QString STtitle;
    qint32 STzongfen = 0;
    QString STnd;
    qint32 STnums = 0;
    qint32 ShowFen = 0;
};

// Hands the paper to every online record not yet served, in the records' order: the six data
// lines, the examinee's paper files (made by `makePaper` for the slot in `curSlot`), the
// announcement of its transfer list "DATALIST\<admission number>.txt", the served mark. A record
// whose slot has no open connection, or whose login is not complete ("LOGINOK|" not yet sent), is
// skipped and left unmarked; a record whose files were not made gets one log line, no
// announcement and no mark, so that the next dispatch tries it again.
namespace paperdispatch {

using MakePaper = std::function<PaperOutcome()>;
using Log = std::function<void(const QString &)>;

void sendPaper(SessionServer &sessions,
               const PaperValues &values,
               qint32 &curSlot,
               const MakePaper &makePaper,
               const Log &log);

} // namespace paperdispatch
