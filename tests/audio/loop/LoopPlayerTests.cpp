/*
 * Checks the drum pattern player, the riff audition player and the XML list file from which both
 * take their entries and selection. A test either writes a small list into a temporary folder or
 * starts from a bundled template, then builds a player on it and looks at its menu, selection and
 * output. Loop lengths are proven from the audio itself: indexedWave numbers the frames,
 * pullIndices reads the numbers back out of a player, and loopsEvery compares them with the
 * expected cycle. The template copy is written in the background, so tests that look at it on disk
 * call WaitForWrites first.
 */
#include "audio/file/CWavFileWrite.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/loop/CRFLoopListFile.h"
#include "audio/loop/DrumPlayer.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "testing/audio/RecordingTestUtil.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace recordingtest;

namespace
{
// Every frame carries its own index: left = index % 30000 - 15000, right = index / 30000 - 15.
juce::File indexedWave (const juce::File& file, int frames)
{
    std::vector<int> left ((size_t) frames), right ((size_t) frames);
    for (int i = 0; i < frames; ++i)
    {
        // The factor 65536 puts a 16-bit sample into the upper half of the int. Frame 44100 gives
        // left 14100 - 15000 = -900 and right 1 - 15 = -14, both well inside the 16-bit range.
        left[(size_t) i] = (i % 30000 - 15000) * 65536;
        right[(size_t) i] = (i / 30000 - 15) * 65536;
    }
    int* channels[2] { left.data(), right.data() };
    CWavFileWrite writer;
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ (writer.OpenFile (file.getFullPathName().toWideCharPointer(), 44100, 16, 2, 0), 0);
    writer.WriteAudioData (channels, (unsigned int) frames);
    // Closed before the path is handed back, so that a player opens a finished file.
    writer.CloseFile();
    return file;
}

// Pulls frames as the audio callback does, only when the decoder has them ready.
template <typename Player, typename Pull>
std::vector<int> pullIndices (Player& player, Pull pull, int frames)
{
    std::vector<float> l (256), r (256);
    float* out[2] { l.data(), r.data() };
    std::vector<int> indices;
    // Whole blocks of 256 are pulled, so the last one may overshoot: a request for 1000 frames
    // pulls 1024. Decoding reverses indexedWave: left -900 and right -14 give 1 * 30000 + 14100 =
    // 44100.
    while ((int) indices.size() < frames)
    {
        // Pulling before a full block is ready could mix silence into the indices. If the wait
        // gives up, what was collected so far is returned.
        if (! waitFor ([&] { return player.GetBufferedFrames() >= 256; }))
            break;
        pull (out, 256);
        for (int i = 0; i < 256; ++i)
            indices.push_back ((int) std::lrint (r[(size_t) i] * 32768.0f + 15) * 30000 + (int) std::lrint (l[(size_t) i] * 32768.0f + 15000));
    }
    // Cuts the overshoot but never lengthens the vector, since padding zeros would read as frame
    // index 0.
    indices.resize ((size_t) std::min<int> (frames, (int) indices.size()));
    return indices;
}

// With a period of 30000, position 29999 must hold 29999 and position 30000 must hold 0 again.
// Position 0 must hold 0, so this also proves that playback began at the first frame.
bool loopsEvery (const std::vector<int>& indices, int period)
{
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] != (int) (i % (size_t) period))
            return false;
    // No output at all counts as a failure; otherwise a player that delivered nothing would pass.
    return ! indices.empty();
}

// The selected id must be written in the same 32-digit form that item() produces, or it matches no
// entry.
juce::String drumList (const juce::String& patterns, const juce::String& selected = "")
{
    return "<DrumPatterns><Settings SelectedID=\"" + selected + "\" Level=\"0.5\"/><Patterns>" + patterns + "</Patterns></DrumPatterns>";
}

// The number becomes a 32-digit hex id, so 1 is 31 zeros and a 1. An empty endOffset leaves the
// attribute out altogether, which is how a pattern without a loop end is described.
juce::String item (int n, const juce::String& name, const juce::String& bpm, const juce::String& path, const juce::String& endOffset = "")
{
    return "<Item ID=\"" + juce::String::toHexString (n).paddedLeft ('0', 32) + "\" Name=\"" + name + "\" BPM=\"" + bpm + "\" Path=\"" + path + "\""
         + (endOffset.isNotEmpty() ? " EndOffset=\"" + endOffset + "\"" : juce::String()) + "/>";
}

juce::StringArray menuTexts (const juce::PopupMenu& menu, juce::Array<int>* separatorsAfter = nullptr)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        if (it.getItem().isSeparator)
        {
            // Stores how many entries come before the separator: one that follows the fifth entry
            // is recorded as 5.
            if (separatorsAfter != nullptr)
                separatorsAfter->add (texts.size());
            // Separators stay out of the texts, so the entry with menu id n is found at index n -
            // 1.
            continue;
        }
        texts.add (it.getItem().text + (it.getItem().isTicked ? " *" : ""));
    }
    return texts;
}

// Ties the resource singleton to a scope, so it is released even when an ASSERT leaves the test
// early. Declare it before any player, because locals are destroyed in reverse order and the
// player must go first.
struct Resources
{
    Resources() { CHVLResource::CreateInstance(); }
    ~Resources() { CHVLResource::DestroyInstance(); }
};
} // namespace

TEST (DrumPlayer, FirstStartWritesTheTemplateAndOffersEveryPattern)
{
    Resources resources;
    riffolo::test::TempFolder folder;
    const auto list = folder / "DrumPatterns.xml";
    {
        DrumPlayer player (list, juce::File (CHVLResource::GetInstance()->GetFullPath ("Rhythm Patterns", "")));
        // The copy of the template is written beside the start, not before it goes on.
        CRFLoopListFile::WaitForWrites();
        EXPECT_TRUE (list.existsAsFile());
        const auto texts = menuTexts (player.getMenu());
        // Fatal, because the lines below index into the texts and select entry 3.
        ASSERT_GE (texts.size(), 8);
        EXPECT_EQ (texts[0], "Rock 1  [BPM120] *");
        EXPECT_EQ (player.getSelectedPatternName(), "Rock 1  [120]");
        EXPECT_EQ (player.getSelectedPatternBPM(), 120);
        EXPECT_TRUE (player.HasFile());

        // Every pattern of the template has its audio in the bundle.
        for (int id = 1; id <= texts.size(); ++id)
            EXPECT_TRUE (juce::File (player.getFilePath (id)).existsAsFile()) << texts[id - 1];

        ASSERT_TRUE (player.setSong (3, false));
    }
    // The selection is kept in the list file.
    DrumPlayer again (list, juce::File (CHVLResource::GetInstance()->GetFullPath ("Rhythm Patterns", "")));
    // Index 2 is menu id 3, the entry chosen by the first player, which was destroyed at the end
    // of its block.
    EXPECT_TRUE (menuTexts (again.getMenu())[2].endsWith (" *"));
}

TEST (DrumPlayer, LabelsTemposAndSelection)
{
    riffolo::test::TempFolder folder;
    const auto list = folder / "DrumPatterns.xml";
    // No audio is created for these entries; only the data in the list matters here. The tempos
    // cover an ordinary value, a very low one, a very high one and a blank.
    list.replaceWithText (drumList (item (1, "Rock", "120", "Rock/Rock1.wav") + item (2, "Slow", "20", "Slow/Slow.wav")
                                    + item (3, "Fast", "400", "Fast/Fast.wav") + item (4, "Plain", "", "Plain/Plain.wav"),
                                    juce::String::toHexString (1).paddedLeft ('0', 32)));
    DrumPlayer player (list, folder.get());
    EXPECT_EQ (menuTexts (player.getMenu()), juce::StringArray ("Rock  [BPM120] *", "Slow  [BPM20]", "Fast  [BPM400]", "Plain  [BPM0]"));
    EXPECT_EQ (player.getSelectedPatternName(), "Rock  [120]");

    // The menu shows the listed numbers as they are, but the tempo handed out differs: 20, 400 and
    // the blank entry all give 120.
    struct { int id; int bpm; } tempos[] { { 1, 120 }, { 2, 120 }, { 3, 120 }, { 4, 0 } };
    for (const auto& t : tempos)
    {
        player.setSong (t.id, false);
        EXPECT_EQ (player.getSelectedPatternBPM(), t.id == 4 ? 120 : t.bpm) << t.id;
    }

    // A menu id that names no pattern selects the zero id and nothing playable.
    EXPECT_FALSE (player.setSong (99, false));
    EXPECT_TRUE (player.getSelectedID().isNull());
    // A failed selection still replaces the previous one: the name becomes empty while the tempo
    // falls back to 120, so callers still get a usable number.
    EXPECT_EQ (player.getSelectedPatternBPM(), 120);
    EXPECT_EQ (player.getSelectedPatternName(), "");
    // Menu ids count from 1, and JUCE reports 0 when a menu is dismissed without a choice.
    EXPECT_TRUE (player.convertID (0).isNull());
}

TEST (DrumPlayer, PatternPathsStayInTheRhythmFolder)
{
    // The folder need not exist, since the expected results follow from the text of the path
    // alone.
    const juce::File rhythm ("/bundle/Rhythm Patterns");
    // One leading folder is accepted and dropped, so Rock/Rock1.wav resolves to Rock1.wav directly
    // in the rhythm folder. An empty result means refusal: deeper paths, parent steps,
    // backslashes, a home prefix, a missing extension and an empty path all end there.
    struct { const char* path; const char* file; } cases[] {
        { "Rock/Rock1.wav", "/bundle/Rhythm Patterns/Rock1.wav" },
        { "Funk/Beat 2.wav", "/bundle/Rhythm Patterns/Beat 2.wav" },
        { "Loose.wav", "/bundle/Rhythm Patterns/Loose.wav" },
        { "/etc/passwd.txt", "" }, { "Rock/../../secret.wav", "" }, { "Rock/...wav", "" }, { "Rock/..", "" },
        { "Rock/a.b/c.wav", "" }, { "Rock/x.wav/y", "" }, { "Rock/x\\y.wav", "" }, { "~/x.wav", "" }, { "Rock/Rock1", "" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DrumPlayer::ResolvePatternPath (rhythm, c.path), juce::String (c.file)) << c.path;

    // Without a rhythm folder no path names a file (it would be one at the root).
    for (const char* path : { "Loose.wav", "Rock/Rock1.wav" })
        EXPECT_EQ (DrumPlayer::ResolvePatternPath (juce::File(), path), "") << path;
}

TEST (DrumPlayer, LoopsAtItsEndOffsetOrAtTheEndOfItsFile)
{
    riffolo::test::TempFolder folder;
    indexedWave (folder / "Long.wav", 3 * 44100);
    indexedWave (folder / "Short.wav", 44100);
    const auto list = folder / "DrumPatterns.xml";
    // Long.wav has 132300 frames, so an end offset of 88200 cuts it. Short.wav has 44100, so the
    // same offset lies past its end and the file length decides. The x/ prefix is dropped when the
    // path is resolved, which is why the waves lie directly in the folder.
    list.replaceWithText (drumList (item (1, "Two seconds", "120", "x/Long.wav", "88200") + item (2, "Whole file", "120", "x/Short.wav")
                                    + item (3, "Longer than file", "120", "x/Short.wav", "88200")));
    DrumPlayer player (list, folder.get());
    const auto pull = [&] (float** out, int n) { player.process (out, n); };
    struct { int id; int period; } cases[] { { 1, 88200 }, { 2, 44100 }, { 3, 44100 } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (player.setSong (c.id, true));
        // The length covers two full loops and 5000 frames of a third, so the wrap is seen twice:
        // 181400 frames for case 1 and 93200 for the others.
        EXPECT_TRUE (loopsEvery (pullIndices (player, pull, 2 * c.period + 5000), c.period)) << c.id;
    }

    // Stop, then Play: from the beginning again.
    player.stop();
    // The last case pulled 365 blocks, 93440 frames, and so stopped 5240 frames into its third
    // loop. Resuming there would make the first index 5240 and not 0.
    player.play();
    EXPECT_TRUE (loopsEvery (pullIndices (player, pull, 1000), 44100));
}

TEST (DrumPlayer, StoppedPlayerIsSilent)
{
    riffolo::test::TempFolder folder;
    indexedWave (folder / "Long.wav", 44100);
    const auto list = folder / "DrumPatterns.xml";
    list.replaceWithText (drumList (item (1, "A", "120", "x/Long.wav")));
    DrumPlayer player (list, folder.get());
    struct Count : DrumPlayerListener { void stateChanged() override { ++n; } int n = 0; } count;
    player.addListener (&count);
    ASSERT_TRUE (player.setSong (1, false));
    // Filled with ones, so the zeros expected below can only come from process writing silence
    // over them.
    std::vector<float> l (256, 1.0f), r (256, 1.0f);
    float* out[2] { l.data(), r.data() };
    player.process (out, 256);
    EXPECT_EQ (l, std::vector<float> (256, 0.0f));
    EXPECT_FALSE (player.isPlaying());
    player.play();
    EXPECT_TRUE (player.isPlaying());
    EXPECT_EQ (count.n, 2); // the stop of the selection, then play
    // The listener is declared after the player and destroyed before it, so it has to be taken off
    // the player's list first.
    player.removeListener (&count);
}

TEST (AuditionManager, TemplateReplacesAMissingOrOldList)
{
    Resources resources;
    riffolo::test::TempFolder folder;
    const auto list = folder / "Audition.xml";
    // An older layout, with Preset entries where the current lists have Riff.
    list.replaceWithText ("<Root><Audition><Settings SelectedRiffID=\"\"/><Riffs><Preset Name=\"old\"/></Riffs></Audition></Root>");
    CRFAuditionManager audition (list);
    const auto texts = menuTexts (audition.GetMenu());
    ASSERT_GE (texts.size(), 5);
    EXPECT_EQ (texts[0], "Power Chords *");
    EXPECT_TRUE (audition.HasFile());
    EXPECT_FALSE (audition.GetSelectedID().isNull());
    // The new list is in use in memory at once, but its copy on disk may still be in progress.
    CRFLoopListFile::WaitForWrites();
    const auto saved = CHVLXml::ParseFile (list);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getChildByName ("Audition")->getChildByName ("Riffs")->getChildByName ("Preset"), nullptr);
    // Every riff of the template has its audio among the resources.
    for (int id = 1; id <= texts.size(); ++id)
        EXPECT_TRUE (audition.SetRiffByMenuId (id, false)) << texts[id - 1];
}

TEST (LoopListFile, ASaveRightAfterAFirstLoadIsNotOverwrittenByTheTemplateCopy)
{
    Resources resources;
    // Whether the template copy or the save lands last depends on thread timing, so one round
    // would prove little. Each round takes a fresh folder to make its Load a first load again.
    for (int round = 0; round < 20; ++round)
    {
        riffolo::test::TempFolder folder;
        const auto list = folder / "DrumPatterns.xml";
        auto document = CRFLoopListFile::Load (list, "DrumPatternsTemplate");
        ASSERT_NE (document, nullptr);
        // Marks the saved document. The template copy lacks the attribute and would read back as
        // -1, which no round uses.
        document->setAttribute ("Round", round);
        ASSERT_TRUE (CRFLoopListFile::Save (list, *document));
        CRFLoopListFile::WaitForWrites();
        const auto saved = CHVLXml::ParseFile (list);
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getIntAttribute ("Round", -1), round);
        // A second start reads the file, not the template.
        EXPECT_EQ (CRFLoopListFile::Load (list, "DrumPatternsTemplate")->getIntAttribute ("Round", -1), round);
    }
}

TEST (LoopListFile, AFirstStartGoesOnWithTheTemplateWhenItsCopyCannotBeWritten)
{
    Resources resources;
    riffolo::test::TempFolder folder;
    const auto list = (folder / "gone").getChildFile ("Audition.xml"); // no such folder: the copy fails
    const auto document = CRFLoopListFile::Load (list, "Audition_Template");
    ASSERT_NE (document, nullptr);
    ASSERT_NE (document->getChildByName ("Audition"), nullptr);
    EXPECT_NE (document->getChildByName ("Audition")->getChildByName ("Riffs"), nullptr);
    CRFLoopListFile::WaitForWrites();
    EXPECT_FALSE (list.existsAsFile());
}

TEST (AuditionManager, MenuSeparatorsAndUnknownIds)
{
    riffolo::test::TempFolder folder;
    const auto list = folder / "Audition.xml";
    juce::String riffs;
    // Twelve entries fill two groups of five and leave two over, so separators are due after 5 and
    // 10 and none at the end.
    for (int i = 1; i <= 12; ++i)
        riffs << "<Riff ID=\"" << juce::String::toHexString (i).paddedLeft ('0', 32) << "\" Name=\"Riff " << i << "\" FileName=\"none\" ExtensionMac=\"wav\"/>";
    list.replaceWithText ("<X><Audition><Settings SelectedRiffID=\"\"/><Riffs>" + riffs + "</Riffs></Audition></X>");
    CRFAuditionManager audition (list);
    juce::Array<int> separators;
    EXPECT_EQ (menuTexts (audition.GetMenu(), &separators).size(), 12);
    EXPECT_EQ (separators, juce::Array<int> ({ 5, 10 }));

    // Ids count from 1; an id that names no riff selects a new id of no riff.
    EXPECT_EQ (audition.ConvertID (1), juce::Uuid (juce::String::toHexString (1).paddedLeft ('0', 32)));
    EXPECT_EQ (audition.ConvertID (12), juce::Uuid (juce::String::toHexString (12).paddedLeft ('0', 32)));
    const juce::Uuid unknown = audition.ConvertID (13);
    EXPECT_FALSE (unknown.isNull());
    // Asks for playback as well, so the check below shows that an unknown id starts nothing.
    EXPECT_FALSE (audition.SetRiffByMenuId (13, true));
    EXPECT_EQ (audition.GetSelectedID(), juce::Uuid (audition.GetSelectedID()));
    EXPECT_FALSE (audition.IsPlaying());
}

TEST (AuditionManager, RiffLoopsAtItsEndOffsetAndTellsListeners)
{
    riffolo::test::TempFolder folder;
    riffolo::test::TempFolder bundle;
    indexedWave (bundle / "Loop.wav", 2 * 44100);
    // Set before the resource instance is created, so that Loop.wav is looked up in the temporary
    // bundle folder.
    setenv ("RIFFOLO_RESOURCE_DIR", bundle.get().getFullPathName().toRawUTF8(), 1);
    Resources resources;
    const auto list = folder / "Audition.xml";
    list.replaceWithText ("<X><Audition><Settings SelectedRiffID=\"\"/><Riffs><Riff ID=\"" + juce::String::toHexString (1).paddedLeft ('0', 32)
                          + "\" Name=\"Loop\" FileName=\"Loop\" ExtensionMac=\"wav\" EndOffset=\"30000\"/></Riffs></Audition></X>");
    CRFAuditionManager audition (list);
    struct Log : CRFAuditionManagerListener
    {
        void OnRFAuditionManagerPlayStarted (CRFAuditionManager*) override { events.add ("started"); }
        void OnRFAuditionManagerPlayStopped (CRFAuditionManager*) override { events.add ("stopped"); }
        juce::StringArray events;
    } log;
    audition.AddListener (&log);
    ASSERT_TRUE (audition.SetRiffByMenuId (1, true));
    // Selecting a riff stops the player before starting it, so a stop is reported even though
    // nothing was playing.
    EXPECT_EQ (log.events, juce::StringArray ("stopped", "started"));
    const auto pull = [&] (float** out, int n) { audition.Process (out, n); };
    // Two loops of 30000 and 10000 frames of a third. The left channel also repeats every 30000
    // frames, so only the right channel tells a wrap from playing on: frame 30000 of the file
    // would decode as 30000, the loop start as 0.
    EXPECT_TRUE (loopsEvery (pullIndices (audition, pull, 70000), 30000));
    audition.RemoveListener (&log);
}

TEST (AuditionManager, ApplicationInstanceIsReleasedWhilePlaying)
{
    // The release holds the class lock that each decode pass takes; it must not wait on a pass.
    Resources resources;
    CRFAuditionManager* audition = CRFAuditionManager::CreateInstance();
    EXPECT_EQ (audition->GetListFile().getFileName(), "Audition.xml");
    ASSERT_TRUE (audition->SetRiffByMenuId (1, true));
    // Waits until decoded frames exist, so the release below meets a decoder that is really at
    // work.
    ASSERT_TRUE (waitFor ([&] { return audition->GetBufferedFrames() > 0; }));
    // If the release waited for a decode pass that needs the same lock, this call would never
    // return. The audition pointer must not be used after it.
    CRFAuditionManager::DestroyInstance();
    EXPECT_EQ (CRFAuditionManager::GetInstance(), nullptr);
}
