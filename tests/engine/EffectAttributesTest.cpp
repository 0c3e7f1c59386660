/*
 * Compares the effect manager's built-in tables with literal expectations: module flags, model
 * names, image names, display orders, amp and cabinet pairs, and the rows describing each effect's
 * controls. One manager serves the whole suite through a static pointer, and the tests query it
 * without changing its program, so they can run in any order. Two conventions run through the
 * queries: -1 can stand for the selected module or its current model, and an "ordered" flag turns
 * the model argument into a display position. Where an index has no entry, the tests fix the
 * neutral answer, such as an empty name, -1 or a null row.
 */
#include "engine/CRFEffectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using M = CRFEffectManager;

// The tables need no units; the manager is built without initialize and holds the default program.
class EffectAttributes : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one, so the tests share this
    // instance. It has to be static because no fixture object exists yet, which is also why the
    // pointer is a static member.
    static void SetUpTestSuite() { manager = M::CreateInstance(); }
    static void TearDownTestSuite()
    {
        M::DestroyInstance();
        manager = nullptr;
    }

    static M* manager;
};

M* EffectAttributes::manager = nullptr;

// Indexed by module number. The entries add up to 107 module and model pairs, and
// EveryListKeepsItsInvariants also uses them as loop bounds, so a new model needs its count raised
// here.
const int kModelsPerModule[M::kNumModules] { 1, 18, 18, 19, 12, 1, 12, 11, 15 };
} // namespace

TEST_F (EffectAttributes, ModelCountsPerModule)
{
    for (int module = 0; module < M::kNumModules; ++module)
        EXPECT_EQ (manager->GetNumModels (module), kModelsPerModule[module]) << module;

    // GetNumModels answers 0 on both sides of the table, so a loop bounded by it simply doesn't
    // run. For GetModuleFullName, in contrast, -1 is a valid index.
    EXPECT_EQ (manager->GetNumModels (M::kNumModules), 0);
    EXPECT_EQ (manager->GetNumModels (-1), 0) << "no -1 resolution";
}

TEST_F (EffectAttributes, ModuleFlags)
{
    const char* names[] { "Gain", "Pedal FX 1", "Pedal FX 2", "Amp", "Cabinet", "Noise Reduction", "Modulation", "Delay", "Reverb" };
    for (int module = 0; module < M::kNumModules; ++module)
    {
        EXPECT_EQ (manager->GetModuleFullName (module), names[module]);
        // Module 4, the cabinet, stands apart in two flags: it alone reports a dependent module
        // and it alone can't be selected. It shares the third exception, not being disconnectable,
        // with the amp in module 3.
        EXPECT_EQ (manager->HasModuleDependentModule (module), module == 4) << module;
        EXPECT_EQ (manager->IsModuleSelectable (module), module != 4) << module;
        EXPECT_EQ (manager->CanModuleDisconnect (module), module != 3 && module != 4) << module;
        EXPECT_TRUE (manager->CanModuleOrder (module));
        EXPECT_EQ (manager->GetModuleDefaultPosition (module), juce::Point<int> (0, 0));
        // Gain, modulation, delay and reverb are marked stereo; the pedals, amp, cabinet and noise
        // reduction are not. The flag is read directly from the attribute table.
        const bool stereo = module == 0 || module == 6 || module == 7 || module == 8;
        EXPECT_EQ (M::sm_amModuleAttrs[module].stereo, stereo) << module;
    }

    // -1 is the selected module of the current program (Pedal FX 1 by default).
    EXPECT_EQ (manager->GetModuleFullName (-1), "Pedal FX 1");
    // Only -1 is resolved to the selected module. Index 9, one past the last module, and -2 get an
    // empty name or false.
    EXPECT_EQ (manager->GetModuleFullName (9), "");
    EXPECT_FALSE (manager->IsModuleSelectable (-2));
    EXPECT_FALSE (manager->HasModuleDependentModule (12));
}

TEST_F (EffectAttributes, ModelNamesAndResolution)
{
    // With `ordered` false, `model` is the real index: -1 means the program's current model, other
    // negatives give empty names, and too large a value is limited to the last model. With
    // `ordered` true it is a display position, and an unknown position gives an empty name instead
    // of being limited: 30 on the cabinet still finds the last one, while position 25 on the amp
    // finds nothing.
    struct Case { int module; int model; bool ordered; const char* full; const char* abbr; };
    const Case cases[] {
        { 4, 30, false, "Poplar 4x12", "Poplar 4x12" },       // clamped to the last cabinet
        { 3, 9, true, "Ebony 2x12", "Ebony 2x12" },           // display position 9 holds amp 13
        { 8, 13, false, "HD-Chamber", "HD-Chamber" },
        { 1, 6, false, "Blk/Org Phase", "B/O Phase" },
        { 2, 0, true, "Tube OD", "Tube OD" },
        { 3, 17, false, "Magnolia Metal", "MGN Metal" },
        { 6, 8, false, "Pitch Shifter", "P.Shifter" },
        { 7, 10, false, "Reverse Delay", "Reverse Dly" },
        { 7, 0, true, "Stereo Delay", "Stereo Dly" },
        { 5, 3, true, "Noise Reduction", "Noise Red" },
        { 5, -1, false, "Noise Reduction", "Noise Red" },
        { 0, 7, false, "Gain", "Gain" },
        { -1, -1, false, "Tube OD", "Tube OD" },              // the default program: Pedal FX 1 holds model 10
        { 3, -1, false, "Birch", "Birch" },
        { 8, -1, false, "Spring", "Spring" },
        { 9, 0, false, "", "" },
        { 3, -5, false, "", "" },
        { 3, 25, true, "", "" },                              // no such display position
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (manager->GetModelFullName (c.module, c.model, c.ordered), c.full) << c.module << "/" << c.model;
        EXPECT_EQ (manager->GetModelAbbrName (c.module, c.model, c.ordered), c.abbr) << c.module << "/" << c.model;
    }

    // GetModelAttrs takes the model first and the module second, the reverse of the name getters,
    // and both are ints, so a swap compiles. (30, 4) is therefore the same query as the case { 4,
    // 30 } above. For an unknown module it still yields an entry whose text is empty.
    EXPECT_STREQ (manager->GetModelAttrs (30, 4).fullName, "Poplar 4x12");
    EXPECT_STREQ (manager->GetModelAttrs (-1, -1).shortName, "Tube OD");
    EXPECT_STREQ (manager->GetModelAttrs (0, 11).fullName, "");
}

TEST_F (EffectAttributes, ImageNames)
{
    // `back` selects the getter, and with it the prefix: "Panel" for the back image, "Module" for
    // the stomp image. The group follows, then the model name without separators: model 6 of
    // module 1, "Blk/Org Phase", becomes "ModuleFilterBlkOrgPhase". Within a pedal module the
    // group depends on the model: 0 is Dynamics, 5 is Filter and 10 is Distortion.
    struct Case { int module; int model; bool back; const char* name; };
    const Case cases[] {
        { 1, 10, false, "ModuleDistortionTubeOD" },
        { 8, 13, true, "PanelReverbHDChamber" },
        { 2, 2, false, "ModuleDynamicsVolume" },
        { 1, 5, false, "ModuleFilterUVibe" },
        { 1, 9, false, "ModuleDistortionTrebleBoost" },
        { 1, 6, false, "ModuleFilterBlkOrgPhase" },
        { 1, 0, true, "PanelDynamicsComp" },
        { 3, 11, false, "ModuleAmpMagnoliaOD" },
        { 4, 9, true, "PanelCabHazel4x12" },
        { 0, 0, false, "ModuleDynamicsGain" },
        { 5, 0, false, "ModuleDynamicsNoiseReduction" },
        { 6, 7, false, "ModuleModRotary" },
        { 7, 7, false, "ModuleDelay2TapDelay" },
    };

    for (const auto& c : cases)
    {
        const auto name = c.back ? manager->GetModelImageBackName (c.module, c.model, false)
                                 : manager->GetModelImageStompName (c.module, c.model, false);
        EXPECT_EQ (name, c.name);
    }

    EXPECT_EQ (manager->GetModelImageStompName (1, 0, true), "ModuleDistortionTubeOD"); // display position 0
    // The name contains the group "Distortion", so this getter has resolved -1 to a real module
    // before composing it. The direct createImageName call that follows resolves the model name
    // but leaves the group out.
    EXPECT_EQ (manager->GetModelImageStompName (-1, -1, false), "ModuleDistortionTubeOD");
    // createImageName takes the group from the module as given: -1 has none.
    EXPECT_EQ (manager->createImageName (-1, -1, "Module"), "ModuleTubeOD");
    EXPECT_EQ (manager->createImageName (8, 12, "Panel"), "PanelReverbHDRoom");
}

TEST_F (EffectAttributes, DisplayOrderRoundTrip)
{
    for (int module = 1; module < M::kNumModules; ++module)
    {
        // Gain and Noise Reduction have a single model and no display order. For them
        // ConvertModelOrder gives 0 even for position 5, and the reverse lookup gives -1, so the
        // round trip below can't hold.
        if (module == 5)
            continue;

        const int n = manager->GetNumModels (module);
        // Collects the models met at positions 0 to n - 1. As each lies between 0 and n - 1, a
        // final size of n proves that the order is a permutation, with no model repeated or left
        // out.
        std::set<int> seen;
        for (int p = 0; p < n; ++p)
        {
            const int model = manager->ConvertModelOrder (module, p);
            ASSERT_GE (model, 0);
            ASSERT_LT (model, n);
            seen.insert (model);
            EXPECT_EQ (manager->GetOrderOfModelByActualModel (module, model), p) << module << "/" << p;
            // Next and previous work on display positions, not on model numbers, and stop at the
            // ends without wrapping. In module 1, model 8 sits at position 17, the last of 18, so
            // its next model is 8 again.
            EXPECT_EQ (manager->GetNextOrderedModel (module, model), manager->ConvertModelOrder (module, std::min (p + 1, n - 1)));
            EXPECT_EQ (manager->GetPrevOrderedModel (module, model), manager->ConvertModelOrder (module, std::max (p - 1, 0)));
        }
        EXPECT_EQ ((int) seen.size(), n) << "module " << module << " shows every model once";
        // Positions outside the order give -1 here, although stepping past an end stays on the
        // last or first model.
        EXPECT_EQ (manager->ConvertModelOrder (module, n), -1);
        EXPECT_EQ (manager->ConvertModelOrder (module, -1), -1);
    }

    // The calls run while the table is being built, so `what` is needed to tell which one failed.
    // The delay rows show the order at work: model 0 has position 10, the last of 11, and is
    // reached by stepping on from model 1. ConvertModelOrder doesn't resolve module -1 to the
    // selected module; it answers -1.
    struct Case { const char* what; int value; int expected; };
    const Case cases[] {
        { "ConvertModelOrder(1, 0)", manager->ConvertModelOrder (1, 0), 10 },
        { "ConvertModelOrder(0, 5)", manager->ConvertModelOrder (0, 5), 0 },
        { "ConvertModelOrder(5, 0)", manager->ConvertModelOrder (5, 0), 0 },
        { "ConvertModelOrder(9, 0)", manager->ConvertModelOrder (9, 0), -1 },
        { "ConvertModelOrder(-1, 0)", manager->ConvertModelOrder (-1, 0), -1 },
        { "OrderOf(1, 8)", manager->GetOrderOfModelByActualModel (1, 8), 17 },
        { "OrderOf(4, 5)", manager->GetOrderOfModelByActualModel (4, 5), 0 },
        { "OrderOf(7, 0)", manager->GetOrderOfModelByActualModel (7, 0), 10 },
        { "OrderOf(0, 0)", manager->GetOrderOfModelByActualModel (0, 0), -1 },
        { "Next(1, 8)", manager->GetNextOrderedModel (1, 8), 8 },
        { "Next(1, 0)", manager->GetNextOrderedModel (1, 0), 1 },
        { "Prev(1, 10)", manager->GetPrevOrderedModel (1, 10), 10 },
        { "Next(7, 1)", manager->GetNextOrderedModel (7, 1), 0 },
        { "Next(5, 0)", manager->GetNextOrderedModel (5, 0), -1 },
        { "Next(3, 25)", manager->GetNextOrderedModel (3, 25), -1 },
        { "Prev(9, 0)", manager->GetPrevOrderedModel (9, 0), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.value, c.expected) << c.what;
}

TEST_F (EffectAttributes, AmpCabinetCombinations)
{
    // Both sets detect duplicates: insert().second is false when the element is already there.
    // Unique pairs are needed for the lookup from amp and cabinet back to an index, unique cells
    // for the lookup by row and column.
    std::set<std::pair<int, int>> pairs, cells;
    std::vector<int> ampCount (M::kNumAmpModels, 0);

    for (int i = 0; i < M::kNumAmpCabCombinations; ++i)
    {
        const auto& c = M::sm_amAmpCabCombinations[i];
        // The catalogue has four rows, and the index runs down a column before moving to the next:
        // row 2 of column 4 is 4 * 4 + 2 = 18.
        EXPECT_EQ (i, c.catalogColumn * 4 + c.catalogRow) << "filled column by column";
        EXPECT_TRUE (pairs.insert ({ c.ampModel, c.cabinetModel }).second) << i;
        EXPECT_TRUE (cells.insert ({ c.catalogRow, c.catalogColumn }).second) << i;
        ++ampCount[(size_t) c.ampModel];

        int amp = -1, cabinet = -1;
        // The overloads differ only in their arguments: an index with two outputs, an amp and
        // cabinet returning the index, and further down a row and column with two outputs.
        manager->GetAmpCabCombination (i, amp, cabinet);
        EXPECT_EQ (manager->GetAmpCabCombination (amp, cabinet), i);
        EXPECT_TRUE (manager->IsAmpCabCombination (amp, cabinet));

        // Starting at -1 makes a lookup that writes nothing fail the comparison, since the outputs
        // are left alone when there is no entry.
        int cellAmp = -1, cellCabinet = -1;
        manager->GetAmpCabCombination (c.catalogRow, c.catalogColumn, cellAmp, cellCabinet);
        EXPECT_EQ (cellAmp, amp);
        EXPECT_EQ (cellCabinet, cabinet);
    }

    // Amp 0 appears with two cabinets and the other 18 amps with one each, which makes 2 + 18 = 20
    // entries. An amp alone is therefore not enough to identify a combination.
    for (int amp = 0; amp < M::kNumAmpModels; ++amp)
        EXPECT_EQ (ampCount[(size_t) amp], amp == 0 ? 2 : 1) << "amp " << amp;

    EXPECT_EQ (manager->GetAmpCabCombination (0, 6), 2);
    EXPECT_EQ (manager->GetAmpCabCombiName (2), "Acacia");
    EXPECT_EQ (manager->GetAmpCabCombiModuleImageName (18), "ModuleCombiMagnoliaMetal");
    EXPECT_EQ (manager->GetAmpCabCombination (3, 5), -1);
    EXPECT_FALSE (manager->IsAmpCabCombination (3, 5));

    // Row 3 of column 4 is 4 * 4 + 3 = 19, the last entry of the table.
    int amp = -1, cabinet = -1;
    manager->GetAmpCabCombination (3, 4, amp, cabinet);
    EXPECT_EQ (amp, 18);
    EXPECT_EQ (cabinet, 6);

    // Outside the table: outputs stay as they were, names are empty.
    amp = 77, cabinet = 88;
    // The row needs its own limit. Row 4 of column 0 would compute to index 4, which is a valid
    // entry belonging to row 0 of column 1, so checking only the resulting index would let it
    // through.
    manager->GetAmpCabCombination (4, 0, amp, cabinet);
    manager->GetAmpCabCombination (20, amp, cabinet);
    manager->GetAmpCabCombination (-1, amp, cabinet);
    EXPECT_EQ (amp, 77);
    EXPECT_EQ (cabinet, 88);
    EXPECT_EQ (manager->GetAmpCabCombiName (20), "");
    EXPECT_EQ (manager->GetAmpCabCombiModuleImageName (-1), "");
}

TEST_F (EffectAttributes, MetronomeSoundNames)
{
    // The position is the voice number, with the _acc entry of a sound on the even voice and its
    // _normal entry on the odd one after it. Reordering the names would attach sounds to other
    // voices.
    const std::string names[] { "Click_acc", "Click_normal", "SideStick_acc", "SideStick_normal",
                                "Cowbell_acc", "Cowbell_normal", "HiHat_acc", "HiHat_normal" };
    for (int v = 0; v < M::kNumMetronomeVoices; ++v)
        EXPECT_EQ (M::sm_asMetronomeResName[v], names[v]);
}

TEST_F (EffectAttributes, RowCountsOfTheParameterLists)
{
    // In each case `rows` is the sum of `parameters` and `bypasses`; Duo Phase { 6, 5 } has 5 + 2
    // = 7. Single-model modules ignore the model, so Gain accepts 55. Elsewhere a model past the
    // end gives zero rows and is not limited to the last one, as it would be for names.
    struct Case { int module; int model; int rows; int parameters; int bypasses; };
    const Case cases[] {
        { 0, 0, 2, 1, 1 }, { 0, 55, 2, 1, 1 }, { 5, -3, 2, 1, 1 },
        { 3, 18, 8, 7, 1 }, { 3, 19, 0, 0, 0 },
        { 4, 0, 1, 0, 1 },
        { 8, 1, 7, 6, 1 }, { 8, 0, 6, 5, 1 }, { 8, 14, 7, 6, 1 }, { 8, 15, 0, 0, 0 },
        { 1, 3, 5, 4, 1 }, { 2, 17, 4, 3, 1 }, { 1, 18, 0, 0, 0 },
        { 6, 5, 7, 5, 2 }, { 6, 3, 8, 7, 1 },
        { 7, 9, 6, 5, 1 }, { 7, 7, 7, 6, 1 },
        { 9, 0, 0, 0, 0 }, { -2, 0, 0, 0, 0 },
        { -1, -1, 4, 3, 1 }, // Tube OD on the selected Pedal FX 1
    };

    for (const auto& c : cases)
    {
        // GetNumParamAttrs takes the model before the module, while the two counts below take the
        // module first. Swapped arguments would compile and query another list.
        EXPECT_EQ (manager->GetNumParamAttrs (c.model, c.module), c.rows) << c.module << "/" << c.model;
        EXPECT_EQ (manager->GetNumVstParams (c.module, c.model), c.parameters) << c.module << "/" << c.model;
        EXPECT_EQ (manager->GetNumBypassParams (c.module, c.model), c.bypasses) << c.module << "/" << c.model;
    }

    // The seven parameters hold for the entire amp range, and the cabinets have none: their list
    // consists of the bypass row alone.
    for (int model = 0; model < M::kNumAmpModels; ++model)
        EXPECT_EQ (manager->GetNumVstParams (M::kModuleAmp, model), 7) << "amp " << model;
    for (int model = 0; model < M::kNumCabinetModels; ++model)
        EXPECT_EQ (manager->GetNumVstParams (M::kModuleCabinet, model), 0) << "cabinet " << model;
}

// Every list: parameter rows first, at least one bypass switch (two only for Duo Phase), a hint per parameter.
TEST_F (EffectAttributes, EveryListKeepsItsInvariants)
{
    std::set<const tagParamAttributes*> lists;

    for (int module = 0; module < M::kNumModules; ++module)
    {
        for (int model = 0; model < kModelsPerModule[module]; ++model)
        {
            const int rows = manager->GetNumParamAttrs (model, module);
            const int parameters = manager->GetNumVstParams (module, model);
            ASSERT_GT (rows, 0);
            // The address of row 0 identifies a list. The 107 pairs visited lead to 89 addresses
            // because the 18 lists of Pedal FX 1 come back for Pedal FX 2: 107 - 18 = 89. Copying
            // a list for one slot would raise the count.
            lists.insert (manager->GetParamAttrs (0, module, model));

            for (int row = 0; row < rows; ++row)
            {
                const auto* r = manager->GetParamAttrs (row, module, model);
                ASSERT_NE (r, nullptr);
                // The parameter count is also the index of the first bypass row. Duo Phase has 7
                // rows and 5 parameters, so rows 0 to 4 are of kind 0 and rows 5 and 6 of kind 1.
                EXPECT_EQ (r->rowKind, row < parameters ? 0 : 1) << module << "/" << model << " row " << row;
                if (r->rowKind == 1)
                {
                    EXPECT_EQ (r->controlKind, 1);
                    EXPECT_STREQ (r->hintKey, "");
                }
                else
                {
                    // rfind with start position 0 can match only at the beginning, so this tests
                    // for the prefix "Hint_" and not for the text somewhere in the key.
                    EXPECT_NE (std::string (r->hintKey).rfind ("Hint_", 0), std::string::npos);
                    // Control kinds from 2 upwards need a second image, and the lower kinds must
                    // leave it empty. The wah slider checked in the next test is kind 2 and has
                    // both a back and a top image.
                    EXPECT_EQ (r->controlKind >= 2, std::string (r->secondImageName).size() > 0);
                }
                EXPECT_GT (std::string (r->imageName).size(), 0u);
            }
            // A null row marks either side of the list, so callers can test the pointer instead of
            // comparing with the row count.
            EXPECT_EQ (manager->GetParamAttrs (rows, module, model), nullptr);
            EXPECT_EQ (manager->GetParamAttrs (-1, module, model), nullptr);

            const bool duoPhase = module == 6 && model == 5;
            EXPECT_EQ (manager->GetNumBypassParams (module, model), duoPhase ? 2 : 1) << module << "/" << model;
        }
    }

    // Pedal slots 1 and 2 share their lists; the others make 89 lists in all.
    EXPECT_EQ (lists.size(), 89u);
}

TEST_F (EffectAttributes, ControlsOfTellingRows)
{
    using P = juce::Point<int>;

    // These getters take the row, then the module, then the model. Row 6 is the flanger's last
    // parameter, as its list has seven of them before the bypass.
    EXPECT_EQ (manager->GetParamControlType (6, M::kModuleModulation, 3), 1);
    EXPECT_FALSE (manager->HasParamMultipleStates (6, M::kModuleModulation, 3)) << "the flanger's LFO trigger has one state";
    EXPECT_EQ (manager->GetParamControlPosition (6, M::kModuleModulation, 3), P (0, 35));
    EXPECT_EQ (manager->GetParamControlType (2, M::kModulePedalFx1, 3), 2);
    EXPECT_EQ (manager->GetParamControlImageName (2, M::kModulePedalFx1, 3),
               juce::StringArray ({ "SliderPexaWahBack", "SliderVolumePedalTop" }));
    EXPECT_EQ (manager->GetParamTooltipOffset (2, M::kModulePedalFx1, 3), P (5, 5));
    EXPECT_EQ (manager->GetParamTooltipOffset (3, M::kModulePedalFx2, 3), P (8, 8));
    EXPECT_EQ (manager->GetParamTooltipOffset (4, M::kModulePedalFx1, 3), P (8, 8));
    EXPECT_STREQ (manager->GetParamAttrs (3, M::kModulePedalFx1, 3)->hintKey, "Hint_Pedal_PexaWah_Type");
    for (int model = 12; model <= 14; ++model)
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ (manager->GetParamControlType (row, M::kModuleReverb, model), 3) << model << " row " << row;

    // A cabinet has no parameters, so its row 0 is already the bypass switch. The array keeps two
    // entries even though the second image is empty.
    EXPECT_EQ (manager->GetParamControlImageName (0, M::kModuleCabinet, 7),
               juce::StringArray ({ "EffectButtonAmpToggle", "" }));
    EXPECT_EQ (manager->GetParamTooltipOffset (3, M::kModulePedalFx1, 4), P (60, 12));
    EXPECT_EQ (manager->GetParamTooltipOffset (1, M::kModulePedalFx2, 2), P (8, 8)) << "the volume pedal's bypass";
    EXPECT_EQ (manager->GetParamBypassPosition (0, M::kModuleModulation, 8), P (100, -100));
    // The bypass getters count from the first bypass row, not from the top of the list. Index 1 on
    // Duo Phase is its second switch, which is row 5 + 1 = 6 of the list.
    EXPECT_EQ (manager->GetParamBypassImageName (1, M::kModuleModulation, 5), "EffectButtonDuoPhase");
    EXPECT_TRUE (manager->HasParamBypassMultipleStates (1, M::kModuleModulation, 5));
    EXPECT_EQ (manager->GetParamBypassPosition (1, M::kModuleModulation, 5), P (100, 0));
    EXPECT_EQ (manager->GetParamBypassImageName (0, M::kModuleModulation, 5), "EffectButtonRackSquare");
    EXPECT_FALSE (manager->HasParamBypassMultipleStates (0, M::kModulePedalFx1, 10));
    EXPECT_EQ (manager->GetParamBypassImageName (0, M::kModulePedalFx1, 10), "EffectButtonTubeOD");
    EXPECT_EQ (manager->GetParamBypassPosition (0, M::kModulePedalFx1, 12), P (60, 0));
    EXPECT_EQ (manager->GetParamControlPosition (4, M::kModuleDelay, 9), P (516, 36));
    EXPECT_TRUE (manager->HasParamMultipleStates (4, M::kModuleDelay, 9));
    EXPECT_STREQ (manager->GetParamAttrs (0, M::kModuleReverb, 14)->hintKey, "Hint_Reverb_HDHall_PreLPF");
    EXPECT_EQ (manager->GetParamControlPosition (0, M::kModuleReverb, 14), P (206, 16));
    // Row order doesn't follow the layout from left to right: on amp 0, row 5 is at x = 456 and
    // row 6 at 381, whereas amp 1 has row 6 at 456. Positions have to be read per row and can't be
    // computed from the index.
    EXPECT_EQ (manager->GetParamControlPosition (5, M::kModuleAmp, 0), P (456, 47)) << "the Alder's Output knob";
    EXPECT_EQ (manager->GetParamControlPosition (6, M::kModuleAmp, 0), P (381, 47)) << "the Alder's Presence knob";
    EXPECT_EQ (manager->GetParamControlPosition (6, M::kModuleAmp, 1), P (456, 47));
    EXPECT_STREQ (manager->GetParamAttrs (1, M::kModuleAmp, 5)->hintKey, "Hint_Amp_Common_GlowcoreGain");

    // No row: answers none.
    EXPECT_EQ (manager->GetParamAttrs (0, M::kModulePedalFx1, 18), nullptr);
    EXPECT_EQ (manager->GetParamControlType (9, M::kModulePedalFx1, 3), -1);
    EXPECT_EQ (manager->GetParamControlImageName (0, 9, 0).size(), 0);
    // The wah has a single bypass switch, so index 1 finds none, although row 1 of its list
    // exists.
    EXPECT_EQ (manager->GetParamBypassImageName (1, M::kModulePedalFx1, 3), "");
    EXPECT_EQ (manager->GetParamBypassPosition (-1, 6, 5), P (0, 0));
    // Row 0 is a parameter and does have a hint key, so the empty answer comes from the missing
    // text.
    EXPECT_EQ (manager->GetParamTooltip (0, M::kModulePedalFx1, 3), "") << "no resources loaded in this test";
}
