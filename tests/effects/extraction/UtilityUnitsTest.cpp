/*
 * Measures the high-pass, loudness and echo units from outside, by feeding sines, noise, constants
 * and impulses and comparing the output. runMono and runStereo split a signal into blocks, and the
 * gain helpers clear the unit, run two seconds of sine and read the settled half. Clearing removes
 * signal history but leaves parameters alone, so a test can Set a value once and then take a gain.
 * The echo is also compared sample for sample with a plate reverb given matching settings.
 */
#include "effects/extraction/CDWFXEchoVst.h"
#include "effects/extraction/CDWFXHpfVst.h"
#include "effects/extraction/CDWFXLoudnessVst.h"

#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace riffolo::test;
using riffolo::test::rig::Clear;
using riffolo::test::rig::Set;

namespace
{
std::string text (CDWFXVst& unit, int index)
{
    char buffer[CDWFXVst::kTextSize] {};
    unit.vendorSpecific (kDWFXGetParameterString, index, buffer, -1.0f);
    return buffer;
}

// Takes x by value because processReplacing wants non-const input pointers. The unit's state
// carries over between calls, so a caller needing a fresh start clears it first.
std::vector<float> runMono (CDWFXVst& unit, std::vector<float> x, int blockSize = 256)
{
    std::vector<float> y (x.size());
    for (std::size_t done = 0; done < x.size(); done += static_cast<std::size_t> (blockSize))
    {
        // Two seconds, 88200 samples, end in a short block of 136 after 344 full ones.
        const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize), x.size() - done));
        float* in[1] = { x.data() + done };
        float* out[1] = { y.data() + done };
        unit.processReplacing (in, out, n);
    }
    return y;
}

// Both sides must have the same length, since runStereo sizes and steps everything by the left
// one.
struct Stereo
{
    std::vector<float> left, right;
};

Stereo runStereo (CDWFXVst& unit, Stereo x, int blockSize = 256)
{
    Stereo y { std::vector<float> (x.left.size()), std::vector<float> (x.left.size()) };
    for (std::size_t done = 0; done < x.left.size(); done += static_cast<std::size_t> (blockSize))
    {
        const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize), x.left.size() - done));
        float* in[2] = { x.left.data() + done, x.right.data() + done };
        float* out[2] = { y.left.data() + done, y.right.data() + done };
        unit.processReplacing (in, out, n);
    }
    return y;
}

// Steady-state gain at hz, measured on the second half of two seconds.
double monoGainDb (CDWFXVst& unit, double hz)
{
    // Without this the tail of the previously measured frequency would leak into the next one.
    Clear (unit);
    const auto y = runMono (unit, sine (hz, 2 * 44100, 0.5));
    return toDecibels (amplitudeAt (y.data() + 44100, 44100, hz) / 0.5);
}

double stereoGainDb (CDWFXVst& unit, double hz)
{
    Clear (unit);
    const auto x = sine (hz, 2 * 44100, 0.25);
    const Stereo y = runStereo (unit, { x, x });
    return toDecibels (amplitudeAt (y.right.data() + 44100, 44100, hz) / 0.25);
}

// Sums squares over the half-open range from..to, in double so that small tail samples are not
// lost.
double energy (const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double> (x[i]) * x[i];
    return sum;
}
} // namespace

TEST (InputHighPass, ResponseOfTheSecondOrderSection)
{
    CDWFXHpfVst unit (nullptr);
    struct Case { double hz, db, tolerance; };
    // The figures follow a second-order slope with its corner at 40 Hz: at 10 Hz, a quarter of
    // that, the gain is 1 / sqrt (1 + 4^4), or -24.1 dB.
    const Case cases[] = {
        { 10.0, -24.1, 0.2 }, { 40.0, -3.01, 0.05 }, { 82.4, -0.24, 0.03 }, { 1000.0, 0.0, 0.01 }, { 10000.0, 0.0, 0.01 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (monoGainDb (unit, c.hz), c.db, c.tolerance) << c.hz << " Hz";

    Clear (unit);
    const auto y = runMono (unit, std::vector<float> (44100, 0.5f));
    EXPECT_LT (peak (y.data() + 22050, 22050), 1.0e-4) << "DC is taken off";

    // Starts at -1 so that the expected 0 has to be written by the unit.
    int count = -1;
    unit.vendorSpecific (kDWFXGetNumParameters, 1, &count, -1.0f);
    EXPECT_EQ (count, 0);
}

TEST (Loudness, MixRaisesTheLowsAndHighsAndZeroPassesTheSong)
{
    CDWFXLoudnessVst unit (nullptr);
    const Stereo song { whiteNoise (20000, 0.3f, 5), whiteNoise (20000, 0.3f, 6) };
    // No parameter has been set yet, so this also pins the default MIX at zero. The channels carry
    // different noise, so a swap would show.
    const Stereo dry = runStereo (unit, song);
    EXPECT_EQ (dry.left, song.left);
    EXPECT_EQ (dry.right, song.right);

    struct Case { float mix; double hz, db, tolerance; };
    // Gain scales in decibels with MIX: 50 gives 3 dB where 100 gives 6.
    const Case cases[] = {
        { 100.0f, 20.0, 6.0, 0.3 }, { 100.0f, 1000.0, 0.0, 0.3 }, { 100.0f, 20000.0, 6.0, 0.3 },
        { 50.0f, 20.0, 3.0, 0.2 },  { 50.0f, 1000.0, 0.0, 0.2 },
    };
    for (const Case& c : cases)
    {
        Set (unit, CDWFXLoudnessVst::kMix, c.mix);
        EXPECT_NEAR (stereoGainDb (unit, c.hz), c.db, c.tolerance) << "mix " << c.mix << " at " << c.hz << " Hz";
    }

    Set (unit, CDWFXLoudnessVst::kMix, 35.0f);
    // One setting is seen in three scales: 35 as set, 3.5 as shown, 0.35 as the normalized value.
    EXPECT_EQ (text (unit, CDWFXLoudnessVst::kMix), "3.5");
    EXPECT_FLOAT_EQ (unit.getParameter (CDWFXLoudnessVst::kMix), 0.35f);
}

TEST (VocalEcho, IsThePlateWithItsOwnVoicing)
{
    // The same impulse through the echo and through a plate set to the echo's voicing.
    CDWFXEchoVst echo (nullptr);
    CDWFXRvbReverbPlate1Vst plate (nullptr);
    const float plateSettings[6] = { 36.0f, 20.0f, 45.0f, 80.0f, 70.0f, 100.0f }; // 0.4, 0.2, 0.45 of their ranges
    for (int i = 0; i < 6; ++i)
        Set (plate, i, plateSettings[i]);
    Set (echo, CDWFXEchoVst::kMix, 70.0f);

    const auto x = impulse (2 * 44100, 100, 0.5f);
    const Stereo a = runStereo (echo, { x, x });
    const Stereo b = runStereo (plate, { x, x });
    // Exact equality, not a tolerance: both units have to do the same float arithmetic in the same
    // order.
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
}

TEST (VocalEcho, DecayFollowsMixAndThePlatesTime)
{
    // Builds a new echo for each MIX, so no tail from an earlier run is mixed in.
    auto tail = [] (float mix) {
        CDWFXEchoVst echo (nullptr);
        Set (echo, CDWFXEchoVst::kMix, mix);
        const auto x = impulse (3 * 44100, 0, 0.5f);
        return runStereo (echo, { x, x }).left;
    };

    // MIX 0 leaves the voice dry.
    const auto dry = tail (0.0f);
    EXPECT_EQ (dry[0], 0.5f);
    EXPECT_EQ (peak (dry.data() + 1, dry.size() - 1), 0.0);

    // The echo scales with the square of MIX: half the MIX, a quarter of the amplitude.
    const auto full = tail (100.0f);
    const auto half = tail (50.0f);
    // A quarter of the amplitude is a sixteenth of the energy, hence -12.04 dB. The window starts
    // at 4410, past the dry pulse at sample 0.
    const double ratioDb = 10.0 * std::log10 (energy (half, 4410, 44100) / energy (full, 4410, 44100));
    EXPECT_NEAR (ratioDb, -12.04, 0.5);

    // The pre-delay holds the echo back; then the tail dies away at the plate's rate, about
    // 36 dB a second (a reverberation time near 1.7 s).
    EXPECT_EQ (peak (full.data() + 1, static_cast<std::size_t> (0.07 * 44100)), 0.0);
    // Two windows of 0.2 s start 1.9 s apart. At 36 dB a second that predicts about -68 dB, near
    // the middle of the accepted range.
    const double early = energy (full, 4410, 4410 + 8820);
    const double late = energy (full, 88200, 88200 + 8820);
    const double decayDb = 10.0 * std::log10 (late / early);
    EXPECT_LT (decayDb, -55.0);
    EXPECT_GT (decayDb, -85.0);

    CDWFXEchoVst echo (nullptr);
    EXPECT_EQ (text (echo, CDWFXEchoVst::kMix), "3.0");
    int count = 0;
    echo.vendorSpecific (kDWFXGetNumParameters, 1, &count, -1.0f);
    EXPECT_EQ (count, 1);
}
