#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/player/TempoPitchEditHolder.h"
#include "ui/toolkit/ListenerRegistrations.h"

namespace Riffolo
{
// Below the song information: two selector buttons on the left switch between the tempo and the
// pitch editor, which share one place on the right.
//
// Threads: the song change only posts; everything else on the message thread.
class TempoPitchView : public TemplateView, public juce::Button::Listener, public CRFAudioPlayerManagerListener
{
public:
    TempoPitchView();
    ~TempoPitchView() override;

    void update() override;
    void customize() override;
    void staticPlacement() override;
    juce::String getBackgroundName() override { return "BackgroundTempoPitch"; }
    int getDefaultWidth() override;
    int getDefaultHeight() override;

    void buttonClicked (juce::Button*) override;
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;

    TempoPitchEditHolder& getEditor (int index) { return *m_apEditors[index]; }

private:
    CRFAudioPlayerManager* m_pPlayer = nullptr;
    juce::OwnedArray<CRFTextButton> m_apSelectors;
    juce::OwnedArray<TempoPitchEditHolder> m_apEditors;
    int m_iSelected = 0;
    ListenerRegistrations m_listening;

    friend struct TempoPitchViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoPitchView)
};
} // namespace Riffolo
