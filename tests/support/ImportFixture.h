/*
 * Gives importer tests a library store in a temporary folder, with preferences kept in a map and a
 * host that writes down what it is asked. SetUp creates the singletons, hands the store its
 * settings and data folder, loads it and installs the host; TearDown takes these away in the
 * opposite order, while the members they use still exist. A test makes audio with writeTone, runs
 * an importer and reads the host's counters and lists.
 */
#pragma once

#include "audio/recorder/CRFAudioRecorder.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFLibraryManager.h"
#include "library/import/CRFImportHost.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace riffolo::test
{
// Preferences in memory, addressed the way the preferences store addresses them.
class MemorySettings : public CRFLibrarySettings
{
public:
    juce::String GetStringAttribute (const juce::String& section, const juce::String& element,
                                     const juce::String& attribute, const juce::String& fallback) override
    {
        // Each attribute has one joined key, such as "a/b/c". Searching with find adds nothing on
        // a miss, so values holds just what was set.
        const auto found = values.find (section + "/" + element + "/" + attribute);
        return found != values.end() ? found->second : fallback;
    }

    void SetAttribute (const juce::String& section, const juce::String& element, const juce::String& attribute,
                       const juce::String& value) override
    {
        values[section + "/" + element + "/" + attribute] = value;
    }

    std::map<juce::String, juce::String> values;
};

// Records what the importers ask of the player and the alerts.
class RecordingImportHost : public CRFImportHost
{
public:
    void StopPlayer() override { ++stops; }
    // Keeps the pointer without owning the item, so an entry can be followed only while its item
    // lives.
    void SetSong (CRFItemData* item) override { songs.push_back (item); }
    void AlertItemNotCompatible() override { ++alerts; }
    juce::File GetRivEzaFolder (bool create) override
    {
        // The folder is made only on request, so a test can see from the disk whether creation was
        // asked for.
        if (create)
            rivEzaFolder.createDirectory();
        return rivEzaFolder;
    }
    void AlertNoOldLibrary() override { shown.add ("NoOldLibrary"); }
    void AlertNoAutoChangeSongsInOldLibrary() override { shown.add ("NoAutoChangeSongs"); }
    void AlertRivEzaWriteFailed (int failed, int written) override
    {
        // The failed count comes first: 2 failed and 5 written give "WriteFailed 2/5".
        shown.add ("WriteFailed " + juce::String (failed) + "/" + juce::String (written));
    }
    bool AlertRivEzaFolderOpen() override
    {
        shown.add ("FolderOpen");
        return false;
    }

    juce::File rivEzaFolder;
    juce::StringArray shown;
    int stops = 0;
    int alerts = 0;
    std::vector<CRFItemData*> songs;
};

// A loaded store in a private folder, with settings and a host installed.
class ImportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_RESOURCE_DIR, 1);
        CHVLResource::CreateInstance();
        store = CRFLibraryManager::CreateInstance();
        // The settings and the folder go in before Load, so that loading works on the private
        // store.
        store->SetSettings (&settings);
        store->SetDataFolder (folder / "data");
        store->Load();
        downloads = store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true);
        host.rivEzaFolder = folder / "Music/Riv Eza";
        CRFImportHost::SetInstance (&host);
    }

    void TearDown() override
    {
        // The host is a member of the fixture, so it must not stay installed once the fixture is
        // destroyed.
        CRFImportHost::SetInstance (nullptr);
        CRFLibraryManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // A short 440 Hz tone in the format the extension names (".wav", ".aif", ".mp3" or ".m4a").
    juce::File writeTone (const juce::File& file, int frames = 4410)
    {
        file.getParentDirectory().createDirectory();
        if (file.hasFileExtension ("mp3;m4a"))
            return writeCompressedTone (file, frames);

        // Any extension not matched here or above gets WAV data. The default 4410 frames last 0.1
        // s at 44100 Hz, which is 44 cycles of the tone.
        std::unique_ptr<juce::AudioFormat> format;
        if (file.hasFileExtension ("aif;aiff"))
            format = std::make_unique<juce::AiffAudioFormat>();
        else
            format = std::make_unique<juce::WavAudioFormat>();

        // The writer owns the stream and finishes the file when it is destroyed at the return, so
        // the caller gets a complete file.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format->createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 16, {}, 0));
        juce::AudioBuffer<float> buffer (2, frames);
        for (int i = 0; i < frames; ++i)
            buffer.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / 44100.0f));
        buffer.copyFrom (1, 0, buffer, 0, 0, frames);
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
        return file;
    }

    // Compressed files through the application's own recorders.
    juce::File writeCompressedTone (const juce::File& file, int frames)
    {
        auto recorder = RFCreateAudioRecorder (file.hasFileExtension ("mp3") ? "MP3" : "AAC", file.getFullPathName(),
                                               44100.0, 2, 1.0);
        // Without a recorder nothing is written here, and the returned path may name no file.
        if (recorder == nullptr)
            return file;
        std::vector<float> tone ((size_t) frames);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / 44100.0f);
        // Both channels point at the same samples, so the tone is stored once and recorded in
        // stereo.
        const float* channels[2] = { tone.data(), tone.data() };
        recorder->Start();
        recorder->Push (channels, frames);
        recorder->Stop();
        // The recorder is gone before the path is handed back, so it no longer has the file in use
        // when a test opens it.
        recorder.reset();
        return file;
    }

    // Declared before the other members, so it is destroyed after them.
    TempFolder folder;
    MemorySettings settings;
    RecordingImportHost host;
    // Not owned by the fixture: the pointer is dead once TearDown has destroyed the instance.
    CRFLibraryManager* store = nullptr;
    CRFListData* downloads = nullptr;
};
} // namespace riffolo::test
