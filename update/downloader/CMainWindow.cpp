/*
 * Builds the window around its pane, which it then owns, and passes a press of the close button to
 * onClose; the window does not hide or delete itself.
 */
#include "update/downloader/CMainWindow.h"

#include "ui/toolkit/RFColours.h"

CMainWindow::CMainWindow (const juce::String& name)
    : juce::DocumentWindow (name, juce::Colour (Riffolo::BackgroundColour), juce::DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar (true);
    m_pPane = new CBasePane ({ 0, 0, kWidth, kHeight });
    setContentOwned (m_pPane, true);
    setResizable (true, true);
    setResizeLimits (kWidth, kHeight, kWidth * 2, kHeight * 2);
    centreWithSize (getWidth(), getHeight());
}

void CMainWindow::closeButtonPressed()
{
    if (onClose)
        onClose();
}
