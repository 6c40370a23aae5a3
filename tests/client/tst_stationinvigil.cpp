/*
 * Logs real station windows in to a real Form1 server and checks both sides: the labels and boxes
 * of the station, and the grids of the server. init() builds a new folder, question bank and
 * server for each test; station() then starts a station in a subfolder and clicks its login
 * button. The login goes on in the event loop, so the tests wait for its outcome with the QTRY
 * macros.
 */
#include "client/stationlink.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/settingsstore.h"
#include "platform/tcpconnection.h"
#include "server/form1.h"
#include "server/questionbank.h"
#include "server/sessionserver.h"
#include "stationfixture.h"
#include "tests/server/testbank.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Stations logging in to the real exam server, run in this process on a port of its own.
class tst_StationInvigil : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_server;

    // Returns right after the click, before the server has answered. The name sent is 考生 followed
    // by the ticket, which is what logIn() looks for in the server's grid.
    std::unique_ptr<StationWindow> station(const QString &folder, const QString &ticket)
    {
        const QString program = m_dir->filePath(folder);
        QDir().mkpath(program);
        auto s = std::make_unique<StationWindow>(program, m_server->sessionServer().localPort());
        // QVERIFY returns without a value, which this return type does not allow; the null pointer
        // makes the caller's QVERIFY fail instead.
        if (!s->load())
            return nullptr;
        s->window->Text2->setText(u"127.0.0.1"_s);
        s->window->Text3->setText(u"考生"_s + ticket);
        s->window->Text4->setText(ticket);
        QTest::mouseClick(s->window->XPButton1, Qt::LeftButton);
        return s;
    }

private slots:
    void init()
    {
        m_dir.emplace();
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
        const QString bank = m_dir->filePath(u"bank"_s);
        QVERIFY(makeTestBank(bank));
        auto questions = std::make_unique<QuestionBank>();
        QVERIFY(questions->open(bank + u"/obqbpro.mdb"_s));
        Form1::Options options;
        options.programFolder = m_dir->filePath(u"server"_s);
        // With port 0 the system picks a free port, which station() then reads from localPort().
        options.port = 0;
        QVERIFY(QDir().mkpath(options.programFolder));
        m_server = std::make_unique<Form1>(std::move(questions), bank + u'/', options);
        QVERIFY(m_server->Form_Load());
        QVERIFY(m_server->sessionServer().localPort() != 0);
    }
    void cleanup()
    {
        // The server goes before the folder that holds its bank and program files.
        m_server.reset();
        m_dir.reset();
    }

    void logIn()
    {
        dialogs::ScriptedResponder boxes;
        const auto first = station(u"station1"_s, u"2001"_s);
        QVERIFY(first);
        QTRY_VERIFY(first->window->loginFRM->isHidden());
        QCOMPARE(first->window->LabelCZ->text(), u"已经成功连接服务器！正在等服务器分发试卷！"_s);
        // Row 0 is the heading, so two rows mean one examinee.
        QTRY_COMPARE(m_server->Flex->rows(), 2);
        QCOMPARE(m_server->Flex->textMatrix(1, 1), u"2001"_s);
        QCOMPARE(m_server->Flex->textMatrix(1, 0), u"A01"_s);
        QCOMPARE(m_server->Flex->textMatrix(1, 2), u"考生2001"_s);
        QVERIFY(boxes.records().isEmpty());
    }

    // An admission number held by another open connection: the server closes the new one
    // without a word, and that station ends.
    void duplicateWhileTheFirstIsOnline()
    {
        // Declared before the stations and so destroyed after them: the responder is still in
        // place while they go away.
        dialogs::ScriptedResponder boxes;
        const auto first = station(u"station1"_s, u"2001"_s);
        QVERIFY(first);
        QTRY_VERIFY(first->window->loginFRM->isHidden());
        const auto second = station(u"station2"_s, u"2001"_s);
        QVERIFY(second);
        QTRY_VERIFY(second->ended);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"服务器已关闭,请退出并重新连接。"_s);
        QVERIFY(!first->ended);
        QCOMPARE(m_server->Flex->rows(), 2);
    }

    // An examinee who handed in is refused with the server's reason.
    void duplicateAfterHandIn()
    {
        dialogs::ScriptedResponder boxes;
        const auto first = station(u"station1"_s, u"2001"_s);
        QVERIFY(first);
        QTRY_VERIFY(first->window->loginFRM->isHidden());
        // The result is sent over the link directly, without a paper. Waiting for Flex2 makes sure
        // the server has it before the connection closes; the wait for Flex then makes sure the
        // ticket is no longer online, which would bring the wordless close instead of the reason.
        QVERIFY(first->window->link().sendLine(u"UPFENSHU"_s, u"85\t"_s, false));
        QTRY_COMPARE(m_server->Flex2->rows(), 2);
        first->window->link().close();
        QTRY_COMPARE(m_server->Flex->rows(), 1);

        const auto second = station(u"station2"_s, u"2001"_s);
        QVERIFY(second);
        QTRY_COMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"考生已交卷,登陆失败！"_s);
        QCOMPARE(second->window->LabelCZ->text(), u"当前考生已经交卷，不能再考试！"_s);
        QVERIFY(second->window->loginFRM->isVisible());
        QTRY_VERIFY(second->window->link().connection().isClosed());
        QVERIFY(!second->ended);
    }
};

QTEST_MAIN(tst_StationInvigil)
#include "tst_stationinvigil.moc"
