#pragma once

#include "FakeRiffoloService.h"
#include "online/CRFOnLineService.h"
#include "online/RiffoloOnlineAPI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace riffolo::test
{
// Waits up to timeoutMs for the condition, re-testing it every few milliseconds.
inline bool waitFor (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

// The fake service on the local server, the client's settings pointing at it (its certificate
// trusted, short time-outs) and a fresh account holder for every test.
class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (service.start());
        set ("Host", service.server().hostAndPort());
        set ("CertificateAuthorities", service.certificate().getFullPathName());
        set ("ConnectTimeout", "2");
        set ("ReadTimeout", "1");
        CRFOnLineService::SetSettings (&settings);
        Riffolo::RiffoloOnlineAPI::SetCredentialFolder (service.folder() / "data");
        service.addAccount ("alice", "secret");
    }

    void TearDown() override
    {
        Riffolo::RiffoloOnlineAPI::deleteInstance();
        CRFOnLineService::SetSettings (nullptr);
    }

    void set (const juce::String& attribute, const juce::String& value)
    {
        settings.SetAttribute ("RiffoloOnline", "Settings", attribute, value);
    }

    Riffolo::RiffoloOnlineUser& user() { return *Riffolo::RiffoloOnlineAPI::get()->getUser(); }

    FakeRiffoloService service;
    CRFOnLineMemorySettings settings;
};
} // namespace riffolo::test
