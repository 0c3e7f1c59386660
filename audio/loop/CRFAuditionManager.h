#pragma once

#include "audio/loop/CRFAuditionManagerListener.h"
#include "audio/loop/CRFLoopPlayer.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Plays short guitar riffs from the application's resources in a loop, so that an effect program
// can be heard without playing. The riffs are listed in "Audition.xml" in the application data
// folder (started from the template "Audition_Template"); the selection is kept there.
// Threads: Process on the audio thread; everything else on the message thread. The class lock of
// the singleton guards the listener list; each decode pass takes the player's own lock, which
// lives as long as the player (the class lock is a static that may go first at exit).
class CRFAuditionManager : public CHVLSingleton<CRFAuditionManager>,
                           public CHVLListenerOwner<CRFAuditionManagerListener>,
                           public CRFLoopPlayer
{
public:
    static constexpr int kPriority = 6;
    static constexpr double kDefaultLevel = 5.0;

    // A player on its own list file (the application's instance uses Audition.xml).
    explicit CRFAuditionManager (const juce::File& listFile);
    ~CRFAuditionManager() override;

    juce::CriticalSection& ObtainCriticalSection() override { return CHVLSingleton<CRFAuditionManager>::sm_mCritical; }

    void Load();
    void ReloadRiffs();
    // Menu ids are the riffs' places in the list, from 1. False when no reader opens the riff.
    bool SetRiffByMenuId (int id, bool play, bool unused = false);
    juce::Uuid ConvertID (int id) const;
    void SetAuditionLevel (const juce::Uuid& id);
    bool SetSong (const juce::String& path, bool play);
    void Play();
    void Stop();
    bool Save() const;
    void ClearSong() {}

    // Audio thread.
    void Process (float** out, int frames) noexcept { ProcessLoop (out, frames); }

    bool IsPlaying() const noexcept { return IsLoopPlaying(); }
    const juce::PopupMenu& GetMenu() const noexcept { return m_menu; }
    juce::Uuid GetSelectedID() const noexcept { return m_selected; }
    const juce::File& GetListFile() const noexcept { return m_listFile; }

private:
    friend class CHVLSingleton<CRFAuditionManager>;
    CRFAuditionManager();

    juce::XmlElement* RiffAt (int id) const;
    juce::XmlElement* RiffWithID (const juce::Uuid& id) const;
    juce::String SearchPathByID (int id) const;

    juce::File m_listFile;
    std::unique_ptr<juce::XmlElement> m_pDocument;
    juce::XmlElement* m_pSettings = nullptr;
    juce::XmlElement* m_pRiffs = nullptr;
    juce::PopupMenu m_menu;
    juce::Uuid m_selected { juce::Uuid::null() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAuditionManager)
};
