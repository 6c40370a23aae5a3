#include "controls/progressbarplan.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ProgressBarSettings settings(int min, int max, int value, int orientation = 0, int scrolling = 0)
{
    ProgressBarSettings s;
    s.min = min;
    s.max = max;
    s.value = value;
    s.orientation = orientation;
    s.scrolling = scrolling;
    s.color = 0x0000FF;
    return s;
}

} // namespace

class tst_ProgressBarPlan : public QObject
{
    Q_OBJECT

private slots:
    void horizontalFill_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("right");
        QTest::addColumn<double>("fraction");
        // 77.5 rounds to the even 78; the fill ends on a whole 10-pixel step.
        QTest::newRow("155 at one half") << 155 << 0 << 100 << 50 << 70 << 0.5;
        QTest::newRow("full") << 155 << 0 << 100 << 100 << 150 << 1.0;
        QTest::newRow("above max") << 155 << 0 << 100 << 250 << 150 << 1.0;
        QTest::newRow("below min") << 155 << 10 << 100 << 0 << 0 << 0.0;
        QTest::newRow("empty") << 155 << 0 << 100 << 0 << 0 << 0.0;
        QTest::newRow("max = min, value above") << 155 << 5 << 5 << 6 << 150 << 1.0;
        QTest::newRow("max = min, value at") << 155 << 5 << 5 << 5 << 0 << 0.0;
        QTest::newRow("max = min, value below") << 155 << 5 << 5 << 4 << 0 << 0.0;
        QTest::newRow("reversed range") << 155 << 100 << 0 << 50 << 70 << 0.5;
        QTest::newRow("short of a step") << 200 << 0 << 200 << 9 << 0 << 0.045;
        QTest::newRow("wide range") << 300 << -2147483647 << 2147483647 << 0 << 150 << 0.5;
    }

    void horizontalFill()
    {
        QFETCH(int, width);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, right);
        QFETCH(double, fraction);
        const Edges client{0, 0, width, 20};
        const FillRect fill = progressbar::CalcFillRect(client, settings(min, max, value));
        QCOMPARE(fill.fill, (Edges{0, 0, right, 20}));
        QCOMPARE(fill.fraction, fraction);
    }

    void verticalFill_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top");
        // At Min the 2 % adjustment leaves one 10-pixel block at the bottom.
        QTest::newRow("at min") << 0 << 490;
        QTest::newRow("half") << 50 << 240;
        QTest::newRow("full") << 100 << -10;
    }

    void verticalFill()
    {
        QFETCH(int, value);
        QFETCH(int, top);
        const Edges client{0, 0, 40, 500};
        const FillRect fill = progressbar::CalcFillRect(client, settings(0, 100, value, 1));
        QCOMPARE(fill.fill, (Edges{0, top, 40, 500}));
    }

    void blockGaps()
    {
        const Edges client{0, 0, 155, 20};
        QList<PaintStep> steps;
        const auto s = settings(0, 100, 50);
        progressbar::DrawBlockGaps(steps, client, progressbar::CalcFillRect(client, s).fill, s);
        // White columns 10-11, 20-21, ... 70-71 over the full height.
        QCOMPARE(steps.size(), 7);
        QCOMPARE(steps.first().rect, (Edges{10, 0, 12, 20}));
        QCOMPARE(steps.last().rect, (Edges{70, 0, 72, 20}));
        QCOMPARE(steps.first().color, progressbar::kTrough);

        steps.clear();
        const auto v = settings(0, 100, 0, 1);
        progressbar::DrawBlockGaps(steps, {0, 0, 40, 500}, {0, 490, 40, 500}, v);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().rect, (Edges{0, 498, 40, 500}));
    }

    void scrollingModes()
    {
        const Edges client{0, 0, 155, 20};
        const auto count = [](const ProgressBarPlan &plan, quint32 color) {
            return std::count_if(plan.steps.begin(), plan.steps.end(), [color](const PaintStep &s) {
                return s.kind == PaintStep::Solid && s.color == color;
            });
        };
        // Continuous: the trough and no gaps.
        QCOMPARE(count(progressbar::plan(client, settings(0, 100, 50, 0, 1)), progressbar::kTrough),
                 1);
        QCOMPARE(count(progressbar::plan(client, settings(0, 100, 50, 0, 0)), progressbar::kTrough),
                 8);
        // The chaser: three solid blocks beyond the position, lightest first.
        const ProgressBarPlan chaser = progressbar::plan(client, settings(0, 100, 50, 0, 2));
        QList<PaintStep> blocks;
        for (const PaintStep &s : chaser.steps)
            if (s.kind == PaintStep::Solid && s.color != progressbar::kTrough)
                blocks << s;
        QCOMPARE(blocks.size(), 3);
        QCOMPARE(blocks[0].rect, (Edges{70, 8, 80, 14}));
        QCOMPARE(blocks[1].rect, (Edges{82, 8, 92, 14}));
        QCOMPARE(blocks[2].rect, (Edges{94, 8, 104, 14}));
        QCOMPARE(blocks[0].color, 0xC8C8FFu); // LightenColor(red, 200)
        QCOMPARE(blocks[2].color, 0x7878FFu); // LightenColor(red, 120)
        QCOMPARE(chaser.text, u"正在查找.."_s);
    }

    void percentText_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("text");
        QTest::newRow("default range") << 0 << 100 << 37 << 0 << u"37 %"_s;
        QTest::newRow("50 of 0..200") << 0 << 200 << 50 << 0 << u"25 %"_s;
        QTest::newRow("a third") << 0 << 3 << 1 << 0 << u"33.3333333333333 %"_s;
        QTest::newRow("clamped above") << 0 << 100 << 130 << 0 << u"100 %"_s;
        QTest::newRow("clamped below") << 0 << 100 << -5 << 0 << u"0 %"_s;
        QTest::newRow("vertical, before the adjustment") << 0 << 100 << 40 << 1 << u"40 %"_s;
    }

    void percentText()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, orientation);
        QFETCH(QString, text);
        auto s = settings(min, max, value, orientation);
        QCOMPARE(progressbar::plan({0, 0, 155, 20}, s).text, text);
        // The text is drawn only when asked for.
        const auto hasText = [](const ProgressBarPlan &plan) {
            return std::any_of(plan.steps.begin(), plan.steps.end(), [](const PaintStep &step) {
                return step.kind == PaintStep::Text;
            });
        };
        QVERIFY(!hasText(progressbar::plan({0, 0, 155, 20}, s)));
        s.showText = true;
        QVERIFY(hasText(progressbar::plan({0, 0, 155, 20}, s)));
    }

    void roundRegionCutsThreePixelsAtEachCorner()
    {
        const QRegion region = progressbar::roundRegion({0, 0, 20, 10});
        qint64 area = 0;
        for (const QRect &r : region)
            area += qint64(r.width()) * r.height();
        QCOMPARE(area, 200 - 12);
        for (const QPoint p : {QPoint(0, 0),
                               QPoint(1, 0),
                               QPoint(0, 1),
                               QPoint(18, 0),
                               QPoint(19, 0),
                               QPoint(19, 1),
                               QPoint(0, 9),
                               QPoint(1, 9),
                               QPoint(0, 8),
                               QPoint(18, 9),
                               QPoint(19, 9),
                               QPoint(19, 8)})
            QVERIFY2(!region.contains(p), qPrintable(u"%1,%2"_s.arg(p.x()).arg(p.y())));
        QVERIFY(region.contains(QPoint(1, 1)));
        QVERIFY(region.contains(QPoint(18, 8)));
    }
};

QTEST_GUILESS_MAIN(tst_ProgressBarPlan)
#include "tst_progressbarplan.moc"
