/*
 * Runs the common life cycle of views that stand on one background picture. initialize loads the
 * picture first, because the default size comes from its bounds, and then calls the subclass hooks
 * in a fixed order. Later changes arrive through refresh or as posted command messages, which
 * handleCommandMessage turns back into direct calls.
 */
#include "ui/core/TemplateView.h"

#include "base/CHVLResource.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
int TemplateView::getDefaultWidth()
{
    // A picture that is missing counts as none: the view stays findable at 1 × 1.
    if (getBackgroundName().isEmpty() || m_backgroundBounds.isEmpty())
        return 1;
    // The product is truncated: bounds 301 wide at a scale of 1.5 give 451.
    return (int) ((float) m_backgroundBounds.getWidth() * juce::Desktop::getInstance().getGlobalScaleFactor());
}

int TemplateView::getDefaultHeight()
{
    if (getBackgroundName().isEmpty() || m_backgroundBounds.isEmpty())
        return 1;
    return (int) ((float) m_backgroundBounds.getHeight() * juce::Desktop::getInstance().getGlobalScaleFactor());
}

void TemplateView::initialize()
{
    if (const auto name = getBackgroundName(); name.isNotEmpty())
    {
        m_background = Picture::Load (name);
        m_backgroundBounds = Picture::Bounds (m_background);
    }
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    customize();
    update();
    // A change of size calls resized at once, so customize must have built the children by now;
    // staticPlacement then finds the final size.
    setSize (getDefaultWidth(), getDefaultHeight());
    staticPlacement();
}

void TemplateView::refresh (bool byMessage)
{
    if (byMessage)
    {
        postCommandMessage (kRefreshMessage);
        return;
    }
    repaint();
    resized();
    update();
}

void TemplateView::invokeUpdateByMessage() { postCommandMessage (kUpdateMessage); }

void TemplateView::paint (juce::Graphics& g)
{
    paintBackground (g);
    paintChildren (g);
}

void TemplateView::paintBackground (juce::Graphics& g)
{
    if (getBackgroundName().isNotEmpty() && m_background.isValid())
        m_backgroundCache.draw (g, getWidth(), getHeight(), m_background.getPixelData(),
                                [this] (juce::Graphics& cached) { Picture::DrawInto (cached, m_background, getLocalBounds()); });
}

void TemplateView::paintUncached (juce::Graphics& g)
{
    if (getBackgroundName().isNotEmpty() && m_background.isValid())
        Picture::DrawInto (g, m_background, getLocalBounds());
    paintChildren (g);
}

void TemplateView::handleCommandMessage (int commandId)
{
    // The refresh message calls refresh with false, since true would post the same message again
    // without end.
    if (commandId == kUpdateMessage)
        update();
    else if (commandId == kRefreshMessage)
        refresh (false);
    else
        commandMessageReceived (commandId);
}
} // namespace Riffolo
