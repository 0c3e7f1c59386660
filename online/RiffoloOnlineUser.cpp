/*
 * Keeps a user name and its password hash in step between memory, the preferences and the
 * credential store. A login goes either through update, which waits for the answer, applies it and
 * returns the status, or through the operator, whose result arrives later in
 * OnRFOnLineUserValidationFinished. Listeners are told after that later result and after exit, not
 * by update.
 */
#include "online/RiffoloOnlineUser.h"

#include "online/CRFEncryption.h"
#include "online/CRFOnLine.h"
#include "online/CRFOnLineService.h"
#include "online/CRFOnLineUserValidation.h"

namespace Riffolo
{
namespace
{
const char* const kSection = "UserInfo";
const char* const kParameter = "Settings";

bool isNetworkFailure (int status) { return status == CRFRiffoloNetAPIParser::kStatusNoAnswer; }
} // namespace

RiffoloOnlineUser::RiffoloOnlineUser (CRFOnLine& onLine, CRFCredentialStore& store)
    : m_onLine (onLine), m_store (store)
{
    ReadStoredAccount (m_sUserName, m_sCredential);
}

bool RiffoloOnlineUser::isValid() const
{
    // One lock spans both tests, so a login or log-out on another thread is not seen half done.
    const juce::ScopedLock lock (m_mListenerCritical);
    return m_sUserName.isNotEmpty() && m_sCredential.isNotEmpty();
}

juce::String RiffoloOnlineUser::getUsername() const
{
    const juce::ScopedLock lock (m_mListenerCritical);
    return m_sUserName;
}

juce::String RiffoloOnlineUser::getPassword() const
{
    const juce::ScopedLock lock (m_mListenerCritical);
    return m_sCredential;
}

void RiffoloOnlineUser::ReadStoredAccount (juce::String& userName, juce::String& credential)
{
    // OnRFOnLineUserValidationFinished calls this with the lock already held, so the lock has to
    // be re-entrant, as juce::CriticalSection is.
    const juce::ScopedLock lock (m_mListenerCritical);
    auto& settings = CRFOnLineService::GetSettings();
    userName = settings.GetStringAttribute (kSection, kParameter, "UserName", {});
    credential = userName.isNotEmpty() ? m_store.Read (userName) : juce::String();

    const auto oldCredential = settings.GetStringAttribute (kSection, kParameter, "Password", {});
    if (oldCredential.isEmpty())
        return;

    // The clear-text copy goes only once the secure store holds the credential.
    if (credential.isEmpty())
    {
        credential = oldCredential;
        // If no backend took the credential, the preferences keep their copy and the next read
        // tries the move again. The caller still gets the credential for this run.
        if (m_store.Write (userName, credential) == CRFCredentialStore::Backend::None)
            return;
    }
    // Rewriting the section with the name alone is what drops the old "Password" attribute. If the
    // store already had a credential, that one wins and the old one is discarded.
    writeSection (userName);
}

void RiffoloOnlineUser::writeSection (const juce::String& userName)
{
    auto& settings = CRFOnLineService::GetSettings();
    settings.RemoveSections (kSection);
    juce::XmlElement section (kSection);
    section.createNewChildElement (kParameter)->setAttribute ("UserName", userName);
    settings.AddSection (section);
}

void RiffoloOnlineUser::storeAccount (const juce::String& userName, const juce::String& credential)
{
    writeSection (userName);
    m_store.Write (userName, credential);
}

void RiffoloOnlineUser::removeStoredAccount()
{
    CRFOnLineService::GetSettings().RemoveSections (kSection);
    m_store.Remove();
}

void RiffoloOnlineUser::notifyListeners()
{
    CallListeners ([this] (UserListener& listener) { listener.UserStatusUpdated (this); });
}

int RiffoloOnlineUser::update (const juce::String& userName, const juce::String& password)
{
    if (userName.isEmpty() || password.isEmpty() || ! CRFEncryption::IsAcceptableUserName (userName))
        return CRFRiffoloNetAPIParser::kStatusRefused;

    // Only this hash is sent and stored, never the typed password.
    const auto credential = CRFEncryption::HashPassword (password);
    const auto reply = CRFOnLineUserValidation::accountValidation (userName, credential, [this] { return m_bCancelled.load(); });
    const int status = CRFRiffoloNetAPIParser (reply.get()).authStatus();

    // Taken only after the answer is in, so getters on other threads do not wait for the network.
    // Storage and fields then change together under it.
    const juce::ScopedLock lock (m_mListenerCritical);
    if (status == CRFRiffoloNetAPIParser::kStatusAccepted)
    {
        storeAccount (userName, credential);
        m_sUserName = userName;
        m_sCredential = credential;
    }
    else if (status == CRFRiffoloNetAPIParser::kStatusRefused)
    {
        removeStoredAccount();
        m_sUserName.clear();
        m_sCredential.clear();
    }
    return status;
}

void RiffoloOnlineUser::updateAsynchronously (const juce::String& userName, const juce::String& password)
{
    // The typed password is hashed here; the overload below passes the stored credential
    // unchanged, because it is a hash already.
    m_onLine.UserValidation (userName, CRFEncryption::HashPassword (password));
}

void RiffoloOnlineUser::updateAsynchronously()
{
    // Read into locals, so the fields keep their values until the result arrives.
    juce::String userName, credential;
    ReadStoredAccount (userName, credential);
    m_onLine.UserValidation (userName, credential);
}

void RiffoloOnlineUser::exit()
{
    {
        const juce::ScopedLock lock (m_mListenerCritical);
        removeStoredAccount();
        m_sUserName.clear();
        m_sCredential.clear();
    }
    notifyListeners();
}

void RiffoloOnlineUser::OnRFOnLineUserValidationFinished (CRFRiffoloNetAPIParser::RiffoloNetAPIStatusCodes status)
{
    {
        const juce::ScopedLock lock (m_mListenerCritical);
        // The callback carries a status but no name, so an accepted account has to be read back
        // from storage.
        if (status == CRFRiffoloNetAPIParser::kStatusAccepted)
            ReadStoredAccount (m_sUserName, m_sCredential);
        else if (! isNetworkFailure (status))
        {
            m_sUserName.clear();
            m_sCredential.clear();
        }
    }
    notifyListeners();
}
} // namespace Riffolo
