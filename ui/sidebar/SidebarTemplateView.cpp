/*
 * Builds and refreshes the common frame of a sidebar tool, leaving its content to virtual hooks.
 * initialize runs customize before setSize, so the first layout already finds the tool's children.
 * A refresh repaints, lays out and updates, either at once or later through handleMessage.
 */
#include "ui/sidebar/SidebarTemplateView.h"

#include "base/CHVLMessage.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/sidebar/ToolEffects.h"
#include "ui/toolkit/PostedMessage.h"
#include "ui/toolkit/RFPicture.h"

SidebarTemplateView::SidebarTemplateView (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (Riffolo::ToolEffects (effects))
{
}

SidebarTemplateView::~SidebarTemplateView() = default;

void SidebarTemplateView::initialize()
{
    setWantsKeyboardFocus (false);
    m_listening.add (m_pEffectManager, this);
    m_pPowerButton = std::make_unique<CRFTextButton>();
    Riffolo::SidebarStyles::StylePowerButton (*m_pPowerButton, *this, this);
    customize();
    setSize (getDefaultWidth(), getDefaultHeight());
    update();
}

void SidebarTemplateView::refresh (bool post)
{
    if (post)
    {
        // JUCE takes over the message and drops it if the view is deleted before delivery.
        postMessage (new CHVLMessage (0, 0, 0, this));
        return;
    }
    repaint();
    resized();
    update();
}

void SidebarTemplateView::update()
{
    updatePowerButton();
}

int SidebarTemplateView::getDefaultWidth()
{
    if (getBackgroundName().isEmpty())
        return 200;
    const auto image = Riffolo::Picture::Load (getBackgroundName());
    // The scaled size is cut to whole pixels: a 150 pixel wide picture at factor 1.5 gives 225.
    return (int) ((float) Riffolo::Picture::Width (image) * juce::Desktop::getInstance().getGlobalScaleFactor());
}

int SidebarTemplateView::getDefaultHeight()
{
    if (getBackgroundName().isEmpty())
        return 100;
    const auto image = Riffolo::Picture::Load (getBackgroundName());
    return (int) ((float) Riffolo::Picture::Height (image) * juce::Desktop::getInstance().getGlobalScaleFactor());
}

void SidebarTemplateView::resized()
{
    if (m_pPowerButton != nullptr)
        m_pPowerButton->setTopLeftPosition (kPowerX, kPowerY);
}

void SidebarTemplateView::handleMessage (const juce::Message& message)
{
    if (! Riffolo::IsPostedTo (message, this))
        return;
    repaint();
    resized();
    update();
}

void SidebarTemplateView::buttonClicked (juce::Button* button)
{
    // Without the null test, a null button would match a power button that has not been created
    // yet.
    if (button != nullptr && button == m_pPowerButton.get())
        powerButtonClicked (button);
}
