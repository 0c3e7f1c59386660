#pragma once

#include "app/ActionBase.h"

namespace Riffolo
{
// The transport commands. Play, stop and the recordings fire workflow events and leave the
// decision to the recording workflow; seeking, the loop and the switches call the player directly.
class ActionControls : public ActionBase
{
public:
    void playPause();
    void stop();
    void recording (bool unused);
    void recordingOnlyGuitar();
    void recordingWithMetronome();
    void recordingWithDrum();
    // 1 second, or 5 when quick; kept within the song.
    void forward (bool quick);
    void rewind (bool quick);
    void setLoopStart();
    void setLoopEnd();
    void loop();
    void playLoop();
    void clearLoop();
    void previousMarker();
    void nextMarker();
    void tempo (int direction);
    void pitch (int direction);

    // The next tempo ratio a step gives: percent to the next multiple of 10 up or down within 50-150
    // (direction 0: the song's own tempo).
    static double NextTempoRatio (double ratio, int direction) noexcept;
    // The next pitch ratio: cents to the next multiple of 100 strictly above or below within ±500.
    static double NextPitchRatio (double ratio, int direction) noexcept;
    void autoChangeOnOff();
    void psrOnOff();

    // The new play position of a seek by step seconds, kept within 0 and the song length.
    static double SeekTarget (double position, double step, double total) noexcept;

private:
    void seekBy (double step);
};
} // namespace Riffolo
