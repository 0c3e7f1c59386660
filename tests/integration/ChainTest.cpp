/*
 * Drives the effect manager through its public calls and checks the stored program, the event log
 * and the running units against each other. A typical test changes something, checks the program
 * at once, then runs a block and checks that the audio path has followed. Expected event lists are
 * exact, so the log is cleared just before the step under test. Three tests add a second thread to
 * check the locking and the hand-over between threads. One test builds its own manager over an
 * empty resource folder; the others start from the fixture's.
 */
#include "ChainFixture.h"

#include <atomic>
#include <thread>

#include "engine/CRFUnitCommands.h"

namespace
{
using M = CRFEffectManager;
using Order = std::array<int, M::kNumModules>;
} // namespace

// Checks that initialize alone leaves a guitar program and a part-extraction program in place,
// before any test has loaded one.
TEST_F (Chain, StartsWithTheTemplateProgramAndNeverWithout)
{
    // The bundle's template: an effect program with the data model's models.
    EXPECT_EQ (manager->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("Type"), "Effect_300");
    EXPECT_EQ (program().modules[M::kModuleAmp].model, 2);
    // The program's parameter count has to agree with what the unit of the same model reports,
    // since loops over the parameters rely on either number.
    EXPECT_EQ (program().modules[M::kModuleAmp].numParams, manager->GetNumVstParams (M::kModuleAmp, 2));
    EXPECT_NE (dynamic_cast<CRFFXData*> (manager->GetCurrentGuitarProgramItem()), nullptr);
    EXPECT_NE (dynamic_cast<CRFPSRData*> (manager->GetCurrentPSRProgramItem()), nullptr);
    EXPECT_EQ (manager->GetCurrentPSRProgramItem()->params.size(), 9u);
}

TEST (ChainWithoutTemplates, ABuiltInProgramIsCurrent)
{
    // The folder object lives to the end of the test, so the path in the variable stays valid
    // while the manager loads.
    riffolo::test::TempFolder empty;
    // Remembered because the variable belongs to the whole process and the fixture's SetUp reads
    // it.
    const auto previous = juce::SystemStats::getEnvironmentVariable ("RIFFOLO_RESOURCE_DIR", {});
    setenv ("RIFFOLO_RESOURCE_DIR", empty.get().getFullPathName().toRawUTF8(), 1);
    CHVLResource::CreateInstance();

    CRFLibraryProgramHost host;
    auto* manager = CRFEffectManager::CreateInstance();
    // No preferences store is set here, so initialize also has to cope without one.
    manager->SetProgramHost (&host);
    manager->initialize();
    ASSERT_NE (manager->GetCurrentGuitarProgramItem(), nullptr);
    EXPECT_EQ (manager->GetCurrentGuitarProgram().modules[M::kModulePedalFx1].model, 10);
    EXPECT_EQ (manager->GetCurrentGuitarProgram().modules[M::kModulePedalFx1].numParams, manager->GetNumVstParams (M::kModulePedalFx1, 10));
    ASSERT_NE (manager->GetCurrentPSRProgramItem(), nullptr);
    // Model -1 asks for the module's current model, so this shows that the built-in program uses
    // amp model 2.
    EXPECT_EQ (manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, -1), manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, 2));
    CRFEffectManager::DestroyInstance();

    // If the variable was unset before, it comes back as an empty string, which the isEmpty check
    // in SetUp treats the same way.
    setenv ("RIFFOLO_RESOURCE_DIR", previous.toRawUTF8(), 1);
    CHVLResource::DestroyInstance();
}

// Moves one module at a time and checks the resulting order, the two reported positions and the
// event.
TEST_F (Chain, ReorderKeepsAmpAndCabinetTogether)
{
    struct Case
    {
        Order start;
        int module, position;
        Order expected;
        int from, to;
    };
    // Each order lists the module at every position. In the second case module 2 asks for position
    // 3, which would put it between modules 3 and 4, so it goes on to 4. In the third, module 1
    // comes from position 4 and asks for 3, again between the pair, so it goes on to 2. The fourth
    // shows that moving module 3 itself may part the two.
    const Case cases[] {
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 1, 5, { 0, 2, 3, 4, 5, 1, 6, 7, 8 }, 1, 5 },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 2, 3, { 0, 1, 3, 4, 2, 5, 6, 7, 8 }, 2, 4 },
        { { 0, 2, 3, 4, 1, 5, 6, 7, 8 }, 1, 3, { 0, 2, 1, 3, 4, 5, 6, 7, 8 }, 4, 2 },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 3, 6, { 0, 1, 2, 4, 5, 6, 3, 7, 8 }, 3, 6 },
        // the cabinet at the front and a move towards the start: clamped to position 0
        { { 4, 0, 1, 2, 3, 5, 6, 7, 8 }, 5, 0, { 5, 4, 0, 1, 2, 3, 6, 7, 8 }, 5, 0 },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, 8, -3, { 8, 0, 1, 2, 3, 4, 5, 6, 7 }, 8, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.module << " to " << c.position);
        // Set directly in the program, so each case starts from its own order and not from the
        // previous result.
        program().order = c.start;
        drain();
        // ChangeChain fills both in. The second is the position reached, which can differ from the
        // one asked for: asking for -3 reports 0.
        int from = -1, to = -1;
        log.events.clear();
        EXPECT_TRUE (manager->ChangeChain (c.module, c.position, from, to, true, true));
        EXPECT_EQ (program().order, c.expected);
        EXPECT_EQ (from, c.from);
        EXPECT_EQ (to, c.to);
        EXPECT_TRUE (log.events.contains ("order " + juce::String (c.module)));
    }

    // A drop on its own position changes nothing and asks nothing of the audio path.
    drain();
    // No real position is -7, so finding it again shows that a refused move leaves the outputs
    // alone. Module 8 is already at position 0 from the last case, which makes this a drop in
    // place.
    int from = -7, to = -7;
    log.events.clear();
    EXPECT_FALSE (manager->ChangeChain (8, 0, from, to, true, true));
    EXPECT_EQ (from, -7);
    EXPECT_EQ (Access::pendingApply (*manager), 0);
    EXPECT_TRUE (log.events.isEmpty());
}

// Checks the two stages of a program change: the program and the lookups switch at once, the
// running units only in the next block.
TEST_F (Chain, ProgramChangesTakeEffectAtTheNextBlockEnd)
{
    // Order1 holds the module for position 0, so module 8 goes first and GetChainByModule (8) is
    // expected to give 0.
    auto* list = makeList ({ R"(<Item Type="Effect_300"><Amp Model="7" IsConnected="1"/><Reverb Model="11"/>
                                  <Routing Order1="8" Order2="0" Order3="1" Order4="2" Order5="3" Order6="4" Order7="5" Order8="6" Order9="7"/></Item>)" });
    AudioEffectX* oldAmp = Access::active (*manager, M::kModuleAmp);
    AudioEffectX* newAmp = manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, 7);
    // If both models shared one unit, the old and new checks below could not tell the stages
    // apart.
    ASSERT_NE (oldAmp, newAmp);

    log.events.clear();
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 0), true));
    // The program event comes last, when the source list and the pedal state have already been
    // announced.
    EXPECT_EQ (log.events, juce::StringArray ({ "list", "pedal state", "program" }));

    // The program and the lookups show the new state; the audio path still runs the old one.
    EXPECT_EQ (manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, -1), newAmp);
    EXPECT_EQ (Access::active (*manager, M::kModuleAmp), oldAmp);
    EXPECT_EQ (manager->GetChainByModule (8), 0);

    block();
    EXPECT_EQ (Access::active (*manager, M::kModuleAmp), newAmp);
    EXPECT_EQ (Access::active (*manager, M::kModuleReverb), manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleReverb, 11));
    EXPECT_EQ (manager->GetEffectSourceList(), list);

    // The manager holds its own copy: the library's item is never edited through it.
    manager->SetParameter (M::kUnitGuitarChain, 0, 42.0, M::kModuleAmp, true);
    // The value 42 went into the running program, and the XML of the list's item must not show it.
    EXPECT_NE (item (list, 0)->GetXml()->getChildByName ("Amp")->getDoubleAttribute ("Param1"), 42.0);
}

// A block that cannot get the lock has to leave every module as it was, since applying only some
// of them would mix two programs.
TEST_F (Chain, ABusyLockDefersTheWholeProgram)
{
    auto* list = makeList ({ R"(<Item Type="Effect_300"><Amp Model="5"/><Cabinet Model="9"/><Pedal1 Model="3"/></Item>)" });
    // The running units of all modules before the change, compared one by one while the lock is
    // held.
    std::array<AudioEffectX*, M::kNumModules> before {};
    for (int m = 0; m < M::kNumModules; ++m)
        before[(size_t) m] = Access::active (*manager, m);

    // Another thread in the middle of a program change holds the lock: no module moves over.
    juce::WaitableEvent held, release;
    struct Changer : juce::Thread
    {
        Changer (M& m, CRFItemData* i, juce::WaitableEvent& h, juce::WaitableEvent& r)
            : juce::Thread ("changer"), manager (m), programItem (i), heldEvent (h), releaseEvent (r) {}
        void run() override
        {
            // JUCE's critical section can be entered again by the thread that holds it, so
            // SetGuitarProgram can take the lock inside this scope.
            const juce::ScopedLock hold (Access::lock (manager));
            manager.SetGuitarProgram (programItem, true);
            heldEvent.signal();
            // The time limit frees the lock even when the test stops early and never signals
            // release.
            releaseEvent.wait (5000);
        }
        M& manager;
        CRFItemData* programItem;
        juce::WaitableEvent &heldEvent, &releaseEvent;
    } changer (*manager, item (list, 0), held, release);

    changer.startThread();
    // Waits until the new program is stored and the lock is held; a block run earlier could miss
    // the situation under test.
    ASSERT_TRUE (held.wait (5000));
    // Has to return without waiting for the lock. If it waited, the changer would time out, the
    // program would be applied and the comparisons below would fail.
    block();
    for (int m = 0; m < M::kNumModules; ++m)
        EXPECT_EQ (Access::active (*manager, m), before[(size_t) m]) << m;
    release.signal();
    // The thread has to end first, so that the lock is free for the next block.
    changer.stopThread (5000);

    // The change was put off, not lost: one block with the lock free brings over the amp, the
    // cabinet and the pedal effect together.
    block();
    EXPECT_EQ (Access::active (*manager, M::kModuleAmp), manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, 5));
    EXPECT_EQ (Access::active (*manager, M::kModuleCabinet), manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleCabinet, 9));
    EXPECT_EQ (Access::active (*manager, M::kModulePedalFx1), manager->GetVstInstance (M::kUnitGuitarChain, M::kModulePedalFx1, 3));
}

// Uses the probe as the reverb unit to see on which side of a block its memory is cleared.
TEST_F (Chain, WorkOnARunningUnitIsHandedToTheAudioThread)
{
    CommandProbe probe;
    Access::place (*manager, 8, &probe);
    // Makes the placed probe the running unit; drain then carries the request through the audio
    // path.
    manager->DoSomethingInProcess (0);
    drain();
    // Without this check the zero count below would also pass for a probe that was never in use.
    ASSERT_EQ (Access::active (*manager, M::kModuleReverb), &probe);
    // Drops the commands sent while the probe was put in place, so the counts start from zero.
    probe.commands.clear();

    // Disconnecting clears the unit's memory, but only once the audio thread is out of it.
    manager->DisconnectModule (8, false);
    EXPECT_EQ (probe.count (CRFUnitCommands::kClearDspRam), 0);
    block();
    EXPECT_EQ (probe.count (CRFUnitCommands::kClearDspRam), 1);
    EXPECT_FALSE (Access::connected (*manager, M::kModuleReverb));
}

// Checks that refreshing a program whose model is already running waits for a block before it
// touches the unit.
TEST_F (Chain, ReapplyingARunningProgramQueuesItsValues)
{
    auto* reverb = Access::active (*manager, M::kModuleReverb);
    const float before = CRFUnitCommands::GetParam (reverb, 0);
    // Written past SetParameter, so the program and the unit differ by 7 until the refresh is
    // applied.
    program().modules[M::kModuleReverb].params[0] = before + 7.0;

    manager->RefreshGuitarFxParameters();
    // The reader sees the program's value at once; the unit gets it in the apply step.
    EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (reverb, 0), before);
    EXPECT_FLOAT_EQ ((float) manager->GetParameter (M::kUnitGuitarChain, 0, M::kModuleReverb), before + 7.0f);
    block();
    EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (reverb, 0), before + 7.0f);
}

// An amp keeps its knob positions when its model changes, while another module starts from the new
// model's defaults.
TEST_F (Chain, ModelChangesCarryAmpKnobsAndResetOthers)
{
    // Each knob gets a value of its own, 10 for the first, 11 for the second and so on, so values
    // carried to the wrong index would show.
    for (int p = 0; p < manager->GetNumVstParams (M::kModuleAmp, 2); ++p)
        manager->SetParameter (M::kUnitGuitarChain, p, 10.0 + p, M::kModuleAmp, true);
    drain();

    manager->SetSelectedModel (9, M::kModuleAmp, true, true, false, true, false);
    AudioEffectX* amp = manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, 9);
    EXPECT_EQ (manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleAmp, -1), amp);
    // No block has run since the change. Model 9 is not the running unit yet, so its values are
    // expected in it right away.
    for (int p = 0; p < manager->GetNumVstParams (M::kModuleAmp, 9); ++p)
        EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (amp, p), 10.0f + (float) p) << p;

    // Moves the old model's first parameter to 3, a value that must not survive the change to
    // model 4.
    manager->SetParameter (M::kUnitGuitarChain, 0, 3.0, M::kModuleReverb, true);
    manager->SetSelectedModel (4, M::kModuleReverb, true, true, false, true, false);
    AudioEffectX* reverb = manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleReverb, 4);
    // The expected value is read from the unit's own description, so the test holds no copy of the
    // default.
    const double fresh = CRFUnitCommands::DescFloat (reverb, 0, CRFUnitCommands::kDefault);
    EXPECT_EQ (program().modules[M::kModuleReverb].params[0], fresh);
    EXPECT_EQ (program().modules[M::kModuleReverb].numParams, manager->GetNumVstParams (M::kModuleReverb, 4));

    // Out-of-range models are clamped; modules 0 and 5 have one model.
    manager->SetSelectedModel (25, M::kModulePedalFx1, true, true, false, true, false);
    EXPECT_EQ (program().modules[M::kModulePedalFx1].model, 17);
    manager->SetSelectedModel (4, M::kModuleNoiseReduction, true, true, false, true, false);
    EXPECT_EQ (program().modules[M::kModuleNoiseReduction].model, 0);
}

// Checks that a switch sends events only when its state really changes, and that undoing the
// change also ends the edited state.
TEST_F (Chain, ConnectionAndPickupSwitches)
{
    manager->ConnectModule (6, false); // connected in the template
    EXPECT_TRUE (log.events.isEmpty());
    manager->DisconnectModule (6, false);
    // Disconnecting makes the program differ from its stored form, so the edit event comes along
    // with the module's own.
    EXPECT_EQ (log.events, juce::StringArray ({ "edit started", "disconnected 6" }));
    manager->ConnectModule (-1, false); // the selected module, Pedal FX 1, is connected
    manager->ConnectModule (6, false);
    // Two events from disconnecting and two from reconnecting; the call for module -1 added none.
    EXPECT_EQ (log.events.size(), 4); // edit stopped, connected 6
    block();
    EXPECT_TRUE (Access::connected (*manager, M::kModuleModulation));

    log.events.clear();
    // The pickup starts out bypassed, so this call changes its state, as does the first enable.
    // The second enable finds nothing to do and logs nothing.
    manager->DisablePickupBypass (false);
    manager->EnablePickupBypass (false);
    manager->EnablePickupBypass (false);
    EXPECT_EQ (log.events, juce::StringArray ({ "pickup passed", "pickup bypassed" }));
}

// Checks that a bad parameter index or module leaves the program's array alone, and that module -1
// means the selected one.
TEST_F (Chain, SetParameterStoresOnlyInRange)
{
    manager->SetParameter (M::kUnitGuitarChain, 12, 5.0, M::kModulePedalFx2, true); // reaches the unit, beyond the program's ten values
    manager->SetParameter (M::kUnitGuitarChain, -1, 5.0, M::kModulePedalFx2, true);
    manager->SetParameter (M::kUnitGuitarChain, 1, 5.0, 42, true); // no such module
    for (double v : program().modules[M::kModulePedalFx2].params)
        EXPECT_NE (v, 5.0);

    // Selects the delay, so the next call with module -1 has to land in module 7.
    manager->SetSelectedModule (7, false);
    manager->SetParameter (M::kUnitGuitarChain, 2, 0.25, -1, true);
    EXPECT_EQ (program().modules[M::kModuleDelay].params[2], 0.25);

    // This unit's value is kept in the part-extraction program and not in the guitar program.
    manager->SetParameter (6, 0, 35.0, -1, true);
    EXPECT_EQ (manager->GetCurrentPSRProgramItem()->getLoHiBoost(), 35.0);
}

// Switches between the stored program and the edited one and checks that parameters and XML
// attributes travel together.
TEST_F (Chain, CompareModeShowsTheStoredProgramAndRestoresTheEdit)
{
    auto* list = makeList ({ R"(<Item Type="Effect_300" Comment="stored"><Reverb Model="2" NumParams="1" Param1="4.0"/></Item>)" });
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 0), true));
    auto* current = manager->GetCurrentGuitarProgramItem();

    manager->SetParameter (M::kUnitGuitarChain, 0, 9.0, M::kModuleReverb, true);
    // Changed directly in the XML, to show that compare mode also swaps what no parameter holds.
    current->GetProgramXml()->setAttribute ("Comment", "edited");
    // False means that the program differs from its stored form; here the reverb value is 9
    // against a stored 4.
    EXPECT_FALSE (manager->CompareGuitarProgram());
    EXPECT_TRUE (current->edited);

    log.events.clear();
    manager->SetCompareEnabled (true, false);
    EXPECT_EQ (program().modules[M::kModuleReverb].params[0], 4.0);
    EXPECT_EQ (current->GetProgramXml()->getStringAttribute ("Comment"), "stored");
    // Leaving compare mode brings back the edit made before it, 9.0 and the changed comment.
    manager->SetCompareEnabled (false, false);
    EXPECT_EQ (program().modules[M::kModuleReverb].params[0], 9.0);
    EXPECT_EQ (current->GetProgramXml()->getStringAttribute ("Comment"), "edited");
    log.events.removeString ("pedal state"); // re-applying the program tells the pedal views too
    // Showing the stored program counts as the end of the edit and returning to the changed one as
    // a new start, hence an edit event after each compare event.
    EXPECT_EQ (log.events, juce::StringArray ({ "compare started", "edit stopped", "compare stopped", "edit started" }));

    // An edit while comparing ends compare mode and keeps the stored program with that edit.
    manager->SetCompareEnabled (true, false);
    log.events.clear();
    manager->SetParameter (M::kUnitGuitarChain, 0, 5.0, M::kModuleReverb, true);
    EXPECT_FALSE (current->compareEnabled);
    EXPECT_EQ (program().modules[M::kModuleReverb].params[0], 5.0);
    log.events.removeString ("pedal state");
    // The edit is announced twice: once for the new value, and again after compare mode has ended.
    EXPECT_EQ (log.events, juce::StringArray ({ "edit started", "compare stopped", "edit started" }));
}

// Checks stepping round the ends of a list, and what a handed-out copy carries.
TEST_F (Chain, SteppingAndHandingOutCopies)
{
    auto* list = makeList ({ R"(<Item Type="Effect_300" Name="A"/>)", R"(<Item Type="Music" Name="song"/>)",
                             R"(<Item Type="Effect" Name="B" AutoChange="1"/>)", R"(<Item Type="Effect" Name="C"/>)" });
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 3), true));
    // From the last item the step wraps to the first, and PrevGuitarProgram wraps back again.
    manager->NextGuitarProgram();
    EXPECT_EQ (manager->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("Name"), "A");
    manager->PrevGuitarProgram();
    EXPECT_EQ (manager->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("Name"), "C");

    // True asks for a copy with an identity of its own: its ID is new and is also its original ID.
    // The caller owns a reference and has to release it.
    auto* copy = manager->GetGuitarProgram (true);
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->GetID(), copy->GetOriginalID());
    EXPECT_NE (copy->GetID(), item (list, 3)->GetID());
    // The list item has the type Effect and no routing; the copy comes in the newer type with a
    // version and the routing written out.
    EXPECT_EQ (copy->GetXml()->getStringAttribute ("Type"), "Effect_300");
    EXPECT_EQ (copy->GetXml()->getStringAttribute ("RiffoloVersion"), "3.09.0");
    EXPECT_NE (copy->GetXml()->getChildByName ("Routing"), nullptr);
    copy->Release();

    // With false the copy keeps the ID of the list item, so it can still be matched to it. It
    // needs its own release as well.
    auto* same = manager->GetGuitarProgram (false);
    EXPECT_EQ (same->GetID(), item (list, 3)->GetID());
    same->Release();

    auto* single = makeList ({ R"(<Item Type="Effect_300" Name="only"/>)" });
    ASSERT_TRUE (manager->SetGuitarProgram (item (single, 0), true));
    // With one program there is nowhere to step, and the answer is null, not the same program
    // again.
    EXPECT_EQ (manager->GetNextGuitarProgram(), nullptr);
}

TEST_F (Chain, APedalTargetTheUnitDoesNotHaveIsCleared)
{
    // The two programs differ only in the target parameter: 39 is one the reverb does not have, 0
    // is one it has.
    auto* list = makeList ({ R"(<Item Type="Effect_300"><ExpPedal TargetModule="8" TargetParam="39" Min="1" Max="2"/></Item>)",
                             R"(<Item Type="Effect_300"><ExpPedal TargetModule="8" TargetParam="0" Min="1" Max="2"/></Item>)" });
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 0), true));
    EXPECT_EQ (program().expTargetModule, -1);
    EXPECT_EQ (program().expTargetParam, -1);
    manager->SetExpPedalValue (100); // no target: nothing, no index
    // Dropping the bad target while loading must not make the program look edited.
    EXPECT_TRUE (manager->CompareGuitarProgram());

    // A target that exists is kept, so the clearing above depends on the parameter and not on the
    // module.
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 1), true));
    EXPECT_EQ (program().expTargetModule, 8);
}

// Follows the pedal from a new target through scaling, clamping, repeated positions and an empty
// range to having no target again.
TEST_F (Chain, PedalRangeAndAssignment)
{
    const int param = 0;
    manager->SetExpPedalTarget (8, param, -1, false);
    const double lo = manager->GetMinValue (0, param, 8, -1);
    const double hi = manager->GetMaxValue (0, param, 8, -1);
    // A new target starts with the full range of its parameter, read here from the unit itself.
    EXPECT_EQ (program().expMin, lo);
    EXPECT_EQ (program().expMax, hi);

    manager->SetExpPedalMinValue (20.0);
    manager->SetExpPedalMaxValue (80.0);
    struct Case { int position; float value; };
    // Positions 0 to 127 map in a straight line onto 20 to 80. Position 64 gives 20 + 60 * 64 /
    // 127, about 50.24; 200 is treated as 127 and -5 as 0.
    for (const Case c : { Case { 127, 80.0f }, Case { 0, 20.0f }, Case { 64, 20.0f + 60.0f * 64.0f / 127.0f },
                          Case { 200, 80.0f }, Case { -5, 20.0f } })
    {
        manager->SetExpPedalValue (c.position);
        EXPECT_FLOAT_EQ ((float) program().modules[M::kModuleReverb].params[param], c.value) << c.position;
    }

    log.events.clear();
    manager->SetExpPedalValue (64);
    // The same position again must not send a second event.
    manager->SetExpPedalValue (64);
    EXPECT_EQ (std::count (log.events.begin(), log.events.end(), juce::String ("pedal value")), 1);
    EXPECT_EQ (manager->GetExpPedalValue(), 64);

    // An empty range sets its one value and reads position 0.
    manager->SetExpPedalMaxValue (20.0);
    manager->SetExpPedalValue (90);
    EXPECT_FLOAT_EQ ((float) program().modules[M::kModuleReverb].params[param], 20.0f);
    // With both ends at 20 there is no width to measure a position against, so the pedal reads 0
    // although 90 was sent.
    EXPECT_EQ (manager->GetExpPedalValue(), 0);

    log.events.clear();
    // Changed directly, so that the maximum of 100 found afterwards must come from clearing the
    // target.
    program().expMin = 0.0;
    program().expMax = 10.0;
    manager->SetExpPedalTarget (-1, -1, -1, false);
    EXPECT_EQ (program().expMax, 100.0);
    EXPECT_EQ (log.events, juce::StringArray ({ "pedal state", "pedal state" }));
}

// The pedal's position outlasts changes to its target and range, so each such change has to move
// the parameter to where the pedal already stands.
TEST_F (Chain, AssigningATargetOrARangeAppliesWhereThePedalIs)
{
    const int param = 0;
    // Reads the stored program, which changes without a block, so the test runs no audio.
    const auto value = [&] { return (float) program().modules[M::kModuleReverb].params[param]; };

    // The pedal stands at the heel before it has a target.
    manager->SetExpPedalValue (0);
    // Puts the parameter at the far end from the heel, so the assignment visibly has to move it.
    manager->SetParameter (0, param, manager->GetMaxValue (0, param, 8, -1), 8, true);
    manager->SetExpPedalTarget (8, param, -1, false);
    EXPECT_FLOAT_EQ (value(), (float) program().expMin);

    // A narrowed range moves the parameter to its new end at once.
    log.events.clear();
    // The pedal is still at 0, which now stands for 20, so the value follows although the pedal
    // has not moved.
    manager->SetExpPedalMinValue (20.0);
    EXPECT_FLOAT_EQ (value(), 20.0f);
    EXPECT_EQ (log.events, juce::StringArray ({ "pedal state", "pedal value" }));

    // A value left below the minimum still moves when the pedal reports the heel again.
    manager->SetParameter (0, param, 5.0, 8, true);
    manager->SetExpPedalValue (0);
    EXPECT_FLOAT_EQ (value(), 20.0f);
    EXPECT_EQ (manager->GetExpPedalValue(), 0);

    // At the toe, a lower maximum takes the parameter down with it; an unchanged one does nothing.
    manager->SetExpPedalMaxValue (80.0);
    manager->SetExpPedalValue (127);
    EXPECT_FLOAT_EQ (value(), 80.0f);
    // The pedal stands at 127, the upper end, so lowering the maximum from 80 to 60 pulls the
    // value down.
    manager->SetExpPedalMaxValue (60.0);
    EXPECT_FLOAT_EQ (value(), 60.0f);
    log.events.clear();
    manager->SetExpPedalMaxValue (60.0);
    manager->SetExpPedalValue (127);
    EXPECT_TRUE (log.events.isEmpty()) << log.events.joinIntoString (", ");

    // An inverted range: the toe gives the low end.
    manager->SetExpPedalMinValue (70.0);
    EXPECT_FLOAT_EQ (value(), 60.0f);
    manager->SetExpPedalValue (0);
    EXPECT_FLOAT_EQ (value(), 70.0f);
}

// Checks that a target belongs to one switch at a time, and that toggling a switch changes the
// modules behind its target.
TEST_F (Chain, FootSwitchesInEffectControlMode)
{
    manager->SetFootSWTarget (0, 8);   // modulation on/off
    manager->SetFootSWTarget (1, 8);   // the same target: switch 1 loses it
    EXPECT_EQ (program().footSW[0].target, 0);
    EXPECT_EQ (program().footSW[1].target, 8);
    // The switch takes over the module's present state; modulation is connected, so it starts at
    // 1.
    EXPECT_EQ (program().footSW[1].state, 1);

    manager->ToggleFootSWState (1);
    EXPECT_FALSE (program().modules[M::kModuleModulation].connected);
    manager->ToggleFootSWState (1);
    EXPECT_TRUE (program().modules[M::kModuleModulation].connected);

    // One target stands for two modules here, and a single toggle has to disconnect both.
    manager->SetFootSWTarget (0, 5);   // amp and cabinet together
    manager->ToggleFootSWState (0);
    EXPECT_FALSE (program().modules[M::kModuleAmp].connected);
    EXPECT_FALSE (program().modules[M::kModuleCabinet].connected);

    // Target 5 has no use for a factor, so the stored 6 must survive the attempt to set 9.
    manager->SetFootSWFactor (0, 9);   // no tap-tempo target: nothing stored
    EXPECT_EQ (program().footSW[0].factor, 6);
    manager->SetFootSWTarget (0, 99);  // outside the table: none
    EXPECT_EQ (program().footSW[0].target, 0);
}

// Targets 1 to 10 switch a module on and off, 11 to 15 work a parameter; no target is neither, and
// neither is a switch the device does not have.
TEST_F (Chain, FootSwitchTargetsAreEitherABypassOrAParameter)
{
    // Target 99 is stored as no target, so both questions have to be answered with no.
    const struct { int target; bool bypass, param; } cases[] { { 5, true, false }, { 8, true, false }, { 12, false, true },
                                                                { 99, false, false } };
    for (const auto& c : cases)
    {
        manager->SetFootSWTarget (0, c.target);
        EXPECT_EQ (manager->IsFootSWBypassTargetSelected (0), c.bypass) << c.target;
        EXPECT_EQ (manager->IsFootSWParamTargetSelected (0), c.param) << c.target;
    }
    // The switches are numbered 0 and 1; these two calls ask just outside either end.
    EXPECT_FALSE (manager->IsFootSWBypassTargetSelected (-1));
    EXPECT_FALSE (manager->IsFootSWBypassTargetSelected (2));
}

// The range the views draw a parameter over: its minimum, maximum and step, in this order.
TEST_F (Chain, AParametersRangeIsItsMinimumMaximumAndStep)
{
    // Model -1 stands for the model in use, so the range belongs to the reverb that is loaded.
    for (const int param : { 0, 1 })
    {
        const auto range = manager->getRange (0, param, 8, -1);
        ASSERT_EQ (range.size(), 3);
        EXPECT_EQ (range[0], manager->GetMinValue (0, param, 8, -1));
        EXPECT_EQ (range[1], manager->GetMaxValue (0, param, 8, -1));
        EXPECT_EQ (range[2], manager->GetIntervalValue (0, param, 8, -1));
        // The minimum has to lie strictly below the maximum, so there is a width to draw over.
        EXPECT_LT (range[0], range[1]);
    }
}

// The first toggle starts a tap, the second ends it, and a new target in between cancels it.
TEST_F (Chain, TapTempoArmTapAndCancel)
{
    CommandProbe probe;
    // The probe takes the delay's place, since target 12 sends its taps to module 7.
    Access::place (*manager, 7, &probe);
    manager->SetFootSWTarget (0, 12);
    log.events.clear();

    manager->ToggleFootSWState (0);
    manager->ToggleFootSWState (0);
    EXPECT_EQ (log.events, juce::StringArray ({ "tap started 0", "tap stopped 0" }));
    // Counts one kind of tap message among the logged commands. The index tells them apart: 0 is
    // the start, 1 the stop and 2 the cancel.
    const auto taps = [&probe] (int what)
    {
        int n = 0;
        for (const auto& c : probe.commands)
            n += c.first == CRFUnitCommands::kNotifyDsp && c.second == what ? 1 : 0;
        return n;
    };
    EXPECT_EQ (taps (0), 1);
    EXPECT_EQ (taps (1), 1);

    // Starts another tap, so the switch is waiting when its target changes.
    manager->ToggleFootSWState (0);
    log.events.clear();
    manager->SetFootSWTarget (0, 9);
    // Only the first entry is compared, because the cancel has to come before whatever the new
    // target reports.
    EXPECT_EQ (log.events[0], "tap canceled 0");
    EXPECT_EQ (taps (2), 1);
}

// In this mode switch 0 goes to the previous program and switch 1 to the next.
TEST_F (Chain, ProgramChangeModeStepsOnTheMessageThread)
{
    // The value 0 puts the switches into program change mode, which the manager looks up in the
    // preferences.
    settings.SetAttribute ("Pedal", "Settings", "FootSW", 0);
    auto* list = makeList ({ R"(<Item Type="Effect_300" Name="A"/>)", R"(<Item Type="Effect_300" Name="B"/>)",
                             R"(<Item Type="Effect_300" Name="C"/>)" });
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 2), true));
    const auto name = [this] { return manager->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("Name"); };

    // Two steps back from C lead through B to A. They take effect at once because the test itself
    // runs on the message thread.
    manager->ToggleFootSWState (0);
    manager->ToggleFootSWState (0);
    EXPECT_EQ (name(), "A");

    // From the MIDI or interface thread the step is posted, not applied under the device lock.
    std::thread midi ([this] { manager->ToggleFootSWState (1); });
    // Even with the other thread finished the program is still A, since the step waits in the
    // message queue.
    midi.join();
    EXPECT_EQ (name(), "A");
    // Runs the message loop in slices of 10 ms, for about a second at most, and stops as soon as
    // the step has arrived.
    for (int i = 0; i < 100 && name() == "A"; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (name(), "B");
    EXPECT_TRUE (log.onMessageThread);

    // A program marked as online does not step on, so the switch leaves A in place.
    item (list, 0)->GetXml()->setAttribute ("Place", "Online");
    ASSERT_TRUE (manager->SetGuitarProgram (item (list, 0), true));
    manager->ToggleFootSWState (1);
    EXPECT_EQ (name(), "A");
}

// Saves the settings of several units, starts a second manager over the same preferences and
// checks that the values return.
TEST_F (Chain, EffectSettingsAreSavedAndLoaded)
{
    manager->SetParameter (M::kUnitTuner, 0, 445.0, -1, true);
    manager->SetParameter (M::kUnitPickup, 1, 33.0, -1, true);
    manager->SetParameter (M::kUnitMetronome, 0, 97.0, -1, true);
    manager->SetParameter (M::kUnitMetronome, 4, 1.0, -1, true); // running
    manager->SetParameter (M::kUnitVocalEcho, 0, 12.0, -1, true);
    manager->SetParameter (M::kUnit5chMixer, 5, 0.25, -1, true);
    manager->DisablePickupBypass (false);
    manager->DisablePSRBypass (false);
    manager->SaveTunerSettingsToPrefs();
    manager->SavePickupSettingsToPrefs();
    manager->SaveMetronomeSettingsToPrefs();
    manager->SavePSRSettingsToPrefs();
    manager->SaveVocalEchoSettingsToPrefs();
    manager->SaveMixerSettingsToPrefs();

    // The preferences belong to the fixture and outlive the first manager, so the new one can only
    // have the values from there.
    M::DestroyInstance();
    manager = M::CreateInstance();
    manager->SetProgramHost (&host);
    manager->SetSettingsStore (&settings);
    manager->initialize();

    // The comparisons allow a small tolerance because the values pass through float and text on
    // the way.
    EXPECT_NEAR (manager->GetParameter (M::kUnitTuner, 0, -1), 445.0, 1e-3);
    EXPECT_NEAR (manager->GetParameter (M::kUnitPickup, 1, -1), 33.0, 1e-3);
    EXPECT_NEAR (manager->GetParameter (M::kUnitMetronome, 0, -1), 97.0, 1e-3);
    EXPECT_EQ (manager->GetParameter (M::kUnitMetronome, 4, -1), 0.0) << "the metronome does not start by itself";
    EXPECT_NEAR (manager->GetParameter (M::kUnitVocalEcho, 0, -1), 12.0, 1e-3);
    EXPECT_NEAR (manager->GetParameter (M::kUnit5chMixer, 5, -1), 0.25, 1e-6);
    EXPECT_FALSE (manager->IsPickupBypassed());
    EXPECT_FALSE (manager->IsPSRBypassed());
    // The 5 is the fixture's countVolume, which shows that initialize also reads the counting
    // start values.
    EXPECT_EQ (manager->GetParameter (M::kUnitCountingStart, 1, -1), 5.0);
}

// Loads a saved mixer in which four channels are silent and checks the levels that result.
TEST_F (Chain, SilentMixerChannelsAreRepaired)
{
    auto* mixer = settings.document.createNewChildElement ("Mixer3");
    for (int n = 1; n <= 5; ++n)
        mixer->createNewChildElement ("CH" + juce::String (n))->setAttribute ("Level", n == 5 ? 0.5 : 0.0);
    log.events.clear();
    manager->LoadMixerSettingsFromPrefs();
    // Each channel takes four parameters, so the level of channel n is parameter 4 * (n - 1): 0
    // for CH1 and 16 for CH5. The channel saved at 0.5 is checked as well.
    for (int p : { 0, 4, 8, 12, 16 })
        EXPECT_NEAR (manager->GetParameter (M::kUnit5chMixer, p, -1), M::kMixerReferenceLevel, 1e-6) << p;
    // Loading sends one mixer event per channel.
    EXPECT_EQ (log.events.size(), 5);

    // Seven children address five channels at most.
    for (int n = 6; n <= 7; ++n)
        mixer->createNewChildElement ("CH" + juce::String (n))->setAttribute ("Level", 0.1);
    log.events.clear();
    manager->LoadMixerSettingsFromPrefs();
    EXPECT_EQ (log.events.size(), 5);
}

// Changing a model can move the pedal target or a foot switch target along; each part traces one
// such case and its way back.
TEST_F (Chain, ModelChangesMoveThePedalAndTheHoldSwitch)
{
    // The pedal range is the wah's MANUAL, whatever model the slot held before.
    manager->SetSelectedModel (0, M::kModulePedalFx2, true, true, false, true, true);
    manager->SetExpPedalTarget (1, 1, -1, false);
    // The wah takes the pedal away from module 1: the target becomes module 2, parameter 2, with
    // the range 0 to 90.
    manager->SetSelectedModel (3, M::kModulePedalFx2, true, true, false, true, true); // the wah on Pedal FX 2
    EXPECT_EQ (program().expTargetModule, 2);
    EXPECT_EQ (program().expTargetParam, 2);
    EXPECT_EQ (program().expMin, 0.0);
    EXPECT_EQ (program().expMax, 90.0);
    manager->SetSelectedModel (4, M::kModuleReverb, true, true, false, true, true); // any module: the saved pedal slot clears
    EXPECT_EQ (program().expTargetModule, -1);

    // The pedal on a delay's hidden INPUT follows to the next delay model's INPUT.
    const int input = manager->GetNumUserParams (0, 7, 0);
    manager->SetExpPedalTarget (7, input, -1, false);
    manager->SetSelectedModel (5, M::kModuleDelay, true, true, false, true, true);
    EXPECT_EQ (program().expTargetModule, 7);
    EXPECT_EQ (program().expTargetParam, manager->GetNumUserParams (0, 7, 5));
    // An ordinary parameter has no lasting meaning across delay models, so here the target is
    // cleared and not carried along.
    manager->SetExpPedalTarget (7, 0, -1, false);
    manager->SetSelectedModel (6, M::kModuleDelay, true, true, false, true, true);
    EXPECT_EQ (program().expTargetModule, -1);

    // The hold delay takes foot switch 1 and the next model change gives it back.
    manager->SetFootSWTarget (0, 8);
    manager->SetSelectedModel (9, M::kModuleDelay, true, true, false, true, true);
    EXPECT_EQ (program().footSW[0].target, 15);
    manager->SetSelectedModel (2, M::kModuleDelay, true, true, false, true, true);
    EXPECT_EQ (program().footSW[0].target, 8);
}

// Loads a part-extraction program and follows its values into two different units.
TEST_F (Chain, PartExtractionProgramsReachTheUnits)
{
    // The XML counts parameters from 1, so Param5 arrives at index 4; the boost goes to the
    // loudness unit.
    auto* list = makeList ({ R"(<Item Type="PSR" Param5="1.5" LoHiBoost="40"/>)" });
    auto* canceler = manager->GetVstInstance (M::kUnitGuitarCanceler, 0, 0);
    // Sets a value other than 1 beforehand, so the 1 found after loading must have been written by
    // SetPSRProgram.
    CRFUnitCommands::SetParam (canceler, 9, 3.0f);
    log.events.clear();

    ASSERT_TRUE (manager->SetPSRProgram (item (list, 0), true));
    EXPECT_EQ (manager->GetPSRSourceList(), list);
    EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (canceler, 4), 1.5f);
    EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (canceler, 9), 1.0f);
    EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (manager->GetVstInstance (M::kUnitLoudness, 0, 0), 0), 40.0f);

    // An item outside any list clears the playing part-extraction list.
    juce::XmlElement loose ("Item");
    loose.setAttribute ("Type", "PSR_300");
    auto* orphan = host.CreateItem (loose);
    ASSERT_TRUE (manager->SetPSRProgram (orphan, true));
    // The test gives up its reference right after loading, and the manager has to go on without
    // it.
    host.ReleaseItem (orphan);
    EXPECT_EQ (manager->GetPSRSourceList(), nullptr);
    EXPECT_TRUE (log.events.contains ("psrlist"));
    EXPECT_FLOAT_EQ (CRFUnitCommands::GetParam (canceler, 9), 1.0f);

    manager->SetParameter (M::kUnitGuitarCanceler, 4, 0.5, -1, true);
    // Changing a canceler parameter marks the part-extraction program as edited, as the guitar
    // parameters do for theirs.
    EXPECT_TRUE (manager->GetCurrentPSRProgramItem()->edited);
}

// Foot switches and the pedal arrive on the interface thread while programs are applied on
// another: every switch and pedal event must act on a program that is still there.
TEST_F (Chain, FootSwitchesAndPedalDuringProgramChanges)
{
    // The targets differ in kind from program to program, bypass, tap and factor, so a switch
    // event may meet a different target each time.
    auto* list = makeList ({
        R"(<Item Type="Effect_300"><ExpPedal TargetModule="8" TargetParam="0" Min="0" Max="10"/>
             <ControlPedal1 Target="8"/><ControlPedal2 Target="11" Factor="2"/></Item>)",
        R"(<Item Type="Effect_300"><ExpPedal TargetModule="2" TargetParam="2" Min="0" Max="90"/>
             <ControlPedal1 Target="5"/><ControlPedal2 Target="14"/></Item>)",
        R"(<Item Type="Effect_300"><ExpPedal TargetModule="6" TargetParam="1" Min="1" Max="2"/>
             <ControlPedal1 Target="12"/><ControlPedal2 Target="3"/></Item>)" });

    std::atomic<bool> done { false };
    std::atomic<int> events { 0 };
    std::thread controller ([&]
    {
        // Runs until the main thread is done but at least 100 times, so the count checked at the
        // end does not depend on how the threads are scheduled.
        for (int i = 0; ! done.load() || i < 100; ++i)
        {
            manager->ToggleFootSWState (i & 1);
            // Multiplying by 37 makes the pedal jump, 0, 37, 74, 111, 20, and passes through all
            // 128 positions before the pattern repeats.
            manager->SetExpPedalValue ((i * 37) % 128);
            (void) manager->GetExpPedalValue();
            (void) manager->IsFootSWParamTargetSelected (i & 1);
            events.fetch_add (1);
        }
    });

    for (int i = 0; i < 600; ++i)
    {
        ASSERT_TRUE (manager->SetGuitarProgram (item (list, i % 3), true));
        // A block every eighth change lets several changes pile up before the audio path sees one.
        // As 8 and 3 share no factor, each of the three programs gets its turn at a block.
        if (i % 8 == 0)
            block();
    }

    done = true;
    // The thread uses the manager and the test's local variables, so it has to end before either
    // goes away.
    controller.join();
    EXPECT_GE (events.load(), 100);
}
