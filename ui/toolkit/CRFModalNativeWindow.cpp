/*
 * Shows a component in a window whose constructor blocks in a modal loop, which closeButtonPressed
 * and keyPressed end through exitModalState. The host's panes are hidden before the window appears
 * and restored by the destructor, so they stay hidden until the window is deleted. Other keys and
 * the command list, details and execution are relayed to the host, which is looked up on each call
 * because it may be absent.
 */
#include "ui/toolkit/CRFModalNativeWindow.h"

#include "base/CHVLLauncher.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/ToolkitHost.h"

CRFModalNativeWindow::CRFModalNativeWindow (juce::Component* content, const juce::String& title, const juce::String& url)
    : juce::DialogWindow ("RFPreferencesWindow", juce::Colour (Riffolo::WindowBackdropColour), false, true, 1.0f)
{
    m_pContent = content;
    if (auto* host = ToolkitHost::Get())
        host->HidePanesToShowModalWindow();

    setOpaque (true);
    setName (title);

    const int w = content != nullptr ? juce::jmax (1, content->getWidth()) : 1;
    const int h = content != nullptr ? juce::jmax (1, content->getHeight()) : 1;
    setUsingNativeTitleBar (true);
    setContentOwned (content, true);
    centreWithSize (w, h);
    setWantsKeyboardFocus (false);
    setVisible (true);
    toFront (false);

    // Has to come before runModalLoop, which does not return until the window is dismissed.
    if (IsOpenableURL (url))
        CHVLLauncher::OpenURL (juce::URL (url));

    runModalLoop();
}

CRFModalNativeWindow::~CRFModalNativeWindow()
{
    // This body runs before the base class destructors, so the panes come back while the window
    // still exists.
    if (auto* host = ToolkitHost::Get())
        host->ShowPanesAfterModalWindow();
}

bool CRFModalNativeWindow::IsOpenableURL (const juce::String& url)
{
    return url.isNotEmpty() && juce::URL (url).isWellFormed() && CHVLLauncher::IsWebAddress (url);
}

void CRFModalNativeWindow::closeButtonPressed()
{
    // Only ends the loop: the constructor is still running inside it, so the object cannot be
    // deleted here.
    exitModalState (0);
}

bool CRFModalNativeWindow::keyPressed (const juce::KeyPress& key)
{
    // The key code may arrive in either letter case, so both are tested. Escape matches only with
    // no modifier held.
    if (key == juce::KeyPress::escapeKey || (key.getKeyCode() == 'w' && key.getModifiers().isCommandDown())
        || (key.getKeyCode() == 'W' && key.getModifiers().isCommandDown()))
        exitModalState (0);
    else if (auto* host = ToolkitHost::Get())
        host->ProcessKeyEvent (key, nullptr);
    return false;
}

juce::ApplicationCommandTarget* CRFModalNativeWindow::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void CRFModalNativeWindow::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    if (auto* host = ToolkitHost::Get())
        if (auto* target = host->GetCommandTarget())
            target->getAllCommands (commands);
}

void CRFModalNativeWindow::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    if (auto* host = ToolkitHost::Get())
        if (auto* target = host->GetCommandTarget())
            target->getCommandInfo (id, info);
}

bool CRFModalNativeWindow::perform (const InvocationInfo& info)
{
    if (auto* host = ToolkitHost::Get())
        if (auto* target = host->GetCommandTarget())
            return target->perform (info);
    return false;
}
