/*
 * Holds CDspFft to juce::dsp::FFT, output by output, for complex, real and magnitude-only
 * transforms at sizes from 2 to 16384. MakeSignal supplies the input, both transforms get the same
 * copy, and ExpectClose measures the largest difference against the peak of the reference. Complex
 * results pass through Flatten first, so one comparison serves both layouts. Round trips and the
 * one-point transform are checked without JUCE, against the input itself.
 */
#include "effects/framework/CDspFft.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

namespace
{
using Complex = std::complex<float>;

enum class Signal { Impulse, Noise, Sine };

const char* Name (Signal s)
{
    return s == Signal::Impulse ? "impulse" : s == Signal::Noise ? "noise" : "sine";
}

// n reals: an impulse off the origin, white noise, or a sine between two bins.
std::vector<float> MakeSignal (Signal s, int n, unsigned seed = 1)
{
    std::vector<float> x (static_cast<std::size_t> (n), 0.0f);
    // The generator is seeded anew on each call, so equal seeds repeat the same noise and
    // different seeds give the real and imaginary parts their own.
    std::mt19937 g (seed);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    for (int i = 0; i < n; ++i)
    {
        // The impulse sits at index 3, or at the last index when n is 2, because at index 0 its
        // spectrum would be flat and hide phase errors. The sine makes n/8 + 0.37 turns, 8.37 for
        // n = 64, so its energy spreads over many bins.
        float& v = x[static_cast<std::size_t> (i)];
        if (s == Signal::Impulse)
            v = i == std::min (3, n - 1) ? 1.0f : 0.0f;
        else if (s == Signal::Noise)
            v = u (g);
        else
            v = static_cast<float> (0.8 * std::sin (2.0 * M_PI * (n / 8.0 + 0.37) * i / n + 0.3));
    }
    return x;
}

// Every value within tol of the reference, relative to the reference's largest magnitude.
void ExpectClose (const std::vector<float>& ours, const std::vector<float>& ref, double tol, const std::string& what)
{
    // Stops this helper before the loop below can index past the shorter vector.
    ASSERT_EQ (ours.size(), ref.size()) << what;
    // The small floor keeps the division below defined when the reference is all zeros. Dividing
    // by the peak means a near-empty bin is judged against the strongest one, not against its own
    // tiny value.
    double peak = 1.0e-30;
    for (float v : ref)
        peak = std::max (peak, static_cast<double> (std::abs (v)));
    double worst = 0.0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < ref.size(); ++i)
    {
        const double e = std::abs (static_cast<double> (ours[i]) - ref[i]);
        if (e > worst)
            worst = e, at = i;
    }
    EXPECT_LE (worst / peak, tol) << what << ": worst at float " << at << " (ours " << ours[at] << ", reference " << ref[at] << ")";
}

// Interleaves real and imaginary parts, so a reported float index i belongs to complex value i /
// 2, with odd indices imaginary.
std::vector<float> Flatten (const std::vector<Complex>& z)
{
    std::vector<float> f;
    for (auto c : z)
        f.push_back (c.real()), f.push_back (c.imag());
    return f;
}

// Covers odd and even orders. Order 0 has a test of its own, since nothing is transformed there.
constexpr int kOrders[] { 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14 };
constexpr Signal kSignals[] { Signal::Impulse, Signal::Noise, Signal::Sine };
// About 17 float epsilons of the peak, which allows for two implementations that round in a
// different order.
constexpr double kTol = 2.0e-6;
} // namespace

TEST (DspFft, ComplexTransformsMatchJuceBothWays)
{
    for (int order : kOrders)
        for (Signal s : kSignals)
        {
            const int n = 1 << order;
            // An impulse is paired with noise so that the imaginary part is not just another
            // impulse. For the sine both parts have the same shape, and the factor 0.5 below is
            // what exposes a swap of the two.
            const auto re = MakeSignal (s, n, 1), im = MakeSignal (s == Signal::Impulse ? Signal::Noise : s, n, 2);
            std::vector<Complex> in (static_cast<std::size_t> (n));
            for (int i = 0; i < n; ++i)
                in[static_cast<std::size_t> (i)] = { re[static_cast<std::size_t> (i)], 0.5f * im[static_cast<std::size_t> (i)] };

            CDspFft ours (order);
            juce::dsp::FFT ref (order);
            ASSERT_EQ (ours.getSize(), n);
            // Both directions start from the same input rather than feeding one into the other, so
            // a wrong scale or sign in one cannot be cancelled by the other.
            for (bool inverse : { false, true })
            {
                std::vector<Complex> a (in.size()), b (in.size());
                ours.perform (in.data(), a.data(), inverse);
                ref.perform (in.data(), b.data(), inverse);
                const std::string what = std::string (inverse ? "inverse" : "forward") + " order " + std::to_string (order) + " " + Name (s);
                ExpectClose (Flatten (a), Flatten (b), kTol, what);

                // In place gives the same.
                std::vector<Complex> c = in;
                // Source and destination are the same buffer, so the transform must not overwrite
                // values it has yet to read. The tolerance is below one float epsilon of the peak,
                // far tighter than the one against JUCE.
                ours.perform (c.data(), c.data(), inverse);
                ExpectClose (Flatten (c), Flatten (a), 1.0e-7, what + " in place");
            }
        }
}

TEST (DspFft, RealTransformsMatchJuceLayout)
{
    for (int order : kOrders)
        for (Signal s : kSignals)
        {
            const int n = 1 << order;
            CDspFft ours (order);
            juce::dsp::FFT ref (order);
            const std::string what = "order " + std::to_string (order) + " " + Name (s);

            // The real transforms work in place on 2n floats: n samples go in at the front, and
            // the spectrum needs the rest.
            std::vector<float> a (static_cast<std::size_t> (2 * n), 0.0f);
            const auto x = MakeSignal (s, n);
            std::copy (x.begin(), x.end(), a.begin());
            // All copies are taken before the first transform overwrites a, so each call starts
            // from the time signal.
            std::vector<float> b = a, fa = a, fb = a;
            ours.performRealOnlyForwardTransform (a.data(), true);
            ref.performRealOnlyForwardTransform (b.data(), true);
            // The comparison runs over all 2n floats, so what is left above the non-negative bins
            // has to match as well.
            ExpectClose (a, b, kTol, "real forward " + what);

            ours.performFrequencyOnlyForwardTransform (fa.data(), true);
            ref.performFrequencyOnlyForwardTransform (fb.data(), true);
            ExpectClose (fa, fb, kTol, "magnitudes " + what);

            // Any 2N floats, the ignored negative bins and the imaginary parts of bins 0 and
            // N/2 included: the same 2N floats come out.
            std::vector<float> c = MakeSignal (Signal::Noise, 2 * n, 5 + static_cast<unsigned> (order));
            // Takes JUCE's spectrum, not the one from CDspFft, so an error in our forward
            // transform cannot leak into the check of the inverse.
            if (s != Signal::Noise)
                c = b; // a real signal's spectrum
            std::vector<float> d = c;
            ours.performRealOnlyInverseTransform (c.data());
            ref.performRealOnlyInverseTransform (d.data());
            ExpectClose (c, d, kTol, "real inverse " + what);
        }
}

TEST (DspFft, RoundTripsGiveTheSignalBack)
{
    for (int order : { 6, 7, 12, 13, 14 })
    {
        const int n = 1 << order;
        CDspFft fft (order);
        const auto x = MakeSignal (Signal::Noise, n, 9);

        std::vector<float> r (static_cast<std::size_t> (2 * n), 0.0f);
        std::copy (x.begin(), x.end(), r.begin());
        fft.performRealOnlyForwardTransform (r.data(), true);
        // The inverse alone must undo the growth of the forward transform, as no scaling is
        // applied here.
        fft.performRealOnlyInverseTransform (r.data());
        // Drops the upper half of the work buffer; ExpectClose requires equal lengths, and x has n
        // values.
        r.resize (static_cast<std::size_t> (n));
        ExpectClose (r, x, 1.0e-6, "real round trip order " + std::to_string (order));

        // The imaginary part is the signal reversed, so z[0] pairs x[0] with x[n - 1] and the two
        // parts differ.
        std::vector<Complex> z (static_cast<std::size_t> (n)), spectrum (z.size()), back (z.size());
        for (int i = 0; i < n; ++i)
            z[static_cast<std::size_t> (i)] = { x[static_cast<std::size_t> (i)], x[static_cast<std::size_t> (n - 1 - i)] };
        fft.perform (z.data(), spectrum.data(), false);
        fft.perform (spectrum.data(), back.data(), true);
        ExpectClose (Flatten (back), Flatten (z), 1.0e-6, "complex round trip order " + std::to_string (order));
    }
}

TEST (DspFft, SizeOneCopiesAndLeavesRealDataAlone)
{
    CDspFft fft (0);
    EXPECT_EQ (fft.getSize(), 1);
    const Complex in { 0.25f, -2.0f };
    Complex out;
    // With one point the inverse scale is 1/1, so even this direction is a plain copy and can be
    // compared exactly.
    fft.perform (&in, &out, true);
    EXPECT_EQ (out, in);
    // A one-point real buffer still has 2n = 2 floats. Neither direction may change the second
    // one, which holds no sample.
    float d[2] { 3.0f, 4.0f };
    fft.performRealOnlyForwardTransform (d, false);
    fft.performRealOnlyInverseTransform (d);
    EXPECT_EQ (d[0], 3.0f);
    EXPECT_EQ (d[1], 4.0f);
}
