#pragma once

// A station window logged in to the test exam server, for tests of the exam run: the paper and
// its documents travel through the real link (dispatch, list walk, file transfer), and so does
// the key at hand-in.

#include "roundtrip.h"
#include "stationfixture.h"
#include "stationtestserver.h"

#include "client/examrun.h"
#include "client/stationlink.h"
#include "common/gbk.h"
#include "common/questionplaces.h"
#include "platform/nativepath.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace examstation {

using namespace Qt::StringLiterals;

// One question of a paper as the paper index holds it.
struct Question
{
    QString id;
    QString score;
    QString type;
    QString fileName;      // the file-name value ("#q00001")
    QString save = u" "_s; // "单" marks a single-choice question
};

// The paper-index line of question number n: 13 fields, the key and answer fields one blank
// each.
inline QString paperIndexLine(const Question &q, int number)
{
    return QStringList{q.id,
                       QString::number(number),
                       q.score,
                       u" "_s,
                       u" "_s,
                       q.save,
                       u"第一章"_s,
                       u"第一节"_s,
                       q.type,
                       u"2"_s,
                       u"期中"_s,
                       u" "_s,
                       q.fileName}
        .join(u'\t');
}

class ExamStation
{
public:
    inline static const QString Ticket = u"1001"_s;

    ExamStation()
    {
        m_server.listen();
        m_station = std::make_unique<StationWindow>(m_dir.path(), m_server.port());
        m_loaded = m_station->load();
    }

    bool loaded() const { return m_loaded; }
    bool ended() const { return m_station->ended; }
    Ceping &window() { return *m_station->window; }
    ExamRun &exam() { return m_station->window->examRun(); }
    StationTestServer &server() { return m_server; }
    QString folder() const { return m_dir.path(); }

    bool logIn()
    {
        window().Text2->setText(u"127.0.0.1"_s);
        window().Text3->setText(u"张三"_s);
        window().Text4->setText(Ticket);
        window().XPButton1_Click();
        if (!m_server.waitForStation())
            return false;
        if (!QTest::qWaitFor([&] { return m_server.arguments(u"NAME"_s).contains(u"张三"_s); }))
            return false;
        m_server.sendLine(u"LOGINOK"_s, u"0"_s);
        return true;
    }

    // Dispatches the paper: the paper lines, then the transfer list with the paper index and
    // the documents given (file-name value and bytes), all fetched by the station. True once the
    // station reports the paper complete.
    bool dispatch(const QList<Question> &paper,
                  const QHash<QString, QByteArray> &documents = {},
                  const QString &showFen = u"1"_s,
                  const QString &minutes = u"30"_s)
    {
        QString index;
        QString list = Ticket + u"_ask.txt\r\n"_s;
        for (int i = 0; i < paper.size(); ++i) {
            index += paperIndexLine(paper.at(i), i + 1) + u"\r\n"_s;
            const QString value = paper.at(i).fileName;
            if (documents.contains(value)) {
                const QString line = questionplaces::transferLine(value);
                list += line + u"\r\n"_s;
                m_server.addFile(line, documents.value(value));
            }
        }
        m_server.addFile(Ticket + u"_ask.txt"_s, gbk::encode(index));
        StationTestServer::Paper values;
        values.minutes = minutes;
        values.count = QString::number(paper.size());
        values.showFen = showFen;
        m_server.dispatch(values, Ticket + u".txt"_s, gbk::encode(list));
        return QTest::qWaitFor(
            [&] { return m_server.arguments(u"FULFILLINCEPT"_s).contains(Ticket); }, 15000);
    }

    // The server's answer to "GETANS|000": the key file, announced and sent on request.
    bool sendKey(const QByteArray &key)
    {
        const QString name = Ticket + u"_key.txt"_s;
        m_server.setAutoServe(false);
        m_server.announce(name, key);
        const bool asked = QTest::qWaitFor([&] {
            return !m_server.lines().isEmpty() && m_server.lines().last() == u"OPENPLAY|"_s + name;
        });
        m_server.setAutoServe(true);
        if (!asked)
            return false;
        m_server.sendBytes(key);
        return true;
    }

    // What the station sent after its last CR LF: the hand-in and the score lines.
    bool waitForUnterminated(const QString &text, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return m_server.unterminated() == text; }, ms);
    }

    // The exam as the start leaves it, without an office: running, the paper in the grid, the
    // first question shown.
    // See roundTrip() in roundtrip.h.
    QString roundTrip() { return ::roundTrip(m_server, window()); }

    void startWithoutOffice()
    {
        window().examRunning = true;
        window().barLayout();
        exam().loadPaper();
    }

private:
    QTemporaryDir m_dir;
    StationTestServer m_server;
    bool m_loaded = false;

    // Last, so that it goes first.
    std::unique_ptr<StationWindow> m_station;
};

} // namespace examstation
