/*
 * Turns transport commands into either workflow events or direct calls on the host. Play, stop and
 * the recordings only fire an event, while seeking, loops, markers, tempo and pitch act on the
 * host at once. The static functions hold the arithmetic apart from any player, and the host's
 * tempo and pitch steps call back into them.
 */
#include "app/ActionControls.h"

#include "app/ActionHost.h"

#include <cmath>

namespace Riffolo
{
void ActionControls::playPause()
{
    fire ("ActionControlsPlayPause");
    menuItemsChanged();
}

void ActionControls::stop() { fire ("ActionControlsStop"); }
void ActionControls::recording (bool) { fire ("ActionControlsRecording"); }
void ActionControls::recordingOnlyGuitar() { fire ("ActionControlsRecordingOnlyGuitar"); }
void ActionControls::recordingWithMetronome() { fire ("ActionControlsRecordingWithMetronome"); }
void ActionControls::recordingWithDrum() { fire ("ActionControlsRecordingWithDrum"); }

// Position 3 with step -5 gives 0, and 178 with step 5 in a song of 180 s gives 180. With a total
// of 0, a seek forward gives 0.
double ActionControls::SeekTarget (double position, double step, double total) noexcept
{
    const double target = position + step;
    return target < 0.0 ? 0.0 : juce::jmin (target, total);
}

void ActionControls::seekBy (double step)
{
    m_pHost.SetCurPositionBySecond (SeekTarget (m_pHost.GetCurPositionAsSecond(), step, m_pHost.GetTotalTimeAsSecond()));
}

void ActionControls::forward (bool quick) { seekBy (quick ? 5.0 : 1.0); }
void ActionControls::rewind (bool quick) { seekBy (quick ? -5.0 : -1.0); }

void ActionControls::setLoopStart()
{
    // The start first: switched on with an old end behind the position, the loop would jump back.
    m_pHost.SetABStartPositionBySecond (m_pHost.GetCurPositionAsSecond());
    m_pHost.EnableAB (true);
}

void ActionControls::setLoopEnd()
{
    m_pHost.EnableAB (true);
    m_pHost.SetABEndPositionBySecond (m_pHost.GetCurPositionAsSecond(), true);
}

void ActionControls::loop() { m_pHost.ToggleAB(); }
void ActionControls::playLoop()
{
    // From the loop start, playing.
    m_pHost.playLoop();
    // The event stands for both play and pause, so it is not fired while the song already plays.
    if (! m_pHost.isPlaying())
        playPause();
}

void ActionControls::clearLoop()
{
    // Off, and A and B back to the whole song: no old loop is left to come back.
    m_pHost.EnableAB (false);
    m_pHost.ClearABRange();
}

// 0.93 becomes 1.0 upwards and 0.9 downwards, while 0.9, already a multiple, goes down to 0.8. At
// 0.5 a step down stays at 0.5.
double ActionControls::NextTempoRatio (double ratio, int direction) noexcept
{
    if (direction == 0 || ! std::isfinite (ratio))
        return 1.0;
    // Rounded, not truncated, so a ratio stored a hair under 1.1 still counts as 110.
    const int percent = (int) std::lround (ratio * 100.0);
    int target = (percent / 10) * 10;
    if (direction > 0)
        target += 10;
    else if (percent % 10 == 0)
        target -= 10;
    return juce::jlimit (50, 150, target) * 0.01;
}

// A ratio of 0 or less has no logarithm and falls back to 1.0. At 30 cents, up gives 100 and down
// gives 0; at exactly 100, up gives 200 and down gives 0.
double ActionControls::NextPitchRatio (double ratio, int direction) noexcept
{
    if (direction == 0 || ! std::isfinite (ratio) || ratio <= 0.0)
        return 1.0;
    // Whole cents, so that a ratio a step gave lands on its multiple again.
    const double cents = std::round (std::log2 (ratio) * 1200.0 * 1000.0) / 1000.0;
    const double target = direction > 0 ? (std::floor (cents / 100.0) + 1.0) * 100.0 : (std::ceil (cents / 100.0) - 1.0) * 100.0;
    return std::pow (2.0, juce::jlimit (-500.0, 500.0, target) / 1200.0);
}
void ActionControls::previousMarker() { m_pHost.selectMarker (false); }
void ActionControls::nextMarker() { m_pHost.selectMarker (true); }
void ActionControls::tempo (int direction) { m_pHost.stepTempo (direction); }
void ActionControls::pitch (int direction) { m_pHost.stepPitch (direction); }

void ActionControls::autoChangeOnOff()
{
    m_pHost.EnableAutoChange (! m_pHost.isAutoChangeEnabled());
    menuItemsChanged();
}

void ActionControls::psrOnOff()
{
    m_pHost.setPSRBypass (! m_pHost.isPSRBypass());
    menuItemsChanged();
}
} // namespace Riffolo
