/*
 * Checks the filter designers by two independent routes: the transfer function computed from the
 * coefficients, and the gain measured by running those coefficients over a signal in float. The
 * first shows that the design is right, the second that it survives single precision, which is why
 * measured tolerances are mostly wider. Both routes use the same sign convention, with feedback
 * terms added. The remaining tests cover the sample rate, the taper curves and the time constant.
 */
#include "TestUnit.h"
#include "base/CHVLMath.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
constexpr double kFs = 44100.0;

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2): the feedback terms are added.
double MagnitudeAt (const SEQCoefficients& c, double f, double fs = kFs)
{
    // z1 stands for z^-1 on the unit circle. At f = 0 it is 1, at half the sample rate -1, so the
    // shelves' end points reduce to sums and differences of the coefficients.
    const std::complex<double> z1 = std::polar (1.0, -kHVLTwoPi<double> * f / fs);
    const std::complex<double> z2 = z1 * z1;
    const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
    return std::abs ((b0 + b1 * z1 + b2 * z2) / (1.0 - a1 * z1 - a2 * z2));
}

double Db (double ratio) { return HVLGainToDb (ratio); }

// Runs the section over x in float, as the units do.
std::vector<float> Run (const SEQCoefficients& c, const std::vector<float>& x)
{
    std::vector<float> y (x.size());
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const float v = c.b0 * x[i] + c.b1 * x1 + c.b2 * x2 + c.a1 * y1 + c.a2 * y2;
        // The older values move first. Assigning x1 before x2 would lose the sample from one step
        // back.
        x2 = x1; x1 = x[i]; y2 = y1; y1 = v;
        y[i] = v;
    }
    return y;
}

// Gain of a sine at f once the section has settled, from the second half of one second.
double MeasuredGain (const SEQCoefficients& c, double f)
{
    const std::size_t n = static_cast<std::size_t> (kFs);
    const auto x = riffolo::test::sine (f, n, 0.5);
    const auto y = Run (c, x);
    // The first half second is dropped as settling time. Input and output are measured over the
    // same stretch, so errors of the measurement largely cancel in the ratio.
    const std::vector<float> tailX (x.begin() + n / 2, x.end()), tailY (y.begin() + n / 2, y.end());
    return riffolo::test::amplitudeAt (tailY, f) / riffolo::test::amplitudeAt (tailX, f);
}

// Settled gain at DC (a constant) and at Nyquist (alternating samples): exact sinusoids.
double MeasuredDcGain (const SEQCoefficients& c)
{
    // 20000 samples are ample for the one-pole sections: at the lowest corner tested, 50 Hz, the
    // time constant is about 140 samples.
    const auto y = Run (c, std::vector<float> (20000, 0.25f));
    return y.back() / 0.25;
}

double MeasuredNyquistGain (const SEQCoefficients& c)
{
    std::vector<float> x (20000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = (i % 2 == 0) ? 0.25f : -0.25f;
    const auto y = Run (c, x);
    // The output alternates in sign along with the input, so only its size is compared.
    return std::fabs (y.back()) / 0.25;
}
} // namespace

TEST (Designers, PeakingAtZeroDecibelsIsExactlyUnity)
{
    TestUnit unit;
    for (float fc : { 100.0f, 985.0f, 8000.0f })
        for (float q : { 0.3f, 1.5f, 10.0f })
        {
            // The 9s make a coefficient the designer fails to write stand out.
            SEQCoefficients c { 9, 9, 9, 9, 9 };
            unit.CalculatePEqCoeffs (fc, 0.0f, q, &c);
            // Exact values are required, not just a flat response: a section whose zeros cancel
            // its poles would also measure 0 dB but fail here.
            EXPECT_EQ (1.0f, c.b0);
            EXPECT_EQ (0.0f, c.b1);
            EXPECT_EQ (0.0f, c.b2);
            EXPECT_EQ (0.0f, c.a1);
            EXPECT_EQ (0.0f, c.a2);
        }
}

TEST (Designers, PeakingReachesItsGainAtTheCentre)
{
    TestUnit unit;
    struct Case { float fc, gainDb, q; };
    const Case cases[] = {
        { 100.0f, 6.0f, 0.7f }, { 985.0f, -12.0f, 1.4f }, { 3000.0f, 18.0f, 5.0f },
        { 8000.0f, -3.5f, 0.3f }, { 400.0f, 0.1f, 10.0f },
    };
    for (const auto& k : cases)
    {
        SEQCoefficients c;
        unit.CalculatePEqCoeffs (k.fc, k.gainDb, k.q, &c);
        EXPECT_NEAR (k.gainDb, Db (MagnitudeAt (c, k.fc)), 0.01) << k.fc << " " << k.gainDb;
        EXPECT_NEAR (k.gainDb, Db (MeasuredGain (c, k.fc)), 0.05) << k.fc << " " << k.gainDb;
        EXPECT_NEAR (0.0, Db (MagnitudeAt (c, 0.0)), 0.01);        // flat far away
        EXPECT_NEAR (0.0, Db (MagnitudeAt (c, kFs / 2)), 0.01);
    }
}

TEST (Designers, HighShelvesAreUnityAtDcAndTheirGainAtNyquist)
{
    TestUnit unit;
    // Both designers are held to the same end points, as cut and as boost.
    for (int form = 1; form <= 2; ++form)
        for (float gainDb : { 4.5f, -4.5f, 12.0f, -18.0f })
            for (float fc : { 500.0f, 3581.0f, 10000.0f })
            {
                SEQCoefficients c { 9, 9, 9, 9, 9 };
                if (form == 1)
                    unit.CalculateHighSEq1Coeffs (fc, gainDb, &c);
                else
                    unit.CalculateHighSEq2Coeffs (fc, gainDb, &c);
                SCOPED_TRACE (testing::Message() << "form " << form << " fc " << fc << " gain " << gainDb);

                // The shelves are first order, so the second-order terms must be exactly zero.
                EXPECT_EQ (0.0f, c.b2);
                EXPECT_EQ (0.0f, c.a2);
                EXPECT_NEAR (0.0, Db (MagnitudeAt (c, 0.0)), 0.01);
                EXPECT_NEAR (gainDb, Db (MagnitudeAt (c, kFs / 2)), 0.01);
                EXPECT_NEAR (0.0, Db (MeasuredDcGain (c)), 0.02);
                EXPECT_NEAR (gainDb, Db (MeasuredNyquistGain (c)), 0.02);
            }
}

TEST (Designers, OnePoleSectionsAreMinus3DbAtTheCorner)
{
    TestUnit unit;
    for (float fc : { 50.0f, 200.0f, 1000.0f })
    {
        SEQCoefficients lp, hp;
        unit.CalculateLpfCoeffs (fc, &lp);
        unit.CalculateHpfCoeffs (fc, &hp);
        SCOPED_TRACE (fc);

        EXPECT_EQ (0.0f, lp.b1);
        EXPECT_EQ (0.0f, lp.b2);
        // Opposite feed-forward terms cancel a constant exactly, which puts the zero at DC. The
        // low-pass and high-pass share one pole, so their a1 must match bit for bit.
        EXPECT_EQ (-hp.b0, hp.b1);
        EXPECT_EQ (lp.a1, hp.a1);
        // -3.01 dB is 20 log10 (1 / sqrt 2), half the power.
        EXPECT_NEAR (-3.01, Db (MagnitudeAt (lp, fc)), 0.02);
        EXPECT_NEAR (-3.01, Db (MagnitudeAt (hp, fc)), 0.02);
        EXPECT_NEAR (-3.01, Db (MeasuredGain (lp, fc)), 0.05);
        EXPECT_NEAR (-3.01, Db (MeasuredGain (hp, fc)), 0.05);
        EXPECT_NEAR (1.0, MeasuredDcGain (lp), 1e-3);
        EXPECT_NEAR (1.0, MeasuredNyquistGain (hp), 1e-3);
        EXPECT_NEAR (0.0, MeasuredDcGain (hp), 1e-4);
    }
}

TEST (Designers, BandPassPeaksAtUnityAtTheCentre)
{
    TestUnit unit;
    for (float fc : { 100.0f, 952.0f, 4000.0f })
        for (float q : { 0.3f, 1.5f, 10.0f })
        {
            SEQCoefficients c;
            unit.CalculateBpfCoeffs (fc, q, &c);
            SCOPED_TRACE (testing::Message() << "fc " << fc << " q " << q);

            // b0 (x[n] - x[n-2]): zeros at DC and Nyquist.
            EXPECT_EQ (0.0f, c.b1);
            EXPECT_EQ (-c.b0, c.b2);
            EXPECT_NEAR (0.0, MagnitudeAt (c, 0.0), 1e-6);
            EXPECT_NEAR (0.0, MagnitudeAt (c, kFs / 2), 1e-6);

            EXPECT_NEAR (1.0, MagnitudeAt (c, fc), 1e-4);
            EXPECT_NEAR (0.0, Db (MeasuredGain (c, fc)), 0.05);
            // Probes both sides of the centre. A peak that had moved would be higher at one of
            // these points, even with the gain at fc close to unity.
            for (double ratio : { 0.8, 0.95, 1.05, 1.25 })
                EXPECT_LT (MagnitudeAt (c, fc * ratio), MagnitudeAt (c, fc)) << ratio;
        }
}

TEST (Designers, FollowTheHostSampleRate)
{
    TestUnit unit;
    // The rate has to be set before the design. Coefficients made for 44100 would peak near 2177
    // Hz when evaluated at 96000 and miss the 6 dB at 1000.
    unit.setSampleRate (96000.0f);
    SEQCoefficients c;
    unit.CalculatePEqCoeffs (1000.0f, 6.0f, 1.0f, &c);
    EXPECT_NEAR (6.0, Db (MagnitudeAt (c, 1000.0, 96000.0)), 0.01);
}

TEST (Designers, TaperCurves)
{
    // The columns are x^2, (1 - x)^2, 1 - (1 - x)^2 and 1 - x^2. For x = 0.25 they give 0.0625,
    // 0.5625, 0.4375 and 0.9375.
    struct Case { float x, a, revA, cCurve, revC; };
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f, 0.0f, 1.0f },
        { 0.25f, 0.0625f, 0.5625f, 0.4375f, 0.9375f },
        { 0.5f, 0.25f, 0.25f, 0.75f, 0.75f },
        { 1.0f, 1.0f, 0.0f, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.a, CDWFXVst::CalculateACurve (c.x)) << c.x;
        EXPECT_FLOAT_EQ (c.revA, CDWFXVst::CalculateRevACurve (c.x)) << c.x;
        EXPECT_FLOAT_EQ (c.cCurve, CDWFXVst::CalculateCCurve (c.x)) << c.x;
        EXPECT_FLOAT_EQ (c.revC, CDWFXVst::CalculateRevCCurve (c.x)) << c.x;
    }
}

TEST (Designers, TimeConstantDecaysSixtyDecibels)
{
    TestUnit unit;
    // 40 ms at 44100 is 1764 samples, and the coefficient is the 1764th root of 1/1000.
    EXPECT_FLOAT_EQ (0.996091723f, unit.CalculateTimeConstantCoeff (40.0f));

    for (float fs : { 44100.0f, 48000.0f })
    {
        unit.setSampleRate (fs);
        for (float ms : { 1.0f, 40.0f, 1500.0f })
        {
            const double k = unit.CalculateTimeConstantCoeff (ms);
            // Raising the per-sample factor to the number of samples gives the total decay. The
            // longest case, 72000 samples, multiplies the float rounding of a factor near 1 into
            // about 0.02 dB, which the tolerance has to cover.
            EXPECT_NEAR (-60.0, Db (std::pow (k, fs * ms * 0.001)), 0.05) << fs << " " << ms;
        }
    }
}
