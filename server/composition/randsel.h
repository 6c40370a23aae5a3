#pragma once

#include <QString>

#include <functional>

// The generator behind the paper draw. Before every pick it reads the time of day in nanoseconds
// (each reading made strictly greater than the one before, so that picks in one clock tick still
// differ), turns the reading into a seed through the SplitMix64 mixer and takes one value
// uniform in [0, 1). Consecutive picks are therefore independent even when the clock is coarse.
class DrawGenerator
{
public:
    // Nanoseconds since local midnight; an empty clock reads the time of day.
    using Clock = std::function<qint64()>;

    explicit DrawGenerator(Clock clock = {});

    double next();

    // The generator randsel() uses unless it is given one.
    static DrawGenerator &shared();

private:
    Clock m_clock;
    qint64 m_last = -1;
};

// Draws `TQTishu` Ids from the pool text `tistr` (" 12 57 301 ": a blank, the Ids separated by
// single blanks, a closing blank) and returns them in pick order, each followed by ",". An Id
// is drawn at most once; once the pool is used up the remaining picks yield nothing. A count of
// 0 or less, an empty pool or one of blanks give the empty text.
//
// Picks are weighted by the text's layout: a random position is taken in " " + tistr and the
// scan moves right to the next Id that starts there, wrapping to the first Id at the end. With
// the Ids left in the working text, the first is taken with weight (length of the last Id + 3),
// every other with weight (length of the Id before it + 1).
QString randsel(const QString &tistr, qint32 TQTishu);
QString randsel(const QString &tistr, qint32 TQTishu, DrawGenerator &generator);
