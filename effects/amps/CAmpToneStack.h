#pragma once

// The passive treble-middle-bass tone stack of a valve amplifier, from its closed-form
// third-order transfer function (treble pot R1, bass pot R2, middle pot R3, slope resistor R4,
// treble, bass and middle capacitors C1, C2, C3), discretised with the bilinear transform.
// The three controls interact as in the circuit: each moves the poles the others see.
//
// Threads: SetControls and Process on the audio thread; SetParts and Reset while no block runs.
struct tagToneStackParts
{
    double fR1, fR2, fR3, fR4; // ohms
    double fC1, fC2, fC3;      // farads
};

class CAmpToneStack
{
public:
    void SetParts (const tagToneStackParts& parts, double sampleRate) noexcept;

    // treble, middle and bass are pot positions 0..1 (the bass pot has an audio taper).
    void SetControls (double treble, double middle, double bass) noexcept;

    void Reset() noexcept;

    float Process (float x) noexcept
    {
        // Transposed direct form II, in double: the poles sit close to 1 at the oversampled rate.
        const double y = m_afB[0] * x + m_afState[0];
        m_afState[0] = m_afB[1] * x - m_afA[1] * y + m_afState[1];
        m_afState[1] = m_afB[2] * x - m_afA[2] * y + m_afState[2];
        m_afState[2] = m_afB[3] * x - m_afA[3] * y;
        return static_cast<float> (y);
    }

    void ProcessBlock (float* x, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            x[i] = Process (x[i]);
    }

    // Zeroes states too small to hear, so a silent input ends in exact silence.
    void FlushTinyStates() noexcept;

    // Magnitude at `frequency` (Hz) for the given controls, from the analogue prototype.
    static double AnalogMagnitude (const tagToneStackParts& parts, double treble, double middle,
                                   double bass, double frequency) noexcept;

private:
    struct Analog
    {
        double b1, b2, b3, a0, a1, a2, a3;
    };
    static Analog Coefficients (const tagToneStackParts& parts, double t, double m, double l) noexcept;

    tagToneStackParts m_cParts { 250e3, 1e6, 25e3, 56e3, 250e-12, 20e-9, 20e-9 };
    double m_fBilinear = 2.0 * 176400.0;
    double m_afB[4] { 1.0, 0.0, 0.0, 0.0 };
    double m_afA[4] { 1.0, 0.0, 0.0, 0.0 };
    double m_afState[3] {};
};
