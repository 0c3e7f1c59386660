#pragma once

#include "testing/engine/CRFEffectManagerTestAccess.h"

#include <vector>

// A unit that records the first sample of each channel it receives and marks its output: mono
// units add `tag` to the left channel, stereo units add `tag` left and 2 x `tag` right.
class ProbeUnit : public AudioEffectX
{
public:
    ProbeUnit (float tagValue, bool isStereo) : AudioEffectX (nullptr, 1, 0), tag (tagValue), stereo (isStereo) {}

    void processReplacing (float** in, float** out, int n) override
    {
        seenLeft = n > 0 ? in[0][0] : 0.0f;
        seenRight = n > 0 ? in[1][0] : 0.0f;
        seenSide = stereo && n > 0 ? in[2][0] : 0.0f;
        ++calls;
        order = ++sm_iClock;
        for (int i = 0; i < n; ++i)
        {
            out[0][i] = in[0][i] + tag;
            if (stereo)
                out[1][i] = in[1][i] + 2.0f * tag;
        }
    }

    float tag;
    bool stereo;
    float seenLeft = 0.0f, seenRight = 0.0f, seenSide = 0.0f;
    int calls = 0;
    int order = 0;
    inline static int sm_iClock = 0;
};
