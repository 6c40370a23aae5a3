#include "platform/widgetcolors.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Setter = std::function<void(QWidget *, quint32)>;

constexpr quint32 kRed = 0x0000FF; // &HBBGGRR: red in the low byte
constexpr quint32 kGreen = 0x00FF00;

} // namespace

Q_DECLARE_METATYPE(Setter)

class tst_WidgetColors : public QObject
{
    Q_OBJECT

private slots:
    // What each helper colours: which roles take the colour, and whether the background is
    // filled. The roles not named keep the colour the widget had.
    void setsItsRoles_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<QList<QPalette::ColorRole>>("roles");
        QTest::addColumn<bool>("fills");
        QTest::newRow("background") << Setter(widgetcolors::setBackColor)
                                    << QList<QPalette::ColorRole>{QPalette::Window} << true;
        QTest::newRow("captions") << Setter(widgetcolors::setCaptionColor)
                                  << QList<QPalette::ColorRole>{QPalette::WindowText,
                                                                QPalette::ButtonText}
                                  << false;
        QTest::newRow("captions and edits")
            << Setter(widgetcolors::setTextColor)
            << QList<QPalette::ColorRole>{QPalette::WindowText, QPalette::ButtonText, QPalette::Text}
            << false;
    }

    void setsItsRoles()
    {
        QFETCH(Setter, set);
        QFETCH(QList<QPalette::ColorRole>, roles);
        QFETCH(bool, fills);
        QWidget w;
        QPalette before = w.palette();
        for (QPalette::ColorRole role :
             {QPalette::Window, QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            before.setColor(role, Qt::black);
        w.setPalette(before);

        set(&w, kRed);

        for (QPalette::ColorRole role :
             {QPalette::Window, QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            const QColor expected = roles.contains(role) ? QColor(Qt::red) : QColor(Qt::black);
            QCOMPARE(w.palette().color(role), expected);
        }
        QCOMPARE(w.autoFillBackground(), fills);
    }

    // A colour set on a container reaches the widgets inside it; a caption colour does not
    // change the text typed into an edit inside it.
    void containersPassTheirColoursOn()
    {
        QWidget panel;
        auto *label = new QLabel(u"考生姓名："_s, &panel);
        auto *edit = new QLineEdit(&panel);
        const QColor typed = edit->palette().color(QPalette::Text);

        widgetcolors::setBackColor(&panel, kGreen);
        widgetcolors::setCaptionColor(&panel, kRed);

        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::green));
        QCOMPARE(edit->palette().color(QPalette::Text), typed);
    }
};

QTEST_MAIN(tst_WidgetColors)
#include "tst_widgetcolors.moc"
