/*
 * Runs the station's side of the line protocol on one socket, driven by the socket's signals and
 * by timers. Arriving bytes take one of two ways, chosen by m_fileMode: text is cut into lines and
 * dispatched by word, or raw bytes are appended to the current file. A file goes through a cycle
 * of name, size, start request and pieces, after which the transfer list is walked for the next
 * file to ask for. Progress is read from the disk: a partial file's length tells what is missing,
 * and a listed file that exists counts as received.
 */
#include "client/stationlink.h"

#include "client/stationtexts.h"
#include "client/statusname.h"
#include "common/gbk.h"
#include "common/tolong.h"
#include "platform/nativepath.h"
#include "platform/tcpconnection.h"

#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kKeySuffix = u"_key.txt"_s;
const QString kDocSuffix = u".doc"_s;
// Longest file name the local file system keeps (bytes of its UTF-8 form).
constexpr qsizetype kMaxNameBytes = 255;

bool acceptableName(const QString &name)
{
    // Bytes and characters differ: 85 Chinese characters of 3 bytes each make 255 and pass, 86
    // make 258 and are refused.
    return nativepath::isPlainName(name) && name.toUtf8().size() <= kMaxNameBytes;
}

// Removes a file in every letter-case spelling of its name.
void removeEverySpelling(const QString &path)
{
    for (const QString &spelling : nativepath::everySpelling(path))
        nativepath::removeFile(spelling);
}

// A byte count as the server writes it: decimal digits, within the signed 32-bit range.
std::optional<qint32> parseSize(const QString &text)
{
    bool ok = false;
    // "2147483647" passes; "2147483648", "-1", the empty text and text with letters give nothing.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

} // namespace

StationLink::StationLink(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_socket(new TcpConnection(this))
    , m_programFolder(programFolder)
    , m_appFolder(programFolder.endsWith(u'\\') ? programFolder : programFolder + u'\\')
{
    m_receiveFolder = documentBase();
    m_keyWait = new QTimer(this);
    // One wait reports the missing key at most once. Calling start() on the running timer counts
    // the full interval again, which is how a wait is extended.
    m_keyWait->setSingleShot(true);
    m_keyWait->setInterval(KeyWaitMs);
    connect(m_keyWait, &QTimer::timeout, this, &StationLink::keyWaitOver);
    connect(m_socket, &TcpConnection::connected, this, &StationLink::sckClient_Connect);
    connect(m_socket, &TcpConnection::dataArrival, this, &StationLink::sckClient_DataArrival);
    connect(m_socket, &TcpConnection::errorOccurred, this, [this](int code, const QString &) {
        sckClient_Error(code);
    });
    connect(m_socket, &TcpConnection::closedByPeer, this, &StationLink::sckClient_Close);
}

StationLink::~StationLink() = default;

QString StationLink::documentBase() const
{
    return m_appFolder + u"DATALIST\\"_s;
}

QString StationLink::local(const QString &path) const
{
    return nativepath::resolve(path);
}

void StationLink::connectToServer(const QString &address, const QString &name, const QString &ticket)
{
    m_receiveFolder = documentBase();
    // Stored before connecting, because sckClient_Connect sends the login from these members once
    // the connection is made.
    m_name = name;
    m_address = address;
    m_zkid = ticket;
    m_loginPending = true;
    // A connection that is still open or being made is left as it is.
    if (m_socket->isClosed())
        m_socket->connectToHost(address, m_port);
}

void StationLink::sckClient_Connect()
{
    // The start of a line left by the previous connection must not be joined to the first bytes of
    // this one.
    m_unfinished.clear();
    emit connectedAs(m_name);
    if (!m_loginPending)
        return;
    sendLine(protocol::ZhunkaoId, m_zkid);
    sendLine(protocol::ComputerId, m_clientId);
    sendLine(protocol::Name, m_name);
    // Lowered once the login is sent, so a further connection sends it again only after
    // connectToServer.
    m_loginPending = false;
}

bool StationLink::sendLine(const QString &word, const QString &argument, bool endWithCrLf)
{
    return m_socket->sendText(protocol::buildLine(word, argument, endWithCrLf));
}

void StationLink::close()
{
    m_socket->close();
}

void StationLink::sckClient_DataArrival()
{
    // The mode is looked at once per read, so a switch made by a line in readLines takes effect
    // with the next read.
    if (m_fileMode)
        receiveFileChunk();
    else
        readLines();
    scheduleLeftover();
}

void StationLink::readLines()
{
    // With "KSTI" kept from the last read and "ME|90" plus CR LF arriving now, the cut sees the
    // whole line "KSTIME|90".
    const protocol::StreamCut cut
        = protocol::cutLines(m_unfinished + m_socket->receiveBytes(protocol::MaxPiece));
    m_unfinished = cut.rest;
    for (const QByteArray &bytes : cut.lines) {
        const std::optional<protocol::Line> line = protocol::readLine(gbk::decode(bytes));
        if (line && !dispatchLine(*line)) {
            // After an announcement the file's bytes come only once they are asked for, and
            // after a refusal the connection is closed: nothing more of this read is text.
            m_unfinished.clear();
            return;
        }
    }
}

// What one read left on the socket is handled as a further arrival, as the socket would report
// it again.
void StationLink::scheduleLeftover()
{
    if (m_leftoverQueued || m_socket->bytesAvailable() == 0)
        return;
    m_leftoverQueued = true;
    // The zero timer runs from the event loop, so a long backlog does not nest calls. The flag
    // allows one queued call at a time and is lowered first, so that this arrival can queue the
    // next. The socket is asked again because another arrival may have emptied it meanwhile.
    QTimer::singleShot(0, this, [this] {
        m_leftoverQueued = false;
        if (m_socket->bytesAvailable() > 0)
            sckClient_DataArrival();
    });
}

bool StationLink::dispatchLine(const protocol::Line &line)
{
    const QString &word = line.word;
    const QString &arg = line.argument;
    if (word == protocol::LoginOk) {
        emit loginAccepted();
        emit statusChanged(stationtexts::LoginOk);
    } else if (word == protocol::LoginError) {
        m_socket->close();
        m_loginPending = false;
        emit loginRefused(arg);
        emit statusChanged(stationtexts::LoginRefused);
        return false;
    } else if (word == protocol::KsTime) {
        emit examMinutes(arg);
    } else if (word == protocol::KsName) {
        emit paperTitle(arg);
        m_received = 0;
        m_receiveFolder = documentBase();
        m_fileMode = false;
        // The list walk passes over files that exist, so files left from the old paper would never
        // be asked for.
        clearPaperFiles();
    } else if (word == protocol::CountFeng) {
        emit totalScore(arg);
    } else if (word == protocol::StNd) {
        emit difficulty(arg);
    } else if (word == protocol::CountStNumber) {
        emit questionCount(arg);
    } else if (word == protocol::ShowFen) {
        m_showFenFlag = toLong(arg);
    } else if (word == protocol::FileName) {
        announceName(arg);
    } else if (word == protocol::FileSize) {
        return announceSize(arg);
    }
    return true;
}

// The old paper of this admission number goes, so that every file is fetched anew.
void StationLink::clearPaperFiles()
{
    const QString datalist = m_appFolder + u"DATALIST\\"_s;
    // For admission number 1001 these are 1001.txt, 1001_ASK.txt and 1001_key.txt.
    for (const QString &suffix : {u".txt"_s, u"_ASK.txt"_s, kKeySuffix})
        removeEverySpelling(datalist + m_zkid + suffix);
    const QString documents = datalist + m_zkid + u"_TKDATA\\"_s;
    bool folderFound = false;
    for (const QString &folder : nativepath::everySpelling(documents)) {
        if (!nativepath::isFolder(folder))
            continue;
        folderFound = true;
        nativepath::deleteMatching(folder, u"*.*"_s);
    }
    // Made only when no spelling of the folder exists, so that no second folder differing in
    // letter case appears beside it.
    if (!folderFound)
        nativepath::makeFolder(local(documents));
}

void StationLink::announceName(const QString &name)
{
    if (!acceptableName(name)) {
        // Name and size come as two lines; the flag carries the refusal over to the size line,
        // which uses it up.
        m_announcementRefused = true;
        emit statusChanged(stationtexts::FileRefused + statusName(name));
        return;
    }
    m_announcementRefused = false;
    m_currentFile = name;
    // The list walk may have left the receive folder at the documents' folder, but a key belongs
    // in "DATALIST" itself.
    if (name.endsWith(kKeySuffix))
        m_receiveFolder = documentBase();
    if (isKeyFile(name) && m_keyWait->isActive())
        m_keyWait->start();
    // receiveFileChunk continues from the length on disk, so an old file here would count as bytes
    // already received.
    removeEverySpelling(m_appFolder + u"DATALIST\\"_s + m_currentFile);
}

bool StationLink::announceSize(const QString &text)
{
    if (m_announcementRefused) {
        m_announcementRefused = false;
        return false;
    }
    const std::optional<qint32> size = parseSize(text);
    if (!size) {
        emit statusChanged(stationtexts::FileRefused + statusName(m_currentFile));
        return false;
    }
    m_announcedSize = *size;
    // Set before the start request is due, so that the bytes it brings are taken as file content
    // and not as text.
    m_fileMode = true;
    // The first accepted announcement names the transfer list; later ones leave the path alone.
    // The leading "\" joins it to m_programFolder, which has no trailing separator.
    if (m_listPath.isEmpty())
        m_listPath = u"\\DATALIST\\"_s + m_currentFile;
    if (m_announcedSize == 0) {
        // The server sends no bytes for an empty file: it is complete as announced.
        receiveFileChunk();
        return false;
    }
    emit startRequestDue();
    return false;
}

void StationLink::sendStartRequest()
{
    emit statusChanged(stationtexts::Receiving);
    sendLine(protocol::OpenPlay, m_currentFile);
}

void StationLink::receiveFileChunk()
{
    const QString folder = local(m_receiveFolder);
    const QString target = local(m_receiveFolder + m_currentFile);
    nativepath::makeFolder(folder);
    const qint64 stored = std::max<qint64>(nativepath::fileLength(target), 0);
    const qint64 missing = qint64(m_announcedSize) - stored;
    if (isKeyFile(m_currentFile) && m_keyWait->isActive())
        m_keyWait->start();
    if (missing > 0) {
        // Never asks for more than the file still lacks: with 20000 bytes announced and 16384
        // stored, it asks for 3616, not 8192, and whatever follows stays on the socket.
        const QByteArray bytes = m_socket->receiveBytes(std::min(protocol::MaxPiece, missing));
        m_received += qint32(bytes.size());
        QFile file(target);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(bytes);
    } else {
        // An empty file is still made, so the list walk finds it.
        QFile file(target);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.close();
    }
    // Measured after the QFile above has gone out of scope, which closes it and flushes its
    // buffer; earlier the length could come out short.
    if (nativepath::fileLength(target) >= m_announcedSize)
        fileComplete();
}

void StationLink::fileComplete()
{
    m_fileMode = false;
    m_received = 0;
    if (isKeyFile(m_currentFile)) {
        // Stopped before the signals, so awaitingKey() is already false in their slots.
        m_keyWait->stop();
        emit statusChanged(stationtexts::KeyReceived);
        emit keyFileReceived();
        return;
    }
    RequestNextListFile();
}

// Keeps no position: each call starts at the first line and stops at the first file not on disk.
// One request is out at a time, and fileComplete calls again when that file is whole.
void StationLink::RequestNextListFile()
{
    if (m_listPath.isEmpty())
        return;
    QFile list(local(m_programFolder + m_listPath));
    if (!list.exists() || !list.open(QIODevice::ReadOnly))
        return;
    QStringList lines = gbk::decode(list.readAll()).split(u"\r\n"_s);
    // The lines are the pieces before the last CR LF.
    lines.removeLast();

    int skipped = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString folder
            = line.endsWith(kDocSuffix) ? documentBase() + m_zkid + u"_tkdata\\"_s : documentBase();
        // Without a "\" lastIndexOf gives -1, and mid(0) takes the whole line.
        const QString localName = line.mid(line.lastIndexOf(u'\\') + 1);
        if (!acceptableName(localName)) {
            ++skipped;
            continue;
        }
        m_receiveFolder = folder;
        if (nativepath::exists(local(folder + localName)))
            continue;
        // The line goes out whole, sub-folder included, though the local copy is stored without
        // it.
        sendLine(protocol::AskList, line);
        if (i >= 1) {
            emit statusChanged(stationtexts::FileNumberBefore + QString::number(i - 1)
                               + stationtexts::FileNumberAfter);
        }
        return;
    }
    // Reached when no line with a usable name lacks its file; skipped lines do not hold back
    // completion, they only change the status text.
    sendLine(protocol::FulfillIncept, m_zkid);
    if (skipped > 0) {
        emit statusChanged(stationtexts::PaperIncompleteBefore + QString::number(skipped)
                           + stationtexts::PaperIncompleteAfter);
    } else {
        emit statusChanged(stationtexts::PaperComplete);
    }
    m_paperReceived = true;
    emit paperComplete();
}

bool StationLink::requestKey()
{
    // Sent first, so that a failed request leaves the transfer and the wait untouched.
    if (!sendLine(protocol::GetAns, protocol::GetAnsArgument, false))
        return false;
    if (m_fileMode) {
        m_fileMode = false;
        m_received = 0;
    }
    m_keyWait->start();
    return true;
}

bool StationLink::awaitingKey() const
{
    return m_keyWait->isActive();
}

void StationLink::setKeyWait(int ms)
{
    // On a running wait QTimer starts over with the new interval.
    m_keyWait->setInterval(ms);
}

bool StationLink::isKeyFile(const QString &name) const
{
    // Only this admission number's key matches, letter case included; another name ending in
    // "_key.txt" is followed by the list walk like an ordinary file.
    return name == m_zkid + kKeySuffix;
}

void StationLink::keyWaitOver()
{
    // The single-shot timer is already inactive here, so a slot may call requestKey at once.
    emit statusChanged(stationtexts::KeyMissing);
    emit keyMissing();
}

void StationLink::sckClient_Error(int code)
{
    m_socket->close();
    if (code == TcpConnection::ConnectionRefused)
        emit statusChanged(stationtexts::NotConnected);
}

void StationLink::sckClient_Close()
{
    emit serverClosed();
}
