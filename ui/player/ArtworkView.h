#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/player/FileImageComponent.h"
#include "ui/toolkit/ListenerRegistrations.h"

namespace Riffolo
{
// The cover of the loaded song, handed on to the song status view's mirror.
//
// Threads: the song change only posts; everything else on the message thread.
class ArtworkView : public TemplateView, public Tessaro::FileImageComponentListener, public CRFAudioPlayerManagerListener
{
public:
    ArtworkView();
    ~ArtworkView() override;

    void fileImageComponentChanged (juce::Image image) override;
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { refresh (true); }

    void update() override;
    void customize() override;
    juce::String getBackgroundName() override { return "BackgroundArtwork"; }
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    Tessaro::FileImageComponent& getImageBox() noexcept { return *m_pImage; }

private:
    CRFAudioPlayerManager* m_pPlayer = nullptr;
    std::unique_ptr<Tessaro::FileImageComponent> m_pImage;
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArtworkView)
};
} // namespace Riffolo
