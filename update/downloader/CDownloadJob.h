#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Fetches the ticked items of the update list, one after the other, into one folder. A file is
// kept only when it arrived whole: a short or over-long transfer is deleted and reported, like an
// address that is refused or cannot be opened. A transfer stops once it passes its announced length
// or GetMaxDownloadBytes(), and one whose announced length is above either that limit or the free
// space of the folder's file system is not started. Files are written and never run or opened.
// Runs on the download worker thread; it only reads the update list, which nothing writes while the
// modal progress window is up. The callbacks are called on that thread.
class CDownloadJob
{
public:
    // Opens a download; null when it cannot be opened. The default goes through CUpdateFeed::Open.
    using Opener = std::function<std::unique_ptr<juce::InputStream> (const juce::URL&)>;

    struct Host
    {
        std::function<bool()> shouldExit;                   // tested before each item, before the file and after each read
        std::function<void (int milliseconds)> wait;        // the thread's own wait
        std::function<void (const juce::String&)> setStatus;
        std::function<void (double)> setProgress;           // outside 0..1 when the size is unknown
    };

    static constexpr int kCopyStepBytes = 1000;
    static constexpr int kWriteBufferBytes = 32768;
    static constexpr const char* kFallbackFileName = "Download";
    // The most any download may write, whatever length it announces.
    static constexpr juce::int64 kMaxDownloadBytes = juce::int64 (2) << 30;
    static juce::int64 GetMaxDownloadBytes();
    // Tests lower the limit; 0 or less restores it.
    static void SetMaxDownloadBytesForTests (juce::int64 bytes);

    CDownloadJob (const juce::File& folder, Host host, Opener opener = {});

    // Every ticked visible item of CRssDataSource.
    void run();
    // One file; false when nothing whole was saved. A size of 0 or less means none was announced.
    bool download (const juce::String& url, juce::int64 size);

    // The titles (or addresses, for untitled items) that did not arrive whole.
    const juce::StringArray& getFailedItems() const { return m_asFailed; }
    // Where each saved file went, in order.
    const juce::Array<juce::File>& getSavedFiles() const { return m_afSaved; }

    // The last part of the address, decoded, without any folder part, made a plain child name
    // (CHVLFileName); what leaves nothing becomes the fallback.
    static juce::String FileNameForAddress (const juce::String& url);
    // folder/name, or name-1.ext, name-2.ext ... for the first that does not exist; invalid when none of
    // the first kMaxNumbering does. Always directly inside folder.
    static juce::File ChooseFile (const juce::File& folder, const juce::String& name);
    static constexpr int kMaxNumbering = 10000;

private:
    bool exitRequested() const { return m_host.shouldExit && m_host.shouldExit(); }
    void status (const juce::String& text) const;

    juce::File m_fFolder;
    Host m_host;
    Opener m_opener;
    juce::StringArray m_asFailed;
    juce::Array<juce::File> m_afSaved;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CDownloadJob)
};
