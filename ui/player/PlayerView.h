#pragma once

#include "app/TaskFirer.h"
#include "ui/core/TemplateView.h"

namespace Riffolo
{
class SongStatusView;
class TimelineView;
class FooterView;

// The song player at the bottom of the main window: the song status column on the left, the
// timeline on the right and the transport bar along the bottom. Message thread only.
class PlayerView : public TemplateView, public TaskFirer
{
public:
    PlayerView();
    ~PlayerView() override;

    void setDispatcher (TaskDispatcher* dispatcher) override;

    void update() override {}
    void customize() override;
    void resized() override;
    juce::String getBackgroundName() override { return "BackgroundTimeScale"; }
    int getDefaultWidth() override { return 970; }
    int getDefaultHeight() override { return 200; }


private:
    std::unique_ptr<SongStatusView> m_pSongStatus;
    std::unique_ptr<TimelineView> m_pTimeline;
    std::unique_ptr<FooterView> m_pFooter;

    friend struct PlayerViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlayerView)
};
} // namespace Riffolo
