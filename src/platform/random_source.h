// The program's random numbers behind a small interface, so that tests can fix the sequence.
#pragma once

#include <QList>

namespace qiv {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the time of day; the summariser does it before every summary.
    virtual void seedFromClock() = 0;
    // The next value, uniform in [0, 1).
    virtual double next() = 0;
};

// The old runtime's generator: a 24-bit linear congruential sequence whose
// values are multiples of 2^-24, seeded from the seconds since midnight.
class ClockRandomSource final : public RandomSource {
public:
    void seedFromClock() override;
    double next() override;
    // The seeding step on a given clock reading (seconds since midnight).
    void seed(double secondsSinceMidnight);

private:
    quint32 m_state = 0x50000;
};

// A fixed sequence for tests: each reseed starts it again (as two calls at
// the same clock reading draw the same numbers); it repeats when used up.
class FixedRandomSource final : public RandomSource {
public:
    explicit FixedRandomSource(QList<double> values) : m_values(std::move(values)) {}
    void seedFromClock() override { m_next = 0; }
    double next() override;
    int drawn() const { return m_drawn; }

private:
    QList<double> m_values;
    qsizetype m_next = 0;
    int m_drawn = 0;
};

// The one generator of the running program.
RandomSource &programRandom();

} // namespace qiv
