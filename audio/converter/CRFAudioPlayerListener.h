#pragma once

class CRFAudioPlayer;

// Observer of a conversion source; the sources raise no events yet.
class CRFAudioPlayerListener
{
public:
    virtual ~CRFAudioPlayerListener() = default;
};
