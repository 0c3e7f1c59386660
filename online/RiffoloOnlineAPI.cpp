/*
 * Creates the online account's objects on demand, hands out the one instance and takes it down
 * again. One lock guards creation, replacement and the credential folder, while a get() that finds
 * an instance takes no lock. Deleting leaves the way open for a new instance; shutting down closes
 * it for good.
 */
#include "online/RiffoloOnlineAPI.h"

#include "base/CHVLPath.h"

#include <atomic>

namespace Riffolo
{
namespace
{
juce::CriticalSection holderLock;
std::atomic<RiffoloOnlineAPI*> instance { nullptr };
std::atomic<bool> shutDownBegun { false };
juce::File credentialFolder;

juce::File currentCredentialFolder()
{
    // The constructor comes here from get() with this lock already held, which works because
    // juce::CriticalSection is re-entrant.
    const juce::ScopedLock lock (holderLock);
    if (credentialFolder != juce::File())
        return credentialFolder;
    return juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
}
} // namespace

RiffoloOnlineAPI::RiffoloOnlineAPI()
    : m_pOperator (std::make_unique<CRFOnLine>()),
      m_pStore (std::make_unique<CRFCredentialStore> (currentCredentialFolder())),
      m_pUser (std::make_unique<RiffoloOnlineUser> (*m_pOperator, *m_pStore))
{
    m_pOperator->AddListener (m_pUser.get());
}

RiffoloOnlineAPI::~RiffoloOnlineAPI()
{
    // The operator must lose its listener and go before the user does. Left to the members'
    // reverse order of destruction, the user would go first.
    m_pUser->Cancel();
    m_pOperator->RemoveListener (m_pUser.get());
    m_pOperator.reset();
}

RiffoloOnlineAPI* RiffoloOnlineAPI::get()
{
    if (auto* existing = instance.load (std::memory_order_acquire))
        return existing;

    const juce::ScopedLock lock (holderLock);
    if (shutDownBegun)
        return nullptr;
    // Another thread may have created the instance while this one waited for the lock.
    if (instance.load() == nullptr)
        instance.store (new RiffoloOnlineAPI());
    return instance.load();
}

void RiffoloOnlineAPI::destroy (bool finally)
{
    RiffoloOnlineAPI* old = nullptr;
    {
        const juce::ScopedLock lock (holderLock);
        if (finally)
            shutDownBegun = true;
        // Flag and pointer change under one lock, so no get() can create an instance between them.
        old = instance.exchange (nullptr);
    }
    // Outside the holder's lock: the operator's worker may still ask get() while it winds down.
    if (old != nullptr)
        old->m_pUser->Cancel();
    delete old;
}

void RiffoloOnlineAPI::deleteInstance() { destroy (false); }

void RiffoloOnlineAPI::shutdown() { destroy (true); }

void RiffoloOnlineAPI::SetCredentialFolder (const juce::File& folder)
{
    const juce::ScopedLock lock (holderLock);
    credentialFolder = folder;
}
} // namespace Riffolo
