#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;

// What the importers need of the layers above the library: the song player, the alerts and the
// user's folders. The application installs one (SetInstance); without one, nothing is shown and
// the questions are answered no.
//
// Threads: the message thread, except AlertItemNotCompatible, which may come from an import thread
// and then returns once the user has closed the alert.
class CRFImportHost
{
public:
    virtual ~CRFImportHost() = default;

    virtual void StopPlayer() = 0;
    virtual void SetSong (CRFItemData* item) = 0;
    virtual void AlertItemNotCompatible() = 0;

    // The old-library conversion.
    virtual juce::File GetRivEzaFolder (bool create) = 0;
    virtual void AlertNoOldLibrary() = 0;
    virtual void AlertNoAutoChangeSongsInOldLibrary() = 0;
    virtual void AlertRivEzaWriteFailed (int failed, int written) = 0;
    virtual bool AlertRivEzaFolderOpen() = 0;

    static void SetInstance (CRFImportHost* host) noexcept;
    static CRFImportHost* GetInstance() noexcept;
};
