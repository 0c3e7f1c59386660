/*
 * Converts a speed-knob row to an LFO rate and, by searching those rates, a rate back to a row.
 */
#include "effects/modulation/TimeFxDsp.h"

#include <cmath>

namespace TimeFx
{
float SpeedHz (int row) noexcept
{
    const float i = static_cast<float> (row < 0 ? 0 : (row > 100 ? 100 : row));
    // Each segment starts at the rate where the previous one ends: row 25 gives 0.15 + 0.01 x 15 =
    // 0.3.
    if (i <= 10.0f) return 0.1f + 0.005f * i;
    if (i <= 25.0f) return 0.15f + 0.01f * (i - 10.0f);
    if (i <= 40.0f) return 0.3f + 0.02f * (i - 25.0f);
    if (i <= 50.0f) return 0.6f + 0.04f * (i - 40.0f);
    if (i <= 60.0f) return 1.0f + 0.05f * (i - 50.0f);
    if (i <= 75.0f) return 1.5f + 0.1f * (i - 60.0f);
    if (i <= 90.0f) return 3.0f + 0.2f * (i - 75.0f);
    return 6.0f + 0.4f * (i - 90.0f);
}

int NearestSpeedRow (double hz, int first, int count) noexcept
{
    // The negated test also turns away NaN.
    if (! (hz > 0.0) || count <= 0)
        return 0;
    int best = 0;
    double bestError = 1e30;
    for (int r = 0; r < count; ++r)
    {
        // Compare on a log scale: a tapped tempo is heard as a ratio.
        const double error = std::fabs (std::log (SpeedHz (first + r) / hz));
        if (error < bestError)
        {
            bestError = error;
            best = r;
        }
    }
    // An offset from first, not an absolute row; a tie keeps the lower one.
    return best;
}
} // namespace TimeFx
