#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The line protocol between the exam server and its stations (TCP port 8888): the command words,
// building a line and cutting the text that arrives into lines. Both programs use these
// definitions; what each side does on a word lives with that side.
//
// Line grammar (text in GBK on the wire; the socket layer converts):
//
//   line     = word "|" argument [ CR LF ]    ; every line ends in CR LF except "GETANS|000"
//                                             ; and the "UPFENSHU|" line of the station
//   word     = 1*( upper-case ASCII letter )  ; read without regard to case
//   argument = *( any character but CR, LF and "|" )   ; may be empty, never trimmed
//   arrival  = piece *( CR LF piece )         ; whatever one read of the socket delivered
//
// Reading a line: the word is the first "|"-field upper-cased, the argument the second field as
// it is, further fields are ignored; a piece without "|" (such as the greeting) is no line.
//
// The server reads an arrival (readArrival): the text is cut at every CR LF; empty pieces are
// skipped; a piece without "|" ends the arrival, so it and every later piece are dropped. Nothing
// carries over from one arrival to the next.
//
// The station reads a stream (cutLines): the bytes are cut at every CR LF into lines, empty ones
// skipped; what follows the last CR LF is an unfinished line that the next read completes. A
// piece without "|" is skipped and the lines after it are read. A line is kept up to
// MaxStationLineBytes; the rest of a longer one, up to its CR LF, is dropped, so that the station
// never holds more than that of an unfinished line. CR and LF never occur inside a GBK character,
// so the bytes can be cut before they are decoded.
//
// File bodies travel as raw bytes after "FILESIZE|" and are never read as text.
namespace protocol {

// TCP port of the exam server.
inline constexpr quint16 Port = 8888;
// Largest piece of a file in one send, and most the station reads in one arrival.
inline constexpr qint64 MaxPiece = 8192;
// Most of one line the station keeps, in bytes on the wire without its CR LF. The longest real
// line, a paper title, is far shorter.
inline constexpr qsizetype MaxStationLineBytes = 8192;
// Most exam stations the server serves at once (slots 0 to 29).
inline constexpr int MaxStations = 30;

// Sent by the server right after it accepts a connection; carries no "|".
inline const QString Greeting = QStringLiteral("欢迎您连接服务器！");

// Station to server.
inline const QString ZhunkaoId = QStringLiteral("ZHUNKAOID");   // admission number (login step 1)
inline const QString ComputerId = QStringLiteral("COMPUTERID"); // machine ID (login step 2)
inline const QString Name = QStringLiteral("NAME");             // examinee name (login step 3)
inline const QString OpenPlay = QStringLiteral("OPENPLAY");     // send the announced file
inline const QString AskList = QStringLiteral("ASKLIST");       // announce this transfer-list line
inline const QString FulfillIncept = QStringLiteral("FULFILLINCEPT"); // every listed file is here
inline const QString GetAns = QStringLiteral("GETANS");     // hand-in: send the key (no CR LF)
inline const QString UpFenshu = QStringLiteral("UPFENSHU"); // score TAB wrong IDs (no CR LF)

// Server to station.
inline const QString LoginOk = QStringLiteral("LOGINOK");       // slot number
inline const QString LoginError = QStringLiteral("LOGINERROR"); // reason, one of the two below
inline const QString KsTime = QStringLiteral("KSTIME");         // exam minutes
inline const QString KsName = QStringLiteral("KSNAME");         // paper title
inline const QString CountFeng = QStringLiteral("COUNTFENG");   // total score
inline const QString StNd = QStringLiteral("STND");             // average difficulty text
inline const QString CountStNumber = QStringLiteral("COUNTSTNUMBER"); // question count
inline const QString ShowFen = QStringLiteral("SHOWFEN");             // 0 or 1: show the score
inline const QString FileName = QStringLiteral("FILENAME");           // announcement 1: file name
inline const QString FileSize = QStringLiteral("FILESIZE");           // announcement 2: byte count

// Fixed arguments.
inline const QString GetAnsArgument = QStringLiteral("000");
inline const QString AlreadyLoggedIn
    = QStringLiteral("考生已登录"); // LOGINERROR: in the online grid
inline const QString AlreadyHandedIn
    = QStringLiteral("考生已交卷"); // LOGINERROR: in the score grid

struct Line
{
    QString word;
    QString argument;

    friend bool operator==(const Line &, const Line &) = default;
};

// word "|" argument, and CR LF unless endWithCrLf is false (the station's "GETANS|000" and
// "UPFENSHU|" lines). CR and LF inside the argument are sent as spaces, so an argument can never
// start a second line; a "|" is sent as it is and cuts the argument short at the reader.
QString buildLine(const QString &word, const QString &argument, bool endWithCrLf = true);

// The word and argument of one piece of text (without its CR LF); nothing when it holds no "|".
std::optional<Line> readLine(const QString &piece);

// The lines of one arrival of text, in order, by the server's rules at the top of this file.
QList<Line> readArrival(const QString &text);

// The station's cut of its stream: the unfinished line carried from the previous read followed
// by one read.
struct StreamCut
{
    // The complete lines in order, each without its CR LF and cut to MaxStationLineBytes; empty
    // lines are left out.
    QList<QByteArray> lines;
    // The unfinished line after the last CR LF, to be put before the next read: at most
    // MaxStationLineBytes and a CR that may start the line's CR LF.
    QByteArray rest;

    friend bool operator==(const StreamCut &, const StreamCut &) = default;
};
StreamCut cutLines(const QByteArray &bytes);

} // namespace protocol
