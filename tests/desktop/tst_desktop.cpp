// The desktop the X tests run on: a window shown by the program is listed by the window manager,
// and keys typed through the X input path reach the focused widget. When this fails, every test
// with the label "desktop" is meaningless.

#include "desktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Desktop : public QObject
{
    Q_OBJECT

private slots:
    void windowsAndKeysGoThroughTheXServer()
    {
        QVERIFY2(desktop::available(), "not on a desktop with a window manager");
        QLineEdit lower;
        lower.setWindowTitle(u"lower"_s);
        lower.setGeometry(100, 100, 300, 40);
        lower.show();
        QLineEdit upper;
        upper.setWindowTitle(u"upper"_s);
        upper.setGeometry(150, 200, 300, 40);
        upper.show();
        QVERIFY(QTest::qWaitForWindowExposed(&upper));
        upper.activateWindow();
        QTRY_VERIFY(desktop::isAbove(upper.winId(), lower.winId()));
        QTRY_COMPARE(desktop::focusWindow(), quint64(upper.winId()));

        QVERIFY(desktop::type(u"ab12"_s));
        QVERIFY(desktop::key({u"Home"_s, u"Delete"_s}));
        QTRY_COMPARE(upper.text(), u"b12"_s);
        QCOMPARE(lower.text(), QString());
    }

    // A second click where the pointer already stands is a click too.
    void clicksGoThroughTheXServer()
    {
        QPushButton button(u"button"_s);
        button.setGeometry(300, 300, 200, 60);
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QPoint at = button.mapToGlobal(button.rect().center());
        QVERIFY(desktop::click(at.x(), at.y()));
        QTRY_COMPARE(clicks, 1);
        QVERIFY(desktop::click(at.x(), at.y()));
        QTRY_COMPARE(clicks, 2);
    }
};

QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
