/*
 * Checks the song marker list: its order, its limit, its stored XML form, the warnings it raises
 * and the program changes it triggers. The tests drive CRFSeqPlayer directly, or through
 * CRFAudioPlayerManager with a song whose marker XML is handed over on loading and taken back on
 * clearing. Library plays the part of the program library and counts references, imports and
 * program kind queries, which the tests read as evidence. Warnings arrive through a static hook
 * and the message loop, so a test installs the hook first, runs the loop before it looks, and
 * clears the hook at the end because its lambda refers to locals.
 */
#include "testing/audio/PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFSeqPlayer.h"
#include "base/CHVLResource.h"
#include "testing/engine/ProcessorHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

using namespace playertest;

// The library's item as this test sees it: an id and a kind. The player layer only passes pointers.
class CRFItemData
{
public:
    // A default-constructed juce::Uuid is random, not null, so a new item has an id of its own
    // without further work.
    juce::Uuid id;
    bool guitar = true;
    juce::String name;
};

namespace
{
// A library of program items; counts what the player asks of it.
struct Library : CRFSeqItemResolver
{
    // Takes no reference for the caller: the returned pointer stays owned by the map, and the
    // item's count is untouched until GetItem or RetainItem is called.
    CRFItemData* add (const juce::String& name, bool guitar = true)
    {
        auto item = std::make_unique<CRFItemData>();
        item->name = name;
        item->guitar = guitar;
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        auto* raw = item.get();
        items[item->id] = std::move (item);
        return raw;
    }

    CRFItemData* GetItem (const juce::Uuid& id) override
    {
        const juce::ScopedLock l (lock);
        const auto found = items.find (id);
        if (found == items.end())
            return nullptr;
        ++references[found->second.get()];
        return found->second.get();
    }
    void RetainItem (CRFItemData* item) override { const juce::ScopedLock l (lock); ++references[item]; }
    void ReleaseItem (CRFItemData* item) override { const juce::ScopedLock l (lock); --references[item]; }
    // Builds the item through add, which files it under a random id, then files it again under the
    // id in the XML. The result comes from GetItem, so an import hands the caller one reference
    // just as a lookup does.
    CRFItemData* ImportItem (const juce::XmlElement& program, const juce::String& masterList) override
    {
        ++imports;
        auto* item = add (program.getStringAttribute ("Name"), masterList == "Effect");
        // The stored program keeps its id.
        auto node = std::move (items[item->id]);
        // Erases the slot emptied by the move. This has to come before the id changes: item and
        // node are the same object, so a later erase would look for the new id and leave a null
        // entry behind under the old one.
        items.erase (item->id);
        node->id = juce::Uuid (program.getStringAttribute ("ID"));
        items[node->id] = std::move (node);
        return GetItem (juce::Uuid (program.getStringAttribute ("ID")));
    }
    std::unique_ptr<juce::XmlElement> CopyItemXml (CRFItemData* item) override
    {
        auto xml = std::make_unique<juce::XmlElement> (item->guitar ? "Effect" : "PSR");
        xml->setAttribute ("ID", item->id.toDashedString());
        xml->setAttribute ("Name", item->name);
        return xml;
    }
    juce::Uuid GetItemID (CRFItemData* item) override { return item->id; }
    // The counter rises only on a yes. For one item exactly one of the two kind queries says yes,
    // so asking both adds one, and the tests can read the difference in changes as the number of
    // programs applied.
    bool IsGuitarProgram (CRFItemData* item) override { if (item->guitar) ++changes; return item->guitar; }
    bool IsPSRProgram (CRFItemData* item) override { if (! item->guitar) ++changes; return ! item->guitar; }

    juce::CriticalSection lock;
    std::map<juce::Uuid, std::unique_ptr<CRFItemData>> items;
    // Balance per item: GetItem and RetainItem add one, ReleaseItem takes one away. Zero after a
    // player is destroyed means it gave back what it took.
    std::map<CRFItemData*, int> references;
    std::atomic<int> imports { 0 }, changes { 0 };
};

// Null has to be asked for explicitly, because juce::Uuid() would make a random id that looks like
// a real program.
const juce::Uuid kNone = juce::Uuid::null();

// The index must be that of an existing marker, as the result is dereferenced unchecked.
int flagsOf (const CRFSeqPlayer& seq, int index) { return seq.GetDataByIndex (index)->Flags; }
} // namespace

// The list grows to 1 (loop start), 2, 3, 5, 5, 8 (loop end). AddData returns the index at which
// the marker was inserted, or -1 when it is refused.
TEST (SongMarkers, OrderLimitsColoursAndLoopMarkers)
{
    Library library;
    CRFSeqPlayer seq (nullptr, &library);

    EXPECT_EQ (seq.AddData (5.0, kNone, kNone, 0, 0, false), 0);
    EXPECT_EQ (seq.AddData (2.0, kNone, kNone, 0, 0, false), 0);
    const int sameTime = seq.AddData (5.0, kNone, kNone, 0, 0, false);
    EXPECT_EQ (sameTime, 2); // after the marker already at 5 s
    EXPECT_EQ (seq.AddData (1.0, kNone, kNone, 0, tagRFSeqData::kFlagLoopStart, false), 0);
    EXPECT_EQ (seq.AddData (1.5, kNone, kNone, 0, tagRFSeqData::kFlagLoopStart, false), -1); // one loop start only
    EXPECT_EQ (seq.AddData (8.0, kNone, kNone, 0, tagRFSeqData::kFlagLoopEnd, false), 4);
    EXPECT_EQ (seq.AddData (3.0, kNone, kNone, 0, 0, false), 2);
    // With true the two loop markers are left out of the count, so four of the six remain; false,
    // further down, counts all six.
    EXPECT_EQ (seq.GetNumData (true), 4);

    // Colours cycle through five; the sixth marker added gets colour 0 again.
    EXPECT_EQ (seq.GetDataByIndex (2)->Colour, 0); // the marker at 3 s, the sixth one added
    // Colours go to accepted markers only: the refused second loop start used none up, or the
    // marker at 3 s would have colour 1.
    EXPECT_EQ (seq.GetDataByIndex (0)->Colour, 3); // the loop start, the fourth

    // Loop markers never cross.
    seq.ChangeDataTime (seq.GetLoopStartIndex(), 9.0);
    // The start is held 0.01 s before the end: 8.0 - 0.01 = 7.99. The index is looked up again
    // after the move, so the check does not depend on the marker keeping its place.
    EXPECT_NEAR (seq.GetDataByIndex (seq.GetLoopStartIndex())->Time, 7.99, 1e-9);
    seq.ChangeDataTime (seq.GetLoopEndIndex(), 1.0);
    // The same gap seen from the other side: the start is now at 7.99, so the earliest the end can
    // go is 7.99 + 0.01 = 8.0, where it already was.
    EXPECT_NEAR (seq.GetDataByIndex (seq.GetLoopEndIndex())->Time, 8.0, 1e-9);
    EXPECT_EQ (flagsOf (seq, seq.GetLoopEndIndex()), tagRFSeqData::kFlagLoopEnd);

    // Times that are no times are refused.
    EXPECT_EQ (seq.AddData (std::numeric_limits<double>::infinity(), kNone, kNone, 0, 0, false), -1);
    EXPECT_EQ (seq.AddData (std::nan (""), kNone, kNone, 0, 0, false), -1);
    const double before = seq.GetDataByIndex (1)->Time;
    seq.ChangeDataTime (1, std::numeric_limits<double>::infinity());
    EXPECT_EQ (seq.GetDataByIndex (1)->Time, before);
    EXPECT_EQ (seq.GetNumData (false), 6);

    // Loop markers take no programs.
    seq.SetEffectID (seq.GetLoopStartIndex(), juce::Uuid());
    // The id offered was random and not null, so a null id here shows that the call was ignored.
    EXPECT_TRUE (seq.GetDataByIndex (seq.GetLoopStartIndex())->EffectID.isNull());
}

TEST (SongMarkers, MarkersAreFoundByIndexAndByIdentifier)
{
    Library library;
    CRFSeqPlayer seq (nullptr, &library);
    seq.AddData (5.0, kNone, kNone, 0, 0, false);
    seq.AddData (2.0, kNone, kNone, 0, 0, false);

    for (int index = 0; index < 2; ++index)
    {
        const juce::Uuid id = seq.GetDataID (index);
        EXPECT_FALSE (id.isNull());
        EXPECT_EQ (id, seq.GetDataByIndex (index)->ID);
        EXPECT_EQ (seq.GetDataIndex (id), index);
        EXPECT_EQ (seq.GetDataByID (id), seq.GetDataByIndex (index));
    }
    EXPECT_NE (seq.GetDataID (0), seq.GetDataID (1));
    // Just below the range, one past the last marker, and far outside it.
    for (const int outside : { -1, 2, 100 })
        EXPECT_TRUE (seq.GetDataID (outside).isNull()) << outside;
    // A fresh random id belongs to no marker.
    EXPECT_EQ (seq.GetDataIndex (juce::Uuid()), -1);
}

TEST (SongMarkers, AFullListWarnsOnTheMessageThreadWithoutBlocking)
{
    std::atomic<int> warnings { 0 };
    CRFSeqPlayer::SetFullWarningHookForTests ([&] (const juce::String&) { ++warnings; });
    CRFSeqPlayer seq (nullptr, nullptr);

    // The markers are added off the message thread while this thread sits in join and runs no
    // message loop. A warning that waited for an answer would therefore hang the test.
    std::thread player ([&] {
        for (int i = 0; i < CRFSeqPlayer::kMaxMarkers; ++i)
            seq.AddData (i * 0.5, kNone, kNone, 0, 0, false);
        EXPECT_EQ (seq.AddData (99.0, kNone, kNone, 0, 0, false), -1);
    });
    player.join(); // returns without anyone answering a box
    EXPECT_EQ (seq.GetNumData (false), CRFSeqPlayer::kMaxMarkers);

    // Waits at most 100 × 5 ms and stops as soon as a warning has arrived.
    for (int i = 0; i < 100 && warnings == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_EQ (warnings, 1);
    CRFSeqPlayer::SetFullWarningHookForTests (nullptr);
}

// The first player writes five markers, two more are appended by hand, and a second player reads
// the result. Both share one library, so the known programs resolve to the same pointers.
TEST (SongMarkers, TheSeqElementRoundTripsAndUnknownProgramsAreImportedOnce)
{
    Library library;
    auto* lead = library.add ("Lead");
    auto* vocals = library.add ("Vocals", false);
    const juce::Uuid stranger;

    // Declared outside the block so that the XML outlives the first player, whose destruction has
    // to come before the reference counts are checked.
    std::unique_ptr<juce::XmlElement> stored;
    {
        CRFSeqPlayer seq (nullptr, &library);
        seq.AddData (12.0, kNone, kNone, 0, tagRFSeqData::kFlagLoopStart, false);
        seq.AddData (180.0, kNone, kNone, 0, tagRFSeqData::kFlagLoopEnd, false);
        seq.AddData (20.0, lead->id, kNone, 0, 0, false);
        seq.AddData (30.0, kNone, vocals->id, 1, 0, false);
        seq.AddData (40.0, lead->id, vocals->id, 1, 0, false); // both: only the guitar program is stored
        stored = seq.createXml();
    }
    EXPECT_EQ (library.references[lead], 0); // every reference given back
    EXPECT_EQ (library.references[vocals], 0);

    // Two markers naming a program the library has not got, with the program stored beside them.
    for (double time : { 50.0, 60.0 })
    {
        auto* data = stored->createNewChildElement ("Data");
        data->setAttribute ("Time", time);
        data->setAttribute ("EffectID", stranger.toDashedString());
        auto* program = data->createNewChildElement ("Effect");
        program->setAttribute ("ID", stranger.toDashedString());
        program->setAttribute ("Name", "Imported");
    }
    stored->createNewChildElement ("Data")->setAttribute ("Time", -1.0); // dropped

    CRFSeqPlayer seq (stored.get(), &library);
    EXPECT_EQ (seq.GetNumData (false), 7);
    EXPECT_NEAR (seq.GetDataByIndex (seq.GetLoopStartIndex())->Time, 12.0, 1e-9);
    EXPECT_NEAR (seq.GetDataByIndex (seq.GetLoopEndIndex())->Time, 180.0, 1e-9);
    EXPECT_EQ (seq.GetDataByIndex (1)->effectItem, lead);
    EXPECT_EQ (seq.GetDataByIndex (2)->vuskItem, vocals);
    EXPECT_EQ (seq.GetDataByIndex (2)->VuskOnOff, 1);
    // The marker at 40 s was given both programs, but its vocal one was not written.
    EXPECT_TRUE (seq.GetDataByIndex (3)->VuskID.isNull());
    // The first of the two markers imports the program; the second then finds it in the library
    // under its stored id.
    EXPECT_EQ (library.imports, 1);
    EXPECT_NE (seq.GetDataByIndex (5)->effectItem, nullptr); // read in document order, after the loop end
    EXPECT_EQ (seq.GetDataByIndex (5)->effectItem, seq.GetDataByIndex (6)->effectItem);
    EXPECT_EQ (seq.createXml()->getNumChildElements(), 7);
}

namespace
{
// The shipped English texts, for the warnings' wording.
struct ShippedTexts
{
    ShippedTexts()
    {
        // The final 0 tells setenv not to overwrite, so a resource directory already set in the
        // environment wins over the one derived from the source directory.
        if (const char* source = std::getenv ("RIFFOLO_SOURCE_DIR"))
            setenv ("RIFFOLO_RESOURCE_DIR", (std::string (source) + "/resources").c_str(), 0);
        CHVLResource::CreateInstance();
    }
    ~ShippedTexts() { CHVLResource::DestroyInstance(); }
};

// Runs the message loop until everything posted before this call has been delivered.
void drainMessages()
{
    // The posted callback writes to this local, so the function must not return before it has run;
    // the loop below ensures that.
    std::atomic<bool> reached { false };
    juce::MessageManager::callAsync ([&] { reached = true; });
    while (! reached)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

void addStored (juce::XmlElement& seq, double time, int flags = 0)
{
    auto* data = seq.createNewChildElement ("Data");
    // The framework writes only finite numbers; a damaged file holds the words.
    if (std::isfinite (time))
        data->setAttribute ("Time", time);
    else
        data->setAttribute ("Time", std::isnan (time) ? "nan" : (time > 0 ? "inf" : "-inf"));
    data->setAttribute ("Flags", flags);
}
} // namespace

// Of the 100 places two go to the loop markers at 12 and 150 s, leaving 98 for ordinary ones. The
// stored list offers 202 of those: the one at 200.005, the 200 from the loop, and the late one.
TEST (SongMarkers, AStoredListKeepsTheLimitAndTheSongsLength)
{
    // Declared first and so destroyed last: the texts remain available to the players created
    // below.
    ShippedTexts texts;
    std::vector<juce::String> messages;
    CRFSeqPlayer::SetFullWarningHookForTests ([&] (const juce::String& m) { messages.push_back (m); });
    Library library;
    const juce::Uuid stranger;

    juce::XmlElement stored ("Seq");
    addStored (stored, 12.0, tagRFSeqData::kFlagLoopStart);
    addStored (stored, 150.0, tagRFSeqData::kFlagLoopEnd);
    addStored (stored, 13.0, tagRFSeqData::kFlagLoopStart);          // a second loop start
    for (double t : { std::numeric_limits<double>::infinity(), 1e308, 5e9, 200.5, std::nan ("") })
        addStored (stored, t);                                        // after the end of a 200 s song
    addStored (stored, 200.005);                                      // the end, give or take rounding
    addStored (stored, -1.0);                                         // negative: dropped without a word
    for (int i = 0; i < 200; ++i)
        addStored (stored, i * 0.5);
    // Beyond the limit, a program the library has not got: never imported.
    auto* late = stored.createNewChildElement ("Data");
    late->setAttribute ("Time", 100.0);
    late->setAttribute ("EffectID", stranger.toDashedString());
    late->createNewChildElement ("Effect")->setAttribute ("ID", stranger.toDashedString());

    CRFSeqPlayer seq (&stored, &library, 200.0);
    EXPECT_EQ (seq.GetNumData (false), CRFSeqPlayer::kMaxMarkers);
    EXPECT_NEAR (seq.GetDataByIndex (seq.GetLoopStartIndex())->Time, 12.0, 1e-9);
    EXPECT_NEAR (seq.GetDataByIndex (seq.GetLoopEndIndex())->Time, 150.0, 1e-9);
    // The end has a tolerance: 200.005 is within 200.01 and may stay, while 200.5 is refused.
    for (int i = 0; i < seq.GetNumData (false); ++i)
        EXPECT_LE (seq.GetDataByIndex (i)->Time, 200.01);
    EXPECT_EQ (library.imports, 0);
    EXPECT_EQ (seq.createXml()->getNumChildElements(), CRFSeqPlayer::kMaxMarkers);

    // Full: adding is refused, and the refusals of a burst share the open box.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (seq.AddData (1.0, kNone, kNone, 0, 0, false), -1);
    drainMessages();
    // An assertion rather than an expectation, because the next check reads messages[0].
    ASSERT_EQ (messages.size(), 1u);
    // A second loop start, 5 past the end, 104 beyond the limit (202 ordinary, 98 kept).
    EXPECT_TRUE (messages[0].contains ("110")) << messages[0];

    // Without a known length only the limit and the finite times count.
    CRFSeqPlayer unknown (&stored, nullptr);
    EXPECT_EQ (unknown.GetNumData (false), CRFSeqPlayer::kMaxMarkers);
    for (int i = 0; i < unknown.GetNumData (false); ++i)
        EXPECT_TRUE (std::isfinite (unknown.GetDataByIndex (i)->Time));
    // Delivers what the second load may have posted while the hook and the vector it fills still
    // exist.
    drainMessages();
    CRFSeqPlayer::SetFullWarningHookForTests (nullptr);
}

// The stored list has no loop markers, yet only 98 of its ordinary ones are kept: the player's own
// loop start at 0 s and loop end at 200 s take the other two places.
TEST (SongMarkers, ASongWithThousandsOfMarkersLoadsAHundredAndWarnsOnce)
{
    ShippedTexts texts;
    riffolo::test::TempFolder folder;
    struct MarkedSong : FileSong
    {
        std::unique_ptr<juce::XmlElement> seq;
        // Hands out a deep copy, so edits made by the player reach the song only through
        // ReplaceSeq.
        std::unique_ptr<juce::XmlElement> GetSeq() const override { return seq ? std::make_unique<juce::XmlElement> (*seq) : nullptr; }
        void ReplaceSeq (std::unique_ptr<juce::XmlElement> s) override { seq = std::move (s); }
    };
    std::vector<juce::String> messages;
    CRFSeqPlayer::SetFullWarningHookForTests ([&] (const juce::String& m) { messages.push_back (m); });

    auto song = std::make_shared<MarkedSong>();
    // 200 × 8000 frames at 8000 Hz make a silent mono song of 200 s; the low rate keeps the file
    // small.
    song->path = writeWav (folder / "long.wav", 1, 200 * 8000, [] (int, int) { return 0; }, 8000).getFullPathName();
    song->seq = std::make_unique<juce::XmlElement> ("Seq");
    // The last of these lies at 4999 × 0.039 = 194.961 s, inside the song, so they are dropped for
    // the limit alone and not for their time.
    for (int i = 0; i < 5000; ++i)
        addStored (*song->seq, i * 0.039);
    for (double t : { std::numeric_limits<double>::infinity(), 1e308, 5e9 })
        addStored (*song->seq, t);

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    ASSERT_TRUE (player.SetSong (song, false));
    // Loading goes on after SetSong returns, so the markers are read only once the player is
    // neither loading nor busy.
    ASSERT_TRUE (waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); }));
    EXPECT_EQ (player.GetNumSeqData (false), CRFSeqPlayer::kMaxMarkers);
    EXPECT_NEAR (player.GetABStartPositionAsSecond(), 0.0, 1e-4);
    EXPECT_NEAR (player.GetABEndPositionAsSecond(), 200.0, 1e-4);

    // Clearing the song is what writes the trimmed list back, so the stored XML is examined after
    // it.
    player.ClearSong();
    ASSERT_NE (song->seq, nullptr);
    EXPECT_EQ (song->seq->getNumChildElements(), CRFSeqPlayer::kMaxMarkers);
    forEachXmlChildElement (*song->seq, data)
        EXPECT_LE (data->getDoubleAttribute ("Time"), 200.01);
    CRFAudioPlayerManager::DestroyInstance();

    drainMessages();
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_TRUE (messages[0].contains ("4905")) << messages[0]; // 5000 - 98 + 3
    CRFSeqPlayer::SetFullWarningHookForTests (nullptr);
}

TEST (SongMarkers, TheLoopMarkersOfAStoredSongGiveItsABRange)
{
    riffolo::test::TempFolder folder;
    struct MarkedSong : FileSong
    {
        std::unique_ptr<juce::XmlElement> seq;
        std::unique_ptr<juce::XmlElement> GetSeq() const override { return seq ? std::make_unique<juce::XmlElement> (*seq) : nullptr; }
        void ReplaceSeq (std::unique_ptr<juce::XmlElement> s) override { seq = std::move (s); }
    };

    auto song = std::make_shared<MarkedSong>();
    song->path = writeWav (folder / "long.wav", 1, 200 * 8000, [] (int, int) { return 0; }, 8000).getFullPathName();
    {
        CRFSeqPlayer seq (nullptr, nullptr);
        seq.AddData (12.0, kNone, kNone, 0, tagRFSeqData::kFlagLoopStart, false);
        seq.AddData (180.0, kNone, kNone, 0, tagRFSeqData::kFlagLoopEnd, false);
        song->seq = seq.createXml();
    }

    auto& player = *CRFAudioPlayerManager::CreateInstance();
    ASSERT_TRUE (player.SetSong (song, false));
    ASSERT_TRUE (waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); }));
    EXPECT_NEAR (player.GetABStartPositionAsSecond(), 12.0, 1e-4);
    EXPECT_NEAR (player.GetABEndPositionAsSecond(), 180.0, 1e-4);

    // Moving the AB range moves the loop markers, which are stored back with the song.
    player.SetABStartPositionBySecond (20.0);
    tagRFSeqData marker;
    // Index 0 is the loop start, as the only other marker is the loop end at 180 s.
    ASSERT_TRUE (player.GetSeqDataByIndex (0, marker));
    EXPECT_NEAR (marker.Time, 20.0, 1e-4);
    player.ClearSong();
    // The song's XML is read only after ClearSong, since until then it still holds the start at 12
    // s.
    CRFSeqPlayer reread (song->seq.get(), nullptr);
    EXPECT_NEAR (reread.GetDataByIndex (reread.GetLoopStartIndex())->Time, 20.0, 1e-4);
    CRFAudioPlayerManager::DestroyInstance();
}

TEST (AutomaticProgramChange, AMarkerAppliesItsProgramWithinItsOneSecondWindow)
{
    ProcessorHarness harness (44100.0, 256); // the effect chain the changes go to
    Library library;
    auto* lead = library.add ("Lead");
    CRFSeqPlayer seq (nullptr, &library);
    seq.AddData (10.0, lead->id, kNone, 0, 0, false);
    auto* rhythm = library.add ("Rhythm");
    // Added second but sorted first, so the marker at 0 s has index 0 and the one at 10 s index 1.
    seq.AddData (0.0, rhythm->id, kNone, 0, 0, false);

    // Jumps to t, runs the message loop for about 100 ms so that a pending change can happen, and
    // returns how many programs were applied.
    auto changesAfter = [&] (double t) {
        const int before = library.changes;
        seq.SetCurTime (t, true);
        for (int i = 0; i < 20; ++i) // the changer runs under the message manager lock
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        return library.changes - before;
    };

    // The window includes its start and excludes its end: 0.0 and 0.99 fall in that of the marker
    // at 0 s, 1.0 does not. A jump applies the program anew, even when the previous jump landed in
    // the same window.
    const struct { double t; int expected; } cases[] { { 9.5, 0 }, { 10.5, 1 }, { 11.2, 0 }, { 0.0, 1 }, { 0.99, 1 }, { 1.0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (changesAfter (c.t), c.expected) << c.t;

    // Playing on from before the marker reaches it once, when its window begins.
    seq.SetCurTime (9.0, true);
    int changes = library.changes;
    // About ten of these steps fall between 10 and 11 s, yet they must yield a single change.
    for (double t = 9.1; t < 12.0; t += 0.1)
        seq.SetCurTime (t, false);
    for (int i = 0; i < 20; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_EQ (library.changes - changes, 1);
    // The marker at 10 s stays current after its window has closed.
    EXPECT_EQ (seq.GetCurrentIndex(), 1);
}
