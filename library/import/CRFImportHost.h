#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;

// What the importers need of the layers above the library: the song player and the alerts. The
// application installs one (SetInstance); without one, these calls do nothing.
//
// Threads: StopPlayer and SetSong on the message thread; AlertItemNotCompatible may come from an
// import thread and then returns once the user has closed the alert.
class CRFImportHost
{
public:
    virtual ~CRFImportHost() = default;

    virtual void StopPlayer() = 0;
    virtual void SetSong (CRFItemData* item) = 0;
    virtual void AlertItemNotCompatible() = 0;

    static void SetInstance (CRFImportHost* host) noexcept;
    static CRFImportHost* GetInstance() noexcept;
};
