/*
 * Takes the proxy off the effect manager's listeners when the proxy is destroyed.
 */
#include "ui/effects/EffectManagerListenerProxy.h"

#include "engine/CRFEffectManager.h"

namespace Riffolo
{
EffectManagerListenerProxy::~EffectManagerListenerProxy()
{
    if (m_pEffectManager != nullptr)
        m_pEffectManager->RemoveListener (this);
}
} // namespace Riffolo
