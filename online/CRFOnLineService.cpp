/*
 * Reads the host, authorities file and time-outs from the current settings at each call, so a
 * changed value applies from the next request without a restart.
 */
#include "online/CRFOnLineService.h"

#include "base/CHVLNumber.h"

#include <atomic>

namespace
{
// Atomic because a worker may read it while another thread installs a store. It does not keep the
// store alive.
std::atomic<CRFOnLineSettings*> installedSettings { nullptr };

CRFOnLineMemorySettings& builtInSettings()
{
    static CRFOnLineMemorySettings settings;
    return settings;
}

int positiveOr (const juce::String& text, int fallback)
{
    // Zero and negative values give the fallback, so a ConnectTimeout of 0 becomes 10 seconds.
    const int value = CHVLNumber::ReadInt (text);
    return value > 0 ? value : fallback;
}
} // namespace

void CRFOnLineService::SetSettings (CRFOnLineSettings* settings) { installedSettings = settings; }

CRFOnLineSettings& CRFOnLineService::GetSettings()
{
    auto* settings = installedSettings.load();
    return settings != nullptr ? *settings : builtInSettings();
}

juce::String CRFOnLineService::GetSetting (const juce::String& attribute, const juce::String& fallback)
{
    return GetSettings().GetStringAttribute ("RiffoloOnline", "Settings", attribute, fallback);
}

juce::String CRFOnLineService::GetHost()
{
    const auto host = GetSetting ("Host", {}).trim();
    return host.isNotEmpty() ? host : juce::String (kDefaultHost);
}

juce::File CRFOnLineService::GetCertificateAuthorities()
{
    const auto path = GetSetting ("CertificateAuthorities", {}).trim();
    // A relative or empty path gives an empty File, which performOnce takes as the system's own
    // authorities.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

int CRFOnLineService::GetConnectTimeoutSeconds()
{
    return positiveOr (GetSetting ("ConnectTimeout", {}), kDefaultConnectTimeoutSeconds);
}

int CRFOnLineService::GetReadTimeoutSeconds()
{
    return positiveOr (GetSetting ("ReadTimeout", {}), kDefaultReadTimeoutSeconds);
}

juce::URL CRFOnLineService::MakeURL (bool secure, const juce::String& path)
{
    return juce::URL (juce::String (secure ? "https://" : "http://") + GetHost() + path);
}
