/*
 * Turns the programs of a ".dwlp" file into library items and adds them to the selected list.
 * CreateItem builds one item per record: it makes the child elements by tag, lets the module
 * conversions fill them, and then puts them into the item in a fixed order. Tables indexed by a
 * type byte give the model, the bytes its parameters come from and the meaning of the
 * expression-pedal codes. ConvertExpPedalLe leaves the pedal's target and range in members that
 * the module conversions read, and ConvertRoutingLe writes the slots that the pedal conversions
 * rearrange, so both must run first.
 */
#include "convert/CRFImportDravoProgram.h"

#include "base/CHVLNumber.h"
#include "convert/CRFProgramModelInfo.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"

#include <iterator>
#include <map>

namespace
{
using Module = CRFEffectManager::ModuleIndex;

// The second pedal's model when the expression pedal is a volume pedal.
constexpr int kVolumePedalModel = 2;

// A parameter source: the record byte at `offset` minus `minus`; offset -1 is the constant 0.
struct Source
{
    int offset;
    int minus = 0;
};

// An expression-pedal entry: target parameter code -> TargetParam, with an offset on Min and Max.
struct ExpMap
{
    int code;
    int param;
    // Has to equal the minus of the parameter's Source, or the pedal's range would be off against
    // the parameter.
    int minus = 0;
};

// What one type byte becomes: in the tables the row number is the type in the record, and model is
// the number used in the item. The params fill consecutive ParamN attributes.
struct ModelRow
{
    int model;
    std::vector<Source> params;
    std::vector<ExpMap> exp;
};

// For models whose codes are the parameter numbers themselves, from 0 to count - 1.
std::vector<ExpMap> identity (int count)
{
    std::vector<ExpMap> map;
    for (int i = 0; i < count; ++i)
        map.push_back ({ i, i });
    return map;
}

// Both ends are included: bytes (14, 17) feeds four parameters.
std::vector<Source> bytes (int first, int last)
{
    std::vector<Source> sources;
    for (int i = first; i <= last; ++i)
        sources.push_back ({ i });
    return sources;
}

// Types and models part ways after row 1, because models 2 and 4 have no row: type 2 becomes model
// 3 and type 3 becomes model 5. For type 3 a first byte of 80 is stored as 80 - 50 = 30. A new row
// has to go where its type number falls.
const std::vector<ModelRow>& pedalRows()
{
    static const std::vector<ModelRow> rows = {
        { 0, { { 13 }, { 14 } }, identity (2) },
        { 1, { { 13 }, { 14 }, { 15 }, { 17 } }, identity (3) },
        { 3, bytes (14, 17), { { 0, 2 } } },
        { 5, { { 13, 50 }, { 14 }, { 15 } }, { { 0, 0, 50 }, { 1, 1 } } },
        { 6, bytes (13, 17), identity (4) },
        { 7, bytes (13, 15), identity (3) },
        { 8, bytes (13, 16), identity (4) },
        { 9, bytes (13, 15), identity (3) },
        { 10, bytes (13, 15), identity (3) },
        { 11, bytes (13, 15), identity (3) },
        { 12, bytes (13, 15), identity (3) },
        { 13, bytes (13, 15), identity (3) },
        { 14, bytes (13, 15), identity (3) },
        { 15, bytes (13, 17), identity (5) },
        { 16, bytes (13, 15), identity (3) },
        { 17, bytes (13, 15), identity (3) },
    };
    return rows;
}

// Model 2 has no row, so from type 2 on the model is the type plus one. Type 6, model 7, takes 45
// off two of its bytes and has 0 as its fifth parameter.
const std::vector<ModelRow>& modRows()
{
    static const std::vector<ExpMap> wide { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 5 } };
    static const std::vector<ModelRow> rows = {
        { 0, { { 20 }, { 21 }, { 23 }, { 24 } }, identity (3) },
        { 1, { { 20 }, { 21 }, { 23 }, { 25 } }, { { 0, 0 }, { 1, 1 }, { 2, 3 } } },
        { 3, bytes (20, 25), wide },
        { 4, bytes (20, 25), wide },
        { 5, bytes (20, 24), identity (4) },
        { 6, { { 20, 50 }, { 21 }, { 24 }, { 25 } }, { { 0, 0, 50 }, { 1, 1 }, { 2, 3 } } },
        { 7, { { 20, 45 }, { 21 }, { 23, 45 }, { 24 }, { -1 } }, { { 0, 0, 45 }, { 1, 1 }, { 2, 2, 45 }, { 3, 3 } } },
        { 8, { { 20 }, { 21 }, { 23 }, { 24 }, { 25 } }, { { 0, 0 }, { 1, 1 }, { 2, 3 }, { 3, 4 } } },
        { 9, bytes (20, 25), wide },
        { 10, bytes (20, 25), wide },
        { 11, bytes (20, 25), { { 0, 0 }, { 1, 1 }, { 2, 3 }, { 3, 5 } } },
    };
    return rows;
}

// From Param4 on; the delay time and Param2, Param3 are common to every type.
const std::vector<ModelRow>& delayRows()
{
    // Types and models agree in this table, but the codes do not follow the parameter numbers: in
    // this map code 0 stands for parameter 6, and codes 1 to 5 for parameters 0 to 4.
    static const std::vector<ExpMap> echo { { 0, 6 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 4 } };
    static const std::vector<ExpMap> stereo { { 0, 6 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } };
    static const std::vector<ExpMap> twoTap { { 0, 7 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 5 } };
    static const std::vector<ModelRow> rows = {
        { 0, { { 32 }, { 33 } }, echo },
        { 1, { { 32 }, { 33 } }, { { 0, 6 }, { 1, 1 }, { 2, 2 }, { 3, 4 } } },
        { 2, { { 33 } }, { { 0, 5 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 3 } } },
        { 3, { { 32 }, { 33 } }, echo },
        { 4, { { 32 }, { 33 } }, echo },
        { 5, { { 31 }, { 33 } }, stereo },
        { 6, { { 31 }, { 33 } }, stereo },
        { 7, { { 31 }, { 32 }, { 33 } }, twoTap },
        { 8, { { 31 }, { 32 }, { 33 } }, twoTap },
        { 9, { { 33 }, { -1 } }, { { 0, 6 }, { 1, 1 }, { 2, 2 }, { 3, 3 } } },
        { 10, { { 33 } }, { { 0, 5 }, { 1, 1 }, { 2, 2 } } },
    };
    return rows;
}

// Nothing is clamped: a byte of 20 with a minus of 50 gives -30.
int valueOf (const Source& source, const tagDWLEOrgProgParam& record)
{
    return source.offset < 0 ? 0 : record.at (source.offset) - source.minus;
}

// An empty slot is copied as empty; otherwise the target would keep its old value and a module
// would appear twice.
void copyOrder (juce::XmlElement* routing, int to, int from)
{
    const auto fromName = "Order" + juce::String (from);
    const auto toName = "Order" + juce::String (to);

    if (routing->hasAttribute (fromName))
        routing->setAttribute (toName, routing->getStringAttribute (fromName));
    else
        routing->removeAttribute (toName);
}

// Fills consecutive slots: first 2 with 2, 3, 4, 1, 5 sets Order2 to Order6.
void setOrders (juce::XmlElement* routing, int first, std::initializer_list<int> values)
{
    for (int value : values)
        routing->setAttribute ("Order" + juce::String (first++), value);
}

// The gain module moves from the first position to the last.
void moveGainLast (juce::XmlElement* routing)
{
    // 0 1 2 3 4 5 6 7 8 becomes 1 2 3 4 5 6 7 8 0. Counting up, each slot is read before it is
    // overwritten.
    for (int j = 1; j <= 8; ++j)
        copyOrder (routing, j, j + 1);
    routing->setAttribute ("Order9", 0);
}

// The record's name: up to eight characters, ended early by a 0.
juce::String nameOf (const tagDWLEOrgProgParam& record)
{
    // The field has no end mark when all eight characters are used, so the count bounds the loop
    // as well.
    juce::String name;
    for (int i = 0; i < 8 && record.name[i] != 0; ++i)
        name += (juce::juce_wchar) record.name[i];
    return name;
}

// A module's model and its figures from the model information; the element keeps its ID.
void setModule (juce::XmlElement* module, int moduleNumber, int model, int connected, CRFProgramModelInfo* info)
{
    module->setAttribute ("FxVersion", info->GetVersion (0, moduleNumber, model));
    module->setAttribute ("IsConnected", connected);
    module->setAttribute ("IsBypassed", 0);
    module->setAttribute ("NumParams", info->GetNumVstParams (moduleNumber, model));
    module->setAttribute ("Model", model);
    module->setAttribute ("ModelName", info->GetModelFullName (moduleNumber, model));
}

// The shared shape of the pedal, modulation, delay and reverb conversions.
void convertModule (juce::XmlElement* module, juce::XmlElement* expPedal, const tagDWLEOrgProgParam& record,
                    CRFProgramModelInfo& info, int moduleNumber, int switchBit, bool codeMatches, const ModelRow* row,
                    int firstParam, int minimum, int maximum)
{
    module->setAttribute ("ID", moduleNumber);
    // With switches of 0x05, bits 0 and 2 are set: pedal and delay are connected, modulation and
    // reverb are not.
    module->setAttribute ("IsConnected", (record.moduleSwitches >> switchBit) & 1);
    module->setAttribute ("IsBypassed", 0);

    if (codeMatches)
        expPedal->setAttribute ("TargetModule", moduleNumber);

    if (row != nullptr)
    {
        module->setAttribute ("Model", row->model);
        module->setAttribute ("ModelName", info.GetModelFullName (moduleNumber, row->model));

        int param = firstParam;
        for (const auto& source : row->params)
            module->setAttribute ("Param" + juce::String (param++), valueOf (source, record));

        if (codeMatches)
        {
            // The low three bits of expAssign pick the parameter. The range moves with it: with a
            // minus of 50, limits of 50 and 150 are stored as 0 and 100.
            for (const auto& map : row->exp)
            {
                if (map.code != (record.expAssign & 7))
                    continue;

                expPedal->setAttribute ("TargetParam", map.param);
                expPedal->setAttribute ("Min", minimum - map.minus);
                expPedal->setAttribute ("Max", maximum - map.minus);
                break;
            }
        }
    }

    // A type outside its table leaves the element without a Model; the version and the parameter
    // count are then those of model 0.
    const int model = CHVLNumber::ReadIntAttribute (*module, "Model", 0);
    module->setAttribute ("FxVersion", info.GetVersion (0, moduleNumber, model));
    module->setAttribute ("NumParams", info.GetNumVstParams (moduleNumber, model));
}
} // namespace

// Needs the slots from ConvertRoutingLe, since it may overwrite Order2 to Order6. With 2, 3, 4, 1,
// 5 this pedal moves behind the three modules that followed it; Order1 is not touched.
void CRFImportDravoProgram::ConvertPedalLe (juce::XmlElement* pedal, juce::XmlElement* routing, juce::XmlElement* expPedal,
                                            tagDWLEOrgProgParam* record, CRFProgramModelInfo* info)
{
    const int type = record->pedalType;
    const ModelRow* row = type < (int) pedalRows().size() ? &pedalRows()[(size_t) type] : nullptr;
    convertModule (pedal, expPedal, *record, *info, Module::kModulePedalFx1, 0, m_uTargetModule == 1, row, 1, m_uMin, m_uMax);

    // The wah and the phaser may sit after the cabinet; the vibe always sits first.
    if ((type == 2 || type == 4) && record->pedalPlacement == 1)
        setOrders (routing, 2, { 2, 3, 4, 1, 5 });
    else if (type == 3)
        setOrders (routing, 2, { 1, 2, 3, 4, 5 });
}

void CRFImportDravoProgram::ConvertModLe (juce::XmlElement* module, juce::XmlElement* expPedal, tagDWLEOrgProgParam* record,
                                          CRFProgramModelInfo* info)
{
    const int type = record->modType;
    const ModelRow* row = type < (int) modRows().size() ? &modRows()[(size_t) type] : nullptr;
    convertModule (module, expPedal, *record, *info, Module::kModuleModulation, 1, m_uTargetModule == 2, row, 1, m_uMin, m_uMax);
}

void CRFImportDravoProgram::ConvertDelayLe (juce::XmlElement* module, juce::XmlElement* expPedal,
                                            tagDWLEOrgProgParam* record, CRFProgramModelInfo* info)
{
    // The time needs two bytes, high byte first: 1 and 59 give 1 * 256 + 59 = 315.
    module->setAttribute ("Param1", record->be16 (27));
    module->setAttribute ("Param2", record->at (29));
    module->setAttribute ("Param3", record->at (30));

    const int type = record->delayType;
    const ModelRow* row = type < (int) delayRows().size() ? &delayRows()[(size_t) type] : nullptr;
    convertModule (module, expPedal, *record, *info, Module::kModuleDelay, 2, m_uTargetModule == 3, row, 4, m_uMin, m_uMax);
}

void CRFImportDravoProgram::ConvertReverbLe (juce::XmlElement* module, juce::XmlElement* expPedal,
                                             tagDWLEOrgProgParam* record, CRFProgramModelInfo* info)
{
    const int type = record->reverbType;
    // Model 1 is left out: type 0 stays 0, type 1 becomes 2, type 2 becomes 3. The fifth parameter
    // comes from byte 40, as byte 39 is reserved.
    const ModelRow row { type == 0 ? 0 : type + 1, { { 35 }, { 36 }, { 37 }, { 38 }, { 40 } },
                         { { 0, 5 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 4 } } };
    convertModule (module, expPedal, *record, *info, Module::kModuleReverb, 3, m_uTargetModule == 4, &row, 1, m_uMin, m_uMax);
}

void CRFImportDravoProgram::ConvertAmpLe (juce::XmlElement* module, juce::XmlElement* expPedal, tagDWLEOrgProgParam* record,
                                          CRFProgramModelInfo* info)
{
    const ModelRow row { record->ampType, bytes (42, 48), identity (2) };
    convertModule (module, expPedal, *record, *info, Module::kModuleAmp, 4, m_uTargetModule == 5, &row, 1, m_uMin, m_uMax);
    // Replaces what convertModule wrote from the same switch bit, so it has to come after it: a
    // switched-off amp stays connected and is bypassed instead.
    module->setAttribute ("IsConnected", 1);
    module->setAttribute ("IsBypassed", (record->moduleSwitches & 0x10) != 0 ? 0 : 1);
}

void CRFImportDravoProgram::ConvertCabinetLe (juce::XmlElement* module, juce::XmlElement*, tagDWLEOrgProgParam* record,
                                              CRFProgramModelInfo* info)
{
    // Number 8 is skipped: 7 stays 7 and 8 becomes 9.
    const int model = record->cabinetType <= 7 ? record->cabinetType : record->cabinetType + 1;
    module->setAttribute ("ID", Module::kModuleCabinet);
    module->setAttribute ("IsConnected", 1);
    module->setAttribute ("IsBypassed", (record->moduleSwitches & 0x20) != 0 ? 0 : 1);
    module->setAttribute ("Model", model);
    module->setAttribute ("ModelName", info->GetModelFullName (Module::kModuleCabinet, model));
    module->setAttribute ("FxVersion", info->GetVersion (0, Module::kModuleCabinet, model));
    module->setAttribute ("NumParams", info->GetNumVstParams (Module::kModuleCabinet, model));
}

void CRFImportDravoProgram::ConvertCtlPdlLe (juce::XmlElement* controlPedal, tagDWLEOrgProgParam* record,
                                             CRFProgramModelInfo*)
{
    static const int targets[] = { 0, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15 };

    // A code past the table, 13 or more, leaves Target unset; code 3 gives 5.
    if (record->controlTarget < (int) std::size (targets))
        controlPedal->setAttribute ("Target", targets[record->controlTarget]);

    controlPedal->setAttribute ("Factor", record->controlFactor);
}

void CRFImportDravoProgram::ConvertRoutingLe (juce::XmlElement* routing, tagDWLEOrgProgParam* record,
                                              CRFProgramModelInfo* info)
{
    routing->setAttribute ("Module", Module::kModulePedalFx1);
    routing->setAttribute ("ModuleName", info->GetModuleFullName (Module::kModulePedalFx1));
    // Order1 holds 0 for the gain until moveGainLast runs.
    setOrders (routing, 1, { 0, 1, 2, 3, 4, 5 });

    static const int orders[6][3] = { { 6, 7, 8 }, { 6, 8, 7 }, { 7, 6, 8 }, { 7, 8, 6 }, { 8, 6, 7 }, { 8, 7, 6 } };
    // Order 2 puts 7, 6, 8 into Order7 to Order9; a number above 5 leaves these slots unset.
    if (record->order <= 5)
        setOrders (routing, 7, { orders[record->order][0], orders[record->order][1], orders[record->order][2] });
}

// Splits the assignment byte: 0x1A gives module code 3 and parameter code 2, which ConvertDelayLe
// then matches. The element itself is written here only for 0; for 1 ConvertPedal2Le fills it in,
// and otherwise the conversion whose module code matches.
void CRFImportDravoProgram::ConvertExpPedalLe (juce::XmlElement* expPedal, tagDWLEOrgProgParam* record)
{
    m_uTargetModule = (std::uint8_t) ((record->expAssign >> 3) & 7);
    m_uTargetParam = (std::uint8_t) (record->expAssign & 7);
    m_uMin = (std::uint16_t) record->be16 (51);
    m_uMax = (std::uint16_t) record->be16 (53);

    if (record->expAssign == 0)
    {
        expPedal->setAttribute ("TargetModule", -1);
        expPedal->setAttribute ("TargetParam", -1);
        expPedal->setAttribute ("Min", m_uMin);
        expPedal->setAttribute ("Max", m_uMax);
    }
}

void CRFImportDravoProgram::ConvertPedal2Le (juce::XmlElement* pedal2, juce::XmlElement* routing, juce::XmlElement* expPedal,
                                             tagDWLEOrgProgParam* record, CRFProgramModelInfo* info)
{
    pedal2->setAttribute ("ID", Module::kModulePedalFx2);

    // Without a volume pedal the second pedal is still written, as model 0 and not connected, with
    // the first two parameter bytes of the first pedal.
    if (record->expAssign != 1)
    {
        setModule (pedal2, Module::kModulePedalFx2, 0, 0, info);
        pedal2->setAttribute ("Param1", record->at (13));
        pedal2->setAttribute ("Param2", record->at (14));
        return;
    }

    // The volume pedal is the second pedal, moved behind the noise reduction.
    setModule (pedal2, Module::kModulePedalFx2, kVolumePedalModel, 1, info);
    pedal2->setAttribute ("Param1", 100);
    expPedal->setAttribute ("TargetModule", Module::kModulePedalFx2);
    expPedal->setAttribute ("TargetParam", 0);
    expPedal->setAttribute ("Min", m_uMin);
    expPedal->setAttribute ("Max", m_uMax);

    // The second pedal's slot, -1 until found. With it at 3 and the noise reduction at 6, Order3
    // to Order5 take over Order4 to Order6 and Order6 becomes the second pedal. If the noise
    // reduction comes first, nothing moves.
    int p = -1;
    for (int position = 1; position <= 9; ++position)
    {
        const auto name = "Order" + juce::String (position);
        if (! routing->hasAttribute (name))
            continue;

        const int value = CHVLNumber::ReadIntAttribute (*routing, name);
        if (value == Module::kModulePedalFx2)
            p = position;
        else if (value == Module::kModuleNoiseReduction && p > 0)
        {
            for (int j = p; j < position; ++j)
                copyOrder (routing, j, j + 1);
            routing->setAttribute (name, Module::kModulePedalFx2);
            break;
        }
    }
}

// For modules that have no switch in the record: written as model 0 and connected, with the byte
// stored unscaled.
void CRFImportDravoProgram::ConvertFixedLe (juce::XmlElement* module, int moduleNumber, int value, CRFProgramModelInfo* info)
{
    module->setAttribute ("ID", moduleNumber);
    setModule (module, moduleNumber, 0, 1, info);
    module->setAttribute ("Param1", value);
}

std::unique_ptr<juce::XmlElement> CRFImportDravoProgram::CreateItem (tagDWLEOrgProgParam* record, CRFProgramModelInfo* info)
{
    auto item = std::make_unique<juce::XmlElement> ("Item");
    item->setAttribute ("ID", CRFLibUtilities::GenerateNewID().toString());
    item->setAttribute ("Type", CRFLibUtilities::kTypeEffect300);
    item->setAttribute ("RiffoloVersion", CRFLibUtilities::kApplicationVersion);
    item->setAttribute ("Name", nameOf (*record));

    // Owns the elements until the item takes them, so that nothing leaks if a conversion throws.
    std::map<juce::String, std::unique_ptr<juce::XmlElement>> parts;
    auto part = [&parts] (const char* tag) -> juce::XmlElement*
    {
        auto& slot = parts[tag];
        if (slot == nullptr)
            slot = std::make_unique<juce::XmlElement> (tag);
        return slot.get();
    };

    auto* routing = part ("Routing");
    auto* expPedal = part ("ExpPedal");
    ConvertRoutingLe (routing, record, info);
    ConvertExpPedalLe (expPedal, record);
    ConvertPedalLe (part ("Pedal1"), routing, expPedal, record, info);
    // After ConvertPedalLe, which could otherwise overwrite the slots that this call moves.
    ConvertPedal2Le (part ("Pedal2"), routing, expPedal, record, info);
    ConvertModLe (part ("Modulation"), expPedal, record, info);
    ConvertDelayLe (part ("Delay"), expPedal, record, info);
    ConvertReverbLe (part ("Reverb"), expPedal, record, info);
    ConvertFixedLe (part ("NoiseReduction"), Module::kModuleNoiseReduction, record->noiseReduction, info);
    ConvertFixedLe (part ("Gain"), Module::kModuleGain, record->programLevel, info);
    ConvertAmpLe (part ("Amp"), expPedal, record, info);
    ConvertCabinetLe (part ("Cabinet"), nullptr, record, info);
    ConvertCtlPdlLe (part ("ControlPedal1"), record, info);
    // The record describes one control pedal, so the second gets fixed values.
    part ("ControlPedal2")->setAttribute ("Target", 0);
    part ("ControlPedal2")->setAttribute ("Factor", 6);
    // Creates the element empty; the loop below expects every tag to exist.
    part ("ProgramLevel");
    // Only now, as the conversions above address the slots with the gain first.
    moveGainLast (routing);

    // The child order comes from this list, since the map sorts by tag.
    for (const char* tag : { "Routing", "Pedal1", "Pedal2", "Amp", "Cabinet", "NoiseReduction", "Modulation", "Delay",
                             "Reverb", "ProgramLevel", "Gain", "ExpPedal", "ControlPedal1", "ControlPedal2" })
        item->addChildElement (parts[tag].release());

    return item;
}

int CRFImportDravoProgram::ImportDravoProgram (juce::File* file)
{
    auto* store = CRFLibraryManager::GetInstance();
    std::vector<tagDWLEOrgProgParam> programs;

    if (file == nullptr || store == nullptr || ! CRFDravoProgramFile::Read (*file, programs))
        return 0;

    // Taken once, so that all records of a bank go into the same list.
    auto* list = store->GetSelectedSourceList (true);
    auto* info = &CRFProgramModelInfo::GetCurrent();

    for (auto& record : programs)
    {
        // The item stays owned here and is freed at the end of the turn; AddItem gets a plain
        // pointer.
        auto item = CreateItem (&record, info);
        store->AddItem (item.get(), list, false, true);
    }

    // Once after the loop, not for each of the 120 programs of a bank.
    store->UpdateLibrary (list);
    return 0;
}
