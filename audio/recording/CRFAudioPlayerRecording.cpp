/*
 * Captures the player's output to a temporary PCM file, converts it to the chosen format, imports
 * the result and previews it. StandByRecording creates the recorder, OnPlay or ToggleRecording
 * starts the take, masterOutputRecording feeds it, and StopRecording closes it and runs the
 * conversion. m_lock guards the settings, the file names and the recorder, while the block
 * callback takes no lock and relies on the atomics m_pActive, m_iStatus and m_iInPush. A capture
 * with content is deleted only after conversion, length check and import have all succeeded.
 */
#include "audio/recording/CRFAudioPlayerRecording.h"

#include "audio/converter/CRFAudioFileConverter.h"
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/file/MetadataTag.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "base/CHVLFileName.h"
#include "base/CHVLPath.h"
#include "engine/RFEngineRate.h"

#include <array>

namespace
{
constexpr double kSampleRate = kRFEngineRate;
constexpr double kMaxMinutes = 360.0;
constexpr int kConverterPriority = 7;
// Lossy encoders pad the end to whole packets; the take must still hold the whole capture.
constexpr long long kLossyLengthTolerance = 4096;

bool IsLossless (const juce::String& formatName)
{
    return formatName == "WAVE" || formatName == "AIFF";
}

// The take reads back with the capture's length: the conversion is complete.
bool Verify (const juce::File& take, const juce::String& formatName, long long expectedFrames)
{
    std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (take.getFullPathName().toWideCharPointer()));
    if (reader == nullptr)
        return false;
    const long long frames = reader->GetNumSamples();
    if (IsLossless (formatName))
        return frames == expectedFrames;
    // A capture of 441000 frames passes as AAC or MP3 with 436904 to 445096 frames.
    return frames >= expectedFrames - kLossyLengthTolerance && frames <= expectedFrames + kLossyLengthTolerance;
}
} // namespace

CRFAudioPlayerRecording::CRFAudioPlayerRecording (CRFRecordingHost& host)
    : m_host (host),
      m_recordingsFolder (juce::File (CHVLPath::GetUserMusicFolder()).getChildFile ("My Recordings"))
{
}

CRFAudioPlayerRecording::~CRFAudioPlayerRecording()
{
    // A capture still running is closed and kept where it is.
    const juce::ScopedLock hold (m_lock);
    Detach();
    m_pRecorder.reset();
}

void CRFAudioPlayerRecording::SetSettings (const Settings& settings)
{
    const juce::ScopedLock hold (m_lock);
    m_settings = settings;
}

CRFAudioPlayerRecording::Settings CRFAudioPlayerRecording::GetSettings() const
{
    const juce::ScopedLock hold (m_lock);
    return m_settings;
}

void CRFAudioPlayerRecording::SetRecordingsFolder (const juce::File& folder)
{
    const juce::ScopedLock hold (m_lock);
    m_recordingsFolder = folder;
}

juce::File CRFAudioPlayerRecording::GetRecordingsFolder() const
{
    const juce::ScopedLock hold (m_lock);
    return m_recordingsFolder;
}

juce::File CRFAudioPlayerRecording::getLastTakeFile() const
{
    const juce::ScopedLock hold (m_lock);
    return m_lastTakeFile;
}

juce::File CRFAudioPlayerRecording::GetCaptureFile() const
{
    const juce::ScopedLock hold (m_lock);
    return m_captureFile;
}

juce::String CRFAudioPlayerRecording::FormatName (int format)
{
    // Format 2 and all unknown numbers become AAC.
    switch (format)
    {
        case 0: return "WAVE";
        case 1: return "AIFF";
        case 3: return "MP3";
        default: return "AAC";
    }
}

int CRFAudioPlayerRecording::BitRateKbit (int index)
{
    static constexpr std::array<int, 7> kRates { 64, 96, 128, 160, 192, 256, 320 };
    return index >= 0 && index < static_cast<int> (kRates.size()) ? kRates[static_cast<size_t> (index)] : 128;
}

juce::String CRFAudioPlayerRecording::ExtensionFor (const juce::String& formatName)
{
    if (formatName == "PCM") return ".pcm";
    if (formatName == "AIFF") return ".aif";
    if (formatName == "WAVE") return ".wav";
    if (formatName == "AAC") return ".m4a";
    if (formatName == "WMA") return ".wma";
    if (formatName == "MP3") return ".mp3";
    return {};
}

// Drops control characters and those reserved in file names, then leading dots and spaces and
// trailing white space: "..Song: A/B " becomes "Song AB". The result can be empty.
juce::String CRFAudioPlayerRecording::FilterName (const juce::String& name)
{
    juce::String filtered;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const juce::juce_wchar c = *p;
        if (c < 0x20 || c == 0x7f || juce::String ("\\/:*?\"<>|").containsChar (c))
            continue;
        filtered += c;
    }
    filtered = filtered.trimCharactersAtStart (". ").trimEnd();
    if (filtered.length() > kMaxNameLength)
        filtered = filtered.substring (0, kMaxNameLength).trimEnd();
    return filtered;
}

juce::String CRFAudioPlayerRecording::GetFilePathForNewConverting (const juce::String& formatName) const
{
    juce::String name;
    if (auto song = m_host.GetSong())
        name = FilterName (juce::File::createFileWithoutCheckingPath (song->GetAttribute ("Name").toString()).getFileNameWithoutExtension());
    name = CHVLFileName::PlainChildName (name, "My Recording");

    // The stamp has no seconds, so two takes of one song in the same minute get the same name, and
    // the loop below appends -1, -2 and so on.
    juce::String stamp = juce::Time::getCurrentTime().toString (true, true, false, true);
    stamp = stamp.removeCharacters ("\\/:*?\"<>|");
    const juce::String base = name + " " + stamp;
    const juce::String extension = ExtensionFor (formatName);

    const juce::File folder = GetRecordingsFolder();
    juce::File path = CHVLFileName::ChildOf (folder, base, extension);
    for (int n = 1; path.exists(); ++n)
        path = CHVLFileName::ChildOf (folder, base + "-" + juce::String (n), extension);
    return path.getFullPathName();
}

juce::File CRFAudioPlayerRecording::getFilePathForNewRecording() const
{
    // An existing capture keeps its name and the new one gets a number. That matters because the
    // PCM recorder empties the file it opens.
    return CRFTemporaryFolder::GetCaptures().getNonexistentChildFile ("take", ".pcm", false);
}

// Listeners hear only real changes. The callers in this class hold m_lock, so a listener must not
// wait for another thread that needs it.
void CRFAudioPlayerRecording::SetStatus (int status)
{
    if (m_iStatus.exchange (status, std::memory_order_acq_rel) != status)
        CallListeners ([this, status] (CRFAudioPlayerRecordingListener& l) { l.OnRFAudioPlayerRecordingStatusChanged (this, status); });
}

// Arms a take without starting it. If a recorder already exists, its capture is kept and only the
// host's count-in and start preparation run again.
void CRFAudioPlayerRecording::StandByRecording (bool)
{
    const juce::ScopedLock hold (m_lock);

    if (m_pRecorder == nullptr)
    {
        const juce::File capture = getFilePathForNewRecording();
        m_pRecorder = RFCreateAudioRecorder ("PCM", capture.getFullPathName(), kSampleRate, 2, kMaxMinutes);
        if (m_pRecorder != nullptr)
        {
            m_captureFile = capture;
            // Published before the status is recording, so masterOutputRecording can see the
            // recorder but pushes nothing until StartRecording.
            m_pActive.store (m_pRecorder.get(), std::memory_order_seq_cst);
            SetStatus (kStatusStandBy);
        }
    }

    m_host.StartCountIn();

    if (! m_host.IsPlaying())
        m_host.PrepareStart();
}

void CRFAudioPlayerRecording::StartRecording()
{
    // OnPlay comes here with m_lock already held, which works because a JUCE critical section can
    // be entered again by its owner.
    const juce::ScopedLock hold (m_lock);
    if (m_pRecorder == nullptr)
        return;

    // The writer thread starts before the status lets blocks through, so the ring is being emptied
    // from the first one.
    m_pRecorder->Start();
    SetStatus (kStatusRecording);
}

void CRFAudioPlayerRecording::OnPlay()
{
    const juce::ScopedLock hold (m_lock);
    m_host.StopCountIn();
    if (GetRecordingStatus() == kStatusStandBy)
    {
        m_dRecordingStartPosition = m_host.GetStartPosition();
        StartRecording();
    }
}

// Ends only the count-in; a running take goes on until StopRecording.
void CRFAudioPlayerRecording::OnPauseOrStop()
{
    m_host.StopCountIn();
}

void CRFAudioPlayerRecording::masterOutputRecording (const float** buffers, int channels, int frames)
{
    // Announce the block before looking at the recorder: Detach sees it and waits.
    m_iInPush.fetch_add (1, std::memory_order_seq_cst);
    CRFAudioRecorder* recorder = m_pActive.load (std::memory_order_seq_cst);

    if (recorder != nullptr && channels > 0 && m_iStatus.load (std::memory_order_acquire) == kStatusRecording)
    {
        // The recorder has two channels: mono is doubled, and channels beyond the second are
        // dropped.
        const float* stereo[2] { buffers[0], channels > 1 ? buffers[1] : buffers[0] };
        recorder->Push (stereo, frames);
    }

    m_iInPush.fetch_sub (1, std::memory_order_seq_cst);
}

// Cuts the block callback off, after which the recorder may be stopped and freed. Both sides use
// sequentially consistent order: a callback either raised m_iInPush before the check here and is
// waited for, or it loads the null pointer. With weaker order each side could miss the other's
// change.
void CRFAudioPlayerRecording::Detach()
{
    m_pActive.store (nullptr, std::memory_order_seq_cst);
    SetStatus (kStatusOff);

    // A block that read the pointer before it went is still inside Push; it finishes quickly.
    while (m_iInPush.load (std::memory_order_seq_cst) != 0)
        juce::Thread::yield();
}

void CRFAudioPlayerRecording::StopRecording()
{
    juce::File capture;
    bool nothingReached = false;
    {
        const juce::ScopedLock hold (m_lock);

        if (m_pRecorder != nullptr)
        {
            const bool wasRecording = GetRecordingStatus() == kStatusRecording;
            Detach();
            capture = juce::File (m_pRecorder->GetPath());
            // Stop writes what the ring still holds, and the reset runs the destructor, which
            // flushes the file. Its size is meaningful only after both.
            m_pRecorder->Stop();
            m_pRecorder.reset();

            // A stand-by that never played ends here too, but only a take that had started leads
            // to the alert.
            if (capture.getSize() <= 0)
            {
                capture.deleteFile();
                capture = juce::File();
                m_captureFile = juce::File();
                // A take that ran without a single block: the audio device is not running.
                nothingReached = wasRecording;
            }

            m_bLastTakeFinalized = false;
        }
    }

    // Converted and imported without the recording lock: the library and the preferences take
    // their own locks, and their listeners come back here under this one.
    if (capture != juce::File())
        CreateFileConverter (capture);
    else if (nothingReached)
        m_host.AlertTakeKept (kNothingRecordedMessage);

    m_host.StopCountIn();
}

// Turns a finished capture into a library item and previews it. Each failure path leaves the
// capture on disk and tells the host where it is. m_lock is taken only for short copies and
// updates.
void CRFAudioPlayerRecording::CreateFileConverter (const juce::File& capture)
{

    const Settings chosen = GetSettings();
    const juce::String formatName = FormatName (chosen.format);
    juce::XmlElement settings ("Settings");
    settings.setAttribute ("BitRate", BitRateKbit (chosen.bitRateIndex));

    const juce::File folder = GetRecordingsFolder();
    folder.createDirectory();
    const juce::File target (GetFilePathForNewConverting (formatName));

    // The converter may stamp the record; the song's own stays as it is.
    std::unique_ptr<MetadataTag> metadata;
    // The copy and the settings are declared before the converter, so they outlive the pointers it
    // is given.
    if (const MetadataTag* song = m_host.GetSongMetadata())
        metadata = std::make_unique<MetadataTag> (*song);

    const auto keep = [&] (const juce::String& why) {
        target.deleteFile();
        m_host.AlertTakeKept (why + " The recording is kept in " + capture.getFullPathName());
    };

    auto converter = RFCreateAudioFileConverter (formatName, capture.getFullPathName(), target.getFullPathName(), &settings,
                                                 metadata.get(), false);
    if (converter == nullptr)
        return keep ("The recording could not be converted to " + formatName + ".");

    const long long captureFrames = converter->GetSourceFrames();
    const bool ranToEnd = converter->RunThread (kConverterPriority, m_pProgressHost);
    const bool written = converter->CloseOutput();
    // The converter is gone before Verify opens the target for reading.
    converter.reset();

    if (! ranToEnd)
        return keep ("The conversion was cancelled.");
    if (! written || ! Verify (target, formatName, captureFrames))
        return keep ("The converted recording could not be written completely (is the disk full?).");

    auto item = m_host.ImportTake (target);
    if (item == nullptr)
    {
        // Both files stay in this case, since the target has already passed its length check.
        m_host.AlertTakeKept ("The recording " + target.getFullPathName() + " could not be added to the library. "
                              "The original recording is kept in " + capture.getFullPathName());
        return;
    }

    // Until the import succeeded the capture was the fallback, so it is deleted no earlier than
    // here.
    capture.deleteFile();
    {
        const juce::ScopedLock hold (m_lock);
        m_bLastTakeFinalized = true;
        m_lastTakeFile = target;
        m_captureFile = juce::File();
    }
    m_host.Stop();
    enterPreview (item);
    m_host.ShowPreviewControls();
}

void CRFAudioPlayerRecording::ToggleRecording()
{
    // Off goes to stand-by, stand-by is cancelled, and a running take is left alone.
    switch (GetRecordingStatus())
    {
        case kStatusOff:
            StandByRecording (m_host.GetSong() == nullptr);
            // When the player already runs, the take starts at once instead of waiting for OnPlay.
            if (m_host.IsPlaying())
                StartRecording();
            break;
        case kStatusStandBy:
            StopRecording();
            break;
        default:
            break;
    }
}

void CRFAudioPlayerRecording::enterPreview (std::shared_ptr<CRFAudioPlayerSong> item)
{
    // A second call must not save the take itself as the song to return to.
    if (m_bPreviewing)
        return;

    m_bPreviewing = true;
    const auto song = m_host.GetSong();
    m_uuidSavedSong = song != nullptr ? song->GetID() : juce::Uuid::null();
    m_uuidSavedOriginal = song != nullptr ? song->GetOriginalID() : juce::Uuid::null();
    // Saved as the inverse of the host's bypass flag; exitPreview inverts it back.
    m_bSavedPartExtractionOn = ! m_host.IsPartExtractionBypassed();
    // The take is heard as it was recorded.
    m_host.SetPartExtractionBypassed (true);
    m_host.SetSong (std::move (item), false);
    CallListeners ([this] (CRFAudioPlayerRecordingListener& l) { l.previewStatusChanged (this); });
}

// Restores the song and the part-extraction setting from before the preview. True means that no
// preview ran, no song had been loaded before it, or the old song is back. An earlier song that is
// not found or fails to load gives false.
bool CRFAudioPlayerRecording::exitPreview()
{
    const juce::ScopedLock hold (m_lock);
    if (! m_bPreviewing)
        return true;

    m_bPreviewing = false;
    const bool hadSong = ! m_uuidSavedSong.isNull() || ! m_uuidSavedOriginal.isNull();
    auto song = m_host.FindSong (m_uuidSavedSong, m_uuidSavedOriginal);
    const bool found = song != nullptr;
    m_host.SetPartExtractionBypassed (! m_bSavedPartExtractionOn);
    m_host.Stop();
    bool loaded = m_host.SetSong (std::move (song), false);
    // The take does not stay loaded in place of a song whose file is gone.
    if (found && ! loaded)
        m_host.SetSong (nullptr, false);
    // A null song does not count as restored, whatever SetSong returned for it.
    loaded = loaded && found;
    CallListeners ([this] (CRFAudioPlayerRecordingListener& l) { l.previewStatusChanged (this); });
    return loaded || ! hadSong;
}
