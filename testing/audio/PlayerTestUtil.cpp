#include "testing/audio/PlayerTestUtil.h"

namespace playertest
{
double frequencyOf (const float* samples, size_t count, double rate)
{
    long first = -1, last = -1, crossings = 0;

    for (size_t i = 1; i < count; ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            if (first < 0)
                first = (long) i;
            last = (long) i;
            ++crossings;
        }
    }

    return crossings > 1 ? (crossings - 1) * rate / (double) (last - first) : 0.0;
}
} // namespace playertest
