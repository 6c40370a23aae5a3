#include "server/paperdispatch.h"

#include "common/protocol.h"
#include "platform/dialogs.h"
#include "server/servertexts.h"
#include "server/sessionserver.h"

using namespace Qt::StringLiterals;

namespace paperdispatch {

namespace {

// Whether an online record's slot holds the connection that logged in as that record and its
// login is complete. A station whose "NAME|" is still to be handled has not had "LOGINOK|" yet:
// lines sent to it now would come before that reply, and a file announced to it would take the
// reply for file bytes. Its record is left unmarked; the end of its login serves it.
bool servable(const SessionServer &sessions, const OnlineRecord &online)
{
    const int slot = online.slot;
    if (slot < 0 || slot >= SessionServer::SlotCount || !sessions.isSlotOpen(slot))
        return false;
    const SessionSlot &record = sessions.slotRecord(slot);
    return record.admitted && record.loggedIn && record.ticket == online.ticket;
}

QString examinee(const SessionSlot &record)
{
    return u"考生"_s + record.name + u"（准考证号 "_s + record.ticket + u"）"_s;
}

} // namespace

void sendPaper(SessionServer &sessions,
               const PaperValues &values,
               qint32 &curSlot,
               const MakePaper &makePaper,
               const Log &log)
{
    const SessionRecords &records = sessions.records();
    const qsizetype count = records.online().size();
    for (qsizetype i = 0; i < count; ++i) {
        // A box shown while the paper is made lets a station leave: records may be gone by now.
        if (i >= records.online().size())
            break;
        const OnlineRecord online = records.online().at(i);
        if (online.served || !servable(sessions, online))
            continue;
        const int slot = online.slot;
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
                dialogs::notice(outcome.reason, servertexts::Title);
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
        // AnnounceFile logs a list that cannot be read; the record then stays unmarked.
        const QString list = sessions.appDir() + u"\\DATALIST\\"_s + record.ticket + u".txt"_s;
        if (!sessions.AnnounceFile(slot, list))
            continue;
        sessions.records().markServed(slot, online.ticket);
    }
}

} // namespace paperdispatch
