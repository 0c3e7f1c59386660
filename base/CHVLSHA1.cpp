/*
 * Hashes a text once in the constructor through OpenSSL's EVP interface and keeps the 20 raw
 * digest bytes, from which ToHexString builds its text on each request.
 */
#include "base/CHVLSHA1.h"

#include "base/CHVLBase64.h"

#include <openssl/evp.h>

CHVLSHA1::CHVLSHA1 (const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    const size_t length = text.getNumBytesAsUTF8();

    EVP_MD* sha1 = EVP_MD_fetch (nullptr, "SHA1", nullptr);
    unsigned int digestLength = 0;

    // Fails only without a usable default provider; the digest then stays all zeros.
    if (sha1 != nullptr)
        EVP_Digest (bytes, length, m_abDigest.data(), &digestLength, sha1, nullptr);

    EVP_MD_free (sha1);
}

juce::String CHVLSHA1::ToHexString (bool bBase64) const
{
    // A group size of 0 keeps blanks out from between the bytes.
    const juce::String hex = juce::String::toHexString (m_abDigest.data(), static_cast<int> (m_abDigest.size()), 0);
    return bBase64 ? CHVLBase64::EncodeString (hex) : hex;
}
