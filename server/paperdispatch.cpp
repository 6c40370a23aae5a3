#include "server/paperdispatch.h"

#include "common/protocol.h"
#include "common/tolong.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "server/servertexts.h"
#include "server/sessiongrids.h"
#include "server/sessionserver.h"

using namespace Qt::StringLiterals;
using namespace sessiongrids;

namespace paperdispatch {

namespace {

// The slot of an online row, when it holds the connection that logged in as that row and its
// login is complete. A station whose "NAME|" is still to be handled has not had "LOGINOK|" yet:
// lines sent to it now would come before that reply, and a file announced to it would take the
// reply for file bytes. Its row is left unmarked; the end of its login serves it.
bool servable(const SessionServer &sessions, const Grid &online, int row, int &slot)
{
    const QString slotText = online.textMatrix(row, SlotCol);
    if (slotText.isEmpty())
        return false;
    slot = toLong(slotText);
    if (slot < 0 || slot >= SessionServer::SlotCount || !sessions.isSlotOpen(slot))
        return false;
    const SessionSlot &record = sessions.slotRecord(slot);
    return record.admitted && record.loggedIn && record.ticket == online.textMatrix(row, TicketCol);
}

QString examinee(const SessionSlot &record)
{
    return u"考生"_s + record.name + u"（准考证号 "_s + record.ticket + u"）"_s;
}

void limitBox(const QString &text)
{
    dialogs::msgBox(text, dialogs::OkOnly | dialogs::Information, servertexts::Title);
}

} // namespace

void sendPaper(SessionServer &sessions,
               Grid &online,
               const PaperValues &values,
               qint32 &curSlot,
               const MakePaper &makePaper,
               const Log &log)
{
    const int rows = online.rows();
    for (int row = 1; row < rows; ++row) {
        // A box shown while the paper is made lets a station leave: rows may be gone by now.
        if (row >= online.rows())
            break;
        if (online.textMatrix(row, RemarkCol) == Served)
            continue;
        int slot = -1;
        if (!servable(sessions, online, row, slot))
            continue;
        curSlot = slot;
        log(u"正在向用户"_s + sessions.slotName(slot) + u"发送试卷！"_s);
        sessions.sendLine(slot, protocol::KsTime, QString::number(values.STtime));
        sessions.sendLine(slot, protocol::KsName, values.STtitle);
        sessions.sendLine(slot, protocol::CountFeng, QString::number(values.STzongfen));
        sessions.sendLine(slot, protocol::StNd, values.STnd);
        sessions.sendLine(slot, protocol::CountStNumber, QString::number(values.STnums));
        sessions.sendLine(slot, protocol::ShowFen, QString::number(values.ShowFen));

        const PaperOutcome outcome = makePaper ? makePaper() : PaperOutcome::notMade();
        // The examinee as recorded now: making the paper may have run the event loop.
        const SessionSlot &record = sessions.slotRecord(slot);
        if (outcome.kind == PaperOutcome::Kind::NotMade) {
            if (!outcome.reason.isEmpty())
                limitBox(outcome.reason);
            log(u"没有为"_s + examinee(record) + u"生成试卷！"_s);
            continue;
        }
        if (outcome.kind == PaperOutcome::Kind::Failed) {
            if (outcome.file.isEmpty())
                log(examinee(record) + u"的试卷无法生成："_s + outcome.reason);
            else
                log(examinee(record) + u"的试卷文件"_s + outcome.file + u"无法写入："_s
                    + outcome.reason);
            continue;
        }
        // AnnounceFile logs a list that cannot be read; the row then stays unmarked.
        const QString list = sessions.appDir() + u"\\DATALIST\\"_s + record.ticket + u".txt"_s;
        if (!sessions.AnnounceFile(slot, list))
            continue;
        if (row < online.rows() && toLong(online.textMatrix(row, SlotCol)) == slot)
            online.setTextMatrix(row, RemarkCol, Served);
    }
}

} // namespace paperdispatch
