#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

#include <juce_core/juce_core.h>

#include <memory>

class CRFItemData;

// Told after each successful restore; nothing implements it yet.
class CRFAutoloadManagerListener
{
public:
    virtual ~CRFAutoloadManagerListener() = default;
    virtual void OnRFAutoloadSongRestored (class CRFAutoloadManager*) {}
    virtual void OnRFAutoloadGuitarProgramRestored (class CRFAutoloadManager*) {}
    virtual void OnRFAutoloadPSRProgramRestored (class CRFAutoloadManager*) {}
};

// What the autoload manager needs of the song player; the application installs one over the real
// player (SetPlayer). Without one no song is restored and the stored song stays as it was.
// Message thread.
class CRFAutoloadPlayer
{
public:
    virtual ~CRFAutoloadPlayer() = default;
    virtual juce::Uuid GetSongID() = 0;
    virtual juce::Uuid GetSongOriginalID() = 0;
    // The play position in seconds (0 without a song).
    virtual double GetPosition() = 0;
    // Loads the song item without playing, at the position; false when its file cannot be opened.
    virtual bool SetSong (CRFItemData* item, double position) = 0;
};

// Brings the application back as the user left it: the song, the guitar program and the
// part-extraction program, each with its unsaved edits, kept in the preferences section "Autoload".
// The constructor restores; saveItemsToPrefs writes. Message thread, under the class lock.
class CRFAutoloadManager : public CHVLSingleton<CRFAutoloadManager>,
                           public CHVLListenerOwner<CRFAutoloadManagerListener>
{
public:
    static void SetPlayer (CRFAutoloadPlayer* player) noexcept;

    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    void loadItemsFromPrefs();
    void saveItemsToPrefs();
    bool restoreSong();
    bool restoreGuitarProgram();
    bool restorePSRProgram();
    bool loadFirstGuitarProgram();
    bool loadFirstPSRProgram();
    // Reapply a stored program copy; values outside what the chain can take are left out.
    void loadEditedGuitarProgram (const juce::XmlElement* item);
    void loadEditedPSRProgram (const juce::XmlElement* item);
    void saveCurrentSongState();
    void saveCurrentGuitarProgramState();
    void saveCurrentPSRProgramState();


private:
    friend class CHVLSingleton<CRFAutoloadManager>;
    CRFAutoloadManager();
    ~CRFAutoloadManager() override;

    bool restoreProgram (bool psr);
    bool loadFirstProgram (bool psr);
    void saveCurrentProgramState (bool psr);

    std::unique_ptr<juce::XmlElement> m_pAutoloadXml;
    bool m_bCanMusicLoad = true;
    bool m_bCanEffectLoad = true;
    bool m_bCanPSRLoad = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAutoloadManager)
};
