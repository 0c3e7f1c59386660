#include "effects/cabinets/CCabImpulseDesigner.h"

#include "base/CHVLMath.h"
#include "effects/framework/CDspFft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
constexpr int kGridOrder = 14; // 16384 points, 2.7 Hz apart at 44.1 kHz
} // namespace

double CCabImpulseDesigner::Magnitude (const tagCabVoicing& v, double f)
{
    if (f <= 0.0)
        return 0.0;

    // Speaker resonance as a resonant second-order high-pass.
    const double r = f / v.fResonanceHz;
    const double resonance = r * r / std::sqrt ((1.0 - r * r) * (1.0 - r * r) + (r / v.fResonanceQ) * (r / v.fResonanceQ));
    // The box and the cone's excursion limit: fourth-order Butterworth below the low cut.
    const double c = f / v.fLowCutHz;
    const double c4 = c * c * c * c;
    const double lowCut = c4 / std::sqrt (1.0 + c4 * c4);
    // The cone stops moving as one piston: eighth-order Butterworth above the high cut.
    const double h = f / v.fHighCutHz;
    const double h8 = std::pow (h, 8.0);
    const double highCut = 1.0 / std::sqrt (1.0 + h8 * h8);
    // An open back lets the rear wave round the baffle: first-order loss below the baffle frequency.
    const double b = v.fBaffleHz > 0.0f ? f / v.fBaffleHz : 0.0;
    const double baffle = v.fBaffleHz > 0.0f ? b / std::sqrt (1.0 + b * b) : 1.0;

    double breakupDb = 0.0;
    for (const tagCabBreakup& b : v.aBreakup)
    {
        const double octaves = std::log2 (f / b.fHz) / b.fOctaves;
        breakupDb += b.fDb * std::exp (-0.5 * octaves * octaves);
    }
    const double breakup = HVLDbToGain (breakupDb);

    // The microphone hears the direct sound and one reflection a little later.
    const std::complex<double> mic = 1.0 + static_cast<double> (v.fMicReflection) * std::polar (1.0, -kHVLTwoPi<double> * f * v.fMicDelayMs * 0.001);

    return resonance * lowCut * baffle * highCut * breakup * std::abs (mic);
}

void CCabImpulseDesigner::Design (const tagCabVoicing& voicing, double sampleRate, float* impulse)
{
    using Complex = std::complex<float>;
    const int size = 1 << kGridOrder;
    CDspFft fft (kGridOrder);
    std::vector<Complex> a (static_cast<std::size_t> (size)), b (static_cast<std::size_t> (size));

    // Log magnitude on the whole circle (even), floored at -120 dB.
    for (int k = 0; k <= size / 2; ++k)
    {
        const double m = std::max (Magnitude (voicing, k * sampleRate / size), 1.0e-6);
        a[static_cast<std::size_t> (k)] = Complex (static_cast<float> (std::log (m)), 0.0f);
        if (k > 0 && k < size / 2)
            a[static_cast<std::size_t> (size - k)] = a[static_cast<std::size_t> (k)];
    }

    // Real cepstrum, folded onto positive quefrencies: the minimum-phase log spectrum.
    fft.perform (a.data(), b.data(), true);
    for (int n = 0; n < size; ++n)
    {
        const float w = n == 0 || n == size / 2 ? 1.0f : (n < size / 2 ? 2.0f : 0.0f);
        a[static_cast<std::size_t> (n)] = Complex (b[static_cast<std::size_t> (n)].real() * w, 0.0f);
    }
    fft.perform (a.data(), b.data(), false);
    for (auto& z : b)
        z = std::exp (z);
    fft.perform (b.data(), a.data(), true);

    // Truncate with a half-Hann fade over the last eighth.
    const int fade = kLength / 8;
    for (int n = 0; n < kLength; ++n)
    {
        float w = 1.0f;
        if (n >= kLength - fade)
            w = static_cast<float> (0.5 * (1.0 + std::cos (kHVLPi<double> * (n - (kLength - fade)) / fade)));
        impulse[n] = a[static_cast<std::size_t> (n)].real() * w;
    }

    // The model's level at the loudest frequency of the designed response.
    std::vector<float> spectrum (static_cast<std::size_t> (2 * size), 0.0f);
    std::copy (impulse, impulse + kLength, spectrum.begin());
    fft.performFrequencyOnlyForwardTransform (spectrum.data(), true);
    float loudest = 0.0f;
    for (int k = 0; k <= size / 2; ++k)
        loudest = std::max (loudest, spectrum[static_cast<std::size_t> (k)]);
    const float level = HVLDbToGain (voicing.fLevelDb);
    if (loudest > 0.0f)
        for (int n = 0; n < kLength; ++n)
            impulse[n] *= level / loudest;
}
