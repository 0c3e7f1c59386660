#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CRFAudioCDRead;
class CRFAudioRecorder;
class CRFItemData;
class CRFListData;

// Rips checked tracks of a disc into files of a new numbered folder under the rippings folder,
// through the recorders of the chosen recording format, and imports what was ripped into the
// library with the track texts of its rows.
//
// Threads: Prepare, Import and destruction on the message thread; Run on the ripping thread.
// Run reports through its Progress, which the pane turns into messages; Import only after Run has
// returned.
class CRFCDRipper
{
public:
    static constexpr int kChunkSamples = 8192;
    static constexpr int kWaitForRoomMs = 100;

    // What the ripping thread reports and asks.
    class Progress
    {
    public:
        virtual ~Progress() = default;
        virtual bool ShouldStop() = 0;
        // Waits up to ms (ends early when asked to stop).
        virtual void Wait (int ms) = 0;
        virtual void TrackStarted (int trackNumber) = 0;
        virtual void PercentChanged (int trackNumber, int percent) = 0;
        virtual void TrackFinished (int trackNumber, bool ok) = 0;
    };

    struct Format
    {
        juce::String kind;
        juce::String extension;
    };

    enum class PrepareResult { Ready, NothingChecked, NoRecorder };

    struct Track
    {
        int row = 0;
        juce::File file;
        std::unique_ptr<CRFAudioRecorder> recorder;
        const juce::XmlElement* info = nullptr; // the row's "ITEM", not owned
        bool ripped = false;
        bool failed = false;
    };

    CRFCDRipper();
    ~CRFCDRipper();

    // The recording format of the preference "Recording3"/"Settings"/"Format": 0 WAVE, 1 AIFF,
    // 2 AAC, 3 MP3; empty otherwise.
    static Format GetFormat (int format);

    // base/"My Ripping CD N" for the first N from 1 that is free; made with create.
    static juce::File GetUniqueDiscFolderPath (const juce::File& rippingsFolder, bool create);

    // One recorder per checked row (rows: the "Data" element, checked: one flag per row). Nothing
    // is made unless a row is checked and every recorder can be made; on NoRecorder, the folder
    // and files made are removed again.
    PrepareResult Prepare (const juce::File& rippingsFolder, int format, const juce::XmlElement* rows,
                           const std::vector<bool>& checked);

    // The ripping thread's body. A track whose disc read or file write fails is stopped, its file
    // removed and marked failed. Returns false when asked to stop (the recorders are then left to
    // Abandon).
    bool Run (CRFAudioCDRead& reader, Progress& progress);

    // Stops and deletes every recorder and removes the files of tracks not ripped completely.
    void Abandon();

    // Imports each ripped file into target (null: "All Music" only) with its row's texts; each
    // imported item goes to onSong. Returns the items made.
    std::vector<CRFItemData*> Import (CRFListData* target, const std::function<void (CRFItemData*)>& onSong = {});

    const std::vector<Track>& GetTracks() const noexcept { return m_vTracks; }
    const juce::File& GetFolder() const noexcept { return m_folder; }
    juce::StringArray GetFailedTrackNames() const;
    int GetNumImported() const noexcept { return m_nImported; }

    // The atomics the message thread reads while Run works.
    std::atomic<int> m_nCurrentTrack { 0 };
    std::atomic<int> m_nPercent { 0 };

private:
    bool RipTrack (CRFAudioCDRead& reader, Track& track, Progress& progress);

    std::vector<Track> m_vTracks;
    juce::File m_folder;
    juce::HeapBlock<float> m_afBuffer;
    float* m_ppfBuffer[2] = {};
    int m_nLastPercent = 0;
    int m_nImported = 0;

    JUCE_DECLARE_NON_COPYABLE (CRFCDRipper)
};
