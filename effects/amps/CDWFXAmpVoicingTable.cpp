#include "effects/amps/CDWFXAmpVoicing.h"

namespace
{
// Tone stacks: treble, bass, middle pots, slope resistor; treble, bass, middle capacitors.
constexpr tagToneStackParts kStackBlackPanel { 250e3, 250e3, 10e3, 100e3, 250e-12, 100e-9, 47e-9 };
constexpr tagToneStackParts kStackTweed { 250e3, 1e6, 25e3, 56e3, 250e-12, 20e-9, 20e-9 };
constexpr tagToneStackParts kStackBritish { 220e3, 1e6, 22e3, 33e3, 470e-12, 22e-9, 22e-9 };
constexpr tagToneStackParts kStackClassA { 1e6, 1e6, 10e3, 100e3, 56e-12, 22e-9, 22e-9 };
constexpr tagToneStackParts kStackModern { 250e3, 1e6, 25e3, 47e3, 680e-12, 22e-9, 15e-9 };
constexpr tagToneStackParts kStackJazz { 250e3, 250e3, 25e3, 100e3, 250e-12, 100e-9, 47e-9 };
constexpr tagToneStackParts kStackJapanese { 250e3, 1e6, 20e3, 47e3, 330e-12, 33e-9, 22e-9 };
constexpr tagToneStackParts kStackBoutique { 250e3, 250e3, 25e3, 100e3, 470e-12, 47e-9, 10e-9 };
} // namespace

// Stage rows: gain, bias, negative clip, grid shift, coupling high-pass Hz, Miller low-pass Hz. The last
// value of a row is its output trim in dB, measured so that every model at its default knobs plays a
// plucked guitar phrase at pickup level (-12 dBFS peaks) at -18 LKFS.
const tagAmpVoicing sm_amAmpVoicings[kNumAmpModels] = {
    // Alder: American clean combo, lots of headroom.
    { "ALDER", AEffectFourCC ("AALD"), 20.0f, 6.0f, 1500.0f, 1.0f, -30.0f, 6.0f, 0.3f, 2,
      { { 2.0f, 0.00f, 1.6f, 0.05f, 15.0f, 14000.0f }, { 3.0f, 0.05f, 1.5f, 0.10f, 15.0f, 10000.0f }, {} },
      kStackBlackPanel, -6.0f, 14.0f, 1.15f, 0.25f, 3500.0f, 8.0f, { 30, 40, 60, 45, 55, 50, 45 }, 18.3f },
    // Aspen: the bigger American clean amp: more power, brighter.
    { "ASPEN", AEffectFourCC ("AASP"), 18.0f, 8.0f, 1800.0f, 0.9f, -30.0f, 4.0f, 0.3f, 2,
      { { 1.8f, 0.00f, 1.6f, 0.05f, 12.0f, 16000.0f }, { 2.6f, 0.04f, 1.5f, 0.08f, 12.0f, 12000.0f }, {} },
      kStackBlackPanel, -8.0f, 12.0f, 1.10f, 0.15f, 4000.0f, 8.0f, { 30, 35, 65, 40, 50, 50, 50 }, 22.3f },
    // Birch: British class-A chime, cathode-biased power valves that sag and compress.
    { "BIRCH", AEffectFourCC ("ABIR"), 40.0f, 4.0f, 2500.0f, 1.2f, -30.0f, 8.0f, 0.2f, 2,
      { { 3.0f, -0.05f, 1.7f, 0.15f, 40.0f, 12000.0f }, { 4.0f, 0.10f, 1.4f, 0.15f, 30.0f, 9000.0f }, {} },
      kStackClassA, -4.0f, 18.0f, 1.30f, 0.60f, 3000.0f, 7.0f, { 45, 55, 60, 50, 45, 50, 40 }, 8.1f },
    // Beech: tweed-style breakup, loose and warm, early power-valve sag.
    { "BEECH", AEffectFourCC ("ABEE"), 25.0f, 3.0f, 1200.0f, 1.3f, -30.0f, 8.0f, 0.1f, 2,
      { { 3.5f, 0.05f, 1.8f, 0.20f, 20.0f, 9000.0f }, { 4.5f, 0.12f, 1.5f, 0.20f, 20.0f, 7000.0f }, {} },
      kStackTweed, -3.0f, 18.0f, 1.35f, 0.70f, 2500.0f, 6.0f, { 50, 60, 55, 55, 50, 50, 40 }, 8.9f },
    // Hemlock: British plexi crunch.
    { "HEMLOCK", AEffectFourCC ("AHEM"), 30.0f, 5.0f, 2000.0f, 1.5f, -30.0f, 10.0f, 0.1f, 2,
      { { 5.0f, -0.10f, 1.8f, 0.25f, 60.0f, 11000.0f }, { 6.0f, 0.15f, 1.5f, 0.25f, 25.0f, 8000.0f }, {} },
      kStackBritish, -3.0f, 16.0f, 1.20f, 0.40f, 3200.0f, 8.0f, { 55, 50, 60, 60, 45, 50, 50 }, 3.7f },
    // JUNIPER: British master-volume lead, a third stage for sustain.
    { "JUNIPER", AEffectFourCC ("AJUN"), 35.0f, 3.0f, 2200.0f, 1.5f, -34.0f, 8.0f, 0.0f, 3,
      { { 6.0f, -0.10f, 1.9f, 0.30f, 120.0f, 10000.0f }, { 6.0f, 0.15f, 1.6f, 0.30f, 30.0f, 7000.0f },
        { 4.0f, 0.10f, 1.4f, 0.20f, 25.0f, 6000.0f } },
      kStackBritish, -4.0f, 14.0f, 1.15f, 0.35f, 3200.0f, 8.0f, { 60, 45, 60, 65, 45, 50, 50 }, 2.4f },
    // Larch: modern British high gain, tight low end.
    { "LARCH", AEffectFourCC ("ALAR"), 45.0f, 2.0f, 2500.0f, 1.6f, -34.0f, 8.0f, 0.0f, 3,
      { { 7.0f, -0.15f, 1.9f, 0.30f, 250.0f, 9000.0f }, { 7.0f, 0.15f, 1.6f, 0.30f, 40.0f, 6000.0f },
        { 5.0f, 0.10f, 1.4f, 0.20f, 30.0f, 5500.0f } },
      kStackBritish, -4.0f, 14.0f, 1.15f, 0.30f, 3500.0f, 9.0f, { 65, 45, 60, 55, 50, 50, 55 }, 0.2f },
    // Linden: American boutique overdrive, smooth and vocal, mids forward.
    { "LINDEN", AEffectFourCC ("ALIN"), 25.0f, 4.0f, 1600.0f, 1.3f, -34.0f, 8.0f, 0.1f, 3,
      { { 4.0f, -0.05f, 1.7f, 0.20f, 60.0f, 9000.0f }, { 5.0f, 0.10f, 1.5f, 0.20f, 25.0f, 6000.0f },
        { 3.0f, 0.08f, 1.3f, 0.15f, 20.0f, 5000.0f } },
      kStackBoutique, -5.0f, 14.0f, 1.15f, 0.30f, 2800.0f, 7.0f, { 55, 45, 55, 65, 45, 50, 45 }, 7.1f },
    // Maple: American modern high gain.
    { "MAPLE", AEffectFourCC ("AMAP"), 35.0f, 2.0f, 2500.0f, 1.8f, -34.0f, 8.0f, 0.0f, 3,
      { { 8.0f, -0.15f, 2.0f, 0.35f, 180.0f, 9000.0f }, { 8.0f, 0.20f, 1.6f, 0.30f, 35.0f, 5500.0f },
        { 5.0f, 0.10f, 1.4f, 0.20f, 30.0f, 5000.0f } },
      kStackModern, -4.0f, 14.0f, 1.10f, 0.30f, 3500.0f, 9.0f, { 65, 45, 60, 45, 55, 50, 55 }, 0.3f },
    // Redwood: rectified American high gain, loose low end and a lot of sag.
    { "REDWOOD", AEffectFourCC ("ARED"), 25.0f, 2.0f, 2200.0f, 1.8f, -34.0f, 8.0f, 0.0f, 3,
      { { 8.0f, -0.10f, 2.0f, 0.35f, 80.0f, 8500.0f }, { 8.0f, 0.20f, 1.7f, 0.35f, 25.0f, 5500.0f },
        { 5.0f, 0.12f, 1.4f, 0.25f, 20.0f, 5000.0f } },
      kStackModern, -3.0f, 15.0f, 1.20f, 0.60f, 3000.0f, 9.0f, { 65, 50, 55, 40, 60, 50, 50 }, 0.8f },
    // Hickory: American high-gain lead, tight and aggressive.
    { "HICKORY", AEffectFourCC ("AHIC"), 50.0f, 2.0f, 2800.0f, 1.9f, -34.0f, 8.0f, 0.0f, 3,
      { { 9.0f, -0.15f, 2.0f, 0.35f, 300.0f, 9000.0f }, { 8.0f, 0.20f, 1.6f, 0.30f, 45.0f, 5500.0f },
        { 5.0f, 0.10f, 1.4f, 0.20f, 35.0f, 5000.0f } },
      kStackModern, -4.0f, 13.0f, 1.10f, 0.25f, 3800.0f, 9.0f, { 70, 45, 60, 50, 50, 50, 55 }, -0.4f },
    // Magnolia OD: the lead channel of a two-channel Japanese-made amp.
    { "MAGNOLIA OD", AEffectFourCC ("AMOD"), 40.0f, 3.0f, 2400.0f, 1.6f, -34.0f, 8.0f, 0.0f, 3,
      { { 7.0f, -0.10f, 1.9f, 0.30f, 150.0f, 9500.0f }, { 7.0f, 0.15f, 1.6f, 0.30f, 35.0f, 6500.0f },
        { 4.0f, 0.10f, 1.4f, 0.20f, 30.0f, 6000.0f } },
      kStackJapanese, -4.0f, 14.0f, 1.15f, 0.30f, 3300.0f, 8.0f, { 60, 45, 55, 60, 50, 50, 50 }, 1.3f },
    // Magnolia CL: the clean channel of the same amp.
    { "MAGNOLIA CL", AEffectFourCC ("AMCL"), 20.0f, 5.0f, 1800.0f, 1.0f, -30.0f, 6.0f, 0.3f, 2,
      { { 2.2f, 0.00f, 1.6f, 0.05f, 15.0f, 15000.0f }, { 2.8f, 0.05f, 1.5f, 0.08f, 15.0f, 11000.0f }, {} },
      kStackJazz, -6.0f, 14.0f, 1.15f, 0.20f, 3500.0f, 7.0f, { 35, 40, 55, 50, 50, 50, 45 }, 19.3f },
    // Ebony 2x12: a very clean two-speaker combo with a flat, wide response.
    { "EBONY 2X12", AEffectFourCC ("AEBO"), 15.0f, 3.0f, 3000.0f, 0.8f, -30.0f, 4.0f, 0.3f, 2,
      { { 1.5f, 0.00f, 1.1f, 0.00f, 10.0f, 18000.0f }, { 2.0f, 0.00f, 1.1f, 0.00f, 10.0f, 15000.0f }, {} },
      kStackJazz, -10.0f, 10.0f, 1.00f, 0.05f, 4500.0f, 6.0f, { 30, 30, 55, 55, 50, 50, 40 }, 34.8f },
    // Walnut 1x12: a small single-ended combo that breaks up early.
    { "WALNUT 1X12", AEffectFourCC ("AW12"), 30.0f, 2.0f, 1500.0f, 1.4f, -30.0f, 8.0f, 0.1f, 2,
      { { 4.0f, 0.05f, 1.8f, 0.20f, 30.0f, 8000.0f }, { 4.0f, 0.15f, 1.5f, 0.20f, 30.0f, 6500.0f }, {} },
      kStackTweed, -2.0f, 18.0f, 1.50f, 0.80f, 2500.0f, 5.0f, { 50, 60, 55, 55, 45, 50, 40 }, 9.0f },
    // Walnut 4x10: a four-speaker bass-style combo played with guitar: big lows, soft breakup.
    { "WALNUT 4X10", AEffectFourCC ("AW40"), 20.0f, 4.0f, 1400.0f, 1.2f, -30.0f, 8.0f, 0.1f, 2,
      { { 3.0f, 0.00f, 1.7f, 0.15f, 15.0f, 10000.0f }, { 4.0f, 0.10f, 1.5f, 0.15f, 15.0f, 8000.0f }, {} },
      kStackTweed, -4.0f, 16.0f, 1.30f, 0.50f, 2800.0f, 7.0f, { 45, 55, 55, 50, 55, 50, 45 }, 12.8f },
    // Maple2: the American modern amp's second voicing, mids pushed.
    { "MAPLE2", AEffectFourCC ("AMP2"), 35.0f, 2.0f, 2500.0f, 1.8f, -34.0f, 8.0f, 0.0f, 3,
      { { 8.0f, -0.10f, 2.0f, 0.35f, 150.0f, 8500.0f }, { 8.0f, 0.20f, 1.6f, 0.30f, 30.0f, 5000.0f },
        { 5.0f, 0.12f, 1.4f, 0.20f, 25.0f, 4500.0f } },
      kStackBoutique, -4.0f, 14.0f, 1.10f, 0.30f, 3200.0f, 8.0f, { 65, 45, 55, 60, 50, 50, 50 }, 0.7f },
    // Magnolia Metal: the highest-gain voicing, tight and saturated.
    { "MAGNOLIA METAL", AEffectFourCC ("AMMT"), 60.0f, 2.0f, 3000.0f, 2.0f, -34.0f, 8.0f, 0.0f, 3,
      { { 10.0f, -0.15f, 2.0f, 0.35f, 350.0f, 8000.0f }, { 9.0f, 0.20f, 1.6f, 0.30f, 50.0f, 5000.0f },
        { 6.0f, 0.10f, 1.4f, 0.20f, 40.0f, 4500.0f } },
      kStackModern, -4.0f, 11.0f, 1.10f, 0.25f, 3800.0f, 9.0f, { 75, 45, 60, 40, 55, 50, 55 }, -0.1f },
    // Mahogany: British boutique high gain, thick and smooth.
    { "MAHOGANY", AEffectFourCC ("AMAH"), 30.0f, 3.0f, 2200.0f, 1.7f, -34.0f, 8.0f, 0.0f, 3,
      { { 7.0f, -0.10f, 1.9f, 0.30f, 100.0f, 8500.0f }, { 7.0f, 0.15f, 1.6f, 0.30f, 30.0f, 5500.0f },
        { 5.0f, 0.10f, 1.4f, 0.20f, 25.0f, 5000.0f } },
      kStackBritish, -4.0f, 15.0f, 1.20f, 0.40f, 3000.0f, 8.0f, { 65, 50, 55, 60, 55, 50, 50 }, 1.0f },
};
