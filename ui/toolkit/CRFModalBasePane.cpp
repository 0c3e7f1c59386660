/*
 * Ties the menu bar to a count shared by all panes, and keeps each pane's content as its child so
 * both go together. Create attaches, sizes and fades in the pane before it adds the content; later
 * resizes centre the content in both directions.
 */
#include "ui/toolkit/CRFModalBasePane.h"

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/ToolkitHost.h"

namespace
{
int g_iOpenPanes = 0;
}

CRFModalBasePane::CRFModalBasePane()
{
    if (g_iOpenPanes++ == 0)
        if (auto* host = ToolkitHost::Get())
            host->EnableMenuBar (false);
}

CRFModalBasePane::~CRFModalBasePane()
{
    deleteAllChildren();
    if (--g_iOpenPanes == 0)
        if (auto* host = ToolkitHost::Get())
            host->EnableMenuBar (true);
}

int CRFModalBasePane::GetNumOpenPanes() noexcept
{
    return g_iOpenPanes;
}

CRFModalBasePane* CRFModalBasePane::Create (juce::Component* content, juce::Component*)
{
    auto* host = ToolkitHost::Get();
    auto* mainPane = host != nullptr ? host->GetMainPane() : nullptr;
    if (mainPane == nullptr)
    {
        // Create takes over the content even when it fails, so the caller must not use it after a
        // null result.
        delete content;
        return nullptr;
    }

    auto* pane = new CRFModalBasePane();
    mainPane->addChildComponent (pane);
    // This calls resized() while m_pContent is still null, so the content's starting place is set
    // below, not there.
    pane->setBounds (0, 0, mainPane->getWidth(), kHeight);
    juce::Desktop::getInstance().getAnimator().fadeIn (pane, kFadeMs);

    if (content != nullptr)
    {
        pane->m_pContent = content;
        pane->addAndMakeVisible (content);
        content->setTopLeftPosition (pane->getWidth() / 2 - content->getWidth() / 2, 20);
    }
    return pane;
}

void CRFModalBasePane::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Riffolo::ModalVeilColour));
}

void CRFModalBasePane::resized()
{
    if (m_pContent != nullptr)
        m_pContent->setTopLeftPosition (getWidth() / 2 - m_pContent->getWidth() / 2, getHeight() / 2 - m_pContent->getHeight() / 2);
}
