#pragma once

#include "online/CRFOnLineSettings.h"

// Where the online service is and how the client talks to it, read from the settings at each request:
// "RiffoloOnline"/"Settings" attributes "Host" (host and optional port), "CertificateAuthorities" (a PEM
// file that replaces the system's trusted authorities; empty for the system's), "ConnectTimeout" and
// "ReadTimeout" (seconds without progress). Any thread.
class CRFOnLineService
{
public:
    static constexpr const char* kDefaultHost = "online.riffolo.invalid";
    static constexpr int kDefaultConnectTimeoutSeconds = 10;
    static constexpr int kDefaultReadTimeoutSeconds = 15;

    // Not owned; it must outlive every client. Null goes back to the built-in in-memory settings.
    static void SetSettings (CRFOnLineSettings* settings);
    static CRFOnLineSettings& GetSettings();

    static juce::String GetHost();
    static juce::File GetCertificateAuthorities();
    static int GetConnectTimeoutSeconds();
    static int GetReadTimeoutSeconds();

    // The scheme ("http" or "https"), "://", the host and the path.
    static juce::URL MakeURL (bool secure, const juce::String& path);

    static juce::String GetSetting (const juce::String& attribute, const juce::String& fallback);
};
