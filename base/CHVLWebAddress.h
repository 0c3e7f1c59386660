#pragma once

#include <juce_core/juce_core.h>

// Web addresses as curl reads them, so that a check on the host is a check on where curl will
// connect ("http://127.0.0.1:1@example.org/" goes to example.org, whatever a looser reading of
// the text says). Stateless; any thread.
class CHVLWebAddress
{
public:
    // The scheme (lower case) and the host of text as curl parses it; false when curl refuses it
    // or it names no host. An IPv6 host keeps its brackets.
    static bool Split (const juce::String& text, juce::String& scheme, juce::String& host);

    // 127.0.0.1, localhost or [::1], in any letter case.
    static bool IsLoopbackHost (const juce::String& host);

    // An https address with a host, or (when plainLoopback) an http one to this computer.
    static bool IsAllowed (const juce::String& text, bool plainLoopback = true);
};
