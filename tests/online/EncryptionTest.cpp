/*
 * Checks the password hash and the login token built from it. A fixed time and nonce give a token
 * that can be compared as a whole; with the real clock and random nonces just the form and length
 * of the fields are checked, and that two tokens differ. The last test covers user names, which
 * stand between quotes in a header.
 */
#include "online/CRFEncryption.h"

#include <gtest/gtest.h>

namespace
{
// Returns the text between name=" and the next quote, or an empty string if the field is missing.
juce::String tokenField (const juce::String& token, const juce::String& name)
{
    return token.fromFirstOccurrenceOf (name + "=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
}
} // namespace

TEST (PasswordHash, IsSha1HexOfTheUtf8Bytes)
{
    struct Case { const char* password; const char* credential; };
    const Case cases[] = {
        { "", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
        { "secret", "e53e230f35ee1f058832fec639bce320e95a6ebf" },
        { "p\xc3\xa4ssw\xc3\xb6rd", "f517ddf1d32a112ff1ad55c66d1b12cb38e7e8f7" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CRFEncryption::HashPassword (juce::String::fromUTF8 (c.password)), c.credential) << c.password;
}

TEST (WsseToken, KnownVector)
{
    const auto token = CRFEncryption::CreateWSSEToken ("alice", CRFEncryption::HashPassword ("secret"),
                                                       "2026-01-02T03:04:05Z", "0123456789abcdef0123456789abcdef");
    EXPECT_EQ (token, "UsernameToken Username=\"alice\", "
                      "PasswordDigest=\"OTlmMWM2MjU1ZjIxMGYxYjc1YmRlOTMyNTA1MTIyNjk0YTY5MzI5MQ==\", "
                      "Created=\"2026-01-02T03:04:05Z\", "
                      "Nonce=\"MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=\"");
}

TEST (WsseToken, CreatedIsUtcAndNonceIsSixteenRandomBytes)
{
    // 2026-06-01 12:00:00 UTC, whatever the machine's zone.
    setenv ("TZ", "America/New_York", 1);
    // The C library takes up a changed TZ here, so the call follows both the setting and the
    // removal.
    tzset();
    EXPECT_EQ (CRFEncryption::FormatCreated (juce::Time (juce::int64 (1780315200) * 1000)), "2026-06-01T12:00:00Z");
    unsetenv ("TZ");
    tzset();

    const auto nonce = CRFEncryption::CreateNonce();
    EXPECT_EQ (nonce.length(), 32);
    EXPECT_TRUE (nonce.containsOnly ("0123456789abcdef"));
    EXPECT_NE (nonce, CRFEncryption::CreateNonce());

    const auto token = CRFEncryption::CreateWSSEToken ("alice", CRFEncryption::HashPassword ("x"));
    // Base64 turns every 3 bytes, or the rest of them, into 4 characters. A digest written as 40
    // hex digits gives 14 groups and 56 characters; the 32 digits of the nonce give 11 groups and
    // 44. The raw bytes would be shorter.
    EXPECT_EQ (tokenField (token, "PasswordDigest").length(), 56);
    EXPECT_EQ (tokenField (token, "Nonce").length(), 44);
    EXPECT_EQ (tokenField (token, "Created").length(), 20);
    // Two tokens in the same millisecond still differ.
    EXPECT_NE (token, CRFEncryption::CreateWSSEToken ("alice", CRFEncryption::HashPassword ("x")));
}

TEST (WsseToken, NamesThatCannotTravelInAHeaderGetNoToken)
{
    // A quote or backslash would break the quoted field, and control characters, including 0x7f,
    // do not belong in a header.
    const char* const refused[] = { "al\"ice", "al\\ice", "al\nice", "al\rice", "al\tice", "a\x7f" };
    for (const char* name : refused)
    {
        EXPECT_FALSE (CRFEncryption::IsAcceptableUserName (name)) << name;
        EXPECT_TRUE (CRFEncryption::CreateWSSEToken (name, "c").isEmpty()) << name;
    }
    // Spaces, letters outside ASCII and even an empty name are accepted.
    for (const char* name : { "alice", "Al Ice", "", "\xc3\xa4lice" })
        EXPECT_TRUE (CRFEncryption::IsAcceptableUserName (juce::String::fromUTF8 (name))) << name;
}
