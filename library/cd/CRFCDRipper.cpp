/*
 * Rips the checked tracks of a CD into audio files and imports them as songs. Prepare makes the
 * folder and one recorder per checked row, Run feeds each recorder from the reader, and Import
 * adds the ripped files to the library. The track list carries the state between these steps: a
 * track is marked ripped or failed, and its recorder stays open until Run finishes or Abandon
 * closes it. Import needs the recorders closed, since that completes the files.
 */
#include "library/cd/CRFCDRipper.h"

#include "audio/recorder/CRFAudioRecorder.h"
#include "base/CHVLFileName.h"
#include "base/CHVLNumber.h"
#include "base/CHVLPath.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/TimeConverter.h"
#include "library/cd/CRFAudioCDRead.h"

namespace
{
constexpr double kMaxMinutes = 360.0;
constexpr const char* kTextAttributes[] { "Name", "Guitarist", "Artist", "Album" };
// Separate from the first list because Import writes "Time" between the two.
constexpr const char* kLateTextAttributes[] { "Year", "Genre" };
constexpr const char* kCounterAttributes[] { "TrackNumber", "TotalTracks", "DiscNumber", "TotalDiscs" };
} // namespace

CRFCDRipper::CRFCDRipper() : m_afBuffer ((size_t) kChunkSamples * 2, true)
{
    // Both channels share one allocation: the left takes the first kChunkSamples values, the right
    // the rest.
    m_ppfBuffer[0] = m_afBuffer.get();
    m_ppfBuffer[1] = m_afBuffer.get() + kChunkSamples;
}

CRFCDRipper::~CRFCDRipper()
{
    Abandon();
}

CRFCDRipper::Format CRFCDRipper::GetFormat (int format)
{
    switch (format)
    {
        case 0: return { "WAVE", ".wav" };
        case 1: return { "AIFF", ".aif" };
        case 2: return { "AAC", ".m4a" };
        case 3: return { "MP3", ".mp3" };
        // An unknown format gives an empty kind, which Prepare reports as NoRecorder.
        default: return {};
    }
}

juce::File CRFCDRipper::GetUniqueDiscFolderPath (const juce::File& rippingsFolder, bool create)
{
    // With create false this only works out the next free name and leaves the disk alone.
    const auto name = CHVLPath::GetUniqueNameByNumbering (rippingsFolder.getFullPathName(), "My Ripping CD ", {}, 1);
    const auto folder = CHVLFileName::ChildOf (rippingsFolder, name);
    if (create)
        CHVLPath::MakeDirectoryRecursively (folder.getFullPathName());
    return folder;
}

CRFCDRipper::PrepareResult CRFCDRipper::Prepare (const juce::File& rippingsFolder, int format,
                                                 const juce::XmlElement* rows, const std::vector<bool>& checked)
{
    // Recorders of an earlier run are closed, and their unfinished files deleted, before the track
    // list is emptied.
    Abandon();
    m_vTracks.clear();
    m_nImported = 0;

    if (std::find (checked.begin(), checked.end(), true) == checked.end())
        return PrepareResult::NothingChecked;

    const auto chosen = GetFormat (format);
    if (chosen.kind.isEmpty())
        return PrepareResult::NoRecorder;

    // The folder is made only after the selection and format have passed, so a refusal up to here
    // leaves nothing on disk.
    m_folder = GetUniqueDiscFolderPath (rippingsFolder, true);

    for (size_t r = 0; r < checked.size(); ++r)
    {
        if (! checked[r])
            continue;

        Track track;
        track.row = (int) r;
        // The number follows the row, not the count of checked rows: checking rows 0 and 2 gives
        // "Track 1" and "Track 3".
        track.file = CHVLFileName::ChildOf (m_folder, "Track " + juce::String ((int) r + 1), chosen.extension);
        track.recorder = RFCreateAudioRecorder (chosen.kind, track.file.getFullPathName(), 44100.0, 2, kMaxMinutes);
        // Points into rows without owning it, so rows has to stay alive until Import and
        // GetFailedTrackNames are done.
        track.info = rows != nullptr ? rows->getChildElement ((int) r) : nullptr;

        if (track.recorder == nullptr)
        {
            m_vTracks.push_back (std::move (track));
            // It is all or nothing: the recorders already made are closed before the folder
            // holding their files is deleted.
            Abandon();
            m_folder.deleteRecursively();
            m_vTracks.clear();
            return PrepareResult::NoRecorder;
        }

        m_vTracks.push_back (std::move (track));
    }

    return PrepareResult::Ready;
}

bool CRFCDRipper::Run (CRFAudioCDRead& reader, Progress& progress)
{
    for (auto& track : m_vTracks)
    {
        if (progress.ShouldStop())
            return false;

        // False here means a requested stop, not a failed track; a failed track is marked and the
        // run goes on with the next one. After a stop the recorders stay open until Abandon.
        if (! RipTrack (reader, track, progress))
            return false;
    }

    // Closing a recorder completes its file (the encoders finish here).
    for (auto it = m_vTracks.rbegin(); it != m_vTracks.rend(); ++it)
        it->recorder.reset();

    return true;
}

// Copies one track from the reader to its recorder in chunks. It returns false only when asked to
// stop, leaving the track neither ripped nor failed, so that Abandon deletes its file.
bool CRFCDRipper::RipTrack (CRFAudioCDRead& reader, Track& track, Progress& progress)
{
    const int number = track.row + 1;
    auto& recorder = *track.recorder;
    recorder.Start();
    m_nCurrentTrack = number;
    m_nPercent = 0;

    bool ok = reader.SelectTrack (track.row);
    progress.TrackStarted (number);

    // If the track could not be selected, the total is 0, the loop is skipped and the failure
    // branch below cleans up.
    const auto total = ok ? (unsigned int) reader.GetNumSamples() : 0u;
    unsigned int done = 0;

    while (ok && done < total)
    {
        const auto wanted = juce::jmin (total - done, (unsigned int) kChunkSamples);
        const auto count = reader.ReadAudioData (m_ppfBuffer, wanted, 0);

        // The error flag is needed beside the count because the reader delivers silence for a
        // frame it could not read.
        if (count == 0 || reader.AudioDataReadErrorOccured())
        {
            ok = false;
            break;
        }

        // Waits for room rather than letting the recorder drop samples.
        while (recorder.GetFreeFrames() < (int) count && ! recorder.HasWriteError())
        {
            if (progress.ShouldStop())
                return false;
            progress.Wait (kWaitForRoomMs);
        }

        if (recorder.HasWriteError() || recorder.Push (m_ppfBuffer, (int) count) != (int) count)
        {
            ok = false;
            break;
        }

        done += count;
        // Truncated, so 44100 of 132300 samples gives 33, and 100 is reached only with the last
        // chunk. Listeners hear of a change in the whole percentage, not of each chunk.
        const int percent = (int) ((double) done / (double) total * 100.0);

        if (percent != m_nLastPercent)
        {
            m_nCurrentTrack = number;
            m_nPercent = percent;
            progress.PercentChanged (number, percent);
        }
        m_nLastPercent = percent;

        if (progress.ShouldStop())
            return false;
    }

    m_nPercent = 100;
    recorder.Stop();
    // Checked again after Stop, so that an error while the last samples are written also fails the
    // track.
    ok = ok && ! recorder.HasWriteError();

    if (ok)
    {
        track.ripped = true;
    }
    else
    {
        track.failed = true;
        // The recorder is closed before its file is deleted. The recorder reference above must not
        // be used after this.
        track.recorder.reset();
        track.file.deleteFile();
    }

    progress.TrackFinished (number, ok);
    return true;
}

void CRFCDRipper::Abandon()
{
    // Tracks without a recorder were already closed or discarded and are skipped. A ripped track
    // whose recorder is still open is closed and keeps its file; any other open one loses it.
    // Calling this again does nothing more.
    for (auto it = m_vTracks.rbegin(); it != m_vTracks.rend(); ++it)
    {
        if (it->recorder == nullptr)
            continue;

        it->recorder->Stop();
        it->recorder.reset();

        if (! it->ripped)
            it->file.deleteFile();
    }
}

// Returns the imported items in track order, or none when there is no library. Tracks that were
// not ripped are passed over, and onSong is called after each item has been updated.
std::vector<CRFItemData*> CRFCDRipper::Import (CRFListData* target, const std::function<void (CRFItemData*)>& onSong)
{
    std::vector<CRFItemData*> items;
    auto* store = CRFLibraryManager::GetInstance();
    if (store == nullptr)
        return items;

    for (auto& track : m_vTracks)
    {
        if (! track.ripped)
            continue;

        auto* item = store->importASong (track.file, target, false, true);
        if (item == nullptr)
        {
            // The file was ripped but the library did not take it, so the track joins the failed
            // names.
            track.failed = true;
            continue;
        }

        if (track.info != nullptr)
        {
            auto* xml = item->GetXml();
            for (const char* name : kTextAttributes)
                xml->setAttribute (name, track.info->getStringAttribute (name));
            // The row holds clock text and the item holds seconds: "3:07" becomes 187.
            xml->setAttribute ("Time", Riffolo::TimeConverter::ConvertTimeStringToSecond (track.info->getStringAttribute ("Time")));
            for (const char* name : kLateTextAttributes)
                xml->setAttribute (name, track.info->getStringAttribute (name));
            for (const char* name : kCounterAttributes)
                xml->setAttribute (name, CHVLNumber::ReadIntAttribute (*track.info, name));
        }

        store->UpdateItem (item, true);
        ++m_nImported;
        items.push_back (item);
        if (onSong)
            onSong (item);
    }

    return items;
}

// Covers failures in ripping and in importing, so the list is complete only after Import. A track
// without a name is listed by its row number, counted from 1.
juce::StringArray CRFCDRipper::GetFailedTrackNames() const
{
    juce::StringArray names;
    for (const auto& track : m_vTracks)
        if (track.failed)
            names.add (track.info != nullptr && track.info->getStringAttribute ("Name").isNotEmpty()
                           ? track.info->getStringAttribute ("Name")
                           : "Track " + juce::String (track.row + 1));
    return names;
}
