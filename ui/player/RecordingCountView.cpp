#include "ui/player/RecordingCountView.h"

#include "base/CHVLResource.h"
#include "ui/player/FooterView.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
RecordingCountView::RecordingCountView()
{
    setName ("RecordingCountView");
    setOpaque (false);
    m_closeButton.SetImage (Picture::Load ("CatalogButtonCancel"), 1);
    m_closeButton.setComponentID ("RecordingCountViewClose");
    m_closeButton.setWantsKeyboardFocus (false);
    m_closeButton.addListener (this);
    addAndMakeVisible (m_closeButton);
    setSize (1, 1);
}

RecordingCountView::~RecordingCountView() { stopTimer(); }

void RecordingCountView::startBeat (int periodMs)
{
    m_iPeriodMs = periodMs;
    m_bBeating = true;
    startTimer (periodMs);
}

void RecordingCountView::beat()
{
    if (m_iLeadIn >= 0)
    {
        --m_iLeadIn;
    }
    else if (m_bCounting)
    {
        if (--m_iCount == 0)
        {
            // Fired from messages, so that the workflow may remove this view in answer.
            postCommandMessage (kRecStartMessage);
            postCommandMessage (kExitMessage);
            m_bCounting = false;
            stopTimer();
        }
    }
    else
    {
        m_bCounting = true;
        m_iCount = 4;
    }
    repaint();
}

juce::String RecordingCountView::getShownText() const
{
    if (m_bCounting)
        return juce::String (m_iCount);
    if (m_iLeadIn >= 0 && m_bBeating)
        return "Are You Ready?";
    return {};
}

void RecordingCountView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.3f));
    const auto text = getShownText();
    if (text.isEmpty())
        return;
    juce::Font font (FontManager::ResolveTypefaceName ("Arial Black"), m_bCounting ? 400.0f : 125.0f, juce::Font::bold);
    // A pane too narrow for the text gets it smaller, never cut.
    const float room = (float) getWidth() - 40.0f;
    if (const float width = font.getStringWidthFloat (text); width > room && room > 0.0f)
        font.setHeight (font.getHeight() * room / width);
    const int tw = (int) std::ceil (font.getStringWidthFloat (text));
    const int th = juce::roundToInt (font.getHeight());
    g.setFont (font);
    g.setColour (juce::Colours::white);
    g.drawText (text, (getWidth() - tw) / 2, (getHeight() - th) / 2, tw, th, juce::Justification::centred, false);
}

bool RecordingCountView::hitTest (int x, int y)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return true;
    const auto at = parent->getLocalPoint (this, juce::Point<int> (x, y));
    for (int i = parent->getIndexOfChildComponent (this); --i >= 0;)
    {
        auto* below = parent->getChildComponent (i);
        if (! below->isVisible() || ! below->getBounds().contains (at))
            continue;
        auto* hit = below->getComponentAt (below->getLocalPoint (parent, at));
        return hit == nullptr
               || (dynamic_cast<FooterView*> (hit) == nullptr && hit->findParentComponentOfClass<FooterView>() == nullptr);
    }
    return true;
}

void RecordingCountView::resized()
{
    m_closeButton.setTopLeftPosition ((getWidth() - m_closeButton.getWidth()) / 2,
                                      (getHeight() - m_closeButton.getHeight()) / 2 + 200);
}

void RecordingCountView::handleCommandMessage (int number)
{
    if (number == kRecStartMessage)
        notifyStateUpdated ("RecordingCountViewRecStart");
    else if (number == kExitMessage)
        notifyStateUpdated ("RecordingCountViewExit");
}

void RecordingCountView::buttonClicked (juce::Button* button) { notifyStateUpdated (button->getComponentID()); }
} // namespace Riffolo
