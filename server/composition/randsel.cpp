#include "server/composition/randsel.h"

#include "common/seededrandom.h"

#include <QDateTime>

#include <chrono>
#include <cmath>

namespace {

constexpr qint64 NanosPerDay = 86'400'000'000'000LL;

qint64 nanosSinceMidnight()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const qint64 utc = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const qint64 offset = qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1'000'000'000LL;
    const qint64 local = (utc + offset) % NanosPerDay;
    return local < 0 ? local + NanosPerDay : local;
}

} // namespace

DrawGenerator::DrawGenerator(Clock clock)
    : m_clock(std::move(clock))
{}

double DrawGenerator::next()
{
    qint64 reading = m_clock ? m_clock() : nanosSinceMidnight();
    // Two picks must never share a seed, also within one clock tick and past midnight.
    if (reading <= m_last)
        reading = m_last + 1;
    m_last = reading;
    // SeededRandom seeds through the SplitMix64 mixer: neighbouring readings give unrelated values.
    SeededRandom random(reading);
    return random.next();
}

DrawGenerator &DrawGenerator::shared()
{
    static DrawGenerator generator;
    return generator;
}

QString randsel(const QString &tistr, qint32 TQTishu)
{
    return randsel(tistr, TQTishu, DrawGenerator::shared());
}

QString randsel(const QString &tistr, qint32 TQTishu, DrawGenerator &generator)
{
    // Positions below are counted from 1, as in the working text's description: character p is
    // W[p - 1].
    QString W = QLatin1Char(' ') + tistr;
    QString R;
    for (qint32 pick = 0; pick < TQTishu; ++pick) {
        const qsizetype L = W.size();
        const double r = generator.next();
        auto b = qsizetype(std::floor(r * double(L) + 0.5));
        // Nothing left to draw: this pick yields nothing (and so does every later one).
        bool onlyBlanks = true;
        for (const QChar c : std::as_const(W)) {
            if (c != QLatin1Char(' ')) {
                onlyBlanks = false;
                break;
            }
        }
        if (onlyBlanks)
            continue;
        // A text whose only Id sits in the last two positions (no closing blank) has no start
        // that the scan examines: after one whole round the pick yields nothing.
        bool wrapped = false;
        for (;;) {
            if (b == 0)
                b = 1;
            if (b > L - 2) {
                if (wrapped)
                    break;
                wrapped = true;
                b = 1;
            }
            if (W.at(b - 1) == QLatin1Char(' ') && W.at(b) != QLatin1Char(' ')) {
                // The Id runs from b + 1 to the blank at d (or to the end of the text).
                const qsizetype blank = W.indexOf(QLatin1Char(' '), b);
                const qsizetype d = blank < 0 ? L + 1 : blank + 1;
                R += W.mid(b, d - 1 - b) + QLatin1Char(',');
                // W keeps its first b characters and its last L - d.
                W.remove(b, std::min(d, L) - b);
                break;
            }
            ++b;
        }
    }
    return R;
}
