/*
 * Switches the effect chain to one library program, once, on a worker thread. The constructor
 * takes the item's reference and starts the thread; the run waits for the message manager lock,
 * compares the item's id with the current program's and calls the effect manager only when they
 * differ.
 */
#include "audio/player/CRFEffectChanger.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFSeqItemResolver.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::Uuid IdOf (const juce::XmlElement* xml)
{
    const auto text = xml != nullptr ? xml->getStringAttribute ("ID") : juce::String();
    return text.isEmpty() ? juce::Uuid::null() : juce::Uuid (text);
}
} // namespace

CRFEffectChanger::CRFEffectChanger (CRFItemData* item, CRFSeqItemResolver& resolver)
    : juce::Thread ("CRFEffectChanger"), m_pItem (item), m_resolver (resolver)
{
    // Retained before the thread starts, so the item outlives the marker that asked for it.
    m_resolver.RetainItem (m_pItem);
    startThread();
}

CRFEffectChanger::~CRFEffectChanger()
{
    // Waits without a time limit. The stop signal also makes a thread still queued for the message
    // manager lock give up, so joining from the message thread does not deadlock.
    stopThread (-1);
    m_resolver.ReleaseItem (m_pItem);
}

juce::Uuid CRFEffectChanger::CurrentProgramID (bool psr)
{
    auto* manager = CRFEffectManager::GetInstance();

    if (manager == nullptr)
        return juce::Uuid::null();

    if (psr)
    {
        auto* item = manager->GetCurrentPSRProgramItem();
        return item != nullptr ? IdOf (item->GetProgramXml()) : juce::Uuid::null();
    }

    auto* item = manager->GetCurrentGuitarProgramItem();
    return item != nullptr ? IdOf (item->GetProgramXml()) : juce::Uuid::null();
}

void CRFEffectChanger::run()
{
    const juce::MessageManagerLock lock (this);

    if (! lock.lockWasGained() || juce::Component::getCurrentlyModalComponent() != nullptr)
        return;

    auto* manager = CRFEffectManager::GetInstance();

    if (manager == nullptr)
        return;

    const juce::Uuid id = m_resolver.GetItemID (m_pItem);

    if (m_resolver.IsGuitarProgram (m_pItem))
    {
        // The alert is posted and captures nothing, so it can run after this changer is gone.
        if (id != CurrentProgramID (false) && ! manager->SetGuitarProgram (m_pItem, true))
            juce::MessageManager::callAsync ([] {
                if (auto* player = CRFAudioPlayerManager::GetInstance())
                    player->AlertItemNotCompatible();
            });
    }
    else if (m_resolver.IsPSRProgram (m_pItem))
    {
        if (id != CurrentProgramID (true))
            manager->SetPSRProgram (m_pItem, true);
    }
}
