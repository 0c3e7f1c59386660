/*
 * Stores, finds and removes one account credential, trying the keyring first and a local XML file
 * second. The public methods take m_lock and then call the private helpers, which do not lock and
 * rely on the caller for it. Read, Write and Remove each record in m_lastBackend which store
 * served, and GetLastBackend reports it.
 */
#include "online/CRFCredentialStore.h"

#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"

#include <libsecret/secret.h>

namespace
{
const SecretSchema* credentialSchema()
{
    // Static, so the returned pointer stays valid. The entry with a null name ends the attribute
    // list.
    static const SecretSchema schema = {
        CRFCredentialStore::kSchemaName,
        SECRET_SCHEMA_NONE,
        { { "user", SECRET_SCHEMA_ATTRIBUTE_STRING },
          { "folder", SECRET_SCHEMA_ATTRIBUTE_STRING },
          { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING } },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
    };
    return &schema;
}

// The keyring's answer to the last call: whether a Secret Service answered at all.
bool serviceAnswered (GError* error)
{
    if (error == nullptr)
        return true;
    // The error is freed here, so callers must not touch it afterwards.
    g_error_free (error);
    return false;
}
} // namespace

// The folder's full path is part of the keyring lookup, so an item stored under one path is not
// found after the folder has moved.
CRFCredentialStore::CRFCredentialStore (const juce::File& fallbackFolder)
    : m_fallbackFile (fallbackFolder.getChildFile ("OnlineAccount.xml")), m_sFolder (fallbackFolder.getFullPathName())
{
}

// On false the credential is left untouched; answered tells a keyring without a matching item from
// one that could not be reached.
bool CRFCredentialStore::readKeyring (const juce::String& userName, juce::String& credential, bool& answered)
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync (credentialSchema(), nullptr, &error, "user", userName.toRawUTF8(),
                                                 "folder", m_sFolder.toRawUTF8(), nullptr);
    answered = serviceAnswered (error);
    if (secret == nullptr)
        return false;
    // Copied before the release, as libsecret owns the buffer and must free it with its own
    // function.
    credential = juce::String::fromUTF8 (secret);
    secret_password_free (secret);
    return true;
}

bool CRFCredentialStore::writeKeyring (const juce::String& userName, const juce::String& credential)
{
    // A store replaces only an item with the same attributes, so an item for another user name in
    // this folder has to be cleared first.
    clearKeyring();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync (credentialSchema(), SECRET_COLLECTION_DEFAULT,
                                                        "Riffolo online account", credential.toRawUTF8(), nullptr,
                                                        &error, "user", userName.toRawUTF8(),
                                                        "folder", m_sFolder.toRawUTF8(), nullptr);
    // serviceAnswered stands first so that the error is freed whatever stored says.
    return serviceAnswered (error) && stored;
}

void CRFCredentialStore::clearKeyring()
{
    GError* error = nullptr;
    // Matches on the folder alone and so removes the item whatever user name it was stored under.
    secret_password_clear_sync (credentialSchema(), nullptr, &error, "folder", m_sFolder.toRawUTF8(), nullptr);
    // The answer is not needed; the call frees the error.
    serviceAnswered (error);
}

juce::String CRFCredentialStore::readFile (const juce::String& userName) const
{
    const auto document = CHVLXml::ParseFile (m_fallbackFile);
    // A file written for another user name counts as no credential.
    if (document == nullptr || document->getStringAttribute ("UserName") != userName)
        return {};
    return document->getStringAttribute ("Credential");
}

bool CRFCredentialStore::writeFile (const juce::String& userName, const juce::String& credential) const
{
    juce::XmlElement document ("OnlineAccount");
    document.setAttribute ("UserName", userName);
    document.setAttribute ("Credential", credential);
    const auto text = document.toString();
    // The data folder may not exist yet when the first credential is written.
    m_fallbackFile.getParentDirectory().createDirectory();
    return CHVLSafeFile::WriteOwnerOnly (m_fallbackFile, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String CRFCredentialStore::Read (const juce::String& userName)
{
    const juce::ScopedLock lock (m_lock);
    juce::String credential;
    bool answered = false;

    if (readKeyring (userName, credential, answered))
    {
        m_lastBackend = Backend::Keyring;
        return credential;
    }

    // Also reached when the keyring works but has no item, as after a credential was saved while
    // no keyring answered.
    credential = readFile (userName);
    m_lastBackend = credential.isNotEmpty() ? Backend::File : Backend::None;
    return credential;
}

CRFCredentialStore::Backend CRFCredentialStore::Write (const juce::String& userName, const juce::String& credential)
{
    const juce::ScopedLock lock (m_lock);

    if (writeKeyring (userName, credential))
    {
        // Once the keyring holds the credential, an older file must not remain for Read to fall
        // back on.
        m_fallbackFile.deleteFile();
        m_lastBackend = Backend::Keyring;
    }
    else
        m_lastBackend = writeFile (userName, credential) ? Backend::File : Backend::None;

    return m_lastBackend;
}

void CRFCredentialStore::Remove()
{
    const juce::ScopedLock lock (m_lock);
    // Both stores are cleared, since earlier writes may have gone to either.
    clearKeyring();
    m_fallbackFile.deleteFile();
    m_lastBackend = Backend::None;
}

CRFCredentialStore::Backend CRFCredentialStore::GetLastBackend() const
{
    const juce::ScopedLock lock (m_lock);
    return m_lastBackend;
}
