#pragma once

#include "online/CRFCredentialStore.h"
#include "online/CRFOnLineListener.h"
#include "online/RiffoloUser.h"

#include <atomic>

class CRFOnLine;

namespace Riffolo
{
// The online account: a user name and its credential (the password hash), kept across runs as
// "UserInfo"/"Settings"/"UserName" in the preferences and the credential in the secure store, never
// in the preferences. The fields and the stored account change only under the user's lock (the
// listener list's); the preferences' own lock is taken after it. update runs on the message thread,
// OnRFOnLineUserValidationFinished on the operator's worker thread; the getters from any thread.
class RiffoloOnlineUser : public User,
                          public CRFOnLineListener
{
public:
    RiffoloOnlineUser (CRFOnLine& onLine, CRFCredentialStore& store);

    juce::CriticalSection& ObtainCriticalSection() override { return m_mListenerCritical; }

    // Both fields set: counts as logged in without asking the service.
    bool isValid() const override;
    // The synchronous login with the typed password; returns the status. 202 stores the account,
    // 401 removes it and clears the fields; a network failure (403) or any other answer leaves both as
    // they were. An empty name or password, or a name that cannot travel in a header, gives 401 at
    // once and changes nothing. Blocks for at most the request's time-outs; cancelled by Cancel().
    int update (const juce::String& userName, const juce::String& password) override;
    void updateAsynchronously (const juce::String& userName, const juce::String& password) override;
    // Checks the stored account through the operator.
    void updateAsynchronously() override;
    // Logs out: removes the stored account, clears the fields and tells the listeners.
    void exit() override;
    juce::String getUsername() const override;
    juce::String getPassword() const override;

    // 202 reloads the fields from the stored account, 401 and other answers clear them, and no
    // usable answer (403) leaves them; then every listener is told, without the lock held.
    void OnRFOnLineUserValidationFinished (CRFRiffoloNetAPIParser::RiffoloNetAPIStatusCodes status) override;

    // Gives up a synchronous login in flight (shut-down).
    void Cancel() { m_bCancelled = true; }

    // The stored account: the name from the preferences and its credential. A credential that an
    // older version left in the preferences ("Password") is moved into the secure store here.
    void ReadStoredAccount (juce::String& userName, juce::String& credential);

private:
    void writeSection (const juce::String& userName);
    void storeAccount (const juce::String& userName, const juce::String& credential);
    void removeStoredAccount();
    void notifyListeners();

    CRFOnLine& m_onLine;
    CRFCredentialStore& m_store;
    juce::String m_sUserName;
    juce::String m_sCredential;
    std::atomic<bool> m_bCancelled { false };
};
} // namespace Riffolo
