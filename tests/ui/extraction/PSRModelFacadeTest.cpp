// The part-extraction facade, the text fields and the easy-edit presets against the running
// program's effect manager.
#include "PSRModelFixture.h"

#include "library/CRFPSRData.h"
#include "testing/ui/extraction/CRFPSREasyEditPresetManagerTestAccess.h"
#include "testing/ui/extraction/PSRTextEditMediatorTestAccess.h"
#include "ui/extraction/PSRTextEditMediator.h"

#include <thread>

using namespace psrtest;
using Riffolo::PSR::PSRTextEditMediator;
using Riffolo::PSR::PSRTextEditMediatorTestAccess;
using riffolo::test::RunPendingMessages;

namespace
{
// kPSR is the unit the fixture's unitValue reads; kLoud and kMix hold the two ids that live
// outside it.
constexpr int kPSR = CRFEffectManager::kUnitGuitarCanceler, kLoud = CRFEffectManager::kUnitLoudness, kMix = CRFEffectManager::kUnit5chMixer;
} // namespace

// Each row is checked from both ends: written through the facade, read back from the engine's unit
// and column, then compared with the echo the recorder got.
TEST_F (PSRModelTest, EachIdReachesItsUnitColumnAndComesBackOnce)
{
    struct Row
    {
        F::Parameter id;
        int unit, column;
        double value;
    };
    // These values are all exact in binary, even as floats, which is what lets the echo be
    // compared as a double further down. A value such as 0.1 could fail there if a float lies on
    // the path.
    const Row rows[] = {
        { F::ReduceExtract, kPSR, 0, 1.0 }, { F::BandMin, kPSR, 6, 50.0 },      { F::BandMax, kPSR, 7, 900.0 },
        { F::BeamType, kPSR, 2, 3.0 },      { F::BeamDirection, kPSR, 4, -0.5 }, { F::BeamWidth, kPSR, 3, 0.25 },
        { F::BeamGain, kPSR, 5, 1.5 },      { F::LoHiBoost, kLoud, 0, 40.0 },    { F::GuitarPan, kMix, 1, 30.0 },
        { F::PSRVersion, kPSR, 9, 2.0 },
    };
    for (const auto& row : rows)
    {
        // The recorder keeps adding up, so without this the count of one echo would hold for the
        // first row alone.
        recorder.calls.clear();
        facade->setParameter (row.id, row.value);
        EXPECT_NEAR (effects->GetParameter (row.unit, row.column, -1), row.value, 1e-5) << row.id;
        EXPECT_NEAR (facade->getParameter (row.id), row.value, 1e-5) << row.id;
        EXPECT_EQ (facade->getParameterString (row.id), effects->GetParameterString (row.unit, row.column, -1)) << row.id;
        EXPECT_EQ (facade->getMaxValue (row.id), effects->GetMaxValue (row.unit, row.column, -1, -1)) << row.id;
        // ASSERT rather than EXPECT, because the next two lines index the first call.
        ASSERT_EQ (recorder.calls.size(), 1u) << row.id;
        EXPECT_EQ (recorder.calls[0].first, row.id);
        EXPECT_DOUBLE_EQ (recorder.calls[0].second, row.value);
    }
    EXPECT_EQ (recorder.programs, 0);
}

TEST_F (PSRModelTest, SwitchAndProgramAttributesEchoOnlyRealChanges)
{
    // These three are attributes of the program or the bypass switch, not unit columns, so the
    // facade itself has to supply a whole-number range from 0 and an empty text.
    for (auto id : { F::OnOff, F::Position, F::Instrument })
    {
        EXPECT_EQ (facade->getMinValue (id), 0.0);
        EXPECT_EQ (facade->getIntervalValue (id), 1.0);
        EXPECT_TRUE (facade->getParameterString (id).isEmpty());
    }
    EXPECT_EQ (facade->getMaxValue (F::OnOff), 1.0);
    EXPECT_EQ (facade->getMaxValue (F::Position), 3.0);
    EXPECT_EQ (facade->getMaxValue (F::Instrument), 8.0);

    // On already: nothing; 0.9 truncates to off; off again: nothing; on: one echo.
    facade->setParameter (F::OnOff, 1.0);
    facade->setParameter (F::OnOff, 0.9);
    // OnOff and the engine's bypass are opposites: OnOff 0 reads as bypassed.
    EXPECT_TRUE (effects->IsPSRBypassed());
    facade->setParameter (F::OnOff, 0.0);
    facade->setParameter (F::OnOff, 1.0);
    EXPECT_FALSE (effects->IsPSRBypassed());
    using Calls = std::vector<std::pair<int, double>>;
    // Four calls give two echoes. The first comes from the 0.9 and carries the truncated 0.0, not
    // the value passed in.
    EXPECT_EQ (recorder.calls, (Calls { { 0, 0.0 }, { 0, 1.0 } }));

    recorder.calls.clear();
    facade->setParameter (F::Position, 2.7);
    facade->setParameter (F::Instrument, 5.2);
    EXPECT_EQ (effects->getPSRPosition(), 2);
    EXPECT_EQ (effects->getPSRInstrument(), 5);
    EXPECT_EQ (recorder.calls, (Calls { { 1, 2.0 }, { 2, 5.0 } }));
}

TEST_F (PSRModelTest, ColumnsWithoutAnIdAndOtherUnitsReachNoDelegate)
{
    // Columns 1 and 8 belong to the same unit as most ids and are filled by presets, yet no id
    // stands for them. The calls below do the same for columns of the other units.
    effects->SetParameter (kPSR, 1, 1.0, -1, true);
    effects->SetParameter (kPSR, 8, 1.0, -1, true);
    effects->SetParameter (CRFEffectManager::kUnitVocalEcho, 0, 10.0, -1, true);
    effects->SetParameter (kLoud, 1, 0.0, -1, true);
    effects->SetParameter (kMix, 0, 0.5, -1, true);
    effects->SetParameter (kMix, 5, 64.0, -1, true);
    EXPECT_TRUE (recorder.calls.empty());
}

TEST_F (PSRModelTest, AProgramChangeTellsAllThirteenIdsInOrder)
{
    auto* copy = effects->GetPSRProgram (true);
    ASSERT_NE (copy, nullptr);
    // The attribute names count from 1 and the columns from 0, so Param4 is column 3, the beam
    // width.
    copy->GetXml()->setAttribute ("Param4", 0.61);
    copy->GetXml()->setAttribute ("Instrument", 7);
    ASSERT_TRUE (effects->SetPSRProgram (copy, true));
    copy->Release();

    // Must stop here on a wrong count: the lines below use an id as an index into the calls, which
    // works because call i carries id i.
    ASSERT_EQ (recorder.calls.size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (recorder.calls[(size_t) i].first, i);
    EXPECT_NEAR (recorder.calls[F::BeamWidth].second, 0.61, 1e-6);
    EXPECT_EQ (recorder.calls[F::Instrument].second, 7.0);
    // Even a whole new program arrives as single valueChanged calls; programChanged stays unused.
    EXPECT_EQ (recorder.programs, 0);
}

// The program changer, MIDI and the player change the engine from their own threads: the delegate
// hears nothing there and everything on the message thread afterwards.
TEST_F (PSRModelTest, EventsFromOtherThreadsArePostedToTheMessageThread)
{
    auto* copy = effects->GetPSRProgram (true);
    ASSERT_NE (copy, nullptr);
    std::thread worker ([&] {
        effects->SetParameter (kPSR, 3, 0.33, -1, true);
        // The argument is the on state despite the name: false arrives below as OnOff 0.0.
        effects->EnablePSRBypass (false);
        effects->SetPSRProgram (copy, true);
    });
    // Joining first means the engine has finished all three changes, so an empty recorder shows
    // they were posted and not merely late. The copy may be released only now, since the worker
    // still used it.
    worker.join();
    copy->Release();
    EXPECT_TRUE (recorder.calls.empty());

    RunPendingMessages();
    // One call for the width, one for the switch, then the program's thirteen, in the order the
    // worker made them.
    ASSERT_EQ (recorder.calls.size(), 2u + 13u);
    EXPECT_EQ (recorder.calls[0].first, F::BeamWidth);
    EXPECT_NEAR (recorder.calls[0].second, 0.33, 1e-6);
    EXPECT_EQ (recorder.calls[1], std::make_pair (0, 0.0));
    EXPECT_EQ (recorder.calls[2].first, 0);
    // The flag is sticky: one call on another thread would leave it false for good.
    EXPECT_TRUE (recorder.onMessageThread);
}

TEST (PSRModelText, TypedTextsAndPanDisplays)
{
    // The expected values show the scaling per id: "L30" becomes -0.30 and "30" without a side 0;
    // 1600 Hz becomes 1600 / 5.3833 = 297.2; "40" becomes 0.40; "4.2" becomes 42. For id 11, "R63"
    // is 64 + 63 = 127.
    struct Row
    {
        int id;
        const char* text;
        double value;
    };
    // Ids 7 and 11 read the facade's range for a bare side letter: -2..2 and 0..127.
    const Row rows[] = {
        { 7, "L30", -0.30 },   { 7, "R", 2.0 },      { 7, "l", -2.0 },    { 7, "r12.5", 0.125 }, { 7, "30", 0.0 },
        { 4, "1600", 297.2 },  { 4, "1600Hz", 297.2 }, { 5, "1600 Hz", 297.2 }, { 8, "40", 0.40 }, { 8, "40%", 0.40 },
        { 9, "150 %", 1.5 },   { 10, "4.2", 42.0 },  { 11, "L63", 0.0 },  { 11, "R63", 127.0 }, { 11, "center", 64.0 },
        { 11, "C000", 64.0 },  { 11, "10", 0.0 },    { 11, "L", 0.0 },    { 11, "R", 127.0 },   { 6, "3", 3.0 },
    };
    riffolo::test::RunningApp running;
    running.start();
    for (const auto& row : rows)
        EXPECT_NEAR (PSRTextEditMediator::getValueFromText (row.id, row.text), row.value, 0.05) << row.id << " " << row.text;

    // Two values share the centre: left counts down from 63 (62 gives L001), right counts up from
    // 64 (65 gives R001). Since "C000" is read as 64, a 63 does not survive a round trip through
    // its text.
    const std::pair<double, const char*> pans[] = { { 63, "C000" }, { 64, "C000" }, { 62, "L001" }, { 65, "R001" }, { 0, "L063" }, { 127, "R063" } };
    for (const auto& [value, text] : pans)
        EXPECT_EQ (PSRTextEditMediator::GetStringFromValuePSRPan (value), text) << value;

    EXPECT_EQ (PSRTextEditMediator::nameToIndex ("textedituasyfreqlow"), -1);
    // Case is ignored in the lookup, while a misspelt name gives -1.
    EXPECT_EQ (PSRTextEditMediator::nameToIndex ("texteditEASYfreqlow"), 4);
    EXPECT_EQ (PSRTextEditMediator::indexToName (5).size(), 4);
    EXPECT_TRUE (PSRTextEditMediator::indexToName (3).isEmpty());
    running.stop();
}

TEST_F (PSRModelTest, TextFieldsShareTheirIdAndUnknownNamesAreIgnored)
{
    auto* text = PSRTextEditMediator::getInstance();
    // The twin differs from detail in case alone and so counts as the same name. Easy has a name
    // of its own but the same id, and stranger is registered although its name has no id.
    juce::Label detail ("TextEditFreqHi"), easy ("TextEditEasyFreqHi"), twin ("texteditfreqhi"), stranger ("TextEditSomething");
    for (auto* label : { &detail, &easy, &twin, &stranger })
        text->addComponent (label);
    EXPECT_EQ (PSRTextEditMediatorTestAccess::getLabels (*text).size(), 3) << "a second field of the same name is not registered";

    // Engine echoes reach the text mediator through a mediator; here by hand, as the mediator does.
    facade->setDelegate (nullptr);
    // The synchronous notification runs the label's listeners inside setText, so the new value can
    // be read on the next line.
    easy.setText ("1600 Hz", juce::sendNotificationSync);
    EXPECT_NEAR (facade->getParameter (F::BandMax), 1600.0 / 5.3833, 0.5);
    // Writes the text of both fields of the id, so the typed "1600 Hz" is replaced by the unit's
    // own wording.
    text->setParameter (F::BandMax, facade->getParameter (F::BandMax));
    EXPECT_EQ (detail.getText(), facade->getParameterString (F::BandMax));
    EXPECT_EQ (easy.getText(), detail.getText());

    const double bandMin = facade->getParameter (F::BandMin);
    stranger.setText ("7", juce::sendNotificationSync);
    EXPECT_EQ (facade->getParameter (F::BandMin), bandMin) << "a name outside the table changes nothing";

    // Removing by name takes the registered field, even through another object.
    text->removeComponent (&twin);
    // Detail is already gone here, which is why the loop below leaves it out. The labels are
    // locals and the mediator holds pointers to them, so they must be removed before the test
    // ends.
    EXPECT_FALSE (PSRTextEditMediatorTestAccess::getLabels (*text).contains (&detail));
    for (auto* label : { &easy, &stranger })
        text->removeComponent (label);
    PSRTextEditMediator::deleteInstance();
}

TEST_F (PSRModelTest, APresetFromTheEditorKeepsTheDirectionOneFromTheManagerDoesNot)
{
    auto* presets = CRFPSREasyEditPresetManager::getInstance();
    facade->setParameter (F::ReduceExtract, 1.0);
    facade->setParameter (F::BeamDirection, -0.42);
    // Index 8 stands for position 2, the right side. The last argument decides whether the current
    // direction survives the load.
    ASSERT_TRUE (presets->loadPreset (3, 8, true));
    EXPECT_EQ (facade->getParameter (F::Position), 2.0);
    EXPECT_EQ (facade->getParameter (F::Instrument), 3.0);
    EXPECT_EQ (facade->getParameter (F::ReduceExtract), 1.0) << "a preset never sets the mode";
    // Column 0 is the mode and column 4 the direction; both are checked separately because this
    // load leaves them alone.
    for (int column : { 1, 2, 3, 5, 6, 7, 8 })
        EXPECT_NEAR (unitValue (column), presetValue (3, 2, column), 1e-5) << column;
    EXPECT_NEAR (facade->getParameter (F::BeamDirection), -0.42, 1e-6);
    EXPECT_EQ (CRFPSREasyEditPresetManagerTestAccess::getLastInstrument (*presets), 3);
    EXPECT_EQ (CRFPSREasyEditPresetManagerTestAccess::getLastPresetIndex (*presets), 8);

    // The same preset again, now with its own direction from column 4 replacing the -0.42.
    ASSERT_TRUE (presets->loadPreset (3, 8, false));
    EXPECT_NEAR (facade->getParameter (F::BeamDirection), presetValue (3, 2, 4), 1e-5);

    // The current program now is that preset, exactly; a hundredth off in one column is not.
    EXPECT_EQ (presets->getMatchedInstPart(), 3);
    EXPECT_EQ (presets->getMatchedPan(), 8);
    facade->setParameter (F::BeamWidth, presetValue (3, 2, 3) + 0.01);
    EXPECT_EQ (presets->getMatchedInstPart(), -1);
    EXPECT_EQ (presets->getMatchedPan(), -1);

    // The width is still a hundredth off the preset, so a failed load that wrote anything to it
    // would show.
    const double width = facade->getParameter (F::BeamWidth);
    EXPECT_FALSE (presets->loadPreset (11, 4, true));
    EXPECT_EQ (facade->getParameter (F::BeamWidth), width);

    // Every instrument has a preset at every position.
    for (int instrument = 0; instrument <= 8; ++instrument)
        for (int index : { 0, 4, 8, 9 })
            EXPECT_TRUE (presets->loadPreset (instrument, index, true)) << instrument << " " << index;
    CRFPSREasyEditPresetManager::deleteInstance();
}
