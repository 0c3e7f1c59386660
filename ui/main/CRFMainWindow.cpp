#include "ui/main/CRFMainWindow.h"

#include "app/CRFKeyEventHandler.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "base/CHVLNumber.h"
#include "base/CHVLMessage.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/main/CRFMainPane.h"
#include "ui/core/GuiManager.h"
#include "ui/main/LocalizedText.h"
#include "ui/main/WelcomeView.h"
#include "ui/toolkit/NativeWindowFrame.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/ToolkitHost.h"

namespace
{
const char* const kWindow = "Window";
const char* const kSettings = "Settings";
const char* const kPosAndSize = "PosAndSize";

// The stored state with every number read through the checked reader and kept to a range a
// window can have, so no stored text overflows the window's rectangle.
juce::String checkedWindowState (const juce::String& state)
{
    auto tokens = juce::StringArray::fromTokens (state, false);
    tokens.removeEmptyStrings();
    for (auto& token : tokens)
        if (token.containsOnly ("+-0123456789"))
            token = juce::String (juce::jlimit (-32768, 32767, CHVLNumber::ReadInt (token)));
    return tokens.joinIntoString (" ");
}

int shownMenuBarHeight (juce::DocumentWindow& window)
{
    auto* bar = window.getMenuBarComponent();
    return bar != nullptr ? bar->getHeight() : 0;
}
} // namespace

CRFMainWindow::CRFMainWindow()
    : juce::DocumentWindow ("RFMainWindow", juce::Colour (Riffolo::WindowBackdropColour), 0, true)
{
    auto* pane = new CRFMainPane();
    m_pMainPane = pane;
    // The window is drawn by the framework's software renderer: an OpenGL context is left out, so
    // the window works on every display, virtual ones included.
    setOpaque (true);
    setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, true);
    setUsingNativeTitleBar (true);
    setWantsKeyboardFocus (false);
    setName (Riffolo::LocalizedText ("AppName"));
    addKeyListener (this);
    setContentOwned (pane, false);
    if (auto* views = GuiManager::GetInstance())
        views->SetTitleBarHeight (kNativeTitleBarHeight);

    setResizable (true, true);
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto area = display != nullptr ? display->userArea : juce::Rectangle<int> (0, 0, 1920, 1080);
    setResizeLimits (kMinContentWidth, kMinContentHeight + getTitleBarHeight() + shownMenuBarHeight (*this),
                     juce::jmax (kMinContentWidth, area.getWidth()), juce::jmax (kMinContentHeight, area.getHeight()));

    auto* preferences = Preferences::GetInstance();
    juce::String state = "DefaultBoundsMac";
    if (preferences != nullptr)
    {
        auto* settings = preferences->GetParam (kWindow, kSettings, true);
        if (settings != nullptr && ! settings->hasAttribute (kPosAndSize))
            preferences->SetAttribute (kWindow, kSettings, kPosAndSize, juce::String ("DefaultBoundsMac"));
        state = preferences->GetStringAttribute (kWindow, kSettings, kPosAndSize, {});
    }
    if (! restoreWindowStateFromString (checkedWindowState (state)))
        setBounds (0, 100, getWidth(), getHeight());
    setBounds (ApplyMinimumSize (getBounds()));

    applyNativeLimits();
    if (auto* devices = CRFAudioDeviceManager::GetInstance())
        devices->AddListener (this);
    if (auto* views = GuiManager::GetInstance())
        views->AddListener (this);

    if (auto* commands = CommandManager::GetInstance())
    {
        auto& framework = commands->getCommandManager();
        framework.registerAllCommandsForTarget (this);
        framework.setFirstCommandTarget (this);
        addKeyListener (framework.getKeyMappings());
        registerMenuBar (commands);
    }
}

CRFMainWindow::~CRFMainWindow()
{
    stopTimer();
    cancelPendingUpdate();
    if (auto* devices = CRFAudioDeviceManager::GetInstance())
        devices->RemoveListener (this);
    if (auto* views = GuiManager::GetInstance())
        views->RemoveListener (this);
    SavePosition();
    if (auto* commands = CommandManager::GetInstance())
    {
        auto& framework = commands->getCommandManager();
        removeKeyListener (framework.getKeyMappings());
        if (framework.getFirstCommandTarget (0) == this)
            framework.setFirstCommandTarget (nullptr);
    }
    setMenuBar (nullptr);
    removeKeyListener (this);
}

juce::Rectangle<int> CRFMainWindow::ApplyMinimumSize (juce::Rectangle<int> bounds) noexcept
{
    if (bounds.getWidth() <= 969)
        bounds.setWidth (970);
    if (bounds.getHeight() < kMinWindowHeight)
        bounds.setHeight (kMinWindowHeight);
    return bounds;
}

juce::Point<int> CRFMainWindow::GetNativeMinimumSize() const
{
    const double scale = NativeWindowFrame::GetPixelsPerPoint (*this);
    return { juce::roundToInt (kMinContentWidth * scale), juce::roundToInt (kMinWindowHeight * scale) };
}

juce::Point<int> CRFMainWindow::GetNativeMaximumSize() const
{
    const auto area = NativeWindowFrame::GetWorkArea();
    const auto frame = NativeWindowFrame::GetFrameExtents (*this);
    return { area.getWidth() - frame.getLeftAndRight(), area.getHeight() - frame.getTopAndBottom() };
}

void CRFMainWindow::applyNativeLimits()
{
    auto* peer = isOnDesktop() ? getPeer() : nullptr;
    if (peer == nullptr)
        return;
    // The framework would give the window manager its limits in points: the peer keeps none, and
    // the limits in pixels are set here after each of its own size hints, now and once more after
    // the framework has finished with the event at hand (it writes its hints after a move too).
    peer->setConstrainer (nullptr);
    writeNativeLimits();
    triggerAsyncUpdate();
}

void CRFMainWindow::writeNativeLimits()
{
    if (isOnDesktop() && getPeer() != nullptr)
        NativeWindowFrame::SetSizeLimits (*this, GetNativeMinimumSize(), GetNativeMaximumSize());
}

void CRFMainWindow::handleAsyncUpdate() { writeNativeLimits(); }

void CRFMainWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    applyNativeLimits();
    if (isVisible() && ! m_bFitted && ! isTimerRunning())
    {
        m_iFitTries = 0;
        startTimer (50);
    }
}

void CRFMainWindow::timerCallback()
{
    // The window manager frames the window a moment after it is mapped; without one there is no frame to wait for.
    const bool framed = NativeWindowFrame::HasFrameExtents (*this);
    if (! framed && NativeWindowFrame::HasWindowManager() && ++m_iFitTries < 100)
        return;
    stopTimer();
    fitToDesktop();
}

void CRFMainWindow::fitToDesktop()
{
    m_bFitted = true;
    if (! NativeWindowFrame::IsMapped (*this))
        return;
    auto& desktop = juce::Desktop::getInstance();
    const double displayScale = NativeWindowFrame::GetPixelsPerPoint (*this) / desktop.getGlobalScaleFactor();
    const float fitted = GuiManager::FitDesktopScale (desktop.getGlobalScaleFactor() * (float) displayScale,
                                                      NativeWindowFrame::GetWorkArea(),
                                                      { kMinContentWidth, kMinWindowHeight },
                                                      NativeWindowFrame::GetFrameExtents (*this));
    if (fitted < desktop.getGlobalScaleFactor() * (float) displayScale)
    {
        desktop.setGlobalScaleFactor (fitted / (float) displayScale);
        setBounds (getBounds());
    }
    const auto inside = NativeWindowFrame::KeepInside (*this, ApplyMinimumSize (getBounds()));
    if (inside != getBounds())
        setBounds (inside);
    applyNativeLimits();
}

CRFMainPane* CRFMainWindow::GetMainPane() const
{
    return m_pMainPane.getComponent();
}

void CRFMainWindow::setDispatcher (Riffolo::TaskDispatcher* dispatcher)
{
    Riffolo::TaskFirer::setDispatcher (dispatcher);
    if (auto* pane = GetMainPane())
        pane->setDispatcher (dispatcher);
}

void CRFMainWindow::registerMenuBar (juce::MenuBarModel* model)
{
    setMenuBar (model, kMenuBarHeight);
    setResizeLimits (kMinContentWidth, kMinContentHeight + getTitleBarHeight() + shownMenuBarHeight (*this),
                     getConstrainer()->getMaximumWidth(), getConstrainer()->getMaximumHeight());
    applyNativeLimits();
}

void CRFMainWindow::SavePosition()
{
    if (auto* preferences = Preferences::GetInstance())
        preferences->SetAttribute (kWindow, kSettings, kPosAndSize, getWindowStateAsString());
}

void CRFMainWindow::checkLaunchDialogs()
{
    if (Riffolo::WelcomeView::IsSongEmpty (true))
    {
        postMessage (new CHVLMessage (kShowWelcome, 0, 0, this));
        return;
    }
    postMessage (new CHVLMessage (kEnableMenuBar, 0, 0, this));
    postMessage (new CHVLMessage (kCheckAudioDevice, 0, 0, this));
}

void CRFMainWindow::handleMessage (const juce::Message& message)
{
    const auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    if (posted == nullptr)
        return;
    if (posted->m_iID == kInterfaceDisconnected)
        return showDisconnectionWarning();
    if (posted->m_pParam != this)
        return;

    switch (posted->m_iID)
    {
        case kShowWelcome:
            // A modal view opened before the first loop stays: the welcome would close it, and with it
            // the progress window of a rip under way. A song opened meanwhile is not covered by it.
            if (auto* views = GuiManager::GetInstance(); views != nullptr && ! views->isRippingShown() && ! views->isAboutShown()
                                                         && Riffolo::WelcomeView::IsSongEmpty (true))
                views->setWelcomeToRiffoloShown (true, true);
            break;
        case kEnableMenuBar:
            if (auto* host = ToolkitHost::Get())
                host->EnableMenuBar (true);
            break;
        case kCheckAudioDevice:
            if (auto* devices = CRFAudioDeviceManager::GetInstance())
                devices->checkAudioDeviceSelected (false);
            break;
        default: break;
    }
}

void CRFMainWindow::OnRFAudioDeviceDisconnected (CRFAudioDeviceManager*)
{
    // The device's own thread, with the device lock held: only post.
    postMessage (new CHVLMessage (kInterfaceDisconnected, 0, 0, this));
}

void CRFMainWindow::showDisconnectionWarning()
{
    // A notice, not a question: the program keeps running and quits only through the normal shut-down.
    if (m_bDisconnectionWarningShown.exchange (true))
        return;
    juce::Component::SafePointer<CRFMainWindow> self (this);
    auto options = juce::MessageBoxOptions()
                       .withIconType (juce::MessageBoxIconType::WarningIcon)
                       .withTitle (Riffolo::LocalizedText ("AlertDialogWindow_DisconnectedRiffolo_Title"))
                       .withMessage (Riffolo::LocalizedText ("AlertDialogWindow_DisconnectedRiffolo_Message"))
                       .withButton (Riffolo::LocalizedText ("Common_Action_OK"))
                       .withAssociatedComponent (this);
    juce::AlertWindow::showAsync (options, [self] (int) {
        if (self != nullptr)
            self->m_bDisconnectionWarningShown = false;
    });
}

void CRFMainWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void CRFMainWindow::moved()
{
    juce::DocumentWindow::moved();
    applyNativeLimits();
}

void CRFMainWindow::resized()
{
    juce::DocumentWindow::resized();
    applyNativeLimits();
    // A window made smaller than its limits cuts the content rather than squeezing it.
    if (auto* content = getContentComponent())
        content->setSize (juce::jmax (kMinContentWidth, content->getWidth()), juce::jmax (kMinContentHeight, content->getHeight()));
}

void CRFMainWindow::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
    // A menu or window that just closed over it may leave its picture behind (a window manager
    // does not always expose what it uncovers): the whole window is drawn again.
    repaint();
    // Back in front, the enabled states and the menu follow what changed meanwhile.
    if (! isActiveWindow())
        return;
    if (auto* commands = CommandManager::GetInstance())
    {
        commands->getCommandManager().commandStatusChanged();
        commands->menuItemsChanged();
    }
}

bool CRFMainWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* keys = CRFKeyEventHandler::GetInstance();
    return keys != nullptr && keys->processKeyEvent (key, nullptr);
}
