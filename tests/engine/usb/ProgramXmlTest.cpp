/*
 * Tests how effect programs and part-extraction programs are read from XML, brought into range,
 * compared with their stored form and written back. An item is built from text, extracting fills
 * its program, the test edits that program, and syncing writes it into the item's XML, which a
 * second item may then read again. Extraction has to come first: until then syncing an effect item
 * writes nothing, and a second extraction on the same item returns false. The comparisons set the
 * edited program against the stored one, so most tests change a value and look at which comparison
 * notices.
 */
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

namespace
{
using M = CRFEffectManager;

// The text must be well-formed XML, because the holders below dereference the result. A parse
// error is recorded as a test failure here.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    auto xml = juce::parseXML (juce::String (text));
    EXPECT_NE (xml, nullptr);
    return xml;
}

// Owns one effect item for the length of a test and gives it back through ReleaseProgramItem
// instead of delete. Do not copy a holder: both copies would release the same item.
struct FXItem
{
    explicit FXItem (const char* text) : item (new CRFStandaloneFXProgramItem (*parse (text))) {}
    ~FXItem() { item->ReleaseProgramItem(); }
    CRFStandaloneFXProgramItem* operator->() const { return item; }
    CRFStandaloneFXProgramItem* item;
};

// The same ownership rule as FXItem, for part-extraction items.
struct PSRItem
{
    explicit PSRItem (const char* text) : item (new CRFStandalonePSRProgramItem (*parse (text))) {}
    ~PSRItem() { item->ReleaseProgramItem(); }
    CRFStandalonePSRProgramItem* operator->() const { return item; }
    CRFStandalonePSRProgramItem* item;
};

// Builds a program whose values are easy to tell apart, so that a swapped, dropped or rounded
// field shows up after a round trip.
CRFGuitarProgram edgyProgram()
{
    CRFGuitarProgram p;
    p.selectedModule = 7;
    // A valid permutation with three neighbouring pairs swapped. A repeated or out-of-range entry
    // would be repaired on reading and spoil the comparison.
    p.order = { 0, 2, 1, 3, 4, 6, 5, 8, 7 };
    for (int i = 0; i < CRFGuitarProgram::kNumModules; ++i)
    {
        auto& m = p.modules[(size_t) i];
        // The highest model is the last one that reading accepts unchanged.
        m.model = CRFGuitarProgram::kHighestModel[(size_t) i];
        m.connected = i % 2 == 0;
        // Gives the nine modules 1 to 9 parameters, so the counts differ and stay within the limit
        // of 10.
        m.numParams = i + 1 > 10 ? 10 : i + 1;
        // The third has no exact decimal or binary form, so the written text needs full precision.
        // The second parameter of module 2 is 0.2 + 2 + 0.333... = 2.5333...
        for (int k = 0; k < m.numParams; ++k)
            m.params[(size_t) k] = 0.1 * (k + 1) + i + 1.0 / 3.0;
    }
    for (int i = 0; i < CRFGuitarProgram::kNumAutomationSets; ++i)
        p.automation[(size_t) i] = { i % 9, i, 15 - i };
    p.expTargetModule = 7;
    p.expTargetParam = 3;
    p.expMin = 12.5;
    p.expMax = 80.25;
    p.footSW[0] = { 12, 9, 0 };
    p.footSW[1] = { 9, 2, 0 };
    return p;
}

// Compares doubles with EXPECT_EQ on purpose: a round trip through text must give back the same
// number, not a close one.
void expectSamePrograms (const CRFGuitarProgram& a, const CRFGuitarProgram& b)
{
    EXPECT_EQ (a.selectedModule, b.selectedModule);
    EXPECT_EQ (a.order, b.order);
    for (size_t i = 0; i < (size_t) CRFGuitarProgram::kNumModules; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (a.modules[i].model, b.modules[i].model);
        EXPECT_EQ (a.modules[i].connected, b.modules[i].connected);
        EXPECT_EQ (a.modules[i].numParams, b.modules[i].numParams);
        // Parameters beyond numParams are not written by syncing, so they are left out of the
        // comparison.
        for (int k = 0; k < a.modules[i].numParams; ++k)
            EXPECT_EQ (a.modules[i].params[(size_t) k], b.modules[i].params[(size_t) k]);
    }
    for (size_t i = 0; i < (size_t) CRFGuitarProgram::kNumAutomationSets; ++i)
    {
        EXPECT_EQ (a.automation[i].module, b.automation[i].module);
        EXPECT_EQ (a.automation[i].model, b.automation[i].model);
        EXPECT_EQ (a.automation[i].param, b.automation[i].param);
    }
    EXPECT_EQ (a.expTargetModule, b.expTargetModule);
    EXPECT_EQ (a.expTargetParam, b.expTargetParam);
    EXPECT_EQ (a.expMin, b.expMin);
    EXPECT_EQ (a.expMax, b.expMax);
    for (size_t s = 0; s < 2; ++s)
    {
        // The switch state is not compared, because reading derives it from the target and the
        // connected modules. The round-trip test checks it separately.
        EXPECT_EQ (a.footSW[s].target, b.footSW[s].target);
        EXPECT_EQ (a.footSW[s].factor, b.footSW[s].factor);
    }
}
} // namespace

TEST (EffectProgramXml, RoundTripKeepsEveryElement)
{
    FXItem writer (R"(<Item Type="Effect_300" Name="Lead"/>)");
    // Works on an item without child elements, whose program then holds defaults.
    ASSERT_TRUE (writer->extract());
    // Replaces the whole working program. The XML does not change until syncData runs.
    writer->program() = edgyProgram();
    writer->syncData();

    auto* xml = writer->GetProgramXml();
    for (const char* tag : { "Routing", "Gain", "Pedal1", "Pedal2", "Amp", "Cabinet", "NoiseReduction", "Modulation",
                             "Delay", "Reverb", "Automation", "ExpPedal", "ControlPedal1", "ControlPedal2" })
        EXPECT_NE (xml->getChildByName (tag), nullptr) << tag;
    EXPECT_EQ (xml->getChildByName ("ExpPedal")->getStringAttribute ("Min"), "12.5");

    // Goes through text rather than handing over the element, so number formatting and parsing are
    // part of the test.
    FXItem reader (xml->toString().toRawUTF8());
    ASSERT_TRUE (reader->extract());
    expectSamePrograms (reader->program(), edgyProgram());
    EXPECT_EQ (reader->program().footSW[0].state, 0); // target 12 derives off
    EXPECT_EQ (reader->program().footSW[1].state, 0); // the delay is disconnected in this program
    // Straight after reading, the working program and the stored one agree.
    EXPECT_TRUE (reader->compareAll());
}

TEST (EffectProgramXml, WriterAppendsMissingChildrenAndKeepsForeignAttributes)
{
    FXItem item (R"(<Item Type="Effect"><Amp Model="4" NumParams="2" Param1="1.5" Param2="2.5" Param3="9"
                     FxVersion="7"/><Extra/></Item>)");
    ASSERT_TRUE (item->extract());
    // Lowering the count to 1 makes the writer stop after Param1.
    item->program().modules[M::kModuleAmp].numParams = 1;
    item->syncData();

    auto* xml = item->GetProgramXml();
    const auto* amp = xml->getChildByName ("Amp");
    EXPECT_EQ (amp->getStringAttribute ("FxVersion"), "7");
    EXPECT_EQ (amp->getStringAttribute ("Param3"), "9"); // beyond NumParams, left alone
    EXPECT_EQ (amp->getIntAttribute ("NumParams"), 1);
    // Children that were there keep their places. The missing ones follow them, starting with
    // Routing and ending with ControlPedal2.
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "Amp");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "Extra");
    EXPECT_EQ (xml->getChildElement (2)->getTagName(), "Routing");
    EXPECT_EQ (xml->getChildElement (xml->getNumChildElements() - 1)->getTagName(), "ControlPedal2");
}

TEST (EffectProgramXml, LegacyReadings)
{
    // Covers attributes with an opposite or partial meaning: IsBypassed is the reverse of
    // IsConnected, and a pedal can be set in its own element or in Automation. Gain carries
    // contradicting flags to show which one counts.
    FXItem item (R"(<Item Type="EffectEx">
        <Gain IsBypassed="1" IsConnected="1"/>
        <Pedal1 IsBypassed="0"/>
        <Pedal2 IsBypassed="1"/>
        <Modulation IsConnected="0"/>
        <ExpPedal TargetModule="3" Min="12" Max="40.75"/>
        <ControlPedal2 Target="3" Factor="4"/>
        <Automation Target="8" Factor="2"><Set5/></Automation>
      </Item>)");
    ASSERT_TRUE (item->extract());
    const auto& p = item->program();
    EXPECT_TRUE (p.modules[M::kModuleGain].connected);  // IsConnected wins
    EXPECT_TRUE (p.modules[M::kModulePedalFx1].connected);
    EXPECT_FALSE (p.modules[M::kModulePedalFx2].connected);
    EXPECT_EQ (p.expTargetModule, 1);      // TargetModule alone changes nothing
    EXPECT_EQ (p.expTargetParam, 1);
    EXPECT_EQ (p.expMin, 12.0);
    EXPECT_EQ (p.expMax, 40.75);           // read as a real number
    EXPECT_EQ (p.footSW[1].target, 8);     // the Automation element overrides ControlPedal2
    EXPECT_EQ (p.footSW[1].factor, 2);
    EXPECT_EQ (p.footSW[1].state, 0);      // the modulation is disconnected
    // An empty Set5 element reads as module 0, while the absent Set6 reads as -1, so presence
    // alone makes a difference.
    EXPECT_EQ (p.automation[5].module, 0);
    EXPECT_EQ (p.automation[6].module, -1);

    // The item has been read already, so a second extraction reports false.
    EXPECT_FALSE (item->extract());
}

// Runs a table of small documents, each with a check on the repaired program. Some fields move to
// the nearest limit, while others fall back to a fixed value.
TEST (EffectProgramXml, OutOfRangeValuesAreBroughtIntoRange)
{
    struct Case
    {
        const char* xml;
        std::function<void (const CRFGuitarProgram&)> check;
    };
    // The expression pedal rows go by the pair: a module or parameter outside its range leaves the
    // target module at -1, and the explicit -1 pair is kept as it is.
    const std::vector<Case> cases {
        { R"(<Item><Routing Order1="0" Order2="0" Order3="2" Order4="3" Order5="4" Order6="5" Order7="6" Order8="7" Order9="8"/></Item>)",
          [] (const CRFGuitarProgram& p) {
              // The repeated 0 leaves module 1 without a place, and the result is the plain order.
              EXPECT_EQ (p.order, (std::array<int, M::kNumModules> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
          } },
        { R"(<Item><Routing Order1="9" Module="42"/></Item>)",
          [] (const CRFGuitarProgram& p) { EXPECT_EQ (p.order[0], 0); EXPECT_EQ (p.selectedModule, 1); } },
        { R"(<Item><Amp Model="99"/><Cabinet Model="-4"/><Gain Model="3"/></Item>)",
          [] (const CRFGuitarProgram& p) {
              // 99 drops to the highest model and -4 rises to 0. The gain module has model 0
              // alone, so 3 becomes 0 as well.
              EXPECT_EQ (p.modules[M::kModuleAmp].model, CRFGuitarProgram::kHighestModel[M::kModuleAmp]);
              EXPECT_EQ (p.modules[M::kModuleCabinet].model, 0);
              EXPECT_EQ (p.modules[M::kModuleGain].model, 0);
          } },
        { R"(<Item><Delay NumParams="25" Param10="3.5" Param11="4"/><Reverb NumParams="-3"/></Item>)",
          [] (const CRFGuitarProgram& p) {
              // The count stops at 10. XML names start at 1, so Param10 lands in params[9], and
              // Param11 has no slot.
              EXPECT_EQ (p.modules[M::kModuleDelay].numParams, 10);
              EXPECT_EQ (p.modules[M::kModuleDelay].params[9], 3.5);
              EXPECT_EQ (p.modules[M::kModuleReverb].numParams, 0);
          } },
        { R"(<Item><ControlPedal1 Target="16" Factor="12"/><ControlPedal2 Target="-1" Factor="-3"/></Item>)",
          [] (const CRFGuitarProgram& p) {
              // A target of 16 falls back to 0 instead of the nearest valid target, whereas the
              // factor is clamped to 0 to 11: 12 gives 11 and -3 gives 0.
              EXPECT_EQ (p.footSW[0].target, 0);
              EXPECT_EQ (p.footSW[0].state, 0);
              EXPECT_EQ (p.footSW[0].factor, 11);
              EXPECT_EQ (p.footSW[1].target, 0);
              EXPECT_EQ (p.footSW[1].factor, 0);
          } },
        { R"(<Item><ExpPedal TargetModule="9" TargetParam="2"/></Item>)",
          [] (const CRFGuitarProgram& p) { EXPECT_EQ (p.expTargetModule, -1); EXPECT_EQ (p.expTargetParam, -1); } },
        { R"(<Item><ExpPedal TargetModule="-1" TargetParam="-1"/></Item>)",
          [] (const CRFGuitarProgram& p) { EXPECT_EQ (p.expTargetModule, -1); EXPECT_EQ (p.expTargetParam, -1); } },
        { R"(<Item><ExpPedal TargetModule="4" TargetParam="-7"/></Item>)",
          [] (const CRFGuitarProgram& p) { EXPECT_EQ (p.expTargetModule, -1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.xml);
        FXItem item (c.xml);
        ASSERT_TRUE (item->extract());
        c.check (item->program());
        EXPECT_TRUE (item->compareProgram()); // the repaired program is the stored one
    }
}

TEST (EffectProgramXml, LongDigitStringsSaturateInsteadOfWrappingToAValidNumber)
{
    // Each number is 2^32 plus a valid value: wrapping would read the valid value.
    FXItem item (R"(<Item><Routing Module="4294967299"/><Amp Model="4294967297"/><Cabinet Model="-4294967295"/>
        <ControlPedal1 Target="4294967298" Factor="4294967301"/><ExpPedal TargetModule="4294967303" TargetParam="2"/></Item>)");
    ASSERT_TRUE (item->extract());
    const auto& p = item->program();
    // 4294967299 is 2^32 + 3, which would wrap to the valid module 3. Saturated it is far out of
    // range, so the fallback of 1 is used.
    EXPECT_EQ (p.selectedModule, 1);
    EXPECT_EQ (p.modules[M::kModuleAmp].model, CRFGuitarProgram::kHighestModel[M::kModuleAmp]);
    // -4294967295 would wrap to 1. Saturated it stays negative and is clamped to 0.
    EXPECT_EQ (p.modules[M::kModuleCabinet].model, 0);
    EXPECT_EQ (p.footSW[0].target, 0);
    EXPECT_EQ (p.footSW[0].factor, 11);
    EXPECT_EQ (p.expTargetModule, -1);

    PSRItem psr (R"(<Item Instrument="4294967298" Position="-4294967295"/>)");
    ASSERT_TRUE (psr->Extract());
    // These two fields have no range limit on reading, so the saturated ends of int are directly
    // visible.
    EXPECT_EQ (psr->getInstrument(), std::numeric_limits<int>::max());
    EXPECT_EQ (psr->getPosition(), std::numeric_limits<int>::min());
}

// A real number that is not finite, or an exponent no number holds, reads as 0 like text that is
// no number at all.
TEST (EffectProgramXml, ValuesThatAreNotFiniteReadAsZero)
{
    // The exponent alone has 304 digits, too many for an integer type to hold while parsing.
    const juce::String longExponent = "-121e3222" + juce::String::repeatedString ("2", 300);
    for (const auto& v : { juce::String ("nan"), juce::String ("inf"), juce::String ("-1e400"), longExponent })
    {
        // Twelve characters identify the case without printing the whole exponent.
        SCOPED_TRACE (v.substring (0, 12));
        FXItem item (("<Item><Amp Model=\"1\" NumParams=\"2\" Param1=\"" + v + "\" Param2=\"0.5\"/><ExpPedal Min=\"" + v + "\" Max=\"" + v
                      + "\"/></Item>").toRawUTF8());
        ASSERT_TRUE (item->extract());
        const auto& p = item->program();
        EXPECT_EQ (p.modules[M::kModuleAmp].params[0], 0.0);
        // The valid neighbour must still be read, so a bad number affects its own field alone.
        EXPECT_EQ (p.modules[M::kModuleAmp].params[1], 0.5);
        EXPECT_TRUE (std::isfinite (p.expMin) && std::isfinite (p.expMax));

        PSRItem psr (("<Item Param1=\"" + v + "\" Param2=\"0.25\"/>").toRawUTF8());
        ASSERT_TRUE (psr->Extract());
        EXPECT_EQ (psr->params[0], 0.0);
        EXPECT_EQ (psr->params[1], 0.25);
    }
}

TEST (EffectProgramXml, CompareIgnoresGainSelectionAndAutomation)
{
    FXItem item (R"(<Item Type="Effect_300" Comment="a"><Gain NumParams="1" Param1="1"/></Item>)");
    ASSERT_TRUE (item->extract());

    // Gain, the selected module and automation are changed together, and compareAll still reports
    // no difference.
    item->program().modules[M::kModuleGain].params[0] = 5.0;
    item->program().selectedModule = 6;
    item->program().automation[3].param = 7;
    EXPECT_TRUE (item->compareAll());

    item->program().modules[M::kModuleModulation].connected = false;
    EXPECT_FALSE (item->compareProgram());
    // Put back so that the next check fails on expMax alone.
    item->program().modules[M::kModuleModulation].connected = true;

    item->program().expMax = 10.5;
    EXPECT_FALSE (item->compareProgram());
    item->program().expMax = 10.0;

    // Edits the XML attribute directly. That counts as item information, not as part of the
    // program.
    item->GetProgramXml()->setAttribute ("Comment", "b");
    EXPECT_TRUE (item->compareProgram());
    EXPECT_FALSE (item->compareInfo());
}

TEST (EffectProgramXml, NothingHappensBeforeTheFirstRead)
{
    FXItem item (R"(<Item Type="Effect_300"/>)");
    item->program().selectedModule = 5;
    // Nothing has been extracted, so the edit above must not reach the XML. Otherwise a
    // half-filled program could overwrite a stored one.
    item->syncData();
    EXPECT_EQ (item->GetProgramXml()->getNumChildElements(), 0);
    EXPECT_TRUE (item->compareProgram());

    item->setItemType (2);
    EXPECT_EQ (item->GetProgramXml()->getStringAttribute ("Type"), "Effect_300");
    item->setItemType (5);
    // Both checks are needed: getStringAttribute returns an empty string for a missing attribute
    // as well as for an empty one.
    EXPECT_TRUE (item->GetProgramXml()->hasAttribute ("Type"));
    EXPECT_EQ (item->GetProgramXml()->getStringAttribute ("Type"), "");
}

TEST (PartExtractionProgramXml, ReadWriteAndEditedState)
{
    PSRItem item (R"(<Item Type="PSR" Param3="0.7" LoHiBoost="42.9" Foreign="x"/>)");
    ASSERT_TRUE (item->Extract());
    // Param3 fills index 2, and the eight absent parameters read as 0.
    EXPECT_EQ (item->params, (std::vector<double> { 0, 0, 0.7, 0, 0, 0, 0, 0, 0 }));
    // The fraction is cut off, not rounded: 42.9 gives 42, where rounding would give 43.
    EXPECT_EQ (item->getLoHiBoost(), 42.0);
    EXPECT_EQ (item->getItemType(), CRFPSRProgramItem::kTypePSR);
    EXPECT_FALSE (item->Extract());

    item->params[4] = -1.5;
    EXPECT_TRUE (item->isProgramEdited());
    // previousEdited holds the answer from before the latest isProgramEdited call, so the order of
    // these checks matters: an extra call would shift it.
    EXPECT_FALSE (item->previousEdited);
    item->params[4] = 0.0;
    EXPECT_FALSE (item->isProgramEdited());
    EXPECT_TRUE (item->previousEdited);

    item->setInstrument (3);
    item->setPosition (2);
    item->params[8] = 1.0;
    item->SyncData();
    // Comes after SyncData and still reaches the XML, as the copy below shows.
    item->setItemType (CRFPSRProgramItem::kTypePSR300);

    PSRItem copy (item->GetProgramXml()->toString().toRawUTF8());
    ASSERT_TRUE (copy->Extract());
    EXPECT_EQ (copy->params, item->params);
    EXPECT_EQ (copy->getInstrument(), 3);
    EXPECT_EQ (copy->getPosition(), 2);
    EXPECT_EQ (copy->getLoHiBoost(), 42.0);
    EXPECT_EQ (copy->getItemType(), CRFPSRProgramItem::kTypePSR300);
    EXPECT_EQ (copy->GetProgramXml()->getStringAttribute ("Foreign"), "x");
    // The boost is written as a real number with its decimal, in the truncated form.
    EXPECT_EQ (copy->GetProgramXml()->getStringAttribute ("LoHiBoost"), "42.0");

    PSRItem other (R"(<Item Type="Something"/>)");
    // Type text that is not known reads as the plain type, even without an Extract call.
    EXPECT_EQ (other->getItemType(), CRFPSRProgramItem::kTypePSR);
}
