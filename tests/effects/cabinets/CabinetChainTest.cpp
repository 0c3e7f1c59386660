// A cabinet swapped in the running chain of the program template (pedals, amplifier, modulation,
// delay and reverb around it): what the guitarist hears must change the way the cabinets differ.
#include "effects/cabinets/CDWFXCabVoicing.h"
#include "support/Signals.h"
#include "testing/engine/RealisticChain.h"
#include "ThirdOctaveBands.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr double kFs = 44100.0;
constexpr int kOrder = 13;
constexpr int kSize = 1 << kOrder;

// Third-octave band levels (dB) from 80 Hz to 10 kHz of the chain's output on white noise, with
// `cabinet` selected as a user selects it, averaged over Hann-windowed blocks.
std::vector<double> ChainBandsDb (int cabinet)
{
    RealisticChain chain (kFs, 256);
    EXPECT_TRUE (chain.templateLoaded());
    chain.phrase = riffolo::test::whiteNoise ((size_t) kFs * 4, 0.1f, 9);
    chain.manager->SetSelectedModel (cabinet, CRFEffectManager::kModuleCabinet, true, false, false, false, false);
    for (int b = 0; b < (int) (kFs / 256); ++b) // the swap, and a second for the delay and reverb to fill
        chain.block();

    std::vector<float> out;
    while (out.size() < (size_t) (6 * kFs))
    {
        chain.block();
        out.insert (out.end(), chain.left.begin(), chain.left.end());
    }
    juce::dsp::FFT fft (kOrder);
    std::vector<double> power (kSize / 2 + 1, 0.0);
    std::vector<float> frame (2 * kSize);
    for (size_t start = 0; start + kSize <= out.size(); start += kSize / 2)
    {
        for (int n = 0; n < kSize; ++n)
            frame[(size_t) n] = out[start + (size_t) n] * (float) (0.5 - 0.5 * std::cos (2.0 * M_PI * n / kSize));
        std::fill (frame.begin() + kSize, frame.end(), 0.0f);
        fft.performFrequencyOnlyForwardTransform (frame.data(), true);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += (double) frame[k] * frame[k];
    }
    return riffolo::test::ThirdOctaveBandsDb (power, kSize, kFs);
}
} // namespace

TEST (CabinetInTheChain, SwappingAFourByTwelveForAOneByEightIsHeard)
{
    const auto big = ChainBandsDb (kCabPoplar4X12);
    const auto small = ChainBandsDb (kCabWalnut1X8);
    double largest = 0.0, lowEnd = 0.0, mid = 0.0;
    for (size_t i = 0; i < big.size(); ++i)
    {
        const double centre = riffolo::test::ThirdOctaveCentreHz ((int) i);
        const double change = small[i] - big[i];
        std::printf ("%7.0f Hz  4x12 %6.1f dB  1x8 %6.1f dB  change %+5.1f dB\n", centre, big[i], small[i], change);
        largest = std::max (largest, std::fabs (change));
        if (centre < 170.0)
            lowEnd += change / 4.0; // 80 to 160 Hz
        if (centre > 450.0 && centre < 2200.0)
            mid += change / 7.0; // 500 Hz to 2 kHz
    }
    std::printf ("largest change %.1f dB; the 1x8's low end against its middle %+.1f dB\n", largest, lowEnd - mid);
    EXPECT_GT (largest, 6.0);
    EXPECT_LT (lowEnd - mid, -10.0) << "the small open back loses the low end";
}
