/*
 * Sets two live input traces side by side in a grey frame, and passes a click on the close box to
 * GuiManager instead of hiding itself.
 */
#include "ui/player/OverlayView.h"

#include "base/CHVLResource.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
OverlayView::OverlayView()
{
    setName ("OverlayView");
    m_close.SetImage (Picture::Load ("CommonButtonClose"), 1);
    m_close.setWantsKeyboardFocus (false);
    m_close.addListener (this);
    addAndMakeVisible (m_close);
    m_pGuitar = std::make_unique<LiveAudioInputView> (LiveAudioInputView::kGuitar);
    m_pMaster = std::make_unique<LiveAudioInputView> (LiveAudioInputView::kMaster);
    addAndMakeVisible (*m_pGuitar);
    addAndMakeVisible (*m_pMaster);
    // Runs resized(), which dereferences both traces, so it comes after they are made.
    setSize (1, 1);
}

OverlayView::~OverlayView()
{
    m_pGuitar.reset();
    m_pMaster.reset();
}

void OverlayView::paint (juce::Graphics& g) { m_frame.paint (g, getWidth(), getHeight()); }

void OverlayView::resized()
{
    const int w = getWidth(), h = getHeight();
    // At a width of 800 the guitar trace covers 40 to 390 and the master 410 to 760, leaving 20
    // between them and 40 at each side.
    m_pGuitar->setBounds (40, 30, w / 2 - 50, h - 75);
    m_pMaster->setBounds (m_pGuitar->getWidth() + 60, 30, w / 2 - 50, h - 75);
    m_close.setTopLeftPosition (7, 2);
}

void OverlayView::buttonClicked (juce::Button* button)
{
    if (button == &m_close)
        if (auto* views = GuiManager::GetInstance())
            views->setRecordingInputView (false, true);
}
} // namespace Riffolo
