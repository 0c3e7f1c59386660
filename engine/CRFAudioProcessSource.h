#pragma once

// A lane the audio processor pulls once per block: the song player, the audition player and the
// drum player. Process writes numSamples engine-rate samples into buffers[0] and buffers[1], zeros
// when it has nothing to play. Audio thread; a short lock of the source's own is allowed.
class CRFAudioProcessSource
{
public:
    virtual ~CRFAudioProcessSource() = default;

    virtual void Process (float** buffers, int numSamples) = 0;
    // Audio thread, just before Process: a source standing ready starts `offset` frames into the
    // coming block. Sources that never stand ready ignore it.
    virtual void StartAt (int offset) noexcept { (void) offset; }
};
