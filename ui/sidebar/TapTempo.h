#pragma once

#include <functional>

// Turns a series of taps into a tempo: the average of up to the last 14 intervals; a pause longer
// than 60 / minimum tempo + 1 s starts a new series. The clock is monotonic (seconds); tests pass
// their own.
class TapTempo
{
public:
    using Clock = std::function<double()>;

    static constexpr int kRingSize = 16;
    static constexpr int kMaxAveraged = 14;

    explicit TapTempo (Clock clock = {});

    // True when this tap gave a new tempo (never for the first tap of a series).
    bool Tap();
    float GetTempo() const noexcept { return m_fTempo; }
    // Forgets every tap; the tempo becomes `tempo`.
    void Reset (float tempo);

    static double SteadySeconds();

private:
    Clock m_clock;
    float m_fMinimumTempo = 20.0f;
    double m_dLastTapTime = 0.0;
    double m_adIntervals[kRingSize] {};
    int m_iTapsInSeries = 0;
    double m_dSum = 0.0;
    int m_iRingPosition = 0;
    float m_fTempo = 120.0f;
};
