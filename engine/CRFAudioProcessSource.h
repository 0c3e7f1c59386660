#pragma once

// A lane the audio processor pulls once per block: the song player, the audition player and the
// drum player. Process writes numSamples engine-rate samples into buffers[0] and buffers[1], zeros
// when it has nothing to play. Audio thread; a short lock of the source's own is allowed.
class CRFAudioProcessSource
{
public:
    virtual ~CRFAudioProcessSource() = default;

    virtual void Process (float** buffers, int numSamples) = 0;
};
