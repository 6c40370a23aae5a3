#include "common/seededrandom.h"

namespace {

constexpr quint64 Golden = 0x9E3779B97F4A7C15ULL;

constexpr quint64 mix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

SeededRandom::SeededRandom(qint64 seed)
    : m_seed(seed)
{
    reset();
}

void SeededRandom::reset()
{
    m_state = mix(quint64(m_seed) + Golden);
}

void SeededRandom::reseed(qint32 number)
{
    m_state = mix((m_state ^ quint64(quint32(number))) + Golden);
}

double SeededRandom::next()
{
    m_state += Golden;
    // The top 53 bits fill a double's mantissa exactly: the value is k / 2^53 for a whole k
    // below 2^53, so it is never 1.
    return double(mix(m_state) >> 11) * 0x1.0p-53;
}
