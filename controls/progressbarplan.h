#pragma once

#include <QList>
#include <QRect>
#include <QRegion>
#include <QString>

// The progress bar's drawing worked out as plain values: where the fill ends and, in painting
// order, every rectangle, gradient, outline, pixel and text that makes up the bar. The widget only
// plays the steps back.

// A rectangle by its edges; the right and bottom edges lie outside it.
struct Edges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Edges ofSize(int x, int y, int width, int height)
    {
        return {x, y, x + width, y + height};
    }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    QRect toRect() const { return QRect(left, top, width(), height()); }
    friend bool operator==(const Edges &, const Edges &) = default;
};

struct ProgressBarSettings
{
    int min = 0;
    int max = 100;
    int value = 0;
    int orientation = 0; // 0 horizontal, anything else vertical
    int scrolling = 0;   // 0 blocks with gaps, 1 continuous, 2 searching chaser
    bool showText = false;
    quint32 color = 0; // fill colour, 0x00BBGGRR, already translated
};

struct FillRect
{
    Edges fill;
    // The position within the range, 0 to 1, before the vertical adjustment.
    double fraction = 0;
};

struct PaintStep
{
    enum Kind { Solid, Gradient, Outline, Pixel, Text };
    Kind kind = Solid;
    Edges rect;         // Pixel: left, top is the pixel
    quint32 color = 0;  // 0x00BBGGRR
    quint32 color2 = 0; // Gradient: the colour at the far end
    bool down = false;  // Gradient: top to bottom, else left to right
    QString text;       // Text: centred on one line in rect, in black
};

struct ProgressBarPlan
{
    Edges client;
    FillRect fill;
    QString text;
    QList<PaintStep> steps;
};

namespace progressbar {

inline constexpr int kBlockWidth = 8;
inline constexpr int kBlockGap = 2;
inline constexpr int kStep = kBlockWidth + kBlockGap;
inline constexpr int kEdgeLighten = 150;
inline constexpr quint32 kTrough = 0xFFFFFF;
inline constexpr quint32 kFrameOuter = 0x686868;
inline constexpr quint32 kFrameLight = 0xBEBEBE;
inline constexpr quint32 kFrameLighter = 0xEFEFEF;
inline constexpr quint32 kTextColor = 0x000000;

FillRect CalcFillRect(const Edges &client, const ProgressBarSettings &settings);
QString percentText(const FillRect &fill, const ProgressBarSettings &settings);

void DrawFill(QList<PaintStep> &steps,
              const Edges &client,
              const Edges &fill,
              const ProgressBarSettings &settings);
void DrawBlockGaps(QList<PaintStep> &steps,
                   const Edges &client,
                   const Edges &fill,
                   const ProgressBarSettings &settings);
void DrawPercentText(QList<PaintStep> &steps,
                     const Edges &client,
                     const QString &text,
                     const ProgressBarSettings &settings);
void DrawFrame(QList<PaintStep> &steps, const Edges &client);

// The whole bar for a client area.
ProgressBarPlan plan(const Edges &client, const ProgressBarSettings &settings);

// The window region that rounds the bar's corners: the client area less three pixels at each.
QRegion roundRegion(const Edges &client);

} // namespace progressbar
