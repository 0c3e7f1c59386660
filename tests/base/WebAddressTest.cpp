/*
 * Checks that an address is split into scheme and host the way curl reads it, and that plain http
 * passes only for hosts on this machine while https passes for a remote one. Each row gives the
 * parts expected from Split and the answer expected from IsAllowed.
 */
#include "base/CHVLWebAddress.h"

#include <gtest/gtest.h>

TEST (WebAddress, TheHostIsTheOneCurlConnectsTo)
{
    struct Case { const char* text; const char* scheme; const char* host; bool allowed; };
    // Hosts are compared whole and without regard to case, so "127.0.0.1.example.org" and
    // "files.localhost" gain nothing from containing a local name.
    const Case cases[] = {
        { "https://example.org/file.zip", "https", "example.org", true },
        { "HTTPS://Example.org:8443/a?b=c", "https", "Example.org", true },
        { "http://127.0.0.1:8080/file.zip", "http", "127.0.0.1", true },
        { "http://LOCALHOST/x", "http", "LOCALHOST", true },
        { "http://[::1]:9/x", "http", "[::1]", true },
        { "http://example.org/file.zip", "http", "example.org", false },
        // User information before the host: the part after "@" is where the request goes.
        { "http://127.0.0.1:1@127.0.0.2:8080/x", "http", "127.0.0.2", false },
        { "http://localhost@example.org/x", "http", "example.org", false },
        { "http://127.0.0.1:80@files.localhost:80/x", "http", "files.localhost", false },
        { "http://files.localhost/x", "http", "files.localhost", false },
        { "http://127.0.0.1.example.org/x", "http", "127.0.0.1.example.org", false },
        { "ftp://127.0.0.1/x", "ftp", "127.0.0.1", false },
        { "file:///etc/passwd", "", "", false },
        { "127.0.0.1/x", "", "", false },
        { "http://127.0.0.1\r\nHost: example.org/", "", "", false },
        { "", "", "", false },
    };
    for (const auto& c : cases)
    {
        juce::String scheme, host;
        const bool split = CHVLWebAddress::Split (c.text, scheme, host);
        // An empty host in the table marks an address that Split must refuse, and then both
        // outputs have to be empty.
        EXPECT_EQ (split, juce::String (c.host).isNotEmpty()) << c.text;
        EXPECT_EQ (scheme, split ? juce::String (c.scheme) : juce::String()) << c.text;
        EXPECT_EQ (host, juce::String (c.host)) << c.text;
        EXPECT_EQ (CHVLWebAddress::IsAllowed (c.text), c.allowed) << c.text;
    }
    // With false as second argument the exception for local http is gone, while https is not
    // affected.
    EXPECT_FALSE (CHVLWebAddress::IsAllowed ("http://127.0.0.1/x", false));
    EXPECT_TRUE (CHVLWebAddress::IsAllowed ("https://example.org/", false));
}
