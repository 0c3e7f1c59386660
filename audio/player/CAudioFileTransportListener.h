#pragma once

class CAudioFileTransport;

// Told when a transport stops by itself. Called on the engine's reader or pull thread.
class CAudioFileTransportListener
{
public:
    virtual ~CAudioFileTransportListener() = default;

    // End of the file outside continuous mode, or the end of a preview segment.
    virtual void OnAudioFileTransportPlaybackFinished (CAudioFileTransport*) {}
    // The input was dropped after a read error.
    virtual void OnAudioFileTransportReadError (CAudioFileTransport*) {}
};
