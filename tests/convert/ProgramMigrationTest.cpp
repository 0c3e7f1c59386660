/*
 * Checks the conversion of library items saved in older forms, which rewrites an item's XML in
 * place. The tests parse a small item, pass it to CRFDataCompatibleChecker::ConvertItemIfNeeded
 * and compare the attributes left in it. Conversion looks up versions, names and parameter counts
 * in the current model info, so most of these tests first install a fake through ModelInfoScope,
 * while the last one starts the real effect manager. Other tests cover the corrections to factory
 * presets, the compatibility check, and numbers that do not fit an int or are not finite.
 */
#include "convert/CRFDataCompatibleChecker.h"
#include "convert/CRFProgramModelInfo.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFListData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace
{
// Fixed figures, so the expectations do not depend on the units.
struct FakeModelInfo : CRFProgramModelInfo
{
    juce::String GetModuleFullName (int module) override
    {
        // The position in the table is the module number, from Gain at 0 to Reverb at 8, so the
        // table needs a name for every index below kNumModules.
        static const char* names[] = { "Gain", "Pedal FX 1", "Pedal FX 2", "Amp", "Cabinet", "Noise Reduction",
                                       "Modulation", "Delay", "Reverb" };
        return juce::isPositiveAndBelow (module, (int) CRFEffectManager::kNumModules) ? names[module] : "";
    }
    juce::String GetModelFullName (int module, int model) override { return "M" + juce::String (module) + "." + juce::String (model); }
    // The real table clamps the model too; a saturated model number must not overflow here.
    int GetVersion (int, int module, int model) override { return 1000 * module + juce::jlimit (0, 999, model); }
    // The user count is one below the plug-in count, so an expected NumParams shows which of the
    // two was stored: for module 1 it is 2, not 3.
    int GetNumUserParams (int, int module, int) override { return module + 1; }
    int GetNumVstParams (int module, int) override { return module + 2; }
};

// Installs the fake for the length of a test and removes it on every way out, before info itself
// is destroyed. The destructor sets null rather than the previous model info, so scopes must not
// be nested.
struct ModelInfoScope
{
    FakeModelInfo info;
    ModelInfoScope() { CRFProgramModelInfo::SetCurrent (&info); }
    ~ModelInfoScope() { CRFProgramModelInfo::SetCurrent (nullptr); }
};

// The caller owns the element. The tests use the result without a null check, so the text must be
// well-formed XML.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    return CHVLXml::Parse (juce::String (text));
}
} // namespace

TEST (ProgramMigration, ItemsOfEveryOlderFormBecomeCurrent)
{
    ModelInfoScope scope;

    struct Case
    {
        const char* input;
        const char* expectedType;
        // Runs after the first conversion and before the second, so it sees the result of a single
        // pass.
        std::function<void (juce::XmlElement&)> check;
    };

    // Each entry holds an item as once saved, the type it must have after one pass, and the checks
    // on the result. The effect items differ in whether they carry a RiffoloVersion, because
    // without one their values are also rescaled.
    const Case cases[] = {
        { R"(<Item Type="Effect" RiffoloVersion="1.00"><Routing Module="0" Order1="0" Order2="1" Order3="2" Order4="3" Order5="4" Order6="5" Order7="6" Order8="7" Order9="8"/><Amp Model="1" Param1="5" IsBypassed="1" IsConnected="1"/><Tuner/><ProgramLevel Param="70"/></Item>)",
          "Effect_300",
          [] (juce::XmlElement& e)
          {
              // Module numbers move up by one and the old 8 becomes 0: Module 0 turns into 1, and
              // the orders 0 to 8 turn into 1 to 8 followed by 0.
              auto* routing = e.getChildByName ("Routing");
              EXPECT_EQ (routing->getIntAttribute ("Module"), CRFEffectManager::kModulePedalFx1);
              EXPECT_EQ (routing->getStringAttribute ("ModuleName"), "Pedal1");
              juce::String order;
              for (int i = 1; i <= 9; ++i)
                  order << routing->getStringAttribute ("Order" + juce::String (i));
              EXPECT_EQ (order, "123456780");
              EXPECT_EQ (e.getChildByName ("Tuner"), nullptr);
              EXPECT_EQ (e.getChildByName ("Amp")->getIntAttribute ("Param1"), 5); // no rescale with a version
              // This form comes out with both flags at 0: a module saved as bypassed ends up
              // disconnected, not connected and bypassed.
              EXPECT_EQ (e.getChildByName ("Amp")->getIntAttribute ("IsConnected"), 0);
              EXPECT_EQ (e.getChildByName ("Amp")->getIntAttribute ("IsBypassed"), 0);
              // The value of the old ProgramLevel element moves into the new Gain module.
              EXPECT_EQ (e.getChildByName ("Gain")->getIntAttribute ("Param1"), 70);
              EXPECT_EQ (e.getChildByName ("Gain")->getIntAttribute ("FxVersion"), 0x50000);
          } },
        { R"(<Item Type="EffectEx"><Pedal1 Model="0" Param1="6" Param2="5" Param3="3"/><NoiseReduction Param1="5" Param2="1"/></Item>)",
          "Effect_300",
          [] (juce::XmlElement& e)
          {
              EXPECT_EQ (e.getStringAttribute ("RiffoloVersion"), "3.09.0");
              auto* pedal = e.getChildByName ("Pedal1");
              // Two old scales meet at 50: Param1 ran from 1, so (6 - 1) * 10, and Param2 from 0,
              // so 5 * 10.
              EXPECT_EQ (pedal->getIntAttribute ("Param1"), 50);
              EXPECT_EQ (pedal->getIntAttribute ("Param2"), 50);
              EXPECT_FALSE (pedal->hasAttribute ("Param3"));
              // From the fake: 1000 * 1 + 0 for module 1, model 0.
              EXPECT_EQ (pedal->getIntAttribute ("FxVersion"), 1000);
              EXPECT_EQ (pedal->getIntAttribute ("NumParams"), 2);
              EXPECT_EQ (e.getChildByName ("NoiseReduction")->getIntAttribute ("Param1"), 25);
              // The fake counts six user parameters for module 5, so it is not the count that
              // removes Param2.
              EXPECT_FALSE (e.getChildByName ("NoiseReduction")->hasAttribute ("Param2"));
              // None of these is in the input. An item without them gets them during conversion,
              // with the defaults checked below, such as 315 for the first Delay parameter.
              for (const char* tag : { "Pedal2", "Modulation", "Delay", "Reverb", "Amp", "ExpPedal", "Gain" })
                  EXPECT_NE (e.getChildByName (tag), nullptr) << tag;
              auto* exp = e.getChildByName ("ExpPedal");
              // -1 means that the expression pedal drives no module.
              EXPECT_EQ (exp->getIntAttribute ("TargetModule"), -1);
              EXPECT_EQ (exp->getIntAttribute ("Max"), 100);
              EXPECT_EQ (e.getChildByName ("Delay")->getIntAttribute ("Param1"), 315);
          } },
        { R"(<Item Type="Effect"><ExpPedal TargetModule="Reverb" TargetParam="0" Min="1" Max="2"/><Modulation Model="8" Param1="-12" Param2="-50" Param3="9"/></Item>)",
          "Effect_300",
          [] (juce::XmlElement& e)
          {
              EXPECT_EQ (e.getChildByName ("ExpPedal")->getIntAttribute ("TargetModule"), CRFEffectManager::kModuleReverb);
              EXPECT_EQ (e.getChildByName ("ExpPedal")->getIntAttribute ("Min"), 1); // text target: no rescale
              auto* mod = e.getChildByName ("Modulation");
              // Modulation model 8 has a rule for each parameter: Param1 loses its sign (-12 to
              // 12), Param2 moves up by 50 (-50 to 0) and Param3 is halved with the remainder
              // dropped (9 to 4).
              EXPECT_EQ (mod->getIntAttribute ("Param1"), 12);
              EXPECT_EQ (mod->getIntAttribute ("Param2"), 0);
              EXPECT_EQ (mod->getIntAttribute ("Param3"), 4);
          } },
        { R"(<Item Type="Effect"><ExpPedal TargetModule="1" TargetParam="0" Min="1" Max="11"/><Pedal1 Model="9"/><Pedal2 Model="9"/><Delay Model="7" Param7="3"/></Item>)",
          "Effect_300",
          [] (juce::XmlElement& e)
          {
              auto* exp = e.getChildByName ("ExpPedal");
              // With a numeric target the limits are rescaled from 1..11 to 0..100: (1 - 1) * 10 =
              // 0 and (11 - 1) * 10 = 100.
              EXPECT_EQ (exp->getIntAttribute ("Min"), 0);
              EXPECT_EQ (exp->getIntAttribute ("Max"), 100);
              EXPECT_FALSE (e.getChildByName ("Delay")->hasAttribute ("Param7"));
              EXPECT_EQ (e.getChildByName ("Delay")->getStringAttribute ("ModelName"), "M7.7");
          } },
        { R"(<Item Type="PSR_200" Name="no Bass here" Param3="2"/>)", "PSR_300",
          [] (juce::XmlElement& e)
          {
              // The results here are 0 and 7; the item named just Bass in the next case gets 1 and
              // 8.
              EXPECT_EQ (e.getIntAttribute ("Position"), 0);
              EXPECT_EQ (e.getIntAttribute ("Instrument"), 7);
              EXPECT_EQ (e.getStringAttribute ("Param9"), "0");
          } },
        { R"(<Item Type="PSR" Name="Bass"/>)", "PSR_300",
          [] (juce::XmlElement& e)
          {
              EXPECT_EQ (e.getIntAttribute ("Position"), 1);
              EXPECT_EQ (e.getIntAttribute ("Instrument"), 8);
          } },
        { R"(<Item Type="Vusk" Name="x"/>)", "PSR", [] (juce::XmlElement& e) { EXPECT_FALSE (e.hasAttribute ("Position")); } },
        { R"(<Item Type="PSR_300" Name="Bass" Param3="2"/>)", "PSR_300",
          [] (juce::XmlElement& e) { EXPECT_FALSE (e.hasAttribute ("Position")); } },
        { R"(<Item Type="Music" Name="Song"/>)", "Music", [] (juce::XmlElement& e) { EXPECT_EQ (e.getNumChildElements(), 0); } },
    };

    for (const auto& c : cases)
    {
        auto item = parse (c.input);
        // Converts in place, so item is both the input and the result.
        CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());
        EXPECT_EQ (item->getStringAttribute ("Type"), c.expectedType) << c.input;
        c.check (*item);

        // A migrated item is stable apart from the Gain that a second pass of an old type would add.
        const auto once = item->toString();
        CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());
        // The Vusk item is left out because one pass takes it only as far as PSR, which is itself
        // an old type: the second pass turns it into PSR_300.
        if (juce::String (c.expectedType) != "PSR")
        {
            EXPECT_EQ (item->toString(), once) << c.input;
        }
    }
}

TEST (ProgramMigration, FactoryPresetCorrections)
{
    juce::XmlElement listXml ("Library");
    CRFListData list (&listXml);
    auto program = parse (R"(<Item Type="Effect_300" Name="Teen Spirit Dist Riff" Comment="Humbacking neck, Humbacker bridge"/>)");
    auto* node = new CRFItemData (program.get());
    list.AddChild (node); // released with the list

    // Both calls name the same target version and differ only in the first one. Data already at
    // 3.09.0 must stay as it is, and this has to be tried first, since the next call changes the
    // node for good.
    CRFDataCompatibleChecker::ConvertWrongEffectPresets (&list, "3.09.0", "3.09.0");
    EXPECT_EQ (node->GetXml()->getStringAttribute ("Comment"), "Humbacking neck, Humbacker bridge");

    CRFDataCompatibleChecker::ConvertWrongEffectPresets (&list, "1.10", "3.09.0");
    // Both misspellings in the one comment are corrected, the neck's and the bridge's.
    EXPECT_EQ (node->GetXml()->getStringAttribute ("Comment"), "Humbucker neck, Humbucker bridge");
    // The parsed item has no Author, so the correction adds the attribute as well as changing the
    // text.
    EXPECT_EQ (node->GetXml()->getStringAttribute ("Author"), "Pexa");
}

TEST (ProgramMigration, Compatibility)
{
    // A null item is answered with false, not dereferenced.
    EXPECT_FALSE (CRFDataCompatibleChecker::checkProgramCompatibility (nullptr));

    // Older forms that still need converting, such as EffectEx, count as compatible too.
    for (const char* type : { "Music", "PSR_300", "EffectEx", "Effect_300" })
    {
        juce::XmlElement e ("Item");
        e.setAttribute ("Type", type);
        CRFItemData item (&e);
        EXPECT_TRUE (CRFDataCompatibleChecker::checkProgramCompatibility (&item)) << type;
    }
}

TEST (ProgramMigration, ValuesBeyondTheIntRangeSaturate)
{
    ModelInfoScope scope;
    auto item = parse (R"(<Item Type="Effect"><ExpPedal TargetModule="8" TargetParam="0" Min="-1e300" Max="1e300"/>
        <Amp Model="1" Param1="1e300" Param2="-1e300" Param3="3e9" Param4="1.24"/>
        <Modulation Model="8" Param1="1e300"/><NoiseReduction Param1="-1e300"/><Reverb Model="0"/></Item>)");
    CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());

    // The results are compared as text, so the stored digits are checked and not what reading them
    // back as an int would give.
    constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    auto* amp = item->getChildByName ("Amp");
    EXPECT_EQ (amp->getStringAttribute ("Param1"), juce::String (top));
    EXPECT_EQ (amp->getStringAttribute ("Param2"), juce::String (bottom));
    // 3e9 is already above 2147483647 before the scaling by 10.
    EXPECT_EQ (amp->getStringAttribute ("Param3"), juce::String (top));
    // An ordinary fraction for contrast: 1.24 * 10 = 12.4, stored as 12.
    EXPECT_EQ (amp->getIntAttribute ("Param4"), 12);
    EXPECT_EQ (item->getChildByName ("Modulation")->getStringAttribute ("Param1"), juce::String (top));
    EXPECT_EQ (item->getChildByName ("NoiseReduction")->getStringAttribute ("Param1"), juce::String (bottom));
    EXPECT_EQ (item->getChildByName ("ExpPedal")->getStringAttribute ("Min"), juce::String (bottom));
    EXPECT_EQ (item->getChildByName ("ExpPedal")->getStringAttribute ("Max"), juce::String (top));
}

// NaN, infinities and exponents no number holds are refused by the read and count as 0.
TEST (ProgramMigration, ValuesThatAreNotFiniteCountAsZero)
{
    ModelInfoScope scope;
    // Puts the same text into parameters that are scaled in different ways, so each of those
    // conversions meets the bad value.
    const auto program = [] (const juce::String& v) {
        return parse (("<Item Type=\"Effect\"><Amp Model=\"1\" Param1=\"" + v + "\" Param2=\"" + v + "\"/><Modulation Model=\"8\" Param1=\"" + v
                       + "\"/><NoiseReduction Param1=\"" + v + "\"/><Reverb Model=\"0\"/></Item>").toRawUTF8());
    };
    // The reference is the same item with a plain 0, converted in the same way, so the test need
    // not know what 0 becomes on each scale.
    auto zero = program ("0");
    CRFDataCompatibleChecker::ConvertItemIfNeeded (zero.get());
    // 1e400 is beyond the largest double, about 1.8e308. The last text has an exponent of 304
    // digits, too long for an integer itself.
    for (const auto& v : { juce::String ("nan"), juce::String ("-inf"), juce::String ("1e400"),
                            "-121e3222" + juce::String::repeatedString ("2", 300) })
    {
        auto item = program (v);
        CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());
        // With false the order of the attributes counts too, so the two items must match in layout
        // as well as in values.
        EXPECT_TRUE (item->isEquivalentTo (zero.get(), false)) << v.substring (0, 20) << ": " << item->toString();
    }
}

TEST (ProgramMigration, IntegerTextBeyondTheIntRangeSaturatesBeforeArithmetic)
{
    ModelInfoScope scope;
    constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    // Param2 gains 50 and Param3 is halved, both after the text has been limited to the int range.
    // The largest int plus 50 stays the largest, the smallest becomes -2147483598, and 4294967298
    // (2^32 + 2) is halved from 2147483647, not from the 2 it would wrap to. A missing Param3 is
    // written as 0.
    struct { const char* modulation; int param2; int param3; } cases[] {
        { R"(<Modulation Model="8" Param2="2147483647"/>)", top, 0 },
        { R"(<Modulation Model="8" Param2="99999999999999999999" Param3="-99999999999999999999"/>)", top, bottom / 2 },
        { R"(<Modulation Model="8" Param2="-2147483648" Param3="4294967298"/>)", bottom + 50, top / 2 },
    };
    for (const auto& c : cases)
    {
        auto item = parse ((juce::String (R"(<Item Type="Effect"><Reverb Model="0"/>)") + c.modulation + "</Item>").toRawUTF8());
        CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());
        auto* mod = item->getChildByName ("Modulation");
        EXPECT_EQ (mod->getStringAttribute ("Param2"), juce::String (c.param2)) << c.modulation;
        EXPECT_EQ (mod->getStringAttribute ("Param3"), juce::String (c.param3)) << c.modulation;
    }

    // A model number past the range is no model, not the one its low bits wrap to.
    auto item = parse (R"(<Item Type="Effect"><Reverb Model="0"/><Modulation Model="4294967304" Param2="1"/></Item>)");
    CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());
    // 4294967304 is 2^32 + 8. Wrapped to 8 it would select the model whose Param2 is shifted, and
    // the 1 would come out as 51.
    EXPECT_EQ (item->getChildByName ("Modulation")->getStringAttribute ("Param2"), "1");
}

// The figures come from the effect manager itself: every module's units end their parameter list
// with hidden ones, so the migrated count is the count the user sees, never the whole list.
TEST (ProgramMigration, CountsFromTheRealEffectManager)
{
    // A folder already set in the environment is kept; the built-in path is only the fallback.
    if (juce::SystemStats::getEnvironmentVariable ("RIFFOLO_RESOURCE_DIR", {}).isEmpty())
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_RESOURCE_DIR, 1);
    CHVLResource::CreateInstance();
    // Created after the resources and destroyed before them at the end. No fake is installed in
    // this test, so the counts must come from the manager.
    auto* manager = CRFEffectManager::CreateInstance();
    manager->initialize();

    auto item = parse (R"(<Item Type="Effect"><Pedal1 Model="2"/><Pedal2 Model="3"/><Modulation Model="1"/>
        <Delay Model="2"/><Reverb Model="0"/><Amp Model="4"/><Cabinet Model="1"/><NoiseReduction/></Item>)");
    CRFDataCompatibleChecker::ConvertItemIfNeeded (item.get());

    using Module = CRFEffectManager::ModuleIndex;
    // Pairs each element's tag with its module number, since the tags are not in the order of the
    // enum.
    const std::pair<const char*, int> modules[] = {
        { "Pedal1", Module::kModulePedalFx1 }, { "Pedal2", Module::kModulePedalFx2 }, { "Modulation", Module::kModuleModulation },
        { "Delay", Module::kModuleDelay },     { "Reverb", Module::kModuleReverb },   { "Amp", Module::kModuleAmp },
        { "Cabinet", Module::kModuleCabinet }, { "NoiseReduction", Module::kModuleNoiseReduction }
    };
    for (const auto& [tag, module] : modules)
    {
        auto* e = item->getChildByName (tag);
        // Stops here if the element is missing, because the next lines dereference it.
        ASSERT_NE (e, nullptr) << tag;
        const int model = e->getIntAttribute ("Model");
        // Asks for the model the converted item holds. An element without a Model attribute reads
        // as model 0.
        const int expected = manager->GetNumUserParams (0, module, model);
        EXPECT_EQ (e->getIntAttribute ("NumParams"), expected) << tag;
        // The comparison is strict: at least one parameter of the unit must be hidden, otherwise
        // the two counts would agree and the check above could not tell them apart.
        EXPECT_LT (expected, manager->GetVstInstance (0, module, model)->getAeffect()->numParams) << tag;
    }

    CRFEffectManager::DestroyInstance();
    CHVLResource::DestroyInstance();
}
