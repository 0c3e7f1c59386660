#pragma once

#include "app/TaskFirer.h"
#include "ui/core/TemplateView.h"

namespace Riffolo
{
class ArtworkView;
class SongInfoView;
class TempoPitchView;

// The left column of the player: the cover, the song information and the tempo and pitch
// editors, in one of three arrangements picked by the height above the editors, with a faint
// mirror of the cover in two of them. Message thread only.
class SongStatusView : public TemplateView, public TaskFirer
{
public:
    static constexpr float kMirrorOpacity = 0.15f;

    SongStatusView();
    ~SongStatusView() override;

    // The arrangement for a column of width w whose height above the editors is a.
    static int ArrangementFor (int a, int w) noexcept;

    void setDispatcher (TaskDispatcher* dispatcher) override;
    // pixelsPerPoint: Picture::kScale for a bundle picture, 1 for a cover read from a file.
    void setMirrorArtworkImage (juce::Image image, int pixelsPerPoint = 1);

    void update() override {}
    void customize() override;
    void resized() override;
    void paintChildren (juce::Graphics&) override;
    int getDefaultWidth() override { return 200; }
    int getDefaultHeight() override { return 200; }


private:
    std::unique_ptr<TemplateView> m_pBlank;
    std::unique_ptr<ArtworkView> m_pArtwork;
    std::unique_ptr<SongInfoView> m_pSongInfo;
    std::unique_ptr<TempoPitchView> m_pTempoPitch;
    juce::Image m_imgMirror;
    int m_iMirrorScale = 1;
    int m_iArrangement = 0;

    friend struct SongStatusViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongStatusView)
};
} // namespace Riffolo
