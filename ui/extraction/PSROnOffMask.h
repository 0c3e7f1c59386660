#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "engine/CRFEffectListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFEffectManager;
class CRFAudioPlayerManager;

namespace Riffolo
{
// The dark veil over the part-extraction editor while extraction is bypassed or no song is
// loaded; a click on it switches extraction on. Engine and player events may come on any thread
// and only post; drawing and state reads happen on the message thread.
class PSROnOffMask : public juce::Component, public CRFEffectListener, public CRFAudioPlayerManagerListener
{
public:
    PSROnOffMask();

    // Whether the veil is shown: extraction bypassed or no song.
    bool isShown() const;

    void paint (juce::Graphics&) override;
    bool hitTest (int, int) override { return isShown(); }
    void mouseDown (const juce::MouseEvent&) override;
    void handleCommandMessage (int) override { repaint(); }

    void OnRFEffectVuskPassed (CRFEffectManager*) override { postCommandMessage (0); }
    void OnRFEffectVuskBypassed (CRFEffectManager*) override { postCommandMessage (0); }
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { postCommandMessage (0); }

private:
    CRFEffectManager* m_pEffects = nullptr;
    CRFAudioPlayerManager* m_pPlayer = nullptr;

    ListenerRegistrations m_listening; // last: the sources let go of this first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSROnOffMask)
};
} // namespace Riffolo
