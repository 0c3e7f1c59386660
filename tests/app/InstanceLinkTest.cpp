// One Riffolo per instance folder: the first start holds it, a later one hands its command line on
// and learns so at once, and one that meets a holder that does not answer says so within its time.
#include "app/CRFInstanceLink.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace
{
struct Heard
{
    std::mutex lock;
    juce::StringArray lines;
    void add (const juce::String& line)
    {
        const std::lock_guard<std::mutex> guard (lock);
        lines.add (line);
    }
};
} // namespace

TEST (InstanceLink, ALaterStartHandsItsCommandLineToTheFirstAndTheFolderIsFreeAfterIt)
{
    riffolo::test::TempFolder folder;
    Heard heard;
    {
        CRFInstanceLink first (folder.get(), "", [&heard] (const juce::String& line) { heard.add (line); });
        ASSERT_EQ (first.GetRole(), CRFInstanceLink::Role::primary);
        EXPECT_TRUE (first.DescribeRole().isEmpty());
        struct stat socket {};
        ASSERT_EQ (::stat ((folder / "instance.sock").getFullPathName().toRawUTF8(), &socket), 0);
        EXPECT_EQ (socket.st_mode & 0777, 0600u) << "other users may not hand on";

        for (const char* line : { "\"/music/Tune One.wav\"", "" })
        {
            CRFInstanceLink later (folder.get(), line, nullptr);
            EXPECT_EQ (later.GetRole(), CRFInstanceLink::Role::handedOn) << line;
            EXPECT_TRUE (later.DescribeRole().contains ("already running"));
        }
        EXPECT_EQ (heard.lines, juce::StringArray ({ "\"/music/Tune One.wav\"", "" }));
    }
    // The first has gone: the next start is the primary, whatever files the first left.
    CRFInstanceLink next (folder.get(), "", nullptr);
    EXPECT_EQ (next.GetRole(), CRFInstanceLink::Role::primary);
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
    CRFInstanceLink later (folder.get(), "x", nullptr, 300);
    EXPECT_EQ (later.GetRole(), CRFInstanceLink::Role::noAnswer);
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 3000u);
    EXPECT_TRUE (later.DescribeRole().contains (folder.get().getFullPathName()));
    ::close (fd);
}

TEST (InstanceLink, AFolderThatCannotBeMadeLetsTheProgramStart)
{
    riffolo::test::TempFolder folder;
    ASSERT_TRUE ((folder / "file").replaceWithText ("x"));
    CRFInstanceLink link ((folder / "file").getChildFile ("sub"), "", nullptr);
    EXPECT_EQ (link.GetRole(), CRFInstanceLink::Role::failed);
    EXPECT_TRUE (link.DescribeRole().contains ("starts without"));
}
