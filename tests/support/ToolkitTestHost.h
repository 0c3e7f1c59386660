/*
 * Answers the toolkit's host calls from plain public fields and records what it is asked to do, so
 * a test sets up the first and inspects the second. Listeners register through the host interface
 * and are then driven by the tick methods and the tooltip switch. No timer runs here: listeners
 * hear nothing until the test calls one of these.
 */
#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <vector>

namespace riffolo::test
{
// A toolkit host for tests, installed for its lifetime: an idle clock the test ticks by hand with a
// chosen elapsed value, the tooltip switch, windows the test hands in, and counters for the calls
// the modal pieces make.
class ToolkitTestHost : public ToolkitHost
{
public:
    ToolkitTestHost() { ToolkitHost::Set (this); }
    ~ToolkitTestHost() override { ToolkitHost::Set (nullptr); }

    // Pointers are not owned and duplicates are not filtered: a listener added twice is called
    // twice per pass, and each removal drops one entry. It must be removed before it is destroyed,
    // since the ticks call through the pointer.
    void AddGuiManagerListener (GuiManagerListener* listener) override { m_listeners.push_back (listener); }
    void RemoveGuiManagerListener (GuiManagerListener* listener) override
    {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (*it == listener)
            {
                // Erasing invalidates the iterator, so the loop must end here.
                m_listeners.erase (it);
                return;
            }
    }
    int GetIdleInterval() const override { return m_iIdleInterval; }
    bool IsTooltipEnabled() const override { return m_bTooltipEnabled; }
    juce::TopLevelWindow* GetMainWindow() override { return m_pMainWindow; }
    juce::TopLevelWindow* GetPreferencesWindow() override { return m_pPreferencesWindow; }
    Tooltip* GetTooltip() override { return m_pTooltip; }
    juce::Component* GetMainPane() override { return m_pMainPane; }

    void EnableMenuBar (bool enable) override
    {
        m_bMenuBarEnabled = enable;
        ++m_iMenuBarCalls;
    }
    bool ProcessKeyEvent (const juce::KeyPress& key, juce::Component*) override
    {
        m_keys.push_back (key);
        return false;
    }
    void HidePanesToShowModalWindow() override { ++m_iPanesHidden; }
    void ShowPanesAfterModalWindow() override { ++m_iPanesShown; }
    juce::ApplicationCommandTarget* GetCommandTarget() override { return m_pCommandTarget; }
    void SetGenericEditMenuInstalled (bool installed) override { m_editMenuCalls.push_back (installed); }

    // One 20-ms tick (the elapsed value first, then guiIdle20 and the deferred requests) and one 200-ms tick.
    void Tick20()
    {
        // Indexed with the size read again each time because a callback may add a listener; the
        // push_back could invalidate iterators. One added during the pass is reached in that same
        // pass.
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->guiIdle20();
        // A second pass, so every guiIdle20 has run before the first CheckUpdates.
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->CheckUpdates();
    }
    void Tick200()
    {
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->guiIdle200();
    }
    void SetTooltipEnabled (bool enabled)
    {
        if (enabled == m_bTooltipEnabled)
            return;
        // Stored before the calls, so a listener that asks IsTooltipEnabled sees the new value.
        m_bTooltipEnabled = enabled;
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->tooltipOnOffChanged();
    }
    bool IsListening (const GuiManagerListener* listener) const
    {
        for (auto* l : m_listeners)
            if (l == listener)
                return true;
        return false;
    }

    // Ticks neither read nor change this. To imitate a late tick, set it to 60 and call Tick20:
    // guiIdle20 still runs once per entry, while GetIdleInterval answers 60.
    int m_iIdleInterval = 20;
    // Writing this directly skips tooltipOnOffChanged; SetTooltipEnabled notifies, and only on a
    // real change.
    bool m_bTooltipEnabled = true;
    juce::TopLevelWindow* m_pMainWindow = nullptr;
    juce::TopLevelWindow* m_pPreferencesWindow = nullptr;
    Tooltip* m_pTooltip = nullptr;
    juce::Component* m_pMainPane = nullptr;
    juce::ApplicationCommandTarget* m_pCommandTarget = nullptr;

    bool m_bMenuBarEnabled = true;
    // Counts repeats too: two EnableMenuBar (false) calls leave the flag false and this at 2.
    int m_iMenuBarCalls = 0;
    int m_iPanesHidden = 0;
    int m_iPanesShown = 0;
    std::vector<juce::KeyPress> m_keys;
    std::vector<bool> m_editMenuCalls;

private:
    std::vector<GuiManagerListener*> m_listeners;
};
} // namespace riffolo::test
