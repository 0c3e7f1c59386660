/*
 * Walks the update list and copies each ticked item from a network stream to a new file. For each
 * one, run reads address and length from the list, and download checks the length, opens the
 * stream, picks a free name and copies in small steps. The exit request is tested between these
 * steps, and a file that is not complete is deleted before download returns false.
 */
#include "update/downloader/CDownloadJob.h"

#include "base/CHVLFileName.h"
#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CUpdateFeed.h"

#include <atomic>

namespace
{
// Atomic because it can be set on one thread while the worker reads it.
std::atomic<juce::int64> maxDownloadBytes { CDownloadJob::kMaxDownloadBytes };
} // namespace

juce::int64 CDownloadJob::GetMaxDownloadBytes() { return maxDownloadBytes.load(); }

void CDownloadJob::SetMaxDownloadBytesForTests (juce::int64 bytes)
{
    maxDownloadBytes = bytes > 0 ? bytes : kMaxDownloadBytes;
}

CDownloadJob::CDownloadJob (const juce::File& folder, Host host, Opener opener)
    : m_fFolder (folder), m_host (std::move (host)), m_opener (std::move (opener))
{
    if (! m_opener)
        m_opener = [] (const juce::URL& url) { return CUpdateFeed::Open (url); };
}

void CDownloadJob::status (const juce::String& text) const
{
    if (m_host.setStatus)
        m_host.setStatus (text);
}

void CDownloadJob::run()
{
    auto* source = CRssDataSource::GetInstance();
    if (source == nullptr)
        return;

    const int count = source->getNumItems();
    if (auto* resource = CHVLResource::GetInstance())
        status (resource->GetLocalizedString ("NimbraUpdate_Progress_AboutToDownload"));

    for (int i = 0; i < count && ! exitRequested(); ++i)
    {
        if (CHVLNumber::ReadInt (source->getItemAttributeAt ("ticked", i)) == 0)
            continue;
        if (m_host.wait)
            m_host.wait (1);

        const auto url = source->getItemContentAt ("url", i);
        const auto size = CHVLNumber::ReadInt64 (source->getItemContentAt ("size", i));
        // An item stopped by the exit request is not listed as failed.
        if (! download (url, size) && ! exitRequested())
        {
            const auto title = source->getItemContentAt ("title", i);
            const auto version = source->getItemContentAt ("version", i);
            // The trim drops the blank left over when the version is empty.
            m_asFailed.add (title.isNotEmpty() ? (title + " " + version).trim() : url);
        }
    }
}

juce::String CDownloadJob::FileNameForAddress (const juce::String& url)
{
    // The name is cut at the last slash, decoded and cut again, because decoding can bring in new
    // slashes: "a%2Fb.zip" becomes "a/b.zip" and then "b.zip".
    auto name = juce::URL::removeEscapeChars (url.fromLastOccurrenceOf ("/", false, false));
    name = name.fromLastOccurrenceOf ("/", false, false);
    return CHVLFileName::PlainChildName (name, kFallbackFileName);
}

juce::File CDownloadJob::ChooseFile (const juce::File& folder, const juce::String& name)
{
    auto candidate = CHVLFileName::ChildOf (folder, name, {}, kFallbackFileName);
    if (! candidate.exists())
        return candidate;

    // The number goes before the last extension only: "a.tar.gz" becomes "a.tar-1.gz".
    const auto stem = candidate.getFileNameWithoutExtension();
    const auto extension = candidate.getFileExtension();
    for (int k = 1; k <= kMaxNumbering; ++k)
    {
        candidate = CHVLFileName::ChildOf (folder, stem + "-" + juce::String (k), extension, kFallbackFileName);
        if (! candidate.exists())
            return candidate;
    }
    return {};
}

bool CDownloadJob::download (const juce::String& url, juce::int64 size)
{
    // A length that cannot fit is not fetched at all: it could only fail, after filling the disk.
    const bool announced = size > 0;
    const juce::int64 limit = announced ? size : GetMaxDownloadBytes();
    if (announced && (size > GetMaxDownloadBytes() || size > m_fFolder.getBytesFreeOnVolume()))
    {
        status (FileNameForAddress (url));
        return false;
    }

    auto stream = m_opener (juce::URL (url));

    const auto file = ChooseFile (m_fFolder, FileNameForAddress (url));
    status (file.getFileName());
    if (stream == nullptr || exitRequested() || file == juce::File())
        return false;

    // A stream that goes past the length (or, without one, the limit) fails.
    bool complete = false;
    bool ended = false;
    juce::int64 written = 0;
    {
        // The inner block closes the file before an incomplete one is deleted below.
        juce::FileOutputStream output (file, kWriteBufferBytes);
        if (output.failedToOpen())
            return false;

        char buffer[kCopyStepBytes];
        for (;;)
        {
            // Never read more than one byte past the limit: an endless stream cannot fill the disk.
            if (written > limit)
                break;
            const juce::int64 left = limit - written;
            // With a limit of 2500, two reads of 1000 leave 500, so 501 bytes are asked for. If
            // exactly 500 come, the next read asks for 1 and finds the end; if 501 come, written
            // passes the limit and the loop stops without ended being set.
            const int wanted = left >= kCopyStepBytes ? kCopyStepBytes : (int) left + 1;
            const int got = stream->read (buffer, wanted);
            if (got <= 0)
            {
                ended = true;
                break;
            }
            if (! output.write (buffer, (size_t) got))
                break;
            written += got;
            if (exitRequested())
                break;
            if (m_host.setProgress)
                m_host.setProgress (announced ? (double) written / (double) size : -1.0);
        }
        // Bytes still in the write buffer may fail only when flushed, so the status is tested
        // after this.
        output.flush();
        complete = ended && ! exitRequested() && output.getStatus().wasOk()
                   && (announced ? written == size : written <= limit);
    }

    if (! complete)
    {
        file.deleteFile();
        return false;
    }
    m_afSaved.add (file);
    return true;
}
