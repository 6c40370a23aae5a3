#include "controls/fallbackfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_FallbackFont : public QObject
{
    Q_OBJECT

private slots:
    void missingFamilyFallsBackToCjk_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("song") << u"宋体"_s;
        QTest::newRow("tahoma") << u"Tahoma"_s;
    }

    void missingFamilyFallsBackToCjk()
    {
        QFETCH(QString, family);
        const QFont font = fallbackFont(family, 9);
        QCOMPARE(font.pointSizeF(), 9.0);
        if (QFontDatabase::hasFamily(family)) {
            QCOMPARE(QFontInfo(font).family(), family);
        } else {
            QVERIFY(QFontDatabase::hasFamily(cjkFallbackFamily()));
            QCOMPARE(QFontInfo(font).family(), cjkFallbackFamily());
        }
        // Chinese captions draw in it.
        const QFontMetrics metrics(font);
        for (const QChar c : u"正在查找下一道交卷"_s)
            QVERIFY(metrics.inFont(c));
    }
};

QTEST_MAIN(tst_FallbackFont)
#include "tst_fallbackfont.moc"
