#include "app/ActionControls.h"

#include "app/ActionHost.h"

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
void ActionControls::playLoop() { m_pHost.playLoop(); }
void ActionControls::clearLoop()
{
    m_pHost.EnableAB (false);
    m_pHost.ClearABRange();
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
