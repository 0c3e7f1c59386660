/*
 * Checks the text helpers for SHA-1, Base64 and file URLs against fixed answers, and the threaded
 * XML search through a small subclass. Base64 is also decoded again by JUCE, so an error shared by
 * encoder and test table would show. In the search tests, Search either starts a thread whose run
 * passes a result to the listener, or reports the end at once on the calling thread. The
 * listener's fields are shared between threads, so a test waits for the event before it reads
 * them.
 */
#include "base/CHVLBase64.h"
#include "base/CHVLSHA1.h"
#include "base/CHVLSearchXmlTree.h"
#include "base/CHVLTranslateString.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

TEST (SHA1, KnownDigestsAsHexAndAsBase64OfTheHex)
{
    // The Base64 form encodes the 40 hex characters, not the 20 raw digest bytes.
    struct Case { const char* text; const char* hex; const char* base64OfHex; };
    const Case cases[] = {
        { "abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "YTk5OTNlMzY0NzA2ODE2YWJhM2UyNTcxNzg1MGMyNmM5Y2QwZDg5ZA==" },
        { "", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "ZGEzOWEzZWU1ZTZiNGIwZDMyNTViZmVmOTU2MDE4OTBhZmQ4MDcwOQ==" },
    };

    for (const auto& c : cases)
    {
        const CHVLSHA1 digest (c.text);
        EXPECT_EQ (digest.ToHexString (false), c.hex) << '"' << c.text << '"';
        EXPECT_EQ (digest.ToHexString (true), c.base64OfHex);
        // 40 characters make 14 groups of three, the last one padded, and 14 * 4 = 56.
        EXPECT_EQ (digest.ToHexString (true).length(), 56);
    }

    // Over the UTF-8 bytes: "\u00E9" is c3 a9.
    EXPECT_EQ (CHVLSHA1 (juce::String::fromUTF8 ("\xC3\xA9")).ToHexString (false), "bf15be717ac1b080b4f1c456692825891ff5073d");
}

TEST (Base64, PadsShortGroupsAndMatchesTheStandardVectors)
{
    struct Case { const char* text; const char* encoded; };
    const Case cases[] = {
        { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" },
    };

    for (const auto& c : cases)
    {
        const auto encoded = CHVLBase64::ToBase64 (reinterpret_cast<const unsigned char*> (c.text), static_cast<int> (strlen (c.text)));
        EXPECT_STREQ (encoded.get(), c.encoded);
    }

    // The text has two characters but four bytes, so a length counted in characters would lose
    // half of it.
    EXPECT_EQ (CHVLBase64::EncodeString (juce::String::fromUTF8 ("\xC3\xA9\xC3\xA9")), "w6nDqQ==") << "all four UTF-8 bytes";
    // A null pointer gives an empty, terminated string even though the length says 5.
    EXPECT_STREQ (CHVLBase64::ToBase64 (nullptr, 5).get(), "");
}

TEST (Base64, RoundTripsEveryLengthThroughAnIndependentDecoder)
{
    // The fixed seed yields the same bytes on each run, so a failing length can be repeated.
    std::mt19937 random (3);

    for (int length = 0; length <= 66; ++length)
    {
        std::vector<unsigned char> bytes (static_cast<size_t> (length));
        for (auto& b : bytes)
            b = static_cast<unsigned char> (random());

        const auto encoded = CHVLBase64::ToBase64 (bytes.data(), length);
        // The integer division rounds up to whole groups of three: length 4 gives 6 / 3 * 4 = 8,
        // and length 0 gives 0.
        EXPECT_EQ (strlen (encoded.get()), static_cast<size_t> ((length + 2) / 3 * 4));

        juce::MemoryOutputStream decoded;
        ASSERT_TRUE (juce::Base64::convertFromBase64 (decoded, encoded.get())) << length;
        EXPECT_EQ (std::vector<unsigned char> (static_cast<const unsigned char*> (decoded.getData()),
                                               static_cast<const unsigned char*> (decoded.getData()) + decoded.getDataSize()),
                   bytes) << length;
    }
}

TEST (TranslateString, FileUrlsBecomePaths)
{
    struct Case { const char* url; const char* path; };
    // The scheme matches in either case, and the localhost host and the query are dropped. Escapes
    // are decoded once, as UTF-8 bytes, and a malformed one such as %zz stays as written. A plain
    // path passes through; another scheme gives an empty string.
    const Case cases[] = {
        { "file:///Users/jo/Music/My%20Song.mp3", "/Users/jo/Music/My Song.mp3" },
        { "file://localhost/Music/Track.m4a", "/Music/Track.m4a" },
        { "file://localhost/Music/%C3%A9t%C3%A9.mp3", "/Music/\xC3\xA9t\xC3\xA9.mp3" },
        { "FILE:/a/b.wav", "/a/b.wav" },
        { "file:///a/100%25.wav", "/a/100%.wav" },
        { "file:///a/%zz.wav", "/a/%zz.wav" },
        { "file:///a/b.wav?x=1", "/a/b.wav" },
        { "/already/a/path.wav", "/already/a/path.wav" },
        { "http://example.org/song.mp3", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CHVLTranslateString::removeSchemeFromURL (c.url), juce::String::fromUTF8 (c.path)) << c.url;
}

namespace
{
// Finds the elements whose "Name" holds the search text.
class NameSearch : public CHVLSearchXmlTree
{
public:
    NameSearch() : CHVLSearchXmlTree (0) {}
    // Waits without a time limit for run to end. This has to happen here, because run and collect
    // belong to this class and must not be executing once its destructor is done.
    ~NameSearch() override { stopThread (-1); }

    void Search (juce::String text, juce::XmlElement* target, const juce::Uuid& searchId) override
    {
        BeginSearch (text, target, searchId);
    }

    void run() override
    {
        auto* result = new juce::XmlElement ("Result");
        collect (*m_pSearchTarget, *result);
        // The new element goes out as a raw pointer; the listener below takes ownership of it.
        NotifySearchResult (result);
    }

private:
    // Walks depth first and copies each match with its whole subtree. The children of a match are
    // still searched, so "Slow Blues" appears inside the copy of "Blues" and again as an entry of
    // its own. The root's own name is not tested.
    void collect (const juce::XmlElement& element, juce::XmlElement& result)
    {
        for (const auto* child : element.getChildIterator())
        {
            if (child->getStringAttribute ("Name").containsIgnoreCase (m_sSearchText))
                result.addChildElement (new juce::XmlElement (*child));
            collect (*child, result);
        }
    }
};

struct SearchListener : CHVLSearchXmlTreeListener
{
    void OnHVLSearchResultReturned (CHVLSearchXmlTree*, juce::XmlElement* found, const juce::Uuid& id) override
    {
        result.reset (found);
        searchId = id;
        thread = std::this_thread::get_id();
        // Signalled last, so a test that wakes up finds the result, id and thread already stored.
        returned.signal();
    }

    void OnHVLSearchFinished (CHVLSearchXmlTree*) override
    {
        ++finished;
        thread = std::this_thread::get_id();
    }

    std::unique_ptr<juce::XmlElement> result;
    juce::Uuid searchId { juce::Uuid::null() };
    std::thread::id thread;
    int finished = 0;
    juce::WaitableEvent returned;
};

std::unique_ptr<juce::XmlElement> library()
{
    return juce::parseXML ("<Library><List Name='Blues'><Item Name='Slow Blues'/><Item Name='Rock'/></List>"
                           "<Item Name='blues shuffle'/></Library>");
}
} // namespace

TEST (SearchXmlTree, ResultsArriveOnTheSearchThreadWithTheRequestId)
{
    // Declared before search, so the tree is destroyed after the search thread has been stopped.
    const auto tree = library();
    NameSearch search;
    SearchListener listener;
    search.AddListener (&listener);

    for (const char* text : { "blues", "rock" })
    {
        const juce::Uuid request;
        search.Search (text, tree.get(), request);
        ASSERT_TRUE (listener.returned.wait (10000));

        EXPECT_EQ (listener.searchId, request);
        EXPECT_NE (listener.thread, std::this_thread::get_id());
        juce::StringArray names;
        for (const auto* found : listener.result->getChildIterator())
            names.add (found->getStringAttribute ("Name"));
        EXPECT_EQ (names, std::string (text) == "blues" ? juce::StringArray ({ "Blues", "Slow Blues", "blues shuffle" })
                                                        : juce::StringArray ({ "Rock" }));
        // Each round starts with the previous thread gone. After the last one, no callback can be
        // running when the listener is removed.
        search.waitForThreadToExit (-1);
    }

    search.RemoveListener (&listener);
}

// An empty text and a null target both end inside Search: the finished callback runs before it
// returns, no thread starts and no result is sent.
TEST (SearchXmlTree, NothingToSearchFinishesAtOnceOnTheCallingThread)
{
    const auto tree = library();
    NameSearch search;
    SearchListener listener;
    search.AddListener (&listener);

    search.Search ("", tree.get(), juce::Uuid());
    search.Search ("blues", nullptr, juce::Uuid());

    EXPECT_EQ (listener.finished, 2);
    EXPECT_EQ (listener.thread, std::this_thread::get_id());
    EXPECT_FALSE (search.isThreadRunning());
    EXPECT_EQ (listener.result, nullptr);
}
