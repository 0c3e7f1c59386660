/*
 * Tests the manager's living parts: the factory for audio units, the lookup of units by index, the
 * host callback that ends the count-in watcher, the listener defaults and the localised tooltips.
 * The fixture creates and initialises a new manager for each test, because tests change unit
 * parameters and start its thread. The factory test needs no manager at all, and the tooltip test
 * builds its own after preparing the text resources. The factory refuses models out of range,
 * while GetVstInstance limits them for the guitar chain.
 */
#include "base/CHVLResource.h"
#include "engine/CMixer3chVst.h"
#include "engine/CMixer5chVst.h"
#include "engine/CRFEffectManager.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
using M = CRFEffectManager;

class EffectManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = M::CreateInstance();
        manager->initialize();
    }

    void TearDown() override { M::DestroyInstance(); }

    M* manager = nullptr;
};

// Takes ownership of what the factory returns. The AudioEffect behind `object` is the thing to
// delete; the AEffect is only its C interface. The null check lets a refused unit become an empty
// pointer.
std::unique_ptr<AudioEffect> own (AEffect* effect)
{
    return std::unique_ptr<AudioEffect> (effect != nullptr ? effect->object : nullptr);
}

// The returned list stores the address of `event`, so the caller's event must outlive it. Building
// another list with the same event overwrites the bytes the earlier list points to, so each list
// has to be sent before the next is built.
AEffectEvents noteEvents (unsigned char status, unsigned char note, unsigned char velocity, AEffectMidiEvent& event)
{
    event.midiData[0] = status;
    event.midiData[1] = note;
    event.midiData[2] = velocity;
    AEffectEvents events;
    events.numEvents = 1;
    events.events[0] = &event;
    return events;
}
} // namespace

TEST (EffectFactory, BuildsTheMixersAndRefusesWhatNamesNoUnit)
{
    auto three = own (M::CreateVstInstance (&M::VSTMasterCallback, M::kTypeMixer, 0));
    auto five = own (M::CreateVstInstance (&M::VSTMasterCallback, M::kTypeMixer, 1));
    ASSERT_NE (dynamic_cast<CMixer3chVst*> (three.get()), nullptr);
    ASSERT_NE (dynamic_cast<CMixer5chVst*> (five.get()), nullptr);

    // Each mixer channel takes a stereo pair: 3 * 2 = 6 inputs and 5 * 2 = 10.
    EXPECT_EQ (three->getNumInputs(), 6);
    EXPECT_EQ (five->getNumInputs(), 10);
    EXPECT_EQ (three->getUniqueID(), CMixerVstBase::MakeFourCC ('M', 'I', 'X', '3'));
    EXPECT_EQ (five->getUniqueID(), CMixerVstBase::MakeFourCC ('M', 'I', 'X', '5'));
    EXPECT_EQ (three->getAeffect()->object, three.get());
    EXPECT_EQ (three->getAudioMaster(), &M::VSTMasterCallback);

    // Pairs of factory type and model. The positive models for types 3 to 10 equal model counts of
    // the modules, 18, 19, 12, 12, 11 and 15, so they lie just past the last index. Unknown types
    // and negative models are refused as well.
    const std::pair<int, int> refused[] { { 15, 2 }, { 15, -1 }, { 20, 0 }, { -1, 0 }, { 3, 18 }, { 4, -1 },
                                          { 5, 19 }, { 6, 12 }, { 8, 12 }, { 9, 11 }, { 10, 15 } };
    for (const auto& [type, model] : refused)
        EXPECT_EQ (M::CreateVstInstance (&M::VSTMasterCallback, type, model), nullptr) << type << "/" << model;
}

TEST_F (EffectManager, UnitIndicesAddressTheSingleUnitsWhateverModuleAndModel)
{
    AudioEffectX* three = manager->GetVstInstance (M::kUnit3chMixer, 0, -1);
    AudioEffectX* five = manager->GetVstInstance (M::kUnit5chMixer, 0, -1);
    ASSERT_NE (dynamic_cast<CMixer3chVst*> (three), nullptr);
    ASSERT_NE (dynamic_cast<CMixer5chVst*> (five), nullptr);
    // Module 42 and model -9 would be invalid in the guitar chain, but a single unit is found by
    // its unit index alone.
    EXPECT_EQ (manager->GetVstInstance (7, 42, -9), three);
    EXPECT_EQ (manager->GetVstInstance (8, -1, 3), five);

    EXPECT_EQ (manager->GetVstInstance (13, 0, 0), nullptr);
    EXPECT_EQ (manager->GetVstInstance (-1, 0, 0), nullptr);
    // For unit 0 the module does matter: 9 is one past the last and -2 is no module, while -1
    // would mean the selected one.
    EXPECT_EQ (manager->GetVstInstance (0, 9, 0), nullptr);
    EXPECT_EQ (manager->GetVstInstance (0, -2, 0), nullptr);

    // The audition player sets the level of mixer channel 2 through parameter 4.
    three->setParameter (4, 0.25f);
    EXPECT_FLOAT_EQ (three->getParameter (4), 0.25f);
    int count = 0;
    // The answer comes back through the pointer, not as the return value, so `count` starts at 0
    // to show that it was written.
    five->vendorSpecific (5, 0, &count, 0.0f);
    EXPECT_EQ (count, 28);

    // A second initialize keeps the units.
    manager->initialize();
    // The same address means the mixer was not rebuilt, so pointers obtained before a repeated
    // initialize remain valid.
    EXPECT_EQ (manager->GetVstInstance (M::kUnit3chMixer, 0, -1), three);
}

// Model arguments are limited per module before the lookup; missing units are null, never a crash.
TEST_F (EffectManager, ChainLookupsLimitTheModel)
{
    for (int module = 0; module < M::kNumModules; ++module)
    {
        // The default program's units wait in row 2 for the audio path.
        const int current = manager->GetCurrentGuitarProgram().modules[(size_t) module].model;
        // Model -1 stands for the model in the current program, and the next check shows -7
        // treated the same way. Values above the range end at the last model, so 99 on the amp
        // gives model 18.
        EXPECT_EQ (manager->GetVstInstance (0, module, -1), manager->GetVstInstance (0, module, current)) << "current unit after start";
        EXPECT_EQ (manager->GetVstInstance (0, module, -7), manager->GetVstInstance (0, module, -1));
        const int last = manager->GetNumModels (module) - 1;
        EXPECT_EQ (manager->GetVstInstance (0, module, 99), manager->GetVstInstance (0, module, last));
    }

    EXPECT_EQ (manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleNoiseReduction, 4),
               manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleNoiseReduction, 0));
    EXPECT_EQ (manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleGain, 9),
               manager->GetVstInstance (M::kUnitGuitarChain, M::kModuleGain, 0));
    // -1: the selected module of the current program with the program's model (Pedal FX 1, Tube OD).
    EXPECT_EQ (manager->GetVstInstance (M::kUnitGuitarChain, -1, 7),
               manager->GetVstInstance (M::kUnitGuitarChain, M::kModulePedalFx1, 10));
}

TEST_F (EffectManager, CountInEndIsRecognisedByTheHostCallback)
{
    AEffectMidiEvent event;

    // Other events and opcodes change nothing; the callback answers 0 throughout.
    auto wrongVelocity = noteEvents (0x90, 90, 100, event);
    EXPECT_EQ (M::VSTMasterCallback (nullptr, kHostOpcodeProcessEvents, 0, 0, &wrongVelocity, 0.0f), 0);
    EXPECT_EQ (M::VSTMasterCallback (nullptr, 3, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ (M::VSTMasterCallback (nullptr, kHostOpcodeProcessEvents, 0, 0, nullptr, 0.0f), 0);

    // The thread must be running before the events below are sent, since the test observes them
    // through whether it ends. The matching event has status 0x90, note 90 in decimal and velocity
    // 127; 0x91 differs only in its MIDI channel.
    manager->startThread();
    auto otherChannel = noteEvents (0x91, 90, 127, event);
    M::VSTMasterCallback (nullptr, kHostOpcodeProcessEvents, 0, 0, &otherChannel, 0.0f);
    // A false result means the 50 ms passed with the thread still alive. The later wait returns as
    // soon as the thread ends, so its 5000 ms are only an upper limit.
    EXPECT_FALSE (manager->waitForThreadToExit (50)) << "the watcher still waits";

    auto countInEnd = noteEvents (0x90, 90, 127, event);
    EXPECT_EQ (M::VSTMasterCallback (nullptr, kHostOpcodeProcessEvents, 0, 0, &countInEnd, 0.0f), 0);
    EXPECT_TRUE (manager->waitForThreadToExit (5000)) << "the watcher ends after one count-in";
}

TEST_F (EffectManager, ListenersHaveEmptyDefaults)
{
    struct Counting : CRFEffectListener
    {
        int connected = 0;
        void OnRFEffectModuleConnected (CRFEffectManager*, int) override { ++connected; }
    } listener;

    manager->AddListener (&listener);
    // Calling through the base reference goes by virtual dispatch: the two callbacks that Counting
    // doesn't override run the base bodies, and the third reaches the counter.
    CRFEffectListener& base = listener;
    base.OnRFEffectGuitarProgramChanged (manager);
    base.effectProcessStopped (manager);
    base.OnRFEffectModuleConnected (manager, 3);
    EXPECT_EQ (listener.connected, 1);
    // The listener is a local object and is destroyed before TearDown runs, so it has to leave the
    // manager's list here.
    manager->RemoveListener (&listener);
    // The lock handed out is the singleton's own static one, so code holding it also excludes
    // whatever else locks that section.
    EXPECT_EQ (&manager->ObtainCriticalSection(), &CHVLSingleton<CRFEffectManager>::sm_mCritical);
}

TEST (EffectManagerTooltips, ComeFromTheLocalisedTextsByHintKey)
{
    riffolo::test::TempFolder bundle;
    ASSERT_TRUE ((bundle / "LocalizableStrings.xml")
                     .replaceWithText ("<Strings><Hint_Pedal_Comp_Level Text=\"  Output level\"/>"
                                       "<Hint_Amp_Common_Presence Text=\"Presence\"/></Strings>"));
    ::setenv ("RIFFOLO_RESOURCE_DIR", bundle.get().getFullPathName().toRawUTF8(), 1);
    // The text file and the environment variable are in place before the resource singleton is
    // created. The manager is not initialised, as tooltips need its tables and the texts but no
    // audio units.
    CHVLResource::CreateInstance();
    auto* manager = M::CreateInstance();

    // The row supplies the key Hint_Pedal_Comp_Level, and the resources supply its text. The two
    // leading spaces in the XML are gone from the result.
    EXPECT_EQ (manager->GetParamTooltip (1, M::kModulePedalFx2, 0), "Output level");
    EXPECT_EQ (manager->GetParamTooltip (6, M::kModuleAmp, 12), "Presence");
    EXPECT_EQ (manager->GetParamTooltip (0, M::kModuleAmp, 12), "") << "a key without a text";
    EXPECT_EQ (manager->GetParamTooltip (2, M::kModulePedalFx2, 0), "") << "the bypass row has no hint";

    // The manager goes first because its tooltip lookup depends on the resource singleton.
    M::DestroyInstance();
    CHVLResource::DestroyInstance();
    ::unsetenv ("RIFFOLO_RESOURCE_DIR");
}
