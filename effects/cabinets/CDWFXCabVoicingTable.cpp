#include "effects/cabinets/CDWFXCabVoicing.h"

// Speakers (count, cone inches, open back), resonance Hz and Q, low cut, baffle (open backs), high cut,
// four break-up bumps (Hz, dB, octaves), mic delay and reflection, level (measured: a cabinet behind
// any amplifier at its default knobs leaves the loudness about as it was).
//
// Smaller cones sit higher in the box and reach further up; an open back loses the low end below its
// baffle frequency, the smaller the box the higher; more speakers of a size move more air down low.
const tagCabVoicing sm_amCabVoicings[kNumCabModels] = {
    { "WALNUT 1X8", AEffectFourCC ("CW18"), 1, 8.0f, true, 155.0f, 0.9f, 115.0f, 300.0f, 5900.0f,
      { { 2800.0f, 5.0f, 0.5f }, { 4800.0f, 4.0f, 0.3f }, { 1000.0f, -3.0f, 0.8f }, { 550.0f, 2.0f, 0.5f } }, 0.10f, 0.30f, 3.8f },
    { "WALNUT 1X12", AEffectFourCC ("CW12"), 1, 12.0f, true, 95.0f, 1.0f, 80.0f, 200.0f, 5000.0f,
      { { 1200.0f, 3.0f, 0.8f }, { 2500.0f, 4.0f, 0.5f }, { 4000.0f, -4.0f, 0.3f }, { 400.0f, -2.0f, 1.0f } }, 0.18f, 0.30f, 5.8f },
    { "WALNUT 4X10", AEffectFourCC ("CW40"), 4, 10.0f, true, 105.0f, 1.1f, 88.0f, 120.0f, 5400.0f,
      { { 1400.0f, 4.0f, 0.7f }, { 3200.0f, 3.0f, 0.4f }, { 600.0f, -3.0f, 0.8f }, { 4600.0f, 2.0f, 0.3f } }, 0.10f, 0.30f, 4.5f },
    { "EBONY 2X10", AEffectFourCC ("CE20"), 2, 10.0f, true, 115.0f, 1.0f, 95.0f, 230.0f, 5100.0f,
      { { 3500.0f, 5.0f, 0.5f }, { 900.0f, -4.0f, 0.9f }, { 2000.0f, 2.0f, 0.4f }, { 300.0f, 1.5f, 0.6f } }, 0.14f, 0.20f, 3.7f },
    { "EBONY 2X12", AEffectFourCC ("CE22"), 2, 12.0f, true, 90.0f, 1.2f, 78.0f, 160.0f, 4800.0f,
      { { 2000.0f, 4.0f, 0.6f }, { 700.0f, -3.0f, 0.8f }, { 4200.0f, 3.0f, 0.3f }, { 3000.0f, -1.5f, 0.3f } }, 0.20f, 0.25f, 5.1f },
    { "ALDER", AEffectFourCC ("CALD"), 2, 12.0f, true, 85.0f, 1.3f, 75.0f, 150.0f, 5000.0f,
      { { 1000.0f, 2.0f, 0.8f }, { 2200.0f, 2.0f, 0.6f }, { 3500.0f, -3.0f, 0.5f }, { 250.0f, -1.5f, 0.6f } }, 0.10f, 0.30f, 7.0f },
    { "BIRCH", AEffectFourCC ("CBIR"), 2, 12.0f, false, 100.0f, 1.1f, 82.0f, 0.0f, 4500.0f,
      { { 1600.0f, 4.0f, 0.6f }, { 3000.0f, 5.0f, 0.4f }, { 500.0f, -3.0f, 0.8f }, { 4300.0f, -2.0f, 0.3f } }, 0.22f, 0.30f, 4.8f },
    { "SPRUCE", AEffectFourCC ("CSPR"), 2, 12.0f, true, 80.0f, 1.1f, 70.0f, 120.0f, 3900.0f,
      { { 1000.0f, 2.0f, 1.0f }, { 2500.0f, -3.0f, 0.6f }, { 300.0f, 2.0f, 1.0f }, { 3400.0f, 2.0f, 0.3f } }, 0.30f, 0.20f, 7.6f },
    { "SEQUOIA", AEffectFourCC ("CSEQ"), 2, 12.0f, false, 82.0f, 1.1f, 72.0f, 0.0f, 5000.0f,
      { { 150.0f, -2.0f, 0.5f }, { 3800.0f, 4.0f, 0.4f }, { 1200.0f, -1.5f, 0.8f }, { 2400.0f, 1.0f, 0.4f } }, 0.25f, 0.30f, 5.8f },
    { "HAZEL 4X12", AEffectFourCC ("CH42"), 4, 12.0f, false, 85.0f, 2.4f, 72.0f, 0.0f, 4600.0f,
      { { 1800.0f, 5.0f, 0.7f }, { 800.0f, -2.0f, 0.6f }, { 110.0f, 3.0f, 0.5f }, { 2900.0f, 2.0f, 0.3f } }, 0.12f, 0.35f, 12.6f },
    { "TAMARIND 4X12", AEffectFourCC ("CT42"), 4, 12.0f, false, 82.0f, 1.9f, 68.0f, 0.0f, 5300.0f,
      { { 2800.0f, 6.0f, 0.45f }, { 700.0f, -5.0f, 0.9f }, { 4500.0f, 3.0f, 0.3f }, { 1500.0f, -1.0f, 0.4f } }, 0.09f, 0.30f, 6.7f },
    { "POPLAR 4X12", AEffectFourCC ("CP42"), 4, 12.0f, false, 76.0f, 2.3f, 70.0f, 0.0f, 4000.0f,
      { { 1200.0f, 3.0f, 0.8f }, { 2400.0f, -3.0f, 0.5f }, { 3200.0f, 3.0f, 0.3f }, { 120.0f, 2.5f, 0.6f } }, 0.20f, 0.25f, 13.7f },
};
