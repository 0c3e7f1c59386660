#pragma once

#include "effects/cabinets/CDWFXCabVoicing.h"

// Designs a cabinet's impulse response from its voicing: the magnitude of speaker resonance,
// low cut, open-back baffle loss, cone break-up, high roll-off and microphone comb on a fine
// frequency grid, made minimum-phase through the real cepstrum, truncated with a short fade and
// scaled so the loudest frequency passes at the model's level. Allocates; runs at construction only.
class CCabImpulseDesigner
{
public:
    static constexpr int kLength = 1536; // taps, about 35 ms at 44.1 kHz

    // The target magnitude (linear, before scaling) at `frequency`.
    static double Magnitude (const tagCabVoicing& voicing, double frequency);

    // Writes kLength taps.
    static void Design (const tagCabVoicing& voicing, double sampleRate, float* impulse);
};
