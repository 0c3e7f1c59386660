#pragma once

#include "online/CRFCredentialStore.h"
#include "online/CRFOnLine.h"
#include "online/RiffoloOnlineUser.h"

#include <memory>

namespace Riffolo
{
// The process-wide holder of the online account: its own client (the operator, which carries only
// account checks) and the current user, created on first use from the stored account. get() is safe
// from any thread; once shutdown() has begun it answers null and never creates another instance.
class RiffoloOnlineAPI
{
public:
    // Null once shut-down has begun.
    static RiffoloOnlineAPI* get();
    // Deletes the instance; a later get() makes a new one (the settings may have changed meanwhile).
    static void deleteInstance();
    // Application shut-down: no instance is made again. A synchronous login in flight is given up and
    // queued checks are dropped; a running one is waited for at most 2 s.
    static void shutdown();

    CRFOnLine* getOperator() { return m_pOperator.get(); }
    RiffoloOnlineUser* getUser() { return m_pUser.get(); }

    // The folder of the credential's file fallback; the application data folder by default. Takes
    // effect for the next instance.
    static void SetCredentialFolder (const juce::File& folder);

    ~RiffoloOnlineAPI();

private:
    RiffoloOnlineAPI();
    static void destroy (bool finally);

    std::unique_ptr<CRFOnLine> m_pOperator;
    std::unique_ptr<CRFCredentialStore> m_pStore;
    std::unique_ptr<RiffoloOnlineUser> m_pUser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiffoloOnlineAPI)
};
} // namespace Riffolo
