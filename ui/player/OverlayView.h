#pragma once

#include "ui/player/GreyModalFrame.h"
#include "ui/player/LiveAudioInputView.h"
#include "ui/toolkit/CRFTextButton.h"

namespace Riffolo
{
// The recording input panel: the live traces of the processed guitar and of the master mix in a
// grey frame, with a close box. Message thread only (the traces feed on the audio thread).
class OverlayView : public juce::Component, public juce::MessageListener, public juce::Button::Listener
{
public:
    OverlayView();
    ~OverlayView() override;

    CRFTextButton& getCloseButton() noexcept { return m_close; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleMessage (const juce::Message&) override {}
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<LiveAudioInputView> m_pGuitar, m_pMaster;
    GreyModalFrame m_frame;
    CRFTextButton m_close;

    friend struct OverlayViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlayView)
};
} // namespace Riffolo
