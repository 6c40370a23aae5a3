// The refusal of a station beyond the thirty slots: the examiner's box, the slots freed and taken
// again, a flood of requests while the box is up.

#include "platform/dialogs.h"
#include "server/sessionserver.h"
#include "server/slotlimitbox.h"
#include "tools/teststation/teststation.h"

#include "sessionfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 10000;

qsizetype openDescriptors()
{
    return QDir(u"/proc/self/fd"_s)
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

// The message boxes on screen.
QList<QMessageBox *> shownBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// Waits for the next message box and runs `handle` inside its event loop, as time passes for the
// program while the box is up and nobody is at the keyboard. Boxes still up when `handle` returns
// are closed, and a watchdog closes boxes that stay up for long, so that a failing test ends.
// False when no box came.
bool insideNextBox(const std::function<void(QMessageBox *)> &handle)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        const QList<QMessageBox *> boxes = shownBoxes();
        if (boxes.isEmpty() || ran)
            return;
        ran = true;
        poll.stop();
        handle(boxes.constLast());
        for (QMessageBox *box : shownBoxes())
            box->reject();
    });
    QTimer watchdog;
    watchdog.setInterval(30000);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] {
        for (QMessageBox *box : shownBoxes())
            box->reject();
    });
    poll.start();
    watchdog.start();
    QDeadlineTimer deadline(WaitMs);
    while (!ran && !deadline.hasExpired())
        QTest::qWait(5);
    return ran;
}

} // namespace

class tst_SlotLimitBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thirtyStationsThenTheBox();
    void floodBeyondTheSlotsIsClosedAtOnce();

private:
    TestStation *station();
    // A station whose connection is under way; it is not waited for, as a refusal's box opens
    // as soon as the server has turned the station away.
    TestStation *connectingStation();
    QStringList logLinesContaining(const QString &text) const;

    SessionFixture m_f;
    std::unique_ptr<SlotLimitBox> m_slotLimitBox;
    std::unique_ptr<dialogs::ScriptedResponder> m_boxes;
    QList<std::shared_ptr<TestStation>> m_stations;
};

void tst_SlotLimitBox::init()
{
    QVERIFY(m_f.start());
    // The box the main window shows at a refusal.
    m_slotLimitBox = std::make_unique<SlotLimitBox>();
    connect(m_f.server.get(),
            &SessionServer::slotLimitRefused,
            m_slotLimitBox.get(),
            &SlotLimitBox::refused);
    m_boxes = std::make_unique<dialogs::ScriptedResponder>();
}

void tst_SlotLimitBox::cleanup()
{
    m_stations.clear();
    m_f.stop();
    m_slotLimitBox.reset();
    m_boxes.reset();
}

TestStation *tst_SlotLimitBox::connectingStation()
{
    auto s = std::make_shared<TestStation>();
    s->connectToServer(u"127.0.0.1"_s, m_f.port());
    m_stations.append(s);
    return s.get();
}

TestStation *tst_SlotLimitBox::station()
{
    auto s = std::make_shared<TestStation>();
    s->connectToServer(u"127.0.0.1"_s, m_f.port());
    if (!s->waitForConnected())
        return nullptr;
    m_stations.append(s);
    return s.get();
}

QStringList tst_SlotLimitBox::logLinesContaining(const QString &text) const
{
    QStringList found;
    for (const QString &line : m_f.log) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

void tst_SlotLimitBox::thirtyStationsThenTheBox()
{
    QList<TestStation *> stations;
    for (int i = 0; i < SessionServer::SlotCount; ++i) {
        TestStation *s = station();
        QVERIFY(s);
        stations.append(s);
    }
    for (int i = 0; i < SessionServer::SlotCount; ++i) {
        QCOMPARE(login(*stations[i],
                       QString::number(5000 + i),
                       u"M"_s,
                       u"考生"_s + QString::number(i)),
                 i);
    }
    QCOMPARE(m_f.server->onlineCount(), 30);
    QCOMPARE(m_f.onlineCount(), 30);

    TestStation *extra = station();
    QVERIFY(extra);
    QTRY_VERIFY_WITH_TIMEOUT(extra->closedByServer(), WaitMs);
    QCOMPARE(extra->bytesReceived(), 0);
    QCOMPARE(m_boxes->records().size(), 1);
    const dialogs::BoxRecord box = m_boxes->records().constFirst();
    QCOMPARE(box.text, u"同时连接考生数超出限制！"_s);
    QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
    QCOMPARE(box.icon(), int(dialogs::Information));
    QCOMPARE(m_f.server->onlineCount(), 30);
    QCOMPARE(logLinesContaining(u"超出限制"_s),
             QStringList{u"拒绝连接请求：同时连接考生数超出限制！"_s});

    // Slots 7 and 4 are freed; the next stations take 4, then 7.
    stations[7]->disconnectFromServer();
    stations[4]->disconnectFromServer();
    QTRY_COMPARE(m_f.server->onlineCount(), 28);
    QCOMPARE(m_f.onlineCount(), 28);
    TestStation *next = station();
    QVERIFY(next);
    QCOMPARE(login(*next, u"6000"_s, u"M"_s, u"新"_s), 4);
    TestStation *after = station();
    QVERIFY(after);
    QCOMPARE(login(*after, u"5007"_s, u"M"_s, u"回来"_s), 7);
    QCOMPARE(m_f.server->onlineCount(), 30);
    QCOMPARE(m_boxes->records().size(), 1);
}

void tst_SlotLimitBox::floodBeyondTheSlotsIsClosedAtOnce()
{
    QList<TestStation *> stations;
    for (int i = 0; i < SessionServer::SlotCount; ++i) {
        TestStation *s = station();
        QVERIFY(s);
        QCOMPARE(login(*s, QString::number(5100 + i), u"M"_s, u"考生"_s + QString::number(i)), i);
        stations.append(s);
    }
    // The real box, as the examiner sees it; nobody closes it while stations keep trying.
    m_boxes.reset();
    TestStation *first = connectingStation();
    bool handled = false;
    const bool boxCame = insideNextBox([&](QMessageBox *box) {
        QCOMPARE(box->text(), u"同时连接考生数超出限制！"_s);
        QCOMPARE(box->windowTitle(), u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QVERIFY(first->waitForConnected());
        QTRY_VERIFY(first->closedByServer());
        const qsizetype baseline = openDescriptors();
        std::vector<std::unique_ptr<TestStation>> flood;
        for (int i = 0; i < 200; ++i) {
            flood.push_back(std::make_unique<TestStation>());
            flood.back()->connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
            QVERIFY(flood.back()->waitForConnected());
        }
        // Each request is closed without a byte, while the one box stays up.
        for (const auto &s : flood) {
            QTRY_VERIFY_WITH_TIMEOUT(s->closedByServer(), WaitMs);
            QCOMPARE(s->bytesReceived(), 0);
        }
        QCOMPARE(shownBoxes().size(), 1);
        flood.clear();
        QTRY_VERIFY(openDescriptors() <= baseline);
        QCOMPARE(m_f.server->onlineCount(), 30);

        // A slot freed meanwhile admits the next station.
        stations[5]->disconnectFromServer();
        QTRY_COMPARE(m_f.server->onlineCount(), 29);
        TestStation *next = station();
        QVERIFY(next);
        QCOMPARE(login(*next, u"6100"_s, u"M"_s, u"新"_s), 5);
        QCOMPARE(shownBoxes().size(), 1);
        box->button(QMessageBox::Ok)->click();
        handled = true;
    });
    QVERIFY(boxCame);
    QVERIFY(handled);
    QTRY_VERIFY(shownBoxes().isEmpty());
    QCOMPARE(m_f.server->onlineCount(), 30);

    // Once the box is closed, the next refusal shows it again.
    TestStation *late = connectingStation();
    QVERIFY(insideNextBox([&](QMessageBox *box) {
        QCOMPARE(box->text(), u"同时连接考生数超出限制！"_s);
        QVERIFY(late->waitForConnected());
        QTRY_VERIFY(late->closedByServer());
        box->button(QMessageBox::Ok)->click();
    }));
}

QTEST_MAIN(tst_SlotLimitBox)
#include "tst_slotlimitbox.moc"
