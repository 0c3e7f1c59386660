/*
 * Runs CDownloadJob on the test's own thread against a feed and files kept in memory, and checks
 * which files stay on disk, how they are named and what is reported. A test first calls serve() to
 * fill the update list and the pretend server, then builds a job from host() and opener(), and
 * finally calls run(). The host callbacks record status, progress and pauses in the fixture, and
 * can ask for a cancel. Later tests replace the opener with a stream that counts what is read, to
 * pin down the size limits.
 */
#include "base/CHVLXml.h"
#include "support/TempFolder.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CVersion.h"
#include "update/checker/UpdateTestSupport.h"
#include "update/downloader/CDownloadJob.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace riffolo::test;

namespace
{
// Fills the block with a pattern that depends on the seed: seed 1 gives 1, 8, 15 and so on. Files
// with different seeds differ from the first byte, so content saved under the wrong name is
// noticed.
juce::MemoryBlock bytes (int count, int seed)
{
    juce::MemoryBlock block ((size_t) count);
    for (int i = 0; i < count; ++i)
        static_cast<char*> (block.getData())[i] = (char) ((i * 7 + seed) & 0xff);
    return block;
}

// The update list of a feed whose items all apply and are newer than what is installed.
class WorkerTest : public ::testing::Test
{
protected:
    // The installed version 1.0 is loaded before the list is created, so the 2.x items that
    // serve() adds count as newer.
    void SetUp() override
    {
        writeVersionFile ("Riffolo=\"1.0\"");
        auto* version = CVersion::CreateInstance();
        version->SetKeepExistingFile (true);
        version->createFile ("Pexa", "Version");
        version->Load();
        CRssDataSource::CreateInstance();
    }
    void TearDown() override
    {
        CRssDataSource::DestroyInstance();
        CVersion::DestroyInstance();
        versionFile().deleteFile();
    }

    // Each item: address, announced length, bytes the server holds.
    void serve (const std::vector<std::tuple<juce::String, int, int>>& items)
    {
        // Versions count up from 2.0 in feed order, which lets a test name a failed item by its
        // place: the second is "Riffolo 2.1". The seed is raised after the version text is made,
        // so the first file uses seed 1. A negative size becomes an empty block, and an address
        // given twice keeps its last content.
        juce::String text;
        int seed = 0;
        for (const auto& [url, length, actual] : items)
        {
            text << item ("Riffolo", "Linux", "2." + juce::String (seed), url, juce::String (length));
            m_files[url] = bytes (juce::jmax (0, actual), ++seed);
        }
        auto root = CHVLXml::Parse (feed (text));
        CRssDataSource::GetInstance()->setDataSource (root.get());
    }

    // The callbacks use the fixture's members, so a job must not outlive the test. The pause is
    // merely counted, which keeps the tests fast, and m_onProgress runs after the value is
    // recorded, giving a test a place to act in the middle of a transfer.
    CDownloadJob::Host host()
    {
        CDownloadJob::Host h;
        h.shouldExit = [this] { return m_cancel; };
        h.wait = [this] (int) { ++m_waits; };
        h.setStatus = [this] (const juce::String& s) { m_status.add (s); };
        h.setProgress = [this] (double p) { m_progress.push_back (p); if (m_onProgress) m_onProgress (p); };
        return h;
    }

    // The address is noted before the lookup, so m_opened also holds attempts that fail. An
    // unknown address gives null, which stands for a connection that cannot be opened. The stream
    // copies its block and so does not depend on m_files afterwards.
    CDownloadJob::Opener opener()
    {
        return [this] (const juce::URL& url) -> std::unique_ptr<juce::InputStream> {
            m_opened.add (url.toString (false));
            auto found = m_files.find (url.toString (false));
            if (found == m_files.end())
                return nullptr;
            return std::make_unique<juce::MemoryInputStream> (found->second, true);
        };
    }

    // A missing file gives an empty block, so comparing it with real content fails as it should.
    juce::MemoryBlock saved (const juce::String& name)
    {
        juce::MemoryBlock block;
        (m_folder / name).loadFileAsData (block);
        return block;
    }

    TempFolder m_folder;
    std::map<juce::String, juce::MemoryBlock> m_files;
    bool m_cancel = false;
    int m_waits = 0;
    juce::StringArray m_status, m_opened;
    std::vector<double> m_progress;
    std::function<void (double)> m_onProgress;
};
} // namespace

TEST_F (WorkerTest, KeepsWholeFilesAndReportsTheRest)
{
    serve ({ { "https://example.org/one.zip", 2500, 2500 },
             { "https://example.org/short.zip", 3000, 1200 },   // connection ended early
             { "https://example.org/long.zip", 100, 5000 },     // more than announced
             { "https://example.org/gone.zip", 10, -1 },        // cannot be opened
             { "https://example.org/unknown.zip", 0, 1500 } }); // no length: taken as it comes
    // A size of -1 still left an empty entry in the map; removing it makes the opener return null
    // instead of an empty stream.
    m_files.erase ("https://example.org/gone.zip");

    CDownloadJob job (m_folder.get(), host(), opener());
    job.run();

    EXPECT_EQ (saved ("one.zip"), m_files["https://example.org/one.zip"]);
    EXPECT_EQ (saved ("unknown.zip").getSize(), 1500u);
    for (const auto* name : { "short.zip", "long.zip", "gone.zip" })
        EXPECT_FALSE ((m_folder / name).exists()) << name;
    EXPECT_EQ (job.getFailedItems().joinIntoString ("|"), "Riffolo 2.1|Riffolo 2.2|Riffolo 2.3");
    EXPECT_EQ (job.getSavedFiles().size(), 2);

    // There is one pause per attempted item, whether it was saved or failed.
    EXPECT_EQ (m_waits, 5);
    EXPECT_EQ (m_status[0], "one.zip");
    EXPECT_DOUBLE_EQ (m_progress[2], 1.0); // 1000, 2000, 2500 of 2500
    EXPECT_LT (m_progress.back(), 0.0);     // unknown length: the bar shows busy
}

TEST_F (WorkerTest, RefusesAddressesThatAreNotHttps)
{
    serve ({ { "file:///etc/hostname", 10, 10 }, { "ftp://example.org/a.zip", 10, 10 },
             { "http://example.org/plain.zip", 10, 10 } });
    // The files exist in m_files, but this job is given no opener and cannot reach them. Refusal
    // must also leave no empty file or folder behind.
    CDownloadJob job (m_folder.get(), host()); // the real network opener
    job.run();
    EXPECT_EQ (job.getFailedItems().size(), 3);
    EXPECT_EQ (m_folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (WorkerTest, CancelDeletesTheFileInProgressAndFetchesNothingMore)
{
    serve ({ { "https://example.org/a.zip", 3000, 3000 },
             { "https://example.org/b.zip", 4000, 4000 },
             { "https://example.org/c.zip", 3000, 3000 } });
    // Two opened addresses mean the second file is in progress. With 4000 bytes in steps of 1000,
    // the cancel comes at 2000 bytes, so b.zip is partly written when the job next asks whether to
    // stop.
    m_onProgress = [this] (double p) {
        if (m_opened.size() == 2 && p >= 0.5)
            m_cancel = true;
    };

    CDownloadJob job (m_folder.get(), host(), opener());
    job.run();

    EXPECT_EQ (saved ("a.zip"), m_files["https://example.org/a.zip"]);
    EXPECT_FALSE ((m_folder / "b.zip").exists());
    EXPECT_FALSE ((m_folder / "c.zip").exists());
    EXPECT_EQ (m_opened.size(), 2);
    EXPECT_TRUE (job.getFailedItems().isEmpty()); // a cancel is not a failure
}

TEST_F (WorkerTest, UntickedItemsAreSkippedWithoutPause)
{
    // A single pause for two items shows that the unticked one is passed over before the pause,
    // not after it.
    serve ({ { "https://example.org/a.zip", 10, 10 }, { "https://example.org/b.zip", 10, 10 } });
    CRssDataSource::GetInstance()->setAdditionalItemAttribute (0, "ticked", "0");
    CDownloadJob job (m_folder.get(), host(), opener());
    job.run();
    EXPECT_EQ (m_opened, juce::StringArray ("https://example.org/b.zip"));
    EXPECT_EQ (m_waits, 1);
}

TEST_F (WorkerTest, NamesStayInTheFolderAndAreNumberedWhenTaken)
{
    // The number goes before the last extension, so the second setup.tar.gz becomes
    // setup.tar-1.gz. The encoded slashes count as separators, which leaves evil.zip, and ".."
    // leaves no usable name and becomes Download. The file noext is already on disk, so both
    // downloads of that name are numbered, 1 and then 2.
    serve ({ { "https://example.org/x/setup.tar.gz", 10, 10 },
             { "https://example.org/y/setup.tar.gz", 10, 10 },
             { "https://example.org/a%2F..%2Fevil.zip", 10, 10 },
             { "https://example.org/..", 10, 10 },
             { "https://example.org/noext", 10, 10 },
             { "https://example.org/noext", 10, 10 } });
    (m_folder / "noext").create();

    CDownloadJob job (m_folder.get(), host(), opener());
    job.run();

    juce::StringArray names;
    for (const auto& file : job.getSavedFiles())
    {
        EXPECT_EQ (file.getParentDirectory(), m_folder.get());
        names.add (file.getFileName());
    }
    EXPECT_EQ (names.joinIntoString ("|"), "setup.tar.gz|setup.tar-1.gz|evil.zip|Download|noext-1|noext-2");
}

TEST (DownloadNames, DecodeTheLastPartOfTheAddress)
{
    struct Case { const char* url; const char* name; };
    // Decoding comes before the cut at the last slash: "a%2Fb.zip" turns into "a/b.zip" and then
    // "b.zip". Leading dots are dropped, so ".bashrc" gives "bashrc", and a name with nothing left
    // becomes "Download". The override character is removed because it would display "fdp.exe"
    // backwards, making the file look like a PDF.
    const Case cases[] = {
        { "https://example.org/files/Riffolo%20Setup.zip", "Riffolo Setup.zip" },
        { "https://example.org/a%2Fb.zip", "b.zip" },
        { "https://example.org/", "Download" },
        { "https://example.org/%2E", "Download" },
        { "https://example.org/%2E%2E", "Download" },
        { "https://example.org/dir%2F", "Download" },
        { "https://example.org/.bashrc", "bashrc" },
        { "https://example.org/%2Eprofile", "profile" },
        { "https://example.org/invoice%E2%80%AEfdp.exe", "invoicefdp.exe" }, // right-to-left override
    };
    for (const auto& c : cases)
        EXPECT_EQ (CDownloadJob::FileNameForAddress (c.url), juce::String (c.name)) << c.url;
}

TEST_F (WorkerTest, NamesFromOutsideNeverLeaveTheFolder)
{
    // A leading "~" would read as a home folder; encoded or not, it is dropped.
    serve ({ { "https://example.org/~nobody", 10, 10 },
             { "https://example.org/%7Ename", 10, 10 },
             { "https://example.org/a%2F%7E", 10, 10 },
             { "https://example.org/%7E%2F..%2F%7Ex.zip", 10, 10 } });
    // The last address decodes to "~/../~x.zip"; the cut leaves "~x.zip", and dropping the "~"
    // gives "x.zip". The third ends in a bare "~", which leaves nothing and falls back to
    // Download.
    CDownloadJob job (m_folder.get(), host(), opener());
    job.run();

    juce::StringArray names;
    for (const auto& file : job.getSavedFiles())
    {
        EXPECT_EQ (file.getParentDirectory(), m_folder.get()) << file.getFullPathName();
        names.add (file.getFileName());
    }
    EXPECT_EQ (names.joinIntoString ("|"), "nobody|name|Download|x.zip");
    EXPECT_TRUE (job.getFailedItems().isEmpty());
}

namespace
{
// held bytes (for ever when negative), counting what was read.
struct CountedStream : juce::InputStream
{
    // The counter belongs to the test, so it can still be read after the job has destroyed the
    // stream. It doubles as the read position and must therefore start at 0 for a new stream.
    CountedStream (juce::int64 heldBytes, juce::int64& readCount) : held (heldBytes), count (readCount) {}
    juce::int64 getTotalLength() override { return held; }
    bool isExhausted() override { return held >= 0 && count >= held; }
    int read (void* buffer, int bytes) override
    {
        // An endless stream fills whatever is asked for, so the final count shows exactly how much
        // the job requested. A limited one gives what is left, and 0 at its end.
        const int n = held < 0 ? bytes : (int) juce::jmin<juce::int64> (bytes, held - count);
        std::memset (buffer, 'x', (size_t) juce::jmax (0, n));
        count += juce::jmax (0, n);
        return n;
    }
    juce::int64 getPosition() override { return count; }
    bool setPosition (juce::int64) override { return false; }
    juce::int64 held;
    juce::int64& count;
};
} // namespace

TEST_F (WorkerTest, ATransferStopsAtItsLengthOrAtTheLimit)
{
    // The limit is shared by all jobs in the process, which is why it is set back at the end of
    // the test.
    CDownloadJob::SetMaxDownloadBytesForTests (20000);
    struct Case { const char* length; juce::int64 held; bool kept; juce::int64 read; bool opened; };
    // A transfer that is too long is noticed by one extra byte: 20001 read for a limit of 20000,
    // and 5001 for an announced 5000. Exactly 20000 is still accepted. A length of zero, below
    // zero or empty counts as unknown, so the limit applies instead. The last length does not fit
    // in 64 bits and must be refused, not wrapped round to a small or negative number.
    const Case cases[] = {
        { "", -1, false, 20001, true },                      // no length, endless: stops just past the limit
        { "0", -1, false, 20001, true },
        { "-1", -1, false, 20001, true },
        { "5000", -1, false, 5001, true },                   // longer than announced
        { "0", 20000, true, 20000, true },                   // no length, within the limit
        { "20000", 20000, true, 20000, true },               // announced, at the limit
        { "20001", 20001, false, 0, false },                 // announced above the limit: not started
        { "9223372036854775807", 5000, false, 0, false },    // largest length: not started
        { "99999999999999999999", 5000, false, 0, false },
    };
    for (const auto& c : cases)
    {
        const juce::String url = "https://example.org/file.bin";
        auto root = CHVLXml::Parse (feed (item ("Riffolo", "Linux", "2.0", url, c.length)));
        CRssDataSource::GetInstance()->setDataSource (root.get());

        juce::int64 readCount = 0;
        bool opened = false;
        // The opened flag tells a refusal before the connection from one after it, which a read
        // count of 0 alone could not.
        CDownloadJob job (m_folder.get(), host(), [&] (const juce::URL&) -> std::unique_ptr<juce::InputStream> {
            opened = true;
            return std::make_unique<CountedStream> (c.held, readCount);
        });
        job.run();

        EXPECT_EQ ((m_folder / "file.bin").exists(), c.kept) << c.length;
        EXPECT_EQ (job.getFailedItems().size(), c.kept ? 0 : 1) << c.length;
        EXPECT_EQ (readCount, c.read) << c.length;
        EXPECT_EQ (opened, c.opened) << c.length;
        (m_folder / "file.bin").deleteFile();
    }
    // Zero removes the test limit and brings back the built-in one, as the next line confirms.
    CDownloadJob::SetMaxDownloadBytesForTests (0);
    EXPECT_EQ (CDownloadJob::GetMaxDownloadBytes(), CDownloadJob::kMaxDownloadBytes);
}

TEST_F (WorkerTest, ALengthAboveTheFreeSpaceIsNotFetched)
{
    // 10 TiB announced: more than this file system holds, and within a limit that allows it.
    CDownloadJob::SetMaxDownloadBytesForTests (std::numeric_limits<juce::int64>::max());
    // The cast comes before the shift because 10 shifted by 40 does not fit in an int.
    const juce::int64 length = juce::int64 (10) << 40;
    // The test proves something just where the volume has less free space than this; elsewhere it
    // stops here.
    ASSERT_LT (m_folder.get().getBytesFreeOnVolume(), length);
    const juce::String url = "https://example.org/huge.bin";
    auto root = CHVLXml::Parse (feed (item ("Riffolo", "Linux", "2.0", url, juce::String (length))));
    CRssDataSource::GetInstance()->setDataSource (root.get());

    juce::int64 readCount = 0;
    bool opened = false;
    CDownloadJob job (m_folder.get(), host(), [&] (const juce::URL&) -> std::unique_ptr<juce::InputStream> {
        opened = true;
        return std::make_unique<CountedStream> (-1, readCount);
    });
    job.run();
    CDownloadJob::SetMaxDownloadBytesForTests (0);

    // With the limit at its largest value, free space is what remains to refuse the item. That
    // happens before the opener is called, so nothing is read and no file is created.
    EXPECT_FALSE (opened);
    EXPECT_EQ (readCount, 0);
    EXPECT_FALSE ((m_folder / "huge.bin").exists());
    EXPECT_EQ (job.getFailedItems().size(), 1);
}
