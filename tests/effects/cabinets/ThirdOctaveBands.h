#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace riffolo::test
{
// Centre of third-octave band `i` of ThirdOctaveBandsDb: 79 Hz (i = 0) to 10.1 kHz (i = 21).
inline double ThirdOctaveCentreHz (int i) { return 1000.0 * std::pow (2.0, (i - 11) / 3.0); }

// Mean power (dB) in each third-octave band from 80 Hz to 10 kHz, from a power spectrum whose bin k
// lies at k * sampleRate / fftSize.
inline std::vector<double> ThirdOctaveBandsDb (const std::vector<double>& power, int fftSize, double sampleRate)
{
    std::vector<double> bands;
    for (int i = 0; i < 22; ++i)
    {
        const double centre = ThirdOctaveCentreHz (i);
        const double lo = centre * std::pow (2.0, -1.0 / 6.0), hi = centre * std::pow (2.0, 1.0 / 6.0);
        double sum = 0.0;
        int bins = 0;
        for (int k = (int) std::ceil (lo * fftSize / sampleRate); k * sampleRate / fftSize < hi && k < (int) power.size(); ++k, ++bins)
            sum += power[(size_t) k];
        bands.push_back (10.0 * std::log10 (std::max (sum / std::max (bins, 1), 1e-30)));
    }
    return bands;
}
} // namespace riffolo::test
