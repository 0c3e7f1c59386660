/*
 * Turns frame numbers into vertical offsets once, at construction, then paints the part of the
 * strip that fits the button's state.
 */
#include "ui/player/SimpleImageButton.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
SimpleImageButton::SimpleImageButton (const juce::String& name, const juce::Image& strip, int frames, int overFrame,
                                      int downFrame, int disabledFrame, int onFrame, float disabledOpacity)
    : juce::Button (name), m_imgStrip (strip), m_fDisabledOpacity (disabledOpacity)
{
    // A strip 120 high with 4 frames gives frames of 30, so frame 2 starts at 60. A count of zero
    // or less takes the whole strip as one frame and avoids dividing by zero.
    m_iFrameHeight = frames > 0 ? Picture::Height (strip) / frames : Picture::Height (strip);
    m_iOverOffset = overFrame * m_iFrameHeight;
    m_iDownOffset = downFrame * m_iFrameHeight;
    m_iDisabledOffset = disabledFrame * m_iFrameHeight;
    m_iOnOffset = onFrame * m_iFrameHeight;
    setSize (Picture::Width (strip), m_iFrameHeight);
    setWantsKeyboardFocus (false);
}

// The order sets the priority: disabled, pressed, toggled on, mouse over, normal. A disabled
// button that is toggled on still shows its on frame.
int SimpleImageButton::getFrameOffset (bool isMouseOver, bool isButtonDown) const
{
    if (! isEnabled())
        return getToggleState() ? m_iOnOffset : m_iDisabledOffset;
    if (isButtonDown)
        return m_iDownOffset;
    if (getToggleState())
        return m_iOnOffset;
    return isMouseOver ? m_iOverOffset : 0;
}

void SimpleImageButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    if (! m_imgStrip.isValid())
        return;
    g.setOpacity (isEnabled() ? 1.0f : m_fDisabledOpacity);
    const int w = getWidth(), h = getHeight();
    Picture::DrawPart (g, m_imgStrip, { 0, getFrameOffset (isMouseOver, isButtonDown), w, h }, { w, h });
}
} // namespace Riffolo
