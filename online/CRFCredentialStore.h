#pragma once

#include <juce_core/juce_core.h>

// Where the online account's credential is kept: the desktop keyring through libsecret (Secret
// Service) and, when no keyring answers, an owner-only file (mode 0600) in the application data
// folder. One credential for one user name at a time per data folder (the keyring item carries the
// folder too). Any thread; the operations serialise.
class CRFCredentialStore
{
public:
    enum class Backend
    {
        Keyring,
        File,
        None
    };

    // The file fallback lives in the given folder (normally the application data folder).
    explicit CRFCredentialStore (const juce::File& fallbackFolder);

    // The credential stored for that user name; empty when none.
    juce::String Read (const juce::String& userName);
    // Replaces any earlier credential. Backend::None when neither store took it.
    Backend Write (const juce::String& userName, const juce::String& credential);
    void Remove();

    // Where the last Read found or the last Write put the credential.
    Backend GetLastBackend() const;
    juce::File GetFallbackFile() const { return m_fallbackFile; }

    static constexpr const char* kSchemaName = "org.riffolo.OnlineAccount";

private:
    bool readKeyring (const juce::String& userName, juce::String& credential, bool& answered);
    bool writeKeyring (const juce::String& userName, const juce::String& credential);
    void clearKeyring();
    juce::String readFile (const juce::String& userName) const;
    bool writeFile (const juce::String& userName, const juce::String& credential) const;

    const juce::File m_fallbackFile;
    const juce::String m_sFolder; // the keyring item's second attribute: one credential per data folder
    mutable juce::CriticalSection m_lock;
    Backend m_lastBackend = Backend::None;
};
