// The online account against the fake service, built twice: once against a real Secret Service
// (the test script's private D-Bus session with gnome-keyring) and once with no session bus, where
// the credential falls back to an owner-only file.
#include "support/OnlineTestSupport.h"

#include "online/CRFEncryption.h"

#include <sys/stat.h>

using namespace riffolo::test;
using Backend = CRFCredentialStore::Backend;

namespace
{
#if RIFFOLO_ACCOUNT_FILE_BACKEND
// Before anything opens the session bus.
const bool noSessionBus = (setenv ("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/riffolo-no-bus", 1), true);
constexpr Backend kExpected = Backend::File;
#else
// Without the file-backend switch the session bus is left as it is, and the credential is expected
// in the keyring.
constexpr Backend kExpected = Backend::Keyring;
#endif

// The value that is stored and compared is this hash; the password itself is not expected in any
// store.
const juce::String kCredential = "e53e230f35ee1f058832fec639bce320e95a6ebf"; // of "secret"

// Counts notifications under a lock, because they may arrive on another thread than the one that
// polls count().
struct CountingListener : Riffolo::UserListener
{
    void UserStatusUpdated (Riffolo::User* user) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        ++calls;
        lastName = user->getUsername();
    }
    int count() { const std::lock_guard<std::mutex> lock (mutex); return calls; }
    std::mutex mutex;
    int calls = 0;
    juce::String lastName;
};

// Runs each test with an account service and a credential store of its own. SetUp first proves
// which backend is in use, since the same tests are built for both and would mean little against
// the wrong one.
class AccountTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // The probe writes to a folder of its own, so the store under test stays untouched.
        CRFCredentialStore probe (service.folder() / "probe");
        const auto backend = probe.Write ("probe", "x");
        probe.Remove();
        // A missing keyring merely skips the test unless RIFFOLO_REQUIRE_KEYRING is set. In the
        // file build a wrong backend is a failure in any case.
        if (backend != kExpected)
        {
            if (kExpected == Backend::Keyring && std::getenv ("RIFFOLO_REQUIRE_KEYRING") == nullptr)
                GTEST_SKIP() << "no Secret Service answers (scripts/test provides one)";
            FAIL() << "the credential store did not use the expected backend";
        }
    }

    void TearDown() override
    {
        // A keyring entry would outlive the temporary folder, so it is removed explicitly.
        store().Remove();
        OnlineTest::TearDown();
    }

    // A second view of the store the account uses, as the next run would open it.
    CRFCredentialStore& store()
    {
        if (m_store == nullptr)
            m_store = std::make_unique<CRFCredentialStore> (service.folder() / "data");
        return *m_store;
    }
    std::unique_ptr<CRFCredentialStore> m_store;

    int userInfoCount()
    {
        const auto document = settings.CopyDocument();
        int count = 0;
        for (auto* child : document->getChildWithTagNameIterator ("UserInfo"))
        {
            ++count;
            // Checked for each entry on every count, so a test that counts the accounts also
            // proves that no credential is left in the settings.
            EXPECT_FALSE (child->getChildByName ("Settings")->hasAttribute ("Password"));
        }
        return count;
    }

    juce::String storedName() { return settings.GetStringAttribute ("UserInfo", "Settings", "UserName", {}); }

    // Logs in, then drops the instance, so that the next use of user() has to load the account
    // from storage. The recorded requests are cleared, which lets a test expect a count of zero
    // afterwards. A failed assertion in here ends this helper and not the calling test.
    void storeAccountOfAnEarlierRun()
    {
        ASSERT_EQ (user().update ("alice", "secret"), 202);
        Riffolo::RiffoloOnlineAPI::deleteInstance();
        service.server().clearRequests();
    }
};
} // namespace

TEST_F (AccountTest, LoginStoresTheAccountAndTheNextRunStartsLoggedIn)
{
    EXPECT_FALSE (user().isValid());
    ASSERT_EQ (user().update ("alice", "secret"), 202) << (service.tokenFailures().empty() ? "" : service.tokenFailures().back());
    EXPECT_TRUE (user().isValid());
    EXPECT_EQ (user().getPassword(), kCredential);

    EXPECT_EQ (userInfoCount(), 1);
    EXPECT_EQ (storedName(), "alice");
    EXPECT_EQ (store().Read ("alice"), kCredential);
    EXPECT_EQ (store().GetLastBackend(), kExpected);
    // The settings document may hold the name but not the credential.
    EXPECT_FALSE (settings.CopyDocument()->toString().contains (kCredential));

    Riffolo::RiffoloOnlineAPI::deleteInstance();
    service.server().clearRequests();
    EXPECT_TRUE (user().isValid());
    EXPECT_EQ (user().getUsername(), "alice");
    // The stored account is taken as valid without asking the service.
    EXPECT_EQ (service.server().requests().size(), 0u);
}

TEST_F (AccountTest, TheFallbackFileIsOwnerOnly)
{
    ASSERT_EQ (user().update ("alice", "secret"), 202);
    const auto file = store().GetFallbackFile();
    // With a keyring there must be no fallback file at all, so there are no permissions to check.
    if (kExpected == Backend::Keyring)
    {
        EXPECT_FALSE (file.exists());
        return;
    }
    struct stat info {};
    ASSERT_EQ (stat (file.getFullPathName().toRawUTF8(), &info), 0);
    // The mask keeps the nine permission bits: reading and writing for the owner, nothing for
    // group and others.
    EXPECT_EQ (info.st_mode & 0777, 0600u);
}

TEST_F (AccountTest, InputRefusedLocallyChangesNothing)
{
    storeAccountOfAnEarlierRun();
    // Empty fields, and names with a quote, a backslash or a line break. The last one would
    // otherwise begin a header line of its own.
    const std::pair<const char*, const char*> cases[] = {
        { "", "secret" }, { "alice", "" }, { "al\"ice", "secret" }, { "al\\ice", "secret" }, { "al\r\nX-Evil: 1", "secret" },
    };
    for (const auto& [name, password] : cases)
    {
        EXPECT_EQ (user().update (name, password), 401) << name;
        EXPECT_TRUE (user().isValid()) << name;
    }
    // The 401 above came from the client itself, since nothing reached the server.
    EXPECT_EQ (service.server().requests().size(), 0u);
    EXPECT_EQ (storedName(), "alice");
}

TEST_F (AccountTest, RejectedPasswordLogsOut)
{
    storeAccountOfAnEarlierRun();
    // A refusal by the service, unlike a failure of the network, removes the account from the
    // settings and from the credential store.
    EXPECT_EQ (user().update ("alice", "wrong"), 401);
    EXPECT_FALSE (user().isValid());
    EXPECT_EQ (userInfoCount(), 0);
    EXPECT_EQ (store().Read ("alice"), "");
}

TEST_F (AccountTest, NetworkFailuresKeepTheStoredAccount)
{
    storeAccountOfAnEarlierRun();
    auto slow = HttpResponse::text (200, "<r><auth status=\"202\"/></r>");
    slow.delayBeforeReplyMs = 5000; // beyond the read time-out
    // None of these replies says that the password is wrong. A time-out, a 403 from the service
    // and an unreadable page all come back as 403 and leave the login alone.
    const std::pair<const char*, HttpResponse> cases[] = {
        { "slow", slow },
        { "forbidden", HttpResponse::text (200, "<r><auth status=\"403\"/></r>") },
        { "not XML", HttpResponse::text (502, "Bad gateway", "text/plain") },
    };
    for (const auto& [name, response] : cases)
    {
        service.setOverride (FakeRiffoloService::kUser, response);
        EXPECT_EQ (user().update ("alice", "secret"), 403) << name;
        EXPECT_TRUE (user().isValid()) << name;
        EXPECT_EQ (storedName(), "alice") << name;
    }
    // Comes last because the server is not started again: from here on there is nothing to connect
    // to.
    service.server().stop();
    EXPECT_EQ (user().update ("alice", "secret"), 403);
    EXPECT_EQ (store().Read ("alice"), kCredential);
}

TEST_F (AccountTest, AsynchronousCheckTellsEveryListenerOnce)
{
    storeAccountOfAnEarlierRun();
    CountingListener first, second;
    user().AddListener (&first);
    user().AddListener (&second);

    user().updateAsynchronously();
    ASSERT_TRUE (waitFor ([&] { return first.count() == 1 && second.count() == 1; }));
    EXPECT_TRUE (user().isValid());
    EXPECT_EQ (first.lastName, "alice");

    // A check of an account the service refuses clears the fields but not what is stored.
    user().updateAsynchronously ("alice", "wrong");
    // The count goes from 1 to 2, so this waits for the second check and not for a leftover of the
    // first.
    ASSERT_TRUE (waitFor ([&] { return first.count() == 2; }));
    EXPECT_FALSE (user().isValid());
    // This is where the check differs from update(), which also removes the stored account when
    // the password is rejected.
    EXPECT_EQ (storedName(), "alice");

    // The listeners are locals of this test, so they must be taken off the list before they go out
    // of scope.
    user().RemoveListener (&first);
    user().RemoveListener (&second);
}

TEST_F (AccountTest, CheckWithNothingStoredSendsAnEmptyName)
{
    CountingListener listener;
    user().AddListener (&listener);
    user().updateAsynchronously();
    ASSERT_TRUE (waitFor ([&] { return listener.count() == 1; }));
    EXPECT_FALSE (user().isValid());
    // The check is sent even without an account. The empty name in its token shows that no earlier
    // name was reused.
    const auto request = service.server().requests().back();
    EXPECT_TRUE (request.header ("X-WSSE").contains ("Username=\"\""));
    user().RemoveListener (&listener);
}

TEST_F (AccountTest, LogOutClearsTheUserAndTellsTheListeners)
{
    storeAccountOfAnEarlierRun();
    CountingListener listener;
    user().AddListener (&listener);
    user().exit();
    // Read without waiting: exit() has told the listeners by the time it returns.
    EXPECT_EQ (listener.count(), 1);
    EXPECT_FALSE (user().isValid());
    EXPECT_EQ (user().getUsername(), "");
    user().RemoveListener (&listener);

    // A new instance must not bring the account back from storage.
    Riffolo::RiffoloOnlineAPI::deleteInstance();
    EXPECT_FALSE (user().isValid());
    EXPECT_EQ (store().Read ("alice"), "");
}

TEST_F (AccountTest, ClearTextCredentialOfAnEarlierVersionMovesIntoTheSecureStore)
{
    // Sets up the older layout by hand, with the credential beside the name in the settings. The
    // first use of user() has to move it.
    settings.SetAttribute ("UserInfo", "Settings", "UserName", "alice");
    settings.SetAttribute ("UserInfo", "Settings", "Password", kCredential);

    EXPECT_TRUE (user().isValid());
    EXPECT_EQ (user().getPassword(), kCredential);
    EXPECT_EQ (userInfoCount(), 1); // and without the Password attribute
    EXPECT_EQ (store().Read ("alice"), kCredential);
    EXPECT_EQ (store().GetLastBackend(), kExpected);
}

TEST_F (AccountTest, UploadCarriesAFreshTokenEachTime)
{
    ASSERT_EQ (user().update ("alice", "secret"), 202);
    const auto first = CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (true);
    EXPECT_TRUE (first.startsWith ("User-Agent: Riffolo/3.09.0\r\nX-WSSE: UsernameToken Username=\"alice\""));
    // Two calls with the same account must differ, because each token has its own nonce.
    EXPECT_NE (first, CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (true));
    EXPECT_EQ (CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (false), "User-Agent: Riffolo/3.09.0\r\n");
}

TEST (OnlineAccountHolder, RefusesANewInstanceOnceShutDownHasBegun)
{
    // Shutting down changes the state of the whole process, so it happens in a child process. The
    // "threadsafe" style makes GoogleTest start the program anew for it instead of merely forking.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // The exit code carries the result: 0 only if get() returns null after the shutdown and the
    // headers then contain no token.
    EXPECT_EXIT (
        {
            Riffolo::RiffoloOnlineAPI::get();
            Riffolo::RiffoloOnlineAPI::shutdown();
            std::exit (Riffolo::RiffoloOnlineAPI::get() == nullptr
                               && CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (true).indexOf ("X-WSSE") < 0
                           ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}
