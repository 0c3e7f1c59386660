// One Riffolo per instance folder: the first start holds it, a later one hands its files on in a
// frame no name can break and hears what became of them; hostile connections, a crowd of idle
// ones, things in the way and a folder other users can write never cost the primary or the user
// their files.
#include "app/CRFInstanceLink.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <mutex>
#include <vector>

using Link = CRFInstanceLink;

namespace
{
struct Heard
{
    std::mutex lock;
    std::vector<juce::StringArray> starts;
    juce::StringArray notOpened;

    Link::Receiver receiver()
    {
        return [this] (const juce::StringArray& files) {
            const std::lock_guard<std::mutex> guard (lock);
            starts.push_back (files);
            Link::Reply reply;
            reply.notOpened = notOpened;
            return reply;
        };
    }
    size_t count()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return starts.size();
    }
};

bool exists (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
}

// A raw connection to the primary's socket, as any program of this user could open it.
int connectTo (const juce::File& folder)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = folder.getChildFile ("instance.sock").getFullPathName().toStdString();
    std::memcpy (address.sun_path, path.c_str(), std::min (path.size(), sizeof (address.sun_path) - 1));
    if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}
} // namespace

TEST (InstanceLink, ALaterStartHandsItsFilesOnExactlyAndHearsWhichWereNotOpened)
{
    riffolo::test::TempFolder folder;
    Heard heard;
    {
        Link first (folder.get(), {}, heard.receiver());
        ASSERT_EQ (first.GetRole(), Link::Role::primary);
        EXPECT_TRUE (first.DescribeRole().isEmpty());
        struct stat socket {};
        ASSERT_EQ (::stat ((folder / "instance.sock").getFullPathName().toRawUTF8(), &socket), 0);
        EXPECT_EQ (socket.st_mode & 0777, 0600u) << "other users may not hand on";

        // Quotes, blanks, newlines and non-ASCII letters arrive as they were.
        const juce::StringArray files { "/music/Tune One.wav", "/music/a\" \"b.wav", "/music/line\nbreak.wav",
                                        juce::String::fromUTF8 ("/music/caf\xc3\xa9.wav"), "/music/x\\y" };
        Link later (folder.get(), files, nullptr);
        EXPECT_EQ (later.GetRole(), Link::Role::handedOn);
        EXPECT_TRUE (later.DescribeRole().contains ("already running"));
        EXPECT_TRUE (later.GetReply().notOpened.isEmpty());
        ASSERT_EQ (heard.count(), 1u);
        EXPECT_EQ (heard.starts[0], files);

        heard.notOpened = { "/music/gone.wav" };
        Link missing (folder.get(), { "/music/gone.wav" }, nullptr);
        EXPECT_EQ (missing.GetRole(), Link::Role::handedOn);
        EXPECT_EQ (missing.GetReply().notOpened, juce::StringArray ({ "/music/gone.wav" }));
        EXPECT_TRUE (missing.DescribeRole().contains ("could not open /music/gone.wav"));
    }
    // The first has gone and taken its socket with it: the next start is the primary.
    EXPECT_FALSE (exists (folder / "instance.sock"));
    Link next (folder.get(), {}, nullptr);
    EXPECT_EQ (next.GetRole(), Link::Role::primary);
}

TEST (InstanceLink, FramesCarryEveryNameAndRefuseWhatIsNotAFrame)
{
    const juce::StringArray items { "open", "", "a\" \"b", "two\nlines", juce::String::fromUTF8 ("\xe2\x82\xac") };
    const auto frame = Link::EncodeFrame (items);
    juce::StringArray read;
    size_t used = 0;
    ASSERT_EQ (Link::ParseFrame (frame.data(), frame.size(), read, &used), Link::Parse::complete);
    EXPECT_EQ (read, items);
    EXPECT_EQ (used, frame.size());
    for (size_t cut = 0; cut < frame.size(); ++cut)
        EXPECT_EQ (Link::ParseFrame (frame.data(), cut, read), Link::Parse::incomplete) << cut;

    const std::string invalid[] = {
        "\xa0\n", "x\n", "\n", "1\n\xa0", "1\n1:\xa0", "1\n2:\xc3(", std::string ("1\n1:\0", 5), "1\n-1:a",
        "1\n1234567:", "1234567\n", "5000\n", "1\n70000:", "2\n1:a1;b",
    };
    for (const auto& bytes : invalid)
        EXPECT_EQ (Link::ParseFrame (bytes.data(), bytes.size(), read), Link::Parse::invalid) << bytes;
    const std::string endless (Link::kMaxFrameBytes, '1');
    EXPECT_EQ (Link::ParseFrame (endless.data(), endless.size(), read), Link::Parse::invalid);
}

TEST (InstanceLink, HostileConnectionsAndACrowdOfIdleOnesNeverCostARealStartItsFiles)
{
    riffolo::test::TempFolder folder;
    Heard heard;
    Link first (folder.get(), {}, heard.receiver());
    ASSERT_EQ (first.GetRole(), Link::Role::primary);

    // Bytes that are not UTF-8, not a frame, or a frame cut short, then gone.
    for (const auto& bytes : { std::string ("\xa0\n"), std::string ("1\n2:\xc3("), std::string ("hello\n"), std::string ("3\n1:a") })
    {
        const int fd = connectTo (folder.get());
        ASSERT_GE (fd, 0);
        ASSERT_EQ (::send (fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t) bytes.size());
        ::close (fd);
    }
    // Twenty connections that say nothing, open while the real start comes.
    std::vector<int> idle;
    for (int i = 0; i < 20; ++i)
        idle.push_back (connectTo (folder.get()));

    Link later (folder.get(), { "/music/take.wav" }, nullptr, 3000);
    EXPECT_EQ (later.GetRole(), Link::Role::handedOn) << later.DescribeRole();
    for (int fd : idle)
        ::close (fd);
    ASSERT_EQ (heard.count(), 1u) << "nothing of the hostile bytes reached the program";
    EXPECT_EQ (heard.starts[0], juce::StringArray ({ "/music/take.wav" }));
}

TEST (InstanceLink, AHolderThatDoesNotAnswerIsReportedWithinTheTimeout)
{
    riffolo::test::TempFolder folder;
    // Another process's lock without a listener behind it.
    const int fd = ::open ((folder / "instance.lock").getFullPathName().toRawUTF8(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::flock (fd, LOCK_EX | LOCK_NB), 0);
    // flock locks belong to the open file: a second open of the same file is shut out as another process is.
    const auto started = juce::Time::getMillisecondCounter();
    Link later (folder.get(), { "/x" }, nullptr, 300);
    EXPECT_EQ (later.GetRole(), Link::Role::noAnswer);
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 3000u);
    EXPECT_TRUE (later.DescribeRole().contains (folder.get().getFullPathName()));

    // A holder that says it cannot listen is believed at once, however long the start would wait.
    ASSERT_EQ (::pwrite (fd, "not listening: test", 19, 0), 19);
    const auto told = juce::Time::getMillisecondCounter();
    Link quick (folder.get(), { "/x" }, nullptr, 60000);
    EXPECT_EQ (quick.GetRole(), Link::Role::noAnswer);
    EXPECT_LT (juce::Time::getMillisecondCounter() - told, 30000u);
    EXPECT_TRUE (quick.DescribeRole().contains ("test"));
    ::close (fd);
}

// A directory where the lock or the socket goes is moved aside, never shared: one primary, and a
// later start that reaches it.
TEST (InstanceLink, ThingsInTheWayOfTheLockOrTheSocketAreMovedAside)
{
    for (const char* name : { "instance.lock", "instance.sock" })
    {
        SCOPED_TRACE (name);
        riffolo::test::TempFolder folder;
        ASSERT_TRUE ((folder / name).createDirectory());
        ASSERT_TRUE ((folder / name).getChildFile ("kept").replaceWithText ("x"));
        Heard heard;
        Link first (folder.get(), {}, heard.receiver());
        ASSERT_EQ (first.GetRole(), Link::Role::primary);
        EXPECT_TRUE (first.DescribeRole().isEmpty()) << first.DescribeRole();
        Link later (folder.get(), { "/a.wav" }, nullptr, 3000);
        EXPECT_EQ (later.GetRole(), Link::Role::handedOn) << later.DescribeRole();
        EXPECT_TRUE ((folder / (juce::String (name) + ".moved-1")).getChildFile ("kept").existsAsFile());
    }
}

TEST (InstanceLink, AFolderPathLongerThanASocketAddressStillHandsOn)
{
    riffolo::test::TempFolder folder;
    auto deep = folder.get();
    while (deep.getFullPathName().length() < 150)
        deep = deep.getChildFile ("a-rather-long-folder-name");
    ASSERT_TRUE (deep.createDirectory());
    Heard heard;
    Link first (deep, {}, heard.receiver());
    ASSERT_EQ (first.GetRole(), Link::Role::primary);
    EXPECT_TRUE (first.DescribeRole().isEmpty()) << first.DescribeRole();
    Link later (deep, { "/a.wav" }, nullptr, 3000);
    EXPECT_EQ (later.GetRole(), Link::Role::handedOn) << later.DescribeRole();
    EXPECT_EQ (heard.count(), 1u);
}

// Whoever may write the folder could take the lock or the socket and hear every later start.
TEST (InstanceLink, AFolderOtherUsersCanWriteIsNotUsed)
{
    for (const mode_t mode : { 01777, 0777, 0770 })
    {
        riffolo::test::TempFolder folder;
        ASSERT_EQ (::chmod (folder.get().getFullPathName().toRawUTF8(), mode), 0);
        Link link (folder.get(), {}, nullptr);
        EXPECT_EQ (link.GetRole(), Link::Role::failed) << std::oct << mode;
        EXPECT_TRUE (link.DescribeRole().contains ("writable by other users")) << link.DescribeRole();
        EXPECT_FALSE (exists (folder / "instance.lock"));
        EXPECT_FALSE (exists (folder / "instance.sock"));
        ::chmod (folder.get().getFullPathName().toRawUTF8(), 0700);
    }
}

TEST (InstanceLink, AFolderThatCannotBeMadeLetsTheProgramStart)
{
    riffolo::test::TempFolder folder;
    ASSERT_TRUE ((folder / "file").replaceWithText ("x"));
    Link link ((folder / "file").getChildFile ("sub"), {}, nullptr);
    EXPECT_EQ (link.GetRole(), Link::Role::failed);
    EXPECT_TRUE (link.DescribeRole().contains ("starts without"));
}

// A later start in another folder names its files for the primary, which has a working folder of
// its own; a name that is not UTF-8 names no file the program can open.
TEST (InstanceLink, ArgumentsBecomeAbsoluteNamesAndNamesThatAreNotUTF8AreRefused)
{
    const char* argv[] { "Riffolo", "take.wav", "../up/b.wav", "/abs/c.wav", "caf\xe9.wav", "", "sub/d e.riveza" };
    juce::StringArray refused;
    const auto files = Link::FilesOfArguments ((int) std::size (argv), argv, juce::File ("/home/u/songs"), refused);
    EXPECT_EQ (files, juce::StringArray ({ "/home/u/songs/take.wav", "/home/u/up/b.wav", "/abs/c.wav", "/home/u/songs/sub/d e.riveza" }));
    ASSERT_EQ (refused.size(), 1);
    EXPECT_TRUE (refused[0].startsWith ("caf"));
}
