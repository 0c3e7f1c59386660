/*
 * Times three ways music comes in: importing a folder of songs, reading the track list of a
 * music-library property list, and ripping an audio disc image to files. The input is generated
 * under the system's temporary folder. Songs and property lists stay there under names that carry
 * their size, so a later run can use them again, while the library store and the ripped files are
 * cleared for each pass. What lies outside the measured work is either done before the loop or put
 * between PauseTiming and ResumeTiming.
 */
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/cd/CRFAudioCDRead.h"
#include "library/cd/CRFCDRipper.h"
#include "library/import/CRFItunesLibraryImporter.h"
#include "library/import/CRFPathListImporter.h"
#include "base/CHVLXml.h"
#include "testing/DiscImage.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace
{
// The same name gives the same folder in a later run, which is what lets the generated songs and
// property lists be reused. The folder may therefore hold old files, and a caller that needs it
// empty has to delete it first.
juce::File benchFolder (const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("riffolo-import-bench-" + name);
    folder.createDirectory();
    return folder;
}

// n tenth-of-a-second waves in ten sub-folders, made once.
juce::File smallSongs (int n)
{
    const auto folder = benchFolder ("songs-" + juce::String (n));
    if (folder.findChildFiles (juce::File::findFiles, true, "*.wav").size() == n)
        return folder;

    juce::WavAudioFormat format;
    // 4410 frames at 44100 Hz last 0.1 s. The step of 0.0627 radians per frame gives a sine of
    // about 440 Hz, at a quarter of full scale.
    juce::AudioBuffer<float> buffer (2, 4410);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.25f * std::sin (0.0627f * (float) i));
    buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());

    for (int i = 0; i < n; ++i)
    {
        const auto file = folder.getChildFile ("Folder " + juce::String (i % 10)).getChildFile ("Song " + juce::String (i) + ".wav");
        file.getParentDirectory().createDirectory();
        // The writer takes over the stream, and its destruction at the end of each pass completes
        // the file and closes it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    }
    return folder;
}

// Dropping a folder of small songs on a list: files per second through the whole import.
void BM_FolderImport (benchmark::State& state)
{
    const int n = (int) state.range (0);
    const auto songs = smallSongs (n);

    for (auto _ : state)
    {
        // Each pass imports into a store with an empty data folder, so songs from the pass before
        // are not in the list already. Building the store is kept off the clock, and so is
        // destroying it below.
        state.PauseTiming();
        const auto data = benchFolder ("store");
        data.deleteRecursively();
        auto* store = CRFLibraryManager::CreateInstance();
        store->SetDataFolder (data);
        store->Load();
        auto* list = store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true);
        state.ResumeTiming();

        CRFPathListImporter importer ({ songs.getFullPathName() }, list);
        benchmark::DoNotOptimize (importer.perform());

        state.PauseTiming();
        CRFLibraryManager::DestroyInstance();
        state.ResumeTiming();
    }
    // Counts files: three passes over 1000 songs make 3000 items, shown as a rate.
    state.SetItemsProcessed (state.iterations() * n);
}

// Writes a property list with the given number of tracks, or returns the one an earlier run left.
// Track 7 becomes "Song 7", with its location ending in Song%207.mp3, so the reader has to deal
// with percent escapes as well as a file URL.
juce::File propertyList (int tracks)
{
    const auto file = benchFolder ("plist").getChildFile ("Library " + juce::String (tracks) + ".xml");
    if (file.existsAsFile())
        return file;

    juce::FileOutputStream out (file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Major Version</key><integer>1</integer>"
           "<key>Tracks</key><dict>\n";
    for (int i = 0; i < tracks; ++i)
        out << "<key>" << i << "</key><dict><key>Track ID</key><integer>" << i << "</integer><key>Name</key><string>Song "
            << i << "</string><key>Artist</key><string>Some Band</string><key>Total Time</key><integer>215000</integer>"
            << "<key>Location</key><string>file://localhost/home/user/Music/Some%20Band/Song%20" << i
            << ".mp3</string></dict>\n";
    out << "</dict></dict></plist>\n";
    return file;
}

// The music-library file: parse and walk its tracks; the parsed tree's heap size as a counter.
void BM_PropertyListParse (benchmark::State& state)
{
    const auto file = propertyList ((int) state.range (0));
    double treeBytes = 0.0;

    for (auto _ : state)
    {
        // The difference in allocated heap bytes before and after the parse is what the tree
        // keeps; memory the parser has freed by then does not count. The tree dies at the end of
        // the pass, so the next reading does not include it. The counter shows the last pass.
        const auto before = mallinfo2().uordblks;
        auto plist = CHVLXml::ParseFile (file);
        treeBytes = (double) (mallinfo2().uordblks - before);
        std::vector<juce::File> files;
        int skipped = 0;
        CRFItunesLibraryImporter::ReadTrackFiles (*plist, files, &skipped);
        benchmark::DoNotOptimize (skipped);
    }
    state.counters["tree_MB"] = treeBytes / (1024.0 * 1024.0);
    state.counters["file_MB"] = (double) file.getSize() / (1024.0 * 1024.0);
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

// Never asks the ripper to stop and cuts its waits to at most 1 ms: a request for 50 ms sleeps 1
// ms, one for 0 stays 0. The measured time is then mostly work, while other threads still get a
// chance to run.
class NoWaitProgress : public CRFCDRipper::Progress
{
public:
    bool ShouldStop() override { return false; }
    void Wait (int ms) override { juce::Thread::sleep (juce::jmin (ms, 1)); }
    void TrackStarted (int) override {}
    void PercentChanged (int, int) override {}
    void TrackFinished (int, bool) override {}
};

// Ripping a disc image into WAV files: seconds of audio per second of work.
void BM_RipImage (benchmark::State& state)
{
    const auto folder = benchFolder ("disc");
    // A CD second has 75 sectors, so each track of 75 * 60 is one minute. Together they give the
    // 120 seconds used for realtime_factor; change both together.
    const riffolo::test::DiscImage disc (folder, { { 75 * 60, 440.0 }, { 75 * 60, 660.0 } }); // two minutes
    // The image is registered before OpenFile, which gets only the file name of the cue sheet and
    // not its path. It is removed again after the loop.
    CRFCDPlatform::AddImage (disc.cue);
    CRFAudioCDRead reader;
    reader.OpenFile (disc.cue.getFileName().toWideCharPointer());
    // One row for each of the two tracks, matching the two flags given to Prepare.
    juce::XmlElement rows ("Data");
    rows.createNewChildElement ("ITEM");
    rows.createNewChildElement ("ITEM");

    for (auto _ : state)
    {
        CRFCDRipper ripper;
        ripper.Prepare (folder.getChildFile ("rips"), (int) state.range (0), &rows, { true, true });
        NoWaitProgress progress;
        ripper.Run (reader, progress);
        state.PauseTiming();
        folder.getChildFile ("rips").deleteRecursively();
        state.ResumeTiming();
    }
    // Seconds of audio divided by elapsed seconds: two passes make 240 s of audio, so 4 s of work
    // would show as 60.
    state.counters["realtime_factor"] =
        benchmark::Counter (120.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
    CRFCDPlatform::RemoveImage (disc.cue);
}
} // namespace

BENCHMARK (BM_FolderImport)->Arg (1000)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_PropertyListParse)->Arg (20000)->Unit (benchmark::kMillisecond);
// Wall time is used so that the ripper's sleeps, and work on threads other than this one, count
// too.
BENCHMARK (BM_RipImage)->Arg (0)->Arg (2)->Arg (3)->Unit (benchmark::kMillisecond)->Iterations (2)->UseRealTime();
