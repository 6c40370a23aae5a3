#include "controls/progressbarplan.h"

#include "controls/olecolor.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace progressbar {
namespace {

PaintStep solid(const Edges &rect, quint32 color)
{
    return {PaintStep::Solid, rect, color, 0, false, {}};
}

PaintStep gradient(int x, int y, int width, int height, quint32 from, quint32 to, bool down)
{
    return {PaintStep::Gradient, Edges::ofSize(x, y, width, height), from, to, down, {}};
}

bool horizontal(const ProgressBarSettings &settings)
{
    return settings.orientation == 0;
}

// Nearest integer, halves to the even one.
int roundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

FillRect CalcFillRect(const Edges &client, const ProgressBarSettings &settings)
{
    FillRect result{client, 0.0};
    double fraction
        = (double(settings.value) - settings.min) / (double(settings.max) - settings.min);
    if (fraction > 1)
        fraction = 1;
    if (!(fraction >= 0)) // negative or not a number
        fraction = 0;
    result.fraction = fraction;

    const int l = client.left;
    const int b = client.bottom;
    if (horizontal(settings)) {
        const int x = roundEven((client.right - l) * fraction + l);
        result.fill.right = x - ((x - l) % kStep);
        if (result.fill.right < l)
            result.fill.right = l;
    } else {
        fraction = 1 - fraction - 0.02;
        const int y = roundEven((b - client.top) * fraction + client.top);
        result.fill.top = y - ((y - b) % kStep);
        if (result.fill.top > b)
            result.fill.top = b;
    }
    return result;
}

QString percentText(const FillRect &fill, const ProgressBarSettings &settings)
{
    if (settings.scrolling == 2)
        return u"正在查找.."_s;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(fill.fraction * 100, 'g', 15) + u" %"_s;
}

void DrawFill(QList<PaintStep> &steps,
              const Edges &client,
              const Edges &fill,
              const ProgressBarSettings &settings)
{
    const quint32 color = settings.color;
    const quint32 light = olecolor::LightenColor(color, kEdgeLighten);
    const int r = client.right;
    const int b = client.bottom;
    if (settings.scrolling != 2) {
        if (horizontal(settings)) {
            steps << gradient(2, 3, fill.right - 2, 6, light, color, true)
                  << solid({2, 8, fill.right, b - 6}, color)
                  << gradient(2, b - 8, fill.right - 2, 6, color, light, true);
        } else {
            steps << gradient(2, fill.top, 6, b, light, color, false)
                  << solid({7, fill.top, r - 8, b}, color)
                  << gradient(r - 8, fill.top, 6, b, color, light, false);
        }
        return;
    }
    // The chaser: three 10-pixel blocks, lightest first, just beyond the position.
    for (int i = 0; i < 3; ++i) {
        const quint32 outer = olecolor::LightenColor(color, 220 - 40 * i);
        const quint32 inner = olecolor::LightenColor(color, 200 - 40 * i);
        if (horizontal(settings)) {
            const int left = fill.right + 12 * i;
            steps << gradient(left, 3, 10, 6, outer, inner, true)
                  << solid({left, 8, left + 10, b - 6}, inner)
                  << gradient(left, b - 8, 10, 6, inner, outer, true);
        } else {
            const int top = fill.top + 12 * i;
            steps << gradient(2, top, 6, 10, outer, inner, true)
                  << solid({8, top, r - 8, top + 10}, inner)
                  << gradient(r - 8, top, 6, 10, inner, outer, true);
        }
    }
}

void DrawBlockGaps(QList<PaintStep> &steps,
                   const Edges &client,
                   const Edges &fill,
                   const ProgressBarSettings &settings)
{
    if (horizontal(settings)) {
        for (int x = fill.left + kBlockWidth; x <= fill.right; x += kStep)
            steps << solid({x + 2, client.top, x + 4, client.bottom}, kTrough);
    } else {
        for (int y = fill.bottom; y >= fill.top + kBlockWidth; y -= kStep)
            steps << solid({client.left, y - 2, client.right, y}, kTrough);
    }
}

void DrawPercentText(QList<PaintStep> &steps,
                     const Edges &client,
                     const QString &text,
                     const ProgressBarSettings &settings)
{
    if (settings.showText)
        steps << PaintStep{PaintStep::Text, client, kTextColor, 0, false, text};
}

void DrawFrame(QList<PaintStep> &steps, const Edges &client)
{
    const int l = client.left;
    const int t = client.top;
    const int r = client.right;
    const int b = client.bottom;
    steps << PaintStep{PaintStep::Outline, {l + 1, t + 1, r, b}, kFrameLight, 0, false, {}}
          << PaintStep{PaintStep::Outline, {l + 1, t + 2, r - 1, b - 1}, kFrameLighter, 0, false, {}}
          << PaintStep{PaintStep::Outline, client, kFrameOuter, 0, false, {}};
    for (const auto &[x, y] : {std::pair{1, 1}, {r - 2, 1}, {1, b - 2}, {r - 2, b - 2}})
        steps << PaintStep{PaintStep::Pixel, Edges::ofSize(x, y, 1, 1), kFrameOuter, 0, false, {}};
}

ProgressBarPlan plan(const Edges &client, const ProgressBarSettings &settings)
{
    ProgressBarPlan result;
    result.client = client;
    result.steps << solid(client, kTrough);
    result.fill = CalcFillRect(client, settings);
    DrawFill(result.steps, client, result.fill.fill, settings);
    if (settings.scrolling == 0)
        DrawBlockGaps(result.steps, client, result.fill.fill, settings);
    result.text = percentText(result.fill, settings);
    DrawPercentText(result.steps, client, result.text, settings);
    DrawFrame(result.steps, client);
    return result;
}

QRegion roundRegion(const Edges &client)
{
    const int r = client.right;
    const int b = client.bottom;
    QRegion region(client.toRect());
    for (const auto &[x, y] : {std::pair{0, 0},
                               {1, 0},
                               {0, 1},
                               {r - 2, 0},
                               {r - 1, 0},
                               {r - 1, 1},
                               {0, b - 1},
                               {1, b - 1},
                               {0, b - 2},
                               {r - 2, b - 1},
                               {r - 1, b - 1},
                               {r - 1, b - 2}})
        region -= QRegion(x, y, 1, 1);
    return region;
}

} // namespace progressbar
