/*
 * Forwards player workflow events to the dispatcher, dropping them while none is set.
 */
#include "app/CRFAppPlayerWorkflow.h"

#include "app/TaskDispatcher.h"

void CRFAppPlayerWorkflow::pushNotifyStateUpdated (const juce::String& event)
{
    if (m_pDispatcher != nullptr)
        m_pDispatcher->stateUpdated (event);
}
