#include "update/downloader/CDownloadJob.h"

#include "base/CHVLResource.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CUpdateFeed.h"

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
        if (source->getItemAttributeAt ("ticked", i).getIntValue() == 0)
            continue;
        if (m_host.wait)
            m_host.wait (1);

        const auto url = source->getItemContentAt ("url", i);
        const auto size = source->getItemContentAt ("size", i).getLargeIntValue();
        if (! download (url, size) && ! exitRequested())
        {
            const auto title = source->getItemContentAt ("title", i);
            const auto version = source->getItemContentAt ("version", i);
            m_asFailed.add (title.isNotEmpty() ? (title + " " + version).trim() : url);
        }
    }
}

juce::String CDownloadJob::FileNameForAddress (const juce::String& url)
{
    auto name = juce::URL::removeEscapeChars (url.fromLastOccurrenceOf ("/", false, false));
    name = name.fromLastOccurrenceOf ("/", false, false);
    if (name.isEmpty() || name == "." || name == "..")
        return kFallbackFileName;
    return name;
}

juce::File CDownloadJob::ChooseFile (const juce::File& folder, const juce::String& name)
{
    auto candidate = folder.getChildFile (name);
    if (! candidate.exists())
        return candidate;

    const auto stem = candidate.getFileNameWithoutExtension();
    const auto extension = candidate.getFileExtension();
    for (int k = 1; k <= kMaxNumbering; ++k)
    {
        candidate = folder.getChildFile (stem + "-" + juce::String (k) + extension);
        if (! candidate.exists())
            return candidate;
    }
    return {};
}

bool CDownloadJob::download (const juce::String& url, juce::int64 size)
{
    auto stream = m_opener (juce::URL (url));

    const auto file = ChooseFile (m_fFolder, FileNameForAddress (url));
    status (file.getFileName());
    if (stream == nullptr || exitRequested() || file == juce::File())
        return false;

    bool complete = false;
    juce::int64 written = 0;
    {
        juce::FileOutputStream output (file, kWriteBufferBytes);
        if (output.failedToOpen())
            return false;

        char buffer[kCopyStepBytes];
        for (;;)
        {
            // Never read far past the announced length: an endless stream cannot fill the disk.
            const int wanted = size > 0 ? (int) juce::jmin<juce::int64> (kCopyStepBytes, size + 1 - written) : kCopyStepBytes;
            const int got = wanted > 0 ? stream->read (buffer, wanted) : 0;
            if (got <= 0)
                break;
            if (! output.write (buffer, (size_t) got))
                break;
            written += got;
            if (exitRequested())
                break;
            if (m_host.setProgress)
                m_host.setProgress (size > 0 ? (double) written / (double) size : -1.0);
        }
        output.flush();
        complete = ! exitRequested() && output.getStatus().wasOk() && (size <= 0 || written == size);
    }

    if (! complete)
    {
        file.deleteFile();
        return false;
    }
    m_afSaved.add (file);
    return true;
}
