#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "library/CRFLibraryListener.h"
#include "ui/import/UpdateChecker.h"

#include <functional>

// Writes the library to its hidden cache file on the slow tick after a change of the library or
// of the current song's markers, so that changes survive an end without the normal shut-down.
// Selecting, showing and playing are no changes.
//
// Threads: the events may come from any thread and only set the flag; the save runs on the
// message thread.
class SettingsUpdateChecker : public UpdateChecker,
                              public CRFLibraryListener,
                              public CRFAudioPlayerManagerListener
{
public:
    // save writes the library to a path; by default the application's SaveLibrary.
    using Saver = std::function<bool (const juce::String& path)>;
    explicit SettingsUpdateChecker (Saver save = {});
    ~SettingsUpdateChecker() override;

    void OnRFLibraryChanged (CRFLibraryManager*) override { somethingUpdated(); }
    void OnRFLibraryLibraryChanged (CRFLibraryManager*, CRFListData*) override { somethingUpdated(); }
    void OnRFLibraryLibraryAdded (CRFLibraryManager*, CRFListData*) override { somethingUpdated(); }
    void OnRFLibraryLibraryRemoved (CRFLibraryManager*, CRFListData*) override { somethingUpdated(); }
    void OnRFLibraryItemAdded (CRFLibraryManager*, CRFListData*, CRFItemData*) override { somethingUpdated(); }
    void OnRFLibraryItemRemoved (CRFLibraryManager*, CRFListData*, CRFItemData*) override { somethingUpdated(); }
    void OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData*) override { somethingUpdated(); }

    void OnRFAudioPlayerSeqDataAdded (CRFAudioPlayerManager*, int, juce::Uuid) override { somethingUpdated(); }
    void OnRFAudioPlayerSeqDataRemoved (CRFAudioPlayerManager*, int, juce::Uuid) override { somethingUpdated(); }
    void OnRFAudioPlayerSeqDataChanged (CRFAudioPlayerManager*, int, juce::Uuid) override { somethingUpdated(); }

protected:
    void doWhenUpdated() override;

private:
    Saver m_save;
};
