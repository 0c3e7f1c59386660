#pragma once

#include "testing/online/FakeRiffoloService.h"
#include "online/CRFOnLineService.h"
#include "online/RiffoloOnlineAPI.h"
#include "testing/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace riffolo::test
{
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
