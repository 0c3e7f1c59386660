#pragma once

#include <juce_core/juce_core.h>

// The account's credential (the password hash) and the WSSE UsernameToken that proves it on each
// authenticated request. No state; re-entrant, any thread.
class CRFEncryption
{
public:
    // 40 lower-case hex digits of SHA-1 over the password's UTF-8 bytes.
    static juce::String HashPassword (const juce::String& password);

    // The token with Created = the current UTC time and a fresh 16-byte random nonce; empty when the
    // name cannot travel in a header (IsAcceptableUserName) or no random bytes could be had.
    static juce::String CreateWSSEToken (const juce::String& userName, const juce::String& credential);

    // The token for a given created text and nonce text.
    static juce::String CreateWSSEToken (const juce::String& userName, const juce::String& credential,
                                         const juce::String& created, const juce::String& nonce);

    // "%Y-%m-%dT%H:%M:%SZ" of the time in UTC.
    static juce::String FormatCreated (juce::Time time);
    // 16 random bytes as 32 lower-case hex digits; empty when OpenSSL could not supply them.
    static juce::String CreateNonce();

    // A name is refused before it reaches a header when it holds a control character, '"' or '\'.
    static bool IsAcceptableUserName (const juce::String& userName);
};
