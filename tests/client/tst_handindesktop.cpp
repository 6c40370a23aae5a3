// The hand-in as an examinee does it on a real desktop: the hand-in button clicked through the X
// server. When the key does not come, the button asks for it again.

#include "examstation.h"

#include "controls/command.h"
#include "platform/dialogs.h"
#include "tests/desktop/desktop.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace examstation;

namespace {

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

class tst_HandInDesktop : public QObject
{
    Q_OBJECT

private slots:
    void handInButtonAsksAgain()
    {
        QVERIFY2(desktop::available(), "not on a desktop with a window manager");
        ExamStation s;
        QVERIFY(s.loaded());
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch({{u"101"_s, u"5"_s, u"单选题"_s, u"#q00001"_s}}));
        Ceping &w = s.window();
        // Clicks closer together than a double click would be one double click.
        w.link().setKeyWait(QApplication::doubleClickInterval() + 200);
        s.startWithoutOffice();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        dialogs::ScriptedResponder boxes;
        const QString missing = u"未收到标准答案，请再次交卷或联系监考老师！"_s;
        // Each click at a point of its own: the pointer has to move for the click to go out.
        const QPoint handIn = centreOf(w.Command7);
        QVERIFY(desktop::click(handIn.x(), handIn.y()));
        QTRY_COMPARE(s.server().arguments(u"GETANS"_s), QStringList{u"000"_s});
        QTRY_COMPARE(boxes.records().size(), 2);
        QCOMPARE(boxes.records().at(0).text, u"是否确认交卷？"_s);
        QCOMPARE(boxes.records().at(1).text, missing);

        QVERIFY(desktop::click(handIn.x() + 4, handIn.y()));
        QTRY_COMPARE(s.server().arguments(u"GETANS"_s), QStringList(2, u"000"_s));
        QTRY_COMPARE(boxes.records().size(), 3);
        QCOMPARE(boxes.records().at(2).text, missing);

        QVERIFY(desktop::click(handIn.x() - 4, handIn.y()));
        QTRY_COMPARE(s.server().arguments(u"GETANS"_s), QStringList(3, u"000"_s));
        QVERIFY(s.sendKey("A\r\n"));
        QVERIFY(s.waitForUnterminated(u"UPFENSHU|0\t101,"_s));
        // No question box on the way: the hand-in was confirmed once.
        QCOMPARE(boxes.records().size(), 3);
    }
};

QTEST_MAIN(tst_HandInDesktop)
#include "tst_handindesktop.moc"
