#include "server/sessionserver.h"

#include "common/gbk.h"
#include "platform/nativepath.h"
#include "server/paperfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Reason given to a station whose admission number cannot name paper files of its own.
const QString InvalidTicket = u"准考证号无效"_s;

// Two admission numbers that name the same files are the same examinee: they are compared as
// file names are looked up, without regard to letter case.
bool sameTicket(const QString &a, const QString &b)
{
    return nativepath::sameName(a, b);
}

QString slotText(const SessionConnection &connection)
{
    return u"连接（"_s + QString::number(connection.slot()) + u"号）"_s;
}

// The examinee of an admitted connection. The slot's recorded name is this connection's only
// once its login is complete; before, it may still be the name of the slot's previous examinee.
QString examinee(const SessionSlot &record)
{
    const QString name = record.loggedIn ? record.name : QString();
    return u"考生"_s + name + u"（准考证号 "_s + record.ticket + u"）"_s;
}

// The text after the last "\" (or "/"): the name a station stores the file under.
QString lastComponent(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Lines of a transfer list as the station reads it: cut at CR LF, a last piece without CR LF
// counts too.
QStringList transferLines(const QByteArray &bytes)
{
    QStringList lines = gbk::decode(bytes).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

SessionServer::SessionServer(QObject *parent)
    : QObject(parent)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto handler
            = [this](SessionConnection &c, const protocol::Line &line) { return onLine(c, line); };
        auto connection = std::make_unique<SessionConnection>(slot, handler);
        SessionConnection *c = connection.get();
        connect(c, &SessionConnection::closeDue, this, [this, c] { onClose(*c); });
        connect(c, &SessionConnection::socketError, this, [this, c] { onSocketError(*c); });
        connect(c, &SessionConnection::sendFailed, this, [this, c](const QString &path) {
            log(u"向考生"_s + c->record().name + u"发送文件"_s + QFileInfo(path).fileName()
                + u"时读取失败！"_s);
        });
        connect(c, &SessionConnection::lineDropped, this, [this, c] {
            const QString from = c->record().admitted ? examinee(c->record()) : slotText(*c);
            log(from + u"发来的一行超过"_s + QString::number(SessionConnection::MaxLineBytes)
                + u"字节，已丢弃！"_s);
        });
        c->socket().setKeepAlive(StationKeepAlive);
        m_connections[slot] = std::move(connection);
    }
    connect(&m_listener, &TcpListener::connectionRequest, this, &SessionServer::onConnectionRequest);
    connect(&m_listener, &TcpListener::errorOccurred, this, &SessionServer::onListenError);
}

SessionServer::~SessionServer() = default;

bool SessionServer::listen()
{
    m_listener.setLocalPort(m_port);
    return m_listener.listen();
}

void SessionServer::setKeepAlive(const TcpConnection::KeepAlive &timings)
{
    for (const auto &connection : m_connections)
        connection->socket().setKeepAlive(timings);
}

void SessionServer::closeAll()
{
    for (const auto &connection : m_connections)
        connection->closeSocket();
    m_listener.close();
}

const SessionSlot &SessionServer::slotRecord(int slot) const
{
    return m_connections.at(slot)->record();
}

bool SessionServer::isSlotOpen(int slot) const
{
    return !m_connections.at(slot)->isFree();
}

qint64 SessionServer::queuedBytes(int slot) const
{
    return m_connections.at(slot)->queuedBytes();
}

bool SessionServer::sendLine(int slot, const QString &word, const QString &argument)
{
    if (slot < 0 || slot >= SlotCount)
        return false;
    return m_connections[slot]->sendLine(word, argument);
}

void SessionServer::SendFile(int slot)
{
    if (slot >= 0 && slot < SlotCount)
        m_connections[slot]->sendFile();
}

void SessionServer::onConnectionRequest(qintptr requestId)
{
    for (const auto &connection : m_connections) {
        if (!connection->isFree())
            continue;
        if (!connection->accept(m_listener, requestId))
            return;
        connection->socket().sendText(protocol::Greeting + u"\r\n"_s);
        setOnlineCount(m_onlineCount + 1);
        return;
    }
    // Every slot is taken. The listener closes the request as soon as this returns, so the
    // station learns it at once; the refusal is reported for the examiner's box.
    log(u"拒绝连接请求：同时连接考生数超出限制！"_s);
    emit slotLimitRefused();
}

void SessionServer::onListenError()
{
    m_listener.close();
    m_listener.setLocalPort(m_port);
    m_listener.listen();
}

void SessionServer::setOnlineCount(int count)
{
    m_onlineCount = qint16(count);
    emit onlineCountChanged(m_onlineCount);
}

bool SessionServer::onLine(SessionConnection &connection, const protocol::Line &line)
{
    const QString &word = line.word;
    if (word == protocol::ZhunkaoId)
        return onZhunkaoId(connection, line.argument);
    // The other words act for an examinee: only on a connection whose admission number was
    // accepted. A file asked for without that is refused.
    if (!connection.record().admitted) {
        if (word == protocol::AskList || word == protocol::GetAns) {
            const QString asked = word == protocol::GetAns ? u"答案文件"_s : line.argument;
            log(u"未登录的"_s + slotText(connection) + u"请求"_s + asked + u"，已拒绝！"_s);
        }
        return true;
    }
    if (word == protocol::ComputerId)
        onComputerId(connection, line.argument);
    else if (word == protocol::Name)
        onName(connection, line.argument);
    else if (word == protocol::OpenPlay)
        connection.sendFile();
    else if (word == protocol::AskList)
        onAskList(connection, line.argument);
    else if (word == protocol::FulfillIncept)
        log(u"==> 考生"_s + connection.record().name + u"已经成功接收试卷！"_s);
    else if (word == protocol::GetAns)
        onGetAns(connection);
    else if (word == protocol::UpFenshu)
        onUpFenshu(connection, line.argument);
    return true;
}

bool SessionServer::onZhunkaoId(SessionConnection &connection, const QString &ticket)
{
    SessionSlot &record = connection.record();
    if (record.admitted && !sameTicket(record.ticket, ticket)) {
        // A connection is one examinee's from its accepted number to its close; the station
        // never sends a second number, so the connection goes, with its examinee's row.
        refuseLogin(connection, ticket, u"该连接已属"_s + examinee(record) + u"，连接已关闭"_s);
        onClose(connection);
        return false;
    }
    if (record.identified == -1) {
        record.identified = 0;
        for (const auto &other : m_connections) {
            if (other.get() == &connection || other->isFree() || !other->record().admitted)
                continue;
            if (sameTicket(other->record().ticket, ticket)) {
                // Held by another open connection: this one goes without a word.
                refuseLogin(connection,
                            ticket,
                            u"考生已在"_s + slotText(*other) + u"登录，连接已关闭"_s);
                connection.closeSocket();
                record.identified = -1;
                setOnlineCount(m_onlineCount - 1);
                return false;
            }
        }
    }
    if (!paperfiles::isUsableTicket(ticket)) {
        refuseLogin(connection, ticket, InvalidTicket);
        connection.sendLine(protocol::LoginError, InvalidTicket);
        return false;
    }
    if (m_records.isOnline(ticket, sameTicket)) {
        refuseLogin(connection, ticket, protocol::AlreadyLoggedIn);
        connection.sendLine(protocol::LoginError, protocol::AlreadyLoggedIn);
        return false;
    }
    if (m_records.hasScore(ticket, sameTicket)) {
        refuseLogin(connection, ticket, protocol::AlreadyHandedIn);
        connection.sendLine(protocol::LoginError, protocol::AlreadyHandedIn);
        return false;
    }
    record.ticket = ticket;
    record.admitted = true;
    // A new login begins: its row is not served before its own "LOGINOK|".
    record.loggedIn = false;
    record.transferList.clear();
    m_records.addOnline(connection.slot(), ticket);
    return true;
}

void SessionServer::refuseLogin(const SessionConnection &connection,
                                const QString &ticket,
                                const QString &reason)
{
    log(slotText(connection) + u"以准考证号 "_s + ticket + u" 登录被拒绝："_s + reason);
}

void SessionServer::onComputerId(SessionConnection &connection, const QString &machine)
{
    m_records.setMachine(connection.slot(), machine);
}

void SessionServer::onName(SessionConnection &connection, const QString &name)
{
    connection.record().name = name;
    log(u"考生"_s + name + u"已经连接服务器."_s);
    m_records.setName(connection.slot(), name);
    connection.record().loggedIn
        = connection.sendLine(protocol::LoginOk, QString::number(connection.slot()));
    if (m_autoSendPaperFlag != 0 && m_sendPaper)
        m_sendPaper();
}

void SessionServer::onAskList(SessionConnection &connection, const QString &listLine)
{
    const SessionSlot &record = connection.record();
    std::optional<QString> path;
    if (record.transferList.contains(listLine)) {
        // Paper files lie below the program folder ("\DATALIST\..."), documents below "tkdata".
        if (listLine.endsWith(u".txt"_s)) {
            path = nativepath::resolveInside(m_appDir, listLine);
        } else {
            path = nativepath::resolveInside(m_mdbDir, u"tkdata\\"_s + listLine);
        }
    }
    if (!path) {
        log(u"考生"_s + record.name + u"（准考证号 "_s + record.ticket + u"）请求的文件"_s
            + listLine + u"不在其试卷清单中，已拒绝！"_s);
        return;
    }
    announce(connection, *path, lastComponent(listLine), listLine);
}

void SessionServer::onGetAns(SessionConnection &connection)
{
    const SessionSlot &record = connection.record();
    log(u"正在向考生"_s + record.name + u"发送答案文件！"_s);
    const QString keyName = paperfiles::keyFile(record.ticket);
    const std::optional<QString> path
        = nativepath::resolveInside(m_appDir, u"DATALIST\\"_s + keyName);
    if (!path) {
        log(u"发给"_s + examinee(record) + u"的文件"_s + keyName + u"不存在或无法读取！"_s);
        return;
    }
    announce(connection, *path, keyName, keyName);
}

void SessionServer::onUpFenshu(SessionConnection &connection, const QString &report)
{
    const qsizetype tab = report.indexOf(u'\t');
    const QString score = tab < 0 ? report : report.left(tab);
    const SessionSlot &record = connection.record();
    // A score row means the examinee has handed in: one score per examinee.
    if (m_records.hasScore(record.ticket, sameTicket)) {
        log(u"考生"_s + record.name + u"（准考证号 "_s + record.ticket
            + u"）已交卷，再次上报的成绩"_s + score + u"分未予记录！"_s);
        return;
    }
    log(u"考生"_s + record.name + u"此次考试成绩为"_s + score + u"分"_s);
    // The record of this connection's own examinee: a record of the slot left by an earlier
    // connection (after a socket error) is another examinee's.
    const OnlineRecord *online = m_records.onlineRecord(connection.slot(), record.ticket);
    if (!online)
        return;
    // The report's first TAB splits score from wrong questions; whatever follows a second TAB
    // is no field of the record.
    const QStringList parts = report.split(u'\t');
    m_records.addScore(
        {online->machine, online->ticket, online->name, online->slot, parts.at(0), parts.value(1)});
}

void SessionServer::onClose(SessionConnection &connection)
{
    connection.closeSocket();
    SessionSlot &record = connection.record();
    record.identified = -1;
    const int removed = m_records.removeOnline(connection.slot());
    for (int i = 0; i < removed; ++i)
        log(u"考生"_s + record.name + u"已断开连接。"_s);
    setOnlineCount(m_onlineCount - 1);
}

void SessionServer::onSocketError(SessionConnection &connection)
{
    // Only the socket goes: the examinee's row, the count and the flag stay as they are.
    connection.closeSocket();
}

QString SessionServer::transferListPath(const SessionConnection &connection) const
{
    const SessionSlot &record = connection.record();
    if (!record.admitted)
        return {};
    const std::optional<QString> path
        = nativepath::resolveInside(m_appDir,
                                    u"DATALIST\\"_s + paperfiles::transferList(record.ticket));
    return path ? absolute(*path) : QString();
}

bool SessionServer::AnnounceFile(int slot, const QString &path)
{
    if (slot < 0 || slot >= SlotCount)
        return false;
    const QString name = lastComponent(path);
    return announce(*m_connections[slot], nativepath::resolve(path), name, name);
}

bool SessionServer::announce(SessionConnection &connection,
                             const QString &nativePath,
                             const QString &wireName,
                             const QString &asked)
{
    SessionSlot &record = connection.record();
    QFile file(nativePath);
    const bool readable = nativepath::isNormalFile(nativePath) && file.open(QIODevice::ReadOnly)
                          && file.size() <= std::numeric_limits<qint32>::max();
    if (!readable) {
        log(u"发给考生"_s + record.name + u"（准考证号 "_s + record.ticket + u"）的文件"_s + asked
            + u"不存在或无法读取！"_s);
        return false;
    }
    const QString fullPath = absolute(nativePath);
    const qint64 size = file.size();
    // The transfer list announced to this connection says what it may fetch afterwards.
    if (fullPath == transferListPath(connection))
        record.transferList = transferLines(file.read(size));
    record.currentFile = fullPath;
    record.announcedSize = qint32(size);
    return connection.sendLine(protocol::FileName, wireName)
           && connection.sendLine(protocol::FileSize, QString::number(size));
}
