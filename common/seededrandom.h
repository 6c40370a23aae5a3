#pragma once

#include <QtGlobal>

// A small deterministic pseudo-random generator for deriving names: the same seed and the same
// reseeds always give the same values, on every machine and build, because stored file names
// depend on them. Never use it for anything that must be unpredictable.
//
// The state is 64 bits. mix() is the SplitMix64 finaliser (two multiply/xor-shift rounds), a
// bijection that spreads every input bit over the whole word; G = 0x9E3779B97F4A7C15.
//   reset():     state = mix(seed as signed 64-bit + G)
//   reseed(n):   state = mix((state XOR n as unsigned 32-bit) + G)   -- keeps the old state in
//                play, so reseeding twice with the same number moves on instead of repeating
//   next():      state = state + G; value = (mix(state) >> 11) / 2^53, in [0, 1)
// All arithmetic is unsigned 64-bit, wrapping.
class SeededRandom
{
public:
    explicit SeededRandom(qint64 seed);

    void reset();
    void reseed(qint32 number);
    double next();

private:
    qint64 m_seed;
    quint64 m_state = 0;
};
