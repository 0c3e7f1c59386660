/*
 * Runs the preferences dialog from its first showing to its hiding. The constructor builds the
 * look-and-feel, the view and the key handling, then takes up the position and tab that
 * SavePosition stored. Showing the window fits its bounds and puts it on the desktop; hiding takes
 * it off again, while the object and its view live on. Moves and resizes lead to keepInside, and
 * m_bKeepingInside stops the setBounds made there from starting it again.
 */
#include "ui/main/PreferencesWindow.h"

#include "app/CRFApp.h"
#include "app/CRFKeyEventHandler.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "ui/main/LocalizedText.h"
#include "ui/main/PreferencesView.h"
#include "ui/preferences/RFLookAndFeelPrefs.h"
#include "ui/toolkit/NativeWindowFrame.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
PreferencesWindow::PreferencesWindow()
    : juce::DialogWindow ("RFPreferencesWindow", juce::Colour (Riffolo::WindowBackdropColour), false, false)
{
    m_pLookAndFeel = std::make_unique<RFLookAndFeelPrefs>();
    setLookAndFeel (m_pLookAndFeel.get());
    setOpaque (true);

    auto* prefs = Preferences::GetInstance();
    const int tab = prefs != nullptr ? prefs->GetIntAttribute (kSection, {}, "Tab", 0) : 0;
    auto* view = new PreferencesView (tab);
    // The window owns the view from here on, and the true makes it take the view's size.
    setContentOwned (view, true);

    // Off the desktop until first shown: a native window made now would be mapped with it.
    setUsingNativeTitleBar (true);
    centreWithSize (view->getWidth(), view->getContentHeight() + view->GetTabButton (0)->getHeight());
    setWantsKeyboardFocus (false);
    setName (LocalizedText ("Preferences_Window_Title"));
    RestorePosition();

    if (auto* commands = CommandManager::GetInstance())
    {
        auto& manager = commands->getCommandManager();
        manager.registerAllCommandsForTarget (this);
        // Kept so that the destructor removes the same listener without asking the command manager
        // again.
        m_pKeyMappings = manager.getKeyMappings();
        addKeyListener (m_pKeyMappings);
    }
    setVisible (false);
}

PreferencesWindow::~PreferencesWindow()
{
    if (m_pKeyMappings != nullptr)
        removeKeyListener (m_pKeyMappings);
    // The panes go with the content; the look-and-feel must outlive them.
    clearContentComponent();
    // The look-and-feel is a member, so it is destroyed before the base window; the window must
    // let go of it first.
    setLookAndFeel (nullptr);
}

PreferencesView* PreferencesWindow::GetView() const { return dynamic_cast<PreferencesView*> (getContentComponent()); }

juce::XmlElement* PreferencesWindow::getPreferencesSection (bool create)
{
    auto* prefs = Preferences::GetInstance();
    return prefs != nullptr ? prefs->GetSection (kSection, create) : nullptr;
}

void PreferencesWindow::RestorePosition()
{
    auto* prefs = Preferences::GetInstance();
    auto* view = GetView();
    // With no section stored yet, the centred position from the constructor stays.
    if (prefs == nullptr || view == nullptr || getPreferencesSection (false) == nullptr)
        return;
    // A missing coordinate falls back to the present one. Only position and tab are restored, not
    // the size.
    const int x = prefs->GetIntAttribute (kSection, {}, "X", getX());
    const int y = prefs->GetIntAttribute (kSection, {}, "Y", getY());
    view->setTab (prefs->GetIntAttribute (kSection, {}, "Tab", 0));
    setBounds (x, y, getWidth(), getHeight());
}

void PreferencesWindow::SavePosition()
{
    auto* prefs = Preferences::GetInstance();
    if (prefs == nullptr)
        return;
    auto* section = getPreferencesSection (true);
    if (section == nullptr)
        return;
    // The edits go on a copy that keeps the section's other attributes, and ReplaceSection hands
    // them over together.
    juce::XmlElement copy (*section);
    auto position = getPosition();
    if (auto* view = GetView())
    {
        copy.setAttribute ("Tab", view->getTab());
        // Hidden, the content has no place on screen: the window's own position stands.
        if (isOnDesktop() && isVisible())
            position = view->getScreenPosition();
    }
    copy.setAttribute ("X", position.x);
    copy.setAttribute ("Y", position.y);
    prefs->ReplaceSection (&copy);
}

void PreferencesWindow::visibilityChanged()
{
    if (isVisible())
    {
        // The bounds are fitted before the native window is made, so it opens in place. The flag
        // keeps the moved() and resized() calls out of keepInside meanwhile.
        m_bKeepingInside = true;
        setBounds (NativeWindowFrame::KeepInside (*this, getBounds()));
        m_bKeepingInside = false;
        if (! isOnDesktop())
            NativeWindowFrame::AddToDesktopInPlace (*this, getDesktopWindowStyleFlags());
    }
    else if (isOnDesktop())
    {
        // A hidden window keeps no native window, nor the framework's frame clock that comes with it.
        removeFromDesktop();
    }
    juce::DialogWindow::visibilityChanged();
}

void PreferencesWindow::resized()
{
    juce::DialogWindow::resized();
    keepInside();
    // A pane that grows repaints everything, the area the window gained included.
    repaint();
}

void PreferencesWindow::moved()
{
    juce::DialogWindow::moved();
    keepInside();
}

void PreferencesWindow::keepInside()
{
    // Off the desktop there is nothing to correct, as visibilityChanged fits the bounds at the
    // next showing.
    if (m_bKeepingInside || ! isVisible() || ! isOnDesktop())
        return;
    const auto inside = NativeWindowFrame::KeepInside (*this, getBounds());
    if (inside == getBounds())
        return;
    m_bKeepingInside = true;
    setBounds (inside);
    m_bKeepingInside = false;
}

void PreferencesWindow::showAudioDevicePreferences()
{
    // Tabs count from 0, so this picks the second one; it does not show the window.
    if (auto* view = GetView())
        view->setTab (1);
}

void PreferencesWindow::hide()
{
    // Goes through the application when there is one, and hides the window directly only without
    // it.
    if (auto* app = CRFApp::Get())
        app->setPreferencesWindowShown (false);
    else
        setVisible (false);
}

void PreferencesWindow::closeButtonPressed() { hide(); }

bool PreferencesWindow::keyPressed (const juce::KeyPress& key)
{
    // Escape counts only without modifiers. W is tested in both cases because the key code may
    // arrive as either letter.
    if (key == juce::KeyPress::escapeKey
        || ((key.getKeyCode() == 'w' || key.getKeyCode() == 'W') && key.getModifiers().isCommandDown()))
    {
        hide();
        return true;
    }
    auto* keys = CRFKeyEventHandler::GetInstance();
    return keys != nullptr && keys->processKeyEvent (key, nullptr);
}

juce::ApplicationCommandTarget* PreferencesWindow::getNextCommandTarget() { return findFirstTargetParentComponent(); }

} // namespace Riffolo
