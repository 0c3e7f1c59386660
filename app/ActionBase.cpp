/*
 * Collects the shared services once, at construction, and gives derived actions guarded ways to
 * use them. Firing an event or rebuilding the menu does nothing without a command manager, so
 * actions need no null tests of their own.
 */
#include "app/ActionBase.h"

#include "app/ActionHost.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "app/TaskDispatcher.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"

namespace Riffolo
{
ActionBase::ActionBase()
    : m_pHost (ActionHost::Get()),
      m_pCommandManager (CommandManager::GetInstance()),
      m_pPreferences (Preferences::GetInstance()),
      m_pResource (CHVLResource::GetInstance())
{
}

void ActionBase::openBrowser (const juce::String& key)
{
    // Trimmed before the check, so that white space around the localised text does not spoil an
    // otherwise good address.
    const auto address = localised (key).trim();
    if (CHVLLauncher::IsWebAddress (address))
        CHVLLauncher::OpenURL (juce::URL (address));
}

void ActionBase::fire (const juce::String& eventName)
{
    if (m_pCommandManager != nullptr)
        if (auto* dispatcher = m_pCommandManager->getTaskDispatcher())
            dispatcher->stateUpdated (eventName);
}

void ActionBase::menuItemsChanged()
{
    if (m_pCommandManager != nullptr)
        m_pCommandManager->menuItemsChanged();
}

juce::String ActionBase::localised (const juce::String& key) const
{
    return CHVLResource::Text (key);
}
} // namespace Riffolo
