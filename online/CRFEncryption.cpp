/*
 * Builds the password hash and the authentication token from it. The short CreateWSSEToken
 * supplies a nonce and the current time and passes them to the long one, which only combines its
 * arguments.
 */
#include "online/CRFEncryption.h"

#include "base/CHVLBase64.h"
#include "base/CHVLSHA1.h"

#include <openssl/rand.h>

#include <ctime>

juce::String CRFEncryption::HashPassword (const juce::String& password)
{
    return CHVLSHA1 (password).ToHexString (false);
}

juce::String CRFEncryption::FormatCreated (juce::Time time)
{
    // Whole seconds only: 1999 ms gives 1970-01-01T00:00:01Z.
    const std::time_t seconds = std::time_t (time.toMilliseconds() / 1000);
    std::tm utc {};
    gmtime_r (&seconds, &utc);
    char text[32] {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

juce::String CRFEncryption::CreateNonce()
{
    unsigned char bytes[16] {};
    if (RAND_bytes (bytes, int (sizeof (bytes))) != 1)
        return {};
    // Group size 0 leaves out the spaces JUCE would otherwise put between bytes.
    return juce::String::toHexString (bytes, int (sizeof (bytes)), 0);
}

bool CRFEncryption::IsAcceptableUserName (const juce::String& userName)
{
    for (auto p = userName.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // A line break would end the header line, and a quote would end the quoted Username value.
        // An empty name passes.
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\')
            return false;
    }
    return true;
}

juce::String CRFEncryption::CreateWSSEToken (const juce::String& userName, const juce::String& credential)
{
    const auto nonce = CreateNonce();
    if (nonce.isEmpty() || ! IsAcceptableUserName (userName))
        return {};
    return CreateWSSEToken (userName, credential, FormatCreated (juce::Time::getCurrentTime()), nonce);
}

juce::String CRFEncryption::CreateWSSEToken (const juce::String& userName, const juce::String& credential,
                                             const juce::String& created, const juce::String& nonce)
{
    // The digest covers the nonce text itself, while the header carries it in Base64. The order
    // nonce, created, credential is part of the result.
    const auto digest = CHVLSHA1 (nonce + created + credential).ToHexString (true);
    return "UsernameToken Username=\"" + userName + "\", PasswordDigest=\"" + digest + "\", Created=\"" + created
           + "\", Nonce=\"" + CHVLBase64::EncodeString (nonce) + "\"";
}
