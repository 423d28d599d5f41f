// The program's generator and the fixed sequence for tests.
#include "platform/random_source.h"

#include <QTime>

#include <bit>

namespace qiv {

void ClockRandomSource::seedFromClock()
{
    seed(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

void ClockRandomSource::seed(double secondsSinceMidnight)
{
    // The reading's bits are folded into the middle of the 24-bit state; the
    // low byte of the old state is kept.
    const auto bits = std::bit_cast<quint32>(float(secondsSinceMidnight));
    m_state = (((bits ^ (bits >> 16)) & 0xFFFF) << 8) | (m_state & 0xFF);
}

double ClockRandomSource::next()
{
    m_state = (m_state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return m_state / 16777216.0;
}

double FixedRandomSource::next()
{
    ++m_drawn;
    if (m_values.isEmpty())
        return 0.0;
    const double value = m_values[m_next];
    m_next = (m_next + 1) % m_values.size();
    return value;
}

RandomSource &programRandom()
{
    static ClockRandomSource source;
    return source;
}

} // namespace qiv
