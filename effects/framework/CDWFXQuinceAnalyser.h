#pragma once

#include <memory>

class CDspFft;

// The tuner's pitch detector, fed with the guitar signal at 44.1 kHz.
//
// The input is low-passed and halved to 22.05 kHz; every 512 of those samples the last 2048
// (93 ms, enough for two periods of a low E an octave down) go through the McLeod normalised
// square difference function, computed through the FFT. The first key maximum near the
// highest one gives the period, refined on a later multiple of it for high notes.
//
// Threads: one thread at a time (the tuner's worker); allocation-free after construction.
class CDWFXQuinceAnalyser
{
public:
    static constexpr double kLowestHz = 38.0;    // a little below E1
    static constexpr double kHighestHz = 1500.0; // a little above E6
    static constexpr int kDecimation = 2;
    static constexpr int kHop = 512; // analysis samples between two analyses

    CDWFXQuinceAnalyser();
    ~CDWFXQuinceAnalyser();

    // Takes numSamples input samples; returns how many analyses they completed, the frequency found
    // by the last of them in *frequency (0 when it found no clear pitch).
    int Feed (const float* input, int numSamples, double* frequency) noexcept;
    void Reset() noexcept;

private:
    static constexpr int kDecimatorTaps = 32;
    static constexpr int kFrame = 2048;
    static constexpr int kFftOrder = 12; // 2 * kFrame, so the autocorrelation does not wrap

    // Period in analysis samples, or 0 when the frame holds no clear pitch.
    double DetectPeriod() noexcept;

    std::unique_ptr<CDspFft> m_pFft;
    float m_afDecimatorTaps[kDecimatorTaps];
    float m_afDecimatorHistory[2 * kDecimatorTaps] {};
    int m_iDecimatorPos = 0;
    int m_iPhase = 0;

    float m_afRing[kFrame] {}; // the last kFrame analysis samples
    int m_iRingPos = 0;
    int m_iUntilAnalysis = kHop;

    float m_afFrame[kFrame];
    float m_afSpectrum[2 * (1 << kFftOrder)];
    float m_afNsdf[kFrame / 2 + 1];
};
