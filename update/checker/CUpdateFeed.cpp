/*
 * Opens HTTP streams with redirects followed by hand, and reads a feed into memory under a size
 * limit and one overall deadline. Fetch starts a Deadline, whose thread cancels the current stream
 * when time runs out; openChecked registers each stream with it, and Fetch reads, unregisters and
 * parses. Open shares the redirect handling but has no overall deadline, so a long download is not
 * cut off.
 */
#include "update/checker/CUpdateFeed.h"

#include "base/CHVLXml.h"
#include "update/checker/CUpdateSettings.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// Cancels the stream it watches once the deadline has passed; a stream watched after that is
// cancelled at once. The owner stops watching a stream before deleting it.
class Deadline
{
public:
    // The end is fixed here, so connecting, all redirects and reading share one time budget. The
    // steady clock keeps it unaffected by changes to the system time.
    explicit Deadline (int milliseconds)
        : m_end (std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds)),
          m_thread ([this] { run(); })
    {
    }

    ~Deadline()
    {
        {
            // Setting the flag under the mutex means the thread cannot check it, miss the
            // notification and then sleep on to the deadline, which would hold up the join.
            const std::lock_guard<std::mutex> lock (m_mutex);
            m_bDone = true;
        }
        m_condition.notify_all();
        m_thread.join();
    }

    void watch (juce::WebInputStream* stream)
    {
        // cancel() is called with this mutex held, here and in run(), so watch (nullptr) cannot
        // return while a cancel is in progress. That is what makes deleting the stream afterwards
        // possible.
        const std::lock_guard<std::mutex> lock (m_mutex);
        m_pStream = stream;
        // Covers a deadline that passed between two hops, when no stream was registered for run()
        // to cancel.
        if (m_bExpired && m_pStream != nullptr)
            m_pStream->cancel();
    }

    bool expired() const
    {
        const std::lock_guard<std::mutex> lock (m_mutex);
        return m_bExpired;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock (m_mutex);
        // Returns true when the destructor set m_bDone, and false only when the time is up and it
        // is still unset; spurious wake-ups just wait again.
        if (m_condition.wait_until (lock, m_end, [this] { return m_bDone; }))
            return;
        m_bExpired = true;
        if (m_pStream != nullptr)
            m_pStream->cancel();
    }

    const std::chrono::steady_clock::time_point m_end;
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    juce::WebInputStream* m_pStream = nullptr;
    bool m_bDone = false;
    bool m_bExpired = false;
    std::thread m_thread; // last: starts once everything above exists
};

bool isRedirect (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Opens url and follows redirects itself, so that each target is checked before it is asked.
std::unique_ptr<juce::WebInputStream> openChecked (juce::URL url, const juce::String& extraHeaders, Deadline* deadline)
{
    // The first request is not a redirect, hence <=: with a limit of 5, up to 6 requests are made.
    for (int hop = 0; hop <= CUpdateSettings::kMaxRedirects; ++hop)
    {
        if (! CUpdateSettings::IsAllowedAddress (url))
            return nullptr;

        auto stream = std::make_unique<juce::WebInputStream> (url, false);
        stream->withExtraHeaders (extraHeaders)
            .withConnectionTimeout (CUpdateSettings::kNetworkTimeoutMs)
            .withNumRedirectsToFollow (0);
        // Registered before connect, which blocks, so that the deadline can interrupt connecting
        // as well as reading.
        if (deadline != nullptr)
            deadline->watch (stream.get());

        const bool connected = stream->connect (nullptr) && ! stream->isError();
        const int status = connected ? stream->getStatusCode() : 0;
        // The stream is handed over still registered; the caller must call watch (nullptr) before
        // it deletes the stream.
        if (connected && status >= 200 && status <= 299)
            return stream;

        const auto location = connected && isRedirect (status) ? stream->getResponseHeaders()["Location"] : juce::String();
        // The stream dies at the end of this pass or on a return below, so it is unregistered
        // first, after its headers have been read.
        if (deadline != nullptr)
            deadline->watch (nullptr);
        if (location.isEmpty())
            return nullptr;

        const auto target = CUpdateFeed::ResolveRedirect (url.toString (true), location);
        if (target.isEmpty())
            return nullptr;
        url = juce::URL (target);
    }
    return nullptr;
}
} // namespace

juce::String CUpdateFeed::ResolveRedirect (const juce::String& base, const juce::String& location)
{
    const auto target = location.trim();
    // A line break inside the value is refused rather than stripped; trim has already removed
    // those at the ends.
    if (target.isEmpty() || target.containsAnyOf ("\r\n"))
        return {};

    // "scheme:..." stands for itself.
    const auto scheme = target.upToFirstOccurrenceOf (":", false, false);
    // A colon alone is not enough: in "/a:b" the text before it is "/a", whose first character is
    // no letter, so it is treated as a path.
    if (target.containsChar (':') && scheme.isNotEmpty() && juce::CharacterFunctions::isLetter (scheme[0])
        && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-"))
        return target;

    if (! base.contains ("://"))
        return {};
    const auto baseScheme = base.upToFirstOccurrenceOf ("://", false, false);
    const auto rest = base.fromFirstOccurrenceOf ("://", false, false);
    const auto authority = rest.upToFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf ("?", false, false);
    if (target.startsWith ("//"))
        return baseScheme + ":" + target;
    if (target.startsWithChar ('/'))
        return baseScheme + "://" + authority + target;

    auto path = rest.substring (authority.length()).upToFirstOccurrenceOf ("?", false, false);
    path = path.upToLastOccurrenceOf ("/", true, false);
    if (path.isEmpty())
        path = "/";
    return baseScheme + "://" + authority + path + target;
}

std::unique_ptr<juce::InputStream> CUpdateFeed::Open (const juce::URL& url, const juce::String& extraHeaders)
{
    return openChecked (url, extraHeaders, nullptr);
}

std::unique_ptr<juce::XmlElement> CUpdateFeed::Fetch (const juce::String& product, const juce::String& extraHeaders,
                                                      Status* status)
{
    auto report = [status] (Status value) { if (status != nullptr) *status = value; };

    // Declared before the stream, so it is destroyed after it; the explicit watch (nullptr) below
    // is therefore needed before the stream goes.
    Deadline deadline (CUpdateSettings::GetFeedDeadlineMs());
    auto stream = openChecked (CUpdateSettings::GetFeedURL (product), extraHeaders, &deadline);
    if (stream == nullptr)
    {
        report (Status::noConnection);
        return nullptr;
    }

    // One byte past the limit tells a too-long reply from one that just fits.
    juce::MemoryBlock bytes;
    juce::HeapBlock<char> buffer (16384);
    // The size is tested before each read, so the block can pass the limit by at most one buffer,
    // 16384 bytes.
    while (bytes.getSize() <= CUpdateSettings::kMaxFeedBytes && ! deadline.expired())
    {
        const int got = stream->read (buffer.get(), 16384);
        // End of data, a read error and a cancelled stream all end the loop here; the deadline is
        // asked below to recognise a cancel.
        if (got <= 0)
            break;
        bytes.append (buffer.get(), (size_t) got);
    }
    // A reply that arrived whole is dropped as well if the deadline passed before this point,
    // because a cancelled read cannot be told from a finished one.
    const bool late = deadline.expired();
    deadline.watch (nullptr);
    stream.reset();

    if (late)
    {
        report (Status::noConnection);
        return nullptr;
    }
    if (bytes.getSize() > CUpdateSettings::kMaxFeedBytes)
    {
        report (Status::notFeed);
        return nullptr;
    }

    auto root = ParseFeed (bytes.getData(), bytes.getSize());
    report (root != nullptr ? Status::ok : Status::notFeed);
    return root;
}

std::unique_ptr<juce::XmlElement> CUpdateFeed::ParseFeed (const void* data, size_t size)
{
    CHVLXml::Limits limits;
    limits.maxBytes = CUpdateSettings::kMaxFeedBytes;
    limits.maxDepth = 64;
    return CHVLXml::Parse (data, size, nullptr, limits);
}
