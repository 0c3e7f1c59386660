/*
 * Steps the tuner manager by hand, one timerCallback per tick, and checks the events and needle
 * position that result. A fake effect supplies the note and deviation the manager reads, and a
 * listener logs each callback so that a tick can be compared with a list. The needle shows cents
 * from -50 to 50, rests at -50 and covers a tenth of the remaining way per tick, which gives the
 * expected numbers. The last test uses the application's shared instances in place of the fake.
 */
#include "audio/tuner/CRFTunerManager.h"

#include "effects/framework/AudioEffectX.h"
#include "engine/CRFEffectManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Answers the two readings of the tuner unit with what the test sets.
class FakeTuner : public AudioEffectX
{
public:
    FakeTuner() : AudioEffectX (nullptr, 1, 0) {}

    // Answers through ptr, as a float; requests other than these two leave ptr untouched, and the
    // return value is 0 either way.
    long long vendorSpecific (int command, long long index, void* ptr, float) override
    {
        if (command == 4 && index == 1)
            *static_cast<float*> (ptr) = note;
        if (command == 4 && index == 2)
            *static_cast<float*> (ptr) = deviation;
        return 0;
    }

    void processReplacing (float**, float**, int) override {}

    void set (float n, float d) { note = n; deviation = d; }
    // Note -1 stands for no pitch, and deviation -0.5 equals -50 cents, the needle's rest. The
    // fields start with the same values, so a new fake is silent.
    void silence() { set (-1.0f, -0.5f); }

    float note = -1.0f;
    float deviation = -0.5f;
};

// Note and cent events hold the new value in a and the previous one in b; started and stopped
// leave both at 0.
struct Event
{
    juce::String name;
    float a = 0.0f;
    float b = 0.0f;
};

class EventLog : public CRFTunerManagerListener
{
public:
    void OnRFTunerDetectionStarted (CRFTunerManager*) override { events.push_back ({ "started" }); }
    void OnRFTunerDetectionStopped (CRFTunerManager*) override { events.push_back ({ "stopped" }); }
    void OnRFTunerNoteChanged (CRFTunerManager*, int note, int previous) override { events.push_back ({ "note", (float) note, (float) previous }); }
    void OnRFTunerCentChanged (CRFTunerManager*, float cent, float previous) override { events.push_back ({ "cent", cent, previous }); }

    // Empties the log as it hands it over, so the next comparison sees later ticks alone.
    std::vector<Event> take() { return std::exchange (events, {}); }
    std::vector<Event> events;
};

void expectEvents (const std::vector<Event>& actual, const std::vector<Event>& expected)
{
    // A wrong count ends this helper before it can index past the shorter list, but the calling
    // test carries on.
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ (actual[i].name, expected[i].name) << i;
        EXPECT_NEAR (actual[i].a, expected[i].a, 1e-4) << i;
        EXPECT_NEAR (actual[i].b, expected[i].b, 1e-4) << i;
    }
}

// The manager is built with the tuner's address, so tuner is declared first. The log is destroyed
// before the manager, which is why the destructor takes it off the list.
struct Rig
{
    Rig() { manager.AddListener (&log); }
    ~Rig() { manager.RemoveListener (&log); }
    FakeTuner tuner;
    CRFTunerManager manager { nullptr, &tuner };
    EventLog log;
};
} // namespace

TEST (TunerManager, SilenceRaisesNothingAndTheNeedleRests)
{
    Rig rig;
    for (int i = 0; i < 50; ++i)
        rig.manager.timerCallback();
    EXPECT_TRUE (rig.log.events.empty());
    EXPECT_EQ (rig.manager.GetNote(), -1);
    EXPECT_FLOAT_EQ (rig.manager.GetDisplayedCent(), -50.0f);
    EXPECT_FALSE (rig.manager.IsDetecting());
}

TEST (TunerManager, NoteGlidesInChangesAndGlidesBack)
{
    Rig rig;
    rig.tuner.set (9.0f, 0.12f);
    rig.manager.timerCallback();
    // A deviation of 0.12 is 12 cents, so the first step gives -50 + 0.1 * (12 + 50) = -43.8. The
    // tick that starts detection reports this cent change twice.
    expectEvents (rig.log.take(), { { "started" }, { "note", 9, -1 }, { "cent", -43.8f, -50 }, { "cent", -43.8f, -50 } });
    EXPECT_TRUE (rig.manager.IsDetecting());
    EXPECT_EQ (rig.manager.GetNote(), 9);

    rig.manager.timerCallback();
    expectEvents (rig.log.take(), { { "cent", -38.22f, -43.8f } });

    // Another note: a note event, no new start; the needle keeps gliding.
    rig.tuner.set (10.0f, 0.12f);
    rig.manager.timerCallback();
    expectEvents (rig.log.take(), { { "note", 10, 9 }, { "cent", -33.198f, -38.22f } });

    // Detection ends once, then the needle falls a tenth of the way per tick until it stops moving.
    rig.tuner.silence();
    rig.manager.timerCallback();
    auto events = rig.log.take();
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].name, "stopped");
    EXPECT_EQ (events[1].name, "cent");
    EXPECT_NEAR (events[1].a, -33.198f - 0.1f * (50.0f - 33.198f), 1e-3);
    EXPECT_FALSE (rig.manager.IsDetecting());

    int ticks = 0;
    float last = rig.manager.GetDisplayedCent();
    // A tick without events means the needle has settled; the bound of 1000 ends the loop if it
    // never does.
    for (; ticks < 1000; ++ticks)
    {
        rig.manager.timerCallback();
        events = rig.log.take();
        if (events.empty())
            break;
        ASSERT_EQ (events.size(), 1u);
        EXPECT_EQ (events[0].name, "cent");
        EXPECT_LT (events[0].a, last);
        last = events[0].a;
    }
    EXPECT_LT (ticks, 1000);
    EXPECT_NEAR (rig.manager.GetDisplayedCent(), -50.0f, 1e-3);
}

TEST (TunerManager, NeedleStaysWithinItsScale)
{
    // The target is limited, not just the display: 0.8 would be 80 cents and 3.0 would be 300, yet
    // both settle at 50.
    struct { float deviation; float limit; } cases[] { { 0.8f, 50.0f }, { -0.9f, -50.0f }, { 3.0f, 50.0f } };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.tuner.set (4.0f, c.deviation);
        for (int i = 0; i < 200; ++i)
        {
            rig.manager.timerCallback();
            ASSERT_LE (std::abs (rig.manager.GetDisplayedCent()), 50.0f);
        }
        EXPECT_FLOAT_EQ (rig.manager.GetDisplayedCent(), c.limit) << c.deviation;
    }
}

TEST (TunerManager, ReadingsThatAreNoPitchLeaveTheNeedleUsable)
{
    // One rig serves all cases, so a NaN that got into the needle's position would stay there and
    // spoil the later checks.
    Rig rig;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct { float note; float deviation; } cases[] { { nan, 0.1f }, { 2.0f, nan }, { 12.0f, 0.1f }, { -3.0f, 0.1f } };
    for (const auto& c : cases)
    {
        rig.tuner.set (c.note, c.deviation);
        rig.manager.timerCallback();
        EXPECT_EQ (rig.manager.GetNote(), -1);
        EXPECT_TRUE (std::isfinite (rig.manager.GetDisplayedCent()));
    }
    EXPECT_TRUE (rig.log.events.empty());

    // Note 0 is a valid pitch, unlike 12 and -3. The step -50 + 0.1 * 50 = -45 also proves that
    // the refused readings had not moved the needle.
    rig.tuner.set (0.0f, 0.0f);
    rig.manager.timerCallback();
    EXPECT_NEAR (rig.manager.GetDisplayedCent(), -45.0f, 1e-4);
}

TEST (TunerManager, ListenerMayLeaveDuringItsOwnCall)
{
    struct Leaver : CRFTunerManagerListener
    {
        void OnRFTunerDetectionStarted (CRFTunerManager* m) override { ++calls; m->RemoveListener (this); }
        void OnRFTunerNoteChanged (CRFTunerManager*, int, int) override { ++calls; }
        int calls = 0;
    } leaver;

    Rig rig;
    rig.manager.AddListener (&leaver);
    rig.tuner.set (9.0f, 0.0f);
    rig.manager.timerCallback();
    // The call for the start is the only one it gets: having left, it misses the note event of the
    // same tick, while the log still receives all four events.
    EXPECT_EQ (leaver.calls, 1);
    ASSERT_EQ (rig.log.events.size(), 4u);
    EXPECT_EQ (rig.log.events[1].name, "note");
}

TEST (TunerManager, ApplicationInstanceReadsTheEnginesTuner)
{
    CRFEffectManager* effects = CRFEffectManager::CreateInstance();
    effects->initialize();
    ASSERT_NE (effects->GetVstInstance (11, -1, -1), nullptr);
    CRFTunerManager* tuner = CRFTunerManager::CreateInstance();
    EventLog log;
    tuner->AddListener (&log);

    // The engine has heard nothing: the unit reports no pitch.
    for (int i = 0; i < 5; ++i)
        tuner->timerCallback();
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (tuner->GetNote(), -1);

    // The log is a local, so it must leave the list before the test ends. The tuner manager goes
    // before the effect manager, the reverse of their creation.
    tuner->RemoveListener (&log);
    CRFTunerManager::DestroyInstance();
    CRFEffectManager::DestroyInstance();
}
