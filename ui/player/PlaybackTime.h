#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/core/DragValueEditLabel.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

class CRFAudioPlayerManager;

namespace Riffolo
{
// The large time readout of the transport bar: the play position every 20 ms, and a position
// control (drag the number, turn the wheel, or click and type a time).
//
// Threads: player events only post; everything else on the message thread.
class PlaybackTime : public TemplateView,
                     public juce::Label::Listener,
                     public DragValueEditLabelListener,
                     public CRFAudioPlayerManagerListener,
                     public GuiManagerListener
{
public:
    static constexpr const char* DefaultTime = "00:00.000";
    enum { kRangeMessage = 0 };

    PlaybackTime();
    ~PlaybackTime() override;

    DragValueEditLabel& getTimeLabel() noexcept { return *m_pTimeLabel; }

    void update() override;
    void customize() override;
    void staticPlacement() override;
    void paintChildren (juce::Graphics&) override;
    void commandMessageReceived (int number) override;
    juce::String getBackgroundName() override { return "BackgroundSongTime"; }
    int getDefaultWidth() override;
    int getDefaultHeight() override;

    void labelTextChanged (juce::Label*) override;
    void textEditEntered() override;
    void textEditExit() override;
    void guiIdle20() override;
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int) override;

private:
    CRFAudioPlayerManager* m_pPlayer = nullptr;
    std::unique_ptr<DragValueEditLabel> m_pTimeLabel;
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaybackTime)
};
} // namespace Riffolo
