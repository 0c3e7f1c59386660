/*
 * Holds the fixed tables that describe the modules and their models, and answers lookups on them
 * by module number, model number or display position. Public queries mostly turn -1 into the
 * current program's selection, then pick a table through modelListOf or orderListOf and read a row
 * with a range check. A model number is a row index in its table, while the order tables translate
 * display positions into those numbers. Amplifier and cabinet pairs have their own catalog,
 * searched by index, by pair or by grid cell. The tables are constant, so the only changing state
 * read here is the current guitar program.
 */
#include "engine/CRFEffectManager.h"

#include <algorithm>

// Module and model attributes, display orders and amp-cabinet combinations.

const tagModuleAttributes CRFEffectManager::sm_amModuleAttrs[kNumModules] {
    // name, default position, can order, can disconnect, selectable, dependent module, stereo
    { "Gain", { 0, 0 }, true, true, true, -1, true },
    { "Pedal FX 1", { 0, 0 }, true, true, true, -1, false },
    { "Pedal FX 2", { 0, 0 }, true, true, true, -1, false },
    { "Amp", { 0, 0 }, true, false, true, -1, false },
    { "Cabinet", { 0, 0 }, true, false, false, kModuleAmp, false },
    { "Noise Reduction", { 0, 0 }, true, true, true, -1, false },
    { "Modulation", { 0, 0 }, true, true, true, -1, true },
    { "Delay", { 0, 0 }, true, true, true, -1, true },
    { "Reverb", { 0, 0 }, true, true, true, -1, true },
};

// One row only, so Gain needs no order table and ConvertModelOrder answers 0 for it.
const tagModelAttributes CRFEffectManager::sm_amModelGainAttrs[1] {
    { "Gain", "Gain" },
};

// Both pedal slots share these rows. The row index is the model number used by the order table, by
// groupWord and by the wah handling in the chain code, so inserting a row in the middle shifts all
// of them. The first string also feeds the image name, so changing it changes the image that is
// looked up.
const tagModelAttributes CRFEffectManager::sm_amModelPedalAttrs[kNumPedalModels] {
    { "Comp", "Comp" },
    { "Acoustic", "Acoustic" },
    { "Volume", "Volume" },
    { "Pexa Wah", "Pexa Wah" },
    { "Auto Wah", "Auto Wah" },
    { "U-Vibe", "U-Vibe" },
    { "Blk/Org Phase", "B/O Phase" },
    { "Octave", "Octave" },
    { "Ring Modulator", "Ring Mod" },
    { "Treble Boost", "Tre.Boost" },
    { "Tube OD", "Tube OD" },
    { "Super OD", "Super OD" },
    { "Boutique", "Boutique" },
    { "Fat Dist", "Fat Dist" },
    { "Orange Dist", "Org Dist" },
    { "Metal Dist", "Metal Dist" },
    { "Fuzz", "Fuzz" },
    { "OctaFuzz", "OctaFuzz" },
};

// Row numbers are the ampModel values of the combination catalog: its entry for Ebony 2x12 stores
// 13, the row of that name here.
const tagModelAttributes CRFEffectManager::sm_amModelAmpAttrs[kNumAmpModels] {
    { "Alder", "Alder" },
    { "Aspen", "Aspen" },
    { "Birch", "Birch" },
    { "Beech", "Beech" },
    { "Hemlock", "Hemlock" },
    { "JUNIPER", "JUNIPER" },
    { "Larch", "Larch" },
    { "Linden", "Linden" },
    { "Maple", "Maple" },
    { "Redwood", "Redwood" },
    { "Hickory", "Hickory" },
    { "Magnolia OD", "MGN OD" },
    { "Magnolia CL", "MGN CL" },
    { "Ebony 2x12", "Ebony 2x12" },
    { "Walnut 1x12", "Walnut 1x12" },
    { "Walnut 4x10", "Walnut 4x10" },
    { "Maple2", "Maple2" },
    { "Magnolia Metal", "MGN Metal" },
    { "Mahogany", "Mahogany" },
};

// Numbered separately from the amplifiers even where names match: Alder is amplifier 0 but cabinet
// 5.
const tagModelAttributes CRFEffectManager::sm_amModelCabAttrs[kNumCabinetModels] {
    { "Walnut 1x8", "Walnut 1x8" },
    { "Walnut 1x12", "Walnut 1x12" },
    { "Walnut 4x10", "Walnut 4x10" },
    { "Ebony 2x10", "Ebony 2x10" },
    { "Ebony 2x12", "Ebony 2x12" },
    { "Alder", "Alder" },
    { "Birch", "Birch" },
    { "Spruce", "Spruce" },
    { "Sequoia", "Sequoia" },
    { "Hazel 4x12", "Hazel 4x12" },
    { "Tamarind 4x12", "Tamarind 4x12" },
    { "Poplar 4x12", "Poplar 4x12" },
};

const tagModelAttributes CRFEffectManager::sm_amModelNoiseRedAttrs[1] {
    { "Noise Reduction", "Noise Red" },
};

// The short name is for display only; image names are built from the full one.
const tagModelAttributes CRFEffectManager::sm_amModelModAttrs[kNumModModels] {
    { "Classic Chorus", "CL Chorus" },
    { "Multi Tap Chorus", "MT Chorus" },
    { "Stereo Chorus", "ST Chorus" },
    { "Classic Flanger", "CL Flanger" },
    { "Bi Chorus", "Bi Chorus" },
    { "Duo Phase", "Duo Phase" },
    { "Textrem", "Textrem" },
    { "Rotary", "Rotary" },
    { "Pitch Shifter", "P.Shifter" },
    { "Mod Delay", "Mod Delay" },
    { "Filtron", "Filtron" },
    { "Talk Mod", "Talk Mod" },
};

// Hold Delay has to stay at row 9, because the footswitch handling in the chain code compares
// against that number.
const tagModelAttributes CRFEffectManager::sm_amModelDelayAttrs[kNumDelayModels] {
    { "Echo Plus", "Echo Plus" },
    { "Multi Head", "Multi Head" },
    { "Analog Delay", "Analog Dly" },
    { "Mod Delay", "Mod Dly" },
    { "Sweep Delay", "Sweep Dly" },
    { "Stereo Delay", "Stereo Dly" },
    { "Cross Delay", "Cross Dly" },
    { "2 Tap Delay", "2 Tap Dly" },
    { "Rhythm Delay", "Rhythm Dly" },
    { "Hold Delay", "Hold Dly" },
    { "Reverse Delay", "Reverse Dly" },
};

const tagModelAttributes CRFEffectManager::sm_amModelReverbAttrs[kNumReverbModels] {
    { "Slap", "Slap" },
    { "Gate", "Gate" },
    { "Spring", "Spring" },
    { "Bounce", "Bounce" },
    { "Plate", "Plate" },
    { "Garage", "Garage" },
    { "Chamber", "Chamber" },
    { "Canyon", "Canyon" },
    { "Room", "Room" },
    { "Studio", "Studio" },
    { "Hall", "Hall" },
    { "Arena", "Arena" },
    { "HD-Room", "HD-Room" },
    { "HD-Chamber", "HD-Chamber" },
    { "HD-Hall", "HD-Hall" },
};

// Index is the display position, value is the model number. This and the other order tables list
// each model exactly once, which lets positionInOrder reverse them without ambiguity. Here the
// nine distortion models, numbers 9 to 17, fill positions 0 to 8.
const int CRFEffectManager::sm_aiPedalModelOrder[kNumPedalModels] { 10, 11, 14, 15, 13, 16, 17, 9, 12, 2, 3, 4, 0, 1, 7, 6, 5, 8 };
// Follows the model numbers up to Maple at position 8, then jumps: position 9 shows model 13,
// Ebony 2x12.
const int CRFEffectManager::sm_aiAmpModelOrder[kNumAmpModels] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 12, 11, 9, 10, 16, 17, 18 };
const int CRFEffectManager::sm_aiCabinetModelOrder[kNumCabinetModels] { 5, 6, 8, 7, 9, 10, 3, 4, 0, 1, 2, 11 };
// Models 3 and 4 are swapped so that Bi Chorus sits with the other choruses, ahead of Classic
// Flanger.
const int CRFEffectManager::sm_aiModModelOrder[kNumModModels] { 0, 1, 2, 4, 3, 5, 10, 8, 6, 7, 9, 11 };
const int CRFEffectManager::sm_aiDelayModelOrder[kNumDelayModels] { 5, 6, 7, 8, 9, 10, 3, 4, 2, 1, 0 };
// Position and model number are equal here, but the table is still needed: without it orderListOf
// would give no list and stepping through the reverbs would return -1.
const int CRFEffectManager::sm_aiReverbModelOrder[kNumReverbModels] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };

// Filled column by column into the 4 × 5 catalog: index = column × 4 + row.
const tagAmpCabCombination CRFEffectManager::sm_amAmpCabCombinations[kNumAmpCabCombinations] {
    { 0, 5, 0, 0, "ModuleCombiALDER", "Alder" },
    { 1, 5, 1, 0, "ModuleCombiASPEN", "Aspen" },
    { 0, 6, 2, 0, "ModuleCombiAcacia", "Acacia" },
    { 2, 6, 3, 0, "ModuleCombiBIRCH", "Birch" },
    { 3, 6, 0, 1, "ModuleCombiBEECH", "Beech" },
    { 4, 9, 1, 1, "ModuleCombiHemlock", "Hemlock" },
    { 5, 9, 2, 1, "ModuleCombiJuniper", "JUNIPER" },
    { 6, 10, 3, 1, "ModuleCombiLarch", "Larch" },
    { 7, 10, 0, 2, "ModuleCombiLinden", "Linden" },
    { 8, 10, 1, 2, "ModuleCombiMaple", "Maple" },
    { 13, 4, 2, 2, "ModuleCombiEbony2x12", "Ebony 2x12" },
    { 14, 1, 3, 2, "ModuleCombiWalnut1x12", "Walnut 1x12" },
    { 15, 2, 0, 3, "ModuleCombiWalnut4x10", "Walnut 4x10" },
    { 12, 9, 1, 3, "ModuleCombiMagnoliaCL", "Magnolia CL" },
    { 11, 9, 2, 3, "ModuleCombiMagnoliaOD", "Magnolia OD" },
    { 9, 11, 3, 3, "ModuleCombiRedwood", "Redwood" },
    { 10, 11, 0, 4, "ModuleCombiHickory", "Hickory" },
    { 16, 10, 1, 4, "ModuleCombiMaple2", "Maple2" },
    { 17, 9, 2, 4, "ModuleCombiMagnoliaMetal", "Magnolia Metal" },
    { 18, 6, 3, 4, "ModuleCombiMahogany", "Mahogany" },
};

// Accented and normal samples alternate, so an even index is the accent and the next odd one its
// normal partner, as with 4 and 5 for the cowbell.
const char* const CRFEffectManager::sm_asMetronomeResName[kNumMetronomeVoices] {
    "Click_acc", "Click_normal", "SideStick_acc", "SideStick_normal",
    "Cowbell_acc", "Cowbell_normal", "HiHat_acc", "HiHat_normal",
};

namespace
{
// A view of one static model table. It owns nothing, and null rows go with a count of 0.
struct ModelList
{
    const tagModelAttributes* rows;
    int count;
};

// The same kind of view for a display order. An empty one has count 0, so loops over it end before
// touching the null pointer.
struct OrderList
{
    const int* entries;
    int count;
};

constexpr bool isModule (int module) noexcept { return module >= 0 && module < CRFEffectManager::kNumModules; }

// The counts are the same constants that size the arrays, so rows and count cannot drift apart.
// Any number outside the cases, including an unresolved -1, gives the empty list.
ModelList modelListOf (int module) noexcept
{
    using M = CRFEffectManager;
    switch (module)
    {
        case M::kModuleGain:           return { M::sm_amModelGainAttrs, 1 };
        case M::kModulePedalFx1:
        case M::kModulePedalFx2:       return { M::sm_amModelPedalAttrs, M::kNumPedalModels };
        case M::kModuleAmp:            return { M::sm_amModelAmpAttrs, M::kNumAmpModels };
        case M::kModuleCabinet:        return { M::sm_amModelCabAttrs, M::kNumCabinetModels };
        case M::kModuleNoiseReduction: return { M::sm_amModelNoiseRedAttrs, 1 };
        case M::kModuleModulation:     return { M::sm_amModelModAttrs, M::kNumModModels };
        case M::kModuleDelay:          return { M::sm_amModelDelayAttrs, M::kNumDelayModels };
        case M::kModuleReverb:         return { M::sm_amModelReverbAttrs, M::kNumReverbModels };
        default:                       return { nullptr, 0 };
    }
}

// Modules 0 and 5 have a single model and no order table.
OrderList orderListOf (int module) noexcept
{
    using M = CRFEffectManager;
    switch (module)
    {
        case M::kModulePedalFx1:
        case M::kModulePedalFx2:   return { M::sm_aiPedalModelOrder, M::kNumPedalModels };
        case M::kModuleAmp:        return { M::sm_aiAmpModelOrder, M::kNumAmpModels };
        case M::kModuleCabinet:    return { M::sm_aiCabinetModelOrder, M::kNumCabinetModels };
        case M::kModuleModulation: return { M::sm_aiModModelOrder, M::kNumModModels };
        case M::kModuleDelay:      return { M::sm_aiDelayModelOrder, M::kNumDelayModels };
        case M::kModuleReverb:     return { M::sm_aiReverbModelOrder, M::kNumReverbModels };
        default:                   return { nullptr, 0 };
    }
}

// Reverses an order table by linear search. For Delay, model 2 is found at position 8. An empty
// list or an unlisted model gives -1.
int positionInOrder (const OrderList& order, int model) noexcept
{
    for (int p = 0; p < order.count; ++p)
        if (order.entries[p] == model)
            return p;
    return -1;
}

// Returns null for an unknown module, which the attribute getters turn into an empty or false
// answer.
const tagModuleAttributes* moduleRecord (int module) noexcept
{
    return isModule (module) ? &CRFEffectManager::sm_amModuleAttrs[module] : nullptr;
}

const tagAmpCabCombination* combination (int index) noexcept
{
    return index >= 0 && index < CRFEffectManager::kNumAmpCabCombinations ? &CRFEffectManager::sm_amAmpCabCombinations[index]
                                                                           : nullptr;
}

// A namespace constant rather than a local, because modelRecord returns it by reference.
const tagModelAttributes kNoModel { "", "" };

// A model above the list's last selects the last; a negative model or an unknown module has no record.
const tagModelAttributes& modelRecord (int module, int model) noexcept
{
    const ModelList list = modelListOf (module);
    if (list.rows == nullptr || model < 0)
        return kNoModel;
    // Delay has 11 rows, so model 20 becomes row 10, Reverse Delay. The count is at least 1
    // whenever rows is set, so the index cannot go negative.
    return list.rows[std::min (model, list.count - 1)];
}

// Gives the middle part of an image name. Outside the pedals it depends on the module alone; for
// the pedals it depends on the model number, so these ranges have to follow the order of the pedal
// table.
const char* groupWord (int module, int model) noexcept
{
    using M = CRFEffectManager;
    switch (module)
    {
        case M::kModuleGain:
        case M::kModuleNoiseReduction: return "Dynamics";
        case M::kModuleAmp:            return "Amp";
        case M::kModuleCabinet:        return "Cab";
        case M::kModuleModulation:     return "Mod";
        case M::kModuleDelay:          return "Delay";
        case M::kModuleReverb:         return "Reverb";
        case M::kModulePedalFx1:
        case M::kModulePedalFx2:
            // Rows 0 and 2 are Comp and Volume.
            if (model == 0 || model == 2)
                return "Dynamics";
            // Covers Acoustic and the rows from Pexa Wah to Ring Modulator; from Treble Boost at 9
            // onwards the word is Distortion.
            if (model == 1 || (model >= 3 && model <= 8))
                return "Filter";
            return "Distortion";
        default:
            return "";
    }
}

// Joins prefix, group word and full name, dropping spaces, slashes, hyphens and apostrophes from
// the name only. Prefix Panel with pedal model 6, Blk/Org Phase, gives PanelFilterBlkOrgPhase.
juce::String imageName (const juce::String& prefix, int module, int model)
{
    return prefix + groupWord (module, model) + juce::String (modelRecord (module, model).fullName).removeCharacters (" /-'");
}
} // namespace

// Only -1 is replaced. Other numbers pass through unchecked, so callers still have to test the
// range before indexing.
int CRFEffectManager::ResolveModule (int module) const noexcept
{
    return module == -1 ? GetCurrentGuitarProgram().selectedModule : module;
}

// Expects a module that has already been resolved: with module -1 and model -1 it returns -1
// instead of the selected module's model.
int CRFEffectManager::ResolveModel (int module, int model) const noexcept
{
    if (model != -1)
        return model;
    return isModule (module) ? GetCurrentGuitarProgram().modules[(size_t) module].model : -1;
}

// Adds a module range check to ConvertModelOrder, and shares its -1 for a position outside the
// order.
int CRFEffectManager::OrderedToModel (int module, int position) const noexcept
{
    return isModule (module) ? ConvertModelOrder (module, position) : -1;
}

juce::String CRFEffectManager::GetModuleFullName (int module) const
{
    const auto* r = moduleRecord (ResolveModule (module));
    return r != nullptr ? juce::String (r->fullName) : juce::String();
}

// An unknown module gives the origin, the same value as the table rows hold, so the result cannot
// be used to detect a bad number.
juce::Point<int> CRFEffectManager::GetModuleDefaultPosition (int module) const
{
    const auto* r = moduleRecord (ResolveModule (module));
    return r != nullptr ? juce::Point<int> (r->defaultPosition.x, r->defaultPosition.y) : juce::Point<int>();
}

bool CRFEffectManager::CanModuleOrder (int module) const
{
    const auto* r = moduleRecord (ResolveModule (module));
    return r != nullptr && r->canOrder;
}

// False for the amplifier and the cabinet, and also for an unknown module.
bool CRFEffectManager::CanModuleDisconnect (int module) const
{
    const auto* r = moduleRecord (ResolveModule (module));
    return r != nullptr && r->canDisconnect;
}

bool CRFEffectManager::IsModuleSelectable (int module) const
{
    const auto* r = moduleRecord (ResolveModule (module));
    return r != nullptr && r->selectable;
}

// Only the cabinet row names another module, the amplifier, so this is true for the cabinet alone.
bool CRFEffectManager::HasModuleDependentModule (int module) const
{
    const auto* r = moduleRecord (ResolveModule (module));
    return r != nullptr && r->dependentModule != -1;
}

// Does not resolve -1 to the selected module; it returns 0 for that as for other unknown numbers.
int CRFEffectManager::GetNumModels (int module) const
{
    return modelListOf (module).count;
}

// Takes the model first and the module second, the reverse of the name getters below. The
// reference points into a static table or to kNoModel, so it stays valid after the program
// changes.
const tagModelAttributes& CRFEffectManager::GetModelAttrs (int model, int module) const
{
    module = ResolveModule (module);
    return modelRecord (module, ResolveModel (module, model));
}

// With ordered set, model is read as a display position: Delay position 0 gives model 5, Stereo
// Delay. A position past the end becomes -1 and ends at kNoModel, whereas a plain model number
// past the end is limited to the last row.
juce::String CRFEffectManager::GetModelFullName (int module, int model, bool ordered) const
{
    module = ResolveModule (module);
    model = ResolveModel (module, model);
    if (ordered)
        model = OrderedToModel (module, model);
    return modelRecord (module, model).fullName;
}

juce::String CRFEffectManager::GetModelAbbrName (int module, int model, bool byDisplayOrder) const
{
    module = ResolveModule (module);
    model = ResolveModel (module, model);
    if (byDisplayOrder)
        model = OrderedToModel (module, model);
    return modelRecord (module, model).shortName;
}

// Resolves module and model before building the name, so -1 still yields the right group word: the
// Delay module on model 5 gives ModuleDelayStereoDelay.
juce::String CRFEffectManager::GetModelImageStompName (int module, int model, bool ordered) const
{
    module = ResolveModule (module);
    model = ResolveModel (module, model);
    if (ordered)
        model = OrderedToModel (module, model);
    return imageName ("Module", module, model);
}

juce::String CRFEffectManager::GetModelImageBackName (int module, int model, bool ordered) const
{
    module = ResolveModule (module);
    model = ResolveModel (module, model);
    if (ordered)
        model = OrderedToModel (module, model);
    return imageName ("Panel", module, model);
}

// The group word follows the module as given; the record follows the resolved module and model.
juce::String CRFEffectManager::createImageName (int module, int model, const juce::String& prefix) const
{
    // The difference shows when module is -1. With Echo Plus selected and prefix Panel, the result
    // is PanelEchoPlus, while GetModelImageBackName gives PanelDelayEchoPlus.
    const int resolvedModule = ResolveModule (module);
    const int resolvedModel = ResolveModel (resolvedModule, model);
    const juce::String name = juce::String (modelRecord (resolvedModule, resolvedModel).fullName).removeCharacters (" /-'");
    return prefix + groupWord (module, resolvedModel) + name;
}

// The two single-model modules answer 0 for whatever position is given, even a negative one. The
// others return -1 outside their order. Module -1 is not resolved and also gives -1.
int CRFEffectManager::ConvertModelOrder (int module, int position) const
{
    if (module == kModuleGain || module == kModuleNoiseReduction)
        return 0;

    const OrderList order = orderListOf (module);
    if (order.entries == nullptr || position < 0 || position >= order.count)
        return -1;

    return order.entries[position];
}

// The inverse of ConvertModelOrder for modules with an order table. Gain and Noise Reduction have
// none, so they give -1 here although the forward conversion gives 0.
int CRFEffectManager::GetOrderOfModelByActualModel (int module, int model) const
{
    return positionInOrder (orderListOf (module), model);
}

// Steps in display order, not by model number: after modulation model 2 comes 4. There is no wrap,
// so the last model returns itself, and an unlisted model returns -1.
int CRFEffectManager::GetNextOrderedModel (int module, int model) const
{
    const OrderList order = orderListOf (module);
    const int p = positionInOrder (order, model);
    return p < 0 ? -1 : order.entries[std::min (p + 1, order.count - 1)];
}

// The mirror step, stopping at position 0. For the amplifiers, 13 goes back to 8, since those two
// are neighbours in the display order.
int CRFEffectManager::GetPrevOrderedModel (int module, int model) const
{
    const OrderList order = orderListOf (module);
    const int p = positionInOrder (order, model);
    return p < 0 ? -1 : order.entries[std::max (p - 1, 0)];
}

// Leaves amp and cabinet untouched for an index outside the catalog, so callers should set them
// beforehand.
void CRFEffectManager::GetAmpCabCombination (int index, int& amp, int& cabinet) const
{
    if (const auto* c = combination (index))
    {
        amp = c->ampModel;
        cabinet = c->cabinetModel;
    }
}

// Both numbers have to match, because an amplifier can appear more than once: amplifier 0 is at
// index 0 with cabinet 5 and at index 2 with cabinet 6. Amplifier 8 with cabinet 10 gives 9, and a
// pair not in the catalog gives -1.
int CRFEffectManager::GetAmpCabCombination (int amp, int cabinet) const
{
    for (int i = 0; i < kNumAmpCabCombinations; ++i)
        if (sm_amAmpCabCombinations[i].ampModel == amp && sm_amAmpCabCombinations[i].cabinetModel == cabinet)
            return i;
    return -1;
}

// Compares the stored row and column rather than computing an index, so it does not depend on the
// order of the entries. Row 1, column 2 finds amplifier 8 with cabinet 10. The outputs keep their
// old values when no entry has that cell.
void CRFEffectManager::GetAmpCabCombination (int row, int column, int& amp, int& cabinet) const
{
    for (const auto& c : sm_amAmpCabCombinations)
    {
        if (c.catalogRow == row && c.catalogColumn == column)
        {
            amp = c.ampModel;
            cabinet = c.cabinetModel;
            return;
        }
    }
}

bool CRFEffectManager::IsAmpCabCombination (int amp, int cabinet) const
{
    return GetAmpCabCombination (amp, cabinet) >= 0;
}

juce::String CRFEffectManager::GetAmpCabCombiName (int index) const
{
    const auto* c = combination (index);
    return c != nullptr ? juce::String (c->name) : juce::String();
}

// The image name is stored whole in the catalog and does not pass through imageName, so its
// spelling is independent of the model names.
juce::String CRFEffectManager::GetAmpCabCombiModuleImageName (int index) const
{
    const auto* c = combination (index);
    return c != nullptr ? juce::String (c->moduleImageName) : juce::String();
}

// Gives direct access to a static table that the caller must not free. count may be null;
// otherwise it receives the number of rows, or 0 together with a null result for an unknown
// module. Being static, it has no program to resolve -1 against.
const tagModelAttributes* CRFEffectManager::GetModelTable (int module, int* count) noexcept
{
    const ModelList list = modelListOf (module);
    if (count != nullptr)
        *count = list.count;
    return list.rows;
}
