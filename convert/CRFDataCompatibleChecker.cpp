/*
 * Rewrites stored program items in place until they have the current layout, and answers whether
 * this version can use an item. ConvertItemIfNeeded picks the path by the Type attribute: effect
 * items are rescaled if they carry no RiffoloVersion, then get a closed routing and a gain module,
 * while PSR items get a position and an instrument. Both paths write a new Type, which keeps a
 * later pass from converting the item again. Step order counts, since later steps read elements
 * that earlier ones add. The library reaches all this through one stateless adapter object.
 */
#include "convert/CRFDataCompatibleChecker.h"

#include "base/CHVLNumber.h"
#include "convert/CRFProgramModelInfo.h"
#include "effects/framework/CDWFXIntParamVst.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFListData.h"

#include <functional>
#include <memory>

namespace
{
int readInt (const juce::XmlElement* e, const char* attribute)
{
    return CHVLNumber::ReadInt (e->getStringAttribute (attribute));
}

// Returns an element that nothing owns yet, so the caller has to put it into a tree. It describes
// model 0 and is marked as not connected, so a module added to an old item starts switched off.
juce::XmlElement* makeModule (const char* tag, int module, std::initializer_list<std::pair<const char*, int>> params)
{
    auto& info = CRFProgramModelInfo::GetCurrent();
    auto* e = new juce::XmlElement (tag);
    e->setAttribute ("ID", module);
    e->setAttribute ("FxVersion", info.GetVersion (0, module, 0));
    e->setAttribute ("IsConnected", 0);
    e->setAttribute ("IsBypassed", 0);
    e->setAttribute ("Model", 0);
    e->setAttribute ("ModelName", info.GetModelFullName (module, 0));

    for (const auto& [name, value] : params)
        e->setAttribute (name, value);

    return e;
}
} // namespace

void CRFDataCompatibleChecker::convertAudioFormatToWMAForciblyIfNeeded (juce::XmlElement*) {}

void CRFDataCompatibleChecker::convertBufferSizeTo256ForciblyIfNeeded (juce::XmlElement*) {}

// The type is read once, so an item takes one branch per call: one that convertWrongItemIfNeeded
// relabels is not sent on to convertPSRItemIfNeeded in the same call. Null and music items are
// left untouched.
void CRFDataCompatibleChecker::ConvertItemIfNeeded (juce::XmlElement* item)
{
    if (item == nullptr)
        return;

    const auto type = item->getStringAttribute ("Type");

    if (type == CRFLibUtilities::kTypeMusic)
        return;

    if (type == CRFLibUtilities::kTypeEffect || type == CRFLibUtilities::kTypeEffectEx)
        convertEffectItemIfNeeded (item);
    else if (type == CRFLibUtilities::kTypePSR || type == CRFLibUtilities::kTypePSR200)
        convertPSRItemIfNeeded (item);
    else
        convertWrongItemIfNeeded (item);
}

void CRFDataCompatibleChecker::convertWrongItemIfNeeded (juce::XmlElement* item)
{
    const auto type = item->getStringAttribute ("Type");

    if (type == "VUSK" || type == CRFLibUtilities::kTypeVusk)
        item->setAttribute ("Type", CRFLibUtilities::kTypePSR);
}

namespace
{
using Checker = CRFDataCompatibleChecker;
using Module = CRFEffectManager::ModuleIndex;

// An item of the oldest form: the missing modules and expression pedal added, values brought to
// the current scales.
void completeOldestEffectItem (juce::XmlElement* item)
{
    // The absence of this attribute is what marks the oldest form. Writing it stops a second pass
    // from scaling values that are already scaled.
    item->setAttribute ("RiffoloVersion", CRFLibUtilities::kApplicationVersion);

    std::unique_ptr<juce::XmlElement> createdExpPedal;
    auto* expPedal = item->getChildByName ("ExpPedal");

    // A missing pedal is built outside the item first, so that the module rules have one to work
    // on. Its target of -1 matches no module, so the rules leave its range of 0 to 100 alone.
    if (expPedal == nullptr)
    {
        createdExpPedal = std::make_unique<juce::XmlElement> ("ExpPedal");
        createdExpPedal->setAttribute ("TargetModule", -1);
        createdExpPedal->setAttribute ("TargetParam", -1);
        createdExpPedal->setAttribute ("Min", 0);
        createdExpPedal->setAttribute ("Max", 100);
        expPedal = createdExpPedal.get();
    }

    struct Rule
    {
        const char* tag;
        void (*convert) (juce::XmlElement*, juce::XmlElement*);
        std::function<juce::XmlElement*()> create;
        // Child position for a created module; an item with fewer children gets it at the end.
        int index;
    };

    // The numbers given to makeModule are already on the current scale, which is why a created
    // module does not go through its convert function.
    const Rule rules[] = {
        { "Pedal1", Checker::convertPedal,
          [] { return makeModule ("Pedal1", Module::kModulePedalFx1, { { "Param1", 19 }, { "Param2", 54 } }); }, 2 },
        { "Pedal2", Checker::convertPedal,
          [] { return makeModule ("Pedal2", Module::kModulePedalFx2, { { "Param1", 19 }, { "Param2", 54 } }); }, 3 },
        { "Modulation", Checker::convertMod,
          [] {
              return makeModule ("Modulation", Module::kModuleModulation,
                                 { { "Param1", 34 }, { "Param2", 58 }, { "Param3", 0 }, { "Param4", 0 } });
          },
          7 },
        { "Delay", Checker::convertDelay,
          [] {
              return makeModule ("Delay", Module::kModuleDelay,
                                 { { "Param1", 315 }, { "Param2", 38 }, { "Param3", 59 }, { "Param4", 19 }, { "Param5", 65 } });
          },
          8 },
        { "Reverb", Checker::convertReverb,
          [] {
              return makeModule ("Reverb", Module::kModuleReverb,
                                 { { "Param1", 53 }, { "Param2", 37 }, { "Param3", 54 }, { "Param4", 0 }, { "Param5", 46 } });
          },
          9 },
        { "Amp", Checker::convertAmp,
          [] {
              return makeModule ("Amp", Module::kModuleAmp,
                                 { { "Param1", 50 }, { "Param2", 50 }, { "Param3", 50 }, { "Param4", 50 },
                                   { "Param5", 50 }, { "Param6", 50 }, { "Param7", 50 } });
          },
          4 },
    };

    for (const auto& rule : rules)
    {
        if (auto* module = item->getChildByName (rule.tag))
            rule.convert (module, expPedal);
        else
            item->insertChildElement (rule.create(), rule.index);
    }

    if (auto* noise = item->getChildByName ("NoiseReduction"))
    {
        // Half of ten times the old value, rounded: 5.0 gives 25.5 and is cut to 25, the same
        // figure a missing module gets below.
        noise->setAttribute ("Param1", CDWFXIntParamVst::TruncToInt (
                                           (float) (CHVLNumber::ReadDouble (noise->getStringAttribute ("Param1"), 0.0) * 10.0 * 0.5 + 0.5)));
        noise->removeAttribute ("Param2");
    }
    else
    {
        item->createNewChildElement ("NoiseReduction")->setAttribute ("Param1", 25);
    }

    // Put in last, so that position 11 is counted with the added modules in place. The release
    // hands the element over to the item.
    if (createdExpPedal != nullptr)
        item->insertChildElement (createdExpPedal.release(), 11);
}

// The expression pedal's target module by number instead of by name.
void numberExpPedalTarget (juce::XmlElement* item, CRFProgramModelInfo& info)
{
    auto* exp = item->getChildByName ("ExpPedal");

    if (exp == nullptr)
        return;

    if (readInt (exp, "TargetModule") == -1)
        exp->setAttribute ("TargetParam", -1);

    // An absent target counts as the delay module.
    if (! exp->hasAttribute ("TargetModule"))
    {
        exp->setAttribute ("TargetModule", Module::kModuleDelay);
        return;
    }

    const auto target = exp->getStringAttribute ("TargetModule");

    // Text that equals none of these names is kept, so a target that is already a number passes
    // through unchanged.
    for (int module : { Module::kModulePedalFx1, Module::kModuleModulation, Module::kModuleReverb, Module::kModuleAmp })
    {
        if (target == info.GetModuleFullName (module))
        {
            exp->setAttribute ("TargetModule", module);
            break;
        }
    }
}

// Each module's parameter count: the parameters its unit shows the user.
void countUnitParams (juce::XmlElement* item, CRFProgramModelInfo& info)
{
    // The count depends on the model, so this runs after completeOldestEffectItem has added what
    // was missing. A cabinet that is absent stays absent.
    const std::pair<const char*, int> counted[] = {
        { "Pedal1", Module::kModulePedalFx1 }, { "Pedal2", Module::kModulePedalFx2 },
        { "Modulation", Module::kModuleModulation }, { "Delay", Module::kModuleDelay },
        { "Reverb", Module::kModuleReverb }, { "Amp", Module::kModuleAmp },
        { "Cabinet", Module::kModuleCabinet }, { "NoiseReduction", Module::kModuleNoiseReduction }
    };

    for (const auto& [tag, module] : counted)
        if (auto* e = item->getChildByName (tag))
            e->setAttribute ("NumParams", info.GetNumUserParams (0, module, readInt (e, "Model")));
}

// The routing of the current layout: module 0 becomes the first pedal, and the first empty slot
// closes up.
void closeRoutingGap (juce::XmlElement* item)
{
    auto* routing = item->getChildByName ("Routing");

    if (routing == nullptr)
        return;

    if (readInt (routing, "Module") == 0)
    {
        routing->setAttribute ("Module", Module::kModulePedalFx1);
        routing->setAttribute ("ModuleName", "Pedal1");
    }

    // Slots 1 to 9 holding 1 2 0 3 4 5 6 7 8 become 1 2 3 4 5 6 7 8 0. Only the first empty slot
    // is closed, and an empty ninth slot is already where it belongs, so a routing without a gap
    // stays as it is.
    for (int k = 1; k <= 8; ++k)
    {
        if (CHVLNumber::ReadInt (routing->getStringAttribute ("Order" + juce::String (k))) != 0)
            continue;

        // Going upwards, each slot is read before it is overwritten.
        for (int j = k; j <= 8; ++j)
            routing->setAttribute ("Order" + juce::String (j), routing->getStringAttribute ("Order" + juce::String (j + 1)));

        routing->setAttribute ("Order9", 0);
        break;
    }
}

// The gain module, carrying the old program level.
void insertGainModule (juce::XmlElement* item)
{
    auto* gain = new juce::XmlElement ("Gain");
    gain->setAttribute ("ID", Module::kModuleGain);
    gain->setAttribute ("IsConnected", 1);
    gain->setAttribute ("IsBypassed", 0);
    gain->setAttribute ("Model", 0);
    gain->setAttribute ("ModelName", "Gain");
    auto* level = item->getChildByName ("ProgramLevel");
    // The level element itself stays in the item; without one the gain starts at 0.
    gain->setAttribute ("Param1", level != nullptr ? readInt (level, "Param") : 0);
    gain->setAttribute ("NumParams", 1);
    gain->setAttribute ("FxVersion", 0x50000);
    gain->setAttribute ("PSRVersion", 0x50000);
    item->insertChildElement (gain, 10);
}

// The old forms switched a module off with IsBypassed; the current one with IsConnected.
void connectionFromBypass (juce::XmlElement* item)
{
    for (const char* tag : { "Pedal1", "Pedal2", "Amp", "Cabinet", "NoiseReduction", "Modulation", "Delay", "Reverb" })
    {
        // Only an exact 1 counts. A module with IsBypassed 0 keeps the IsConnected it has, so
        // those made by makeModule stay disconnected.
        if (auto* module = item->getChildByName (tag); module != nullptr && readInt (module, "IsBypassed") == 1)
        {
            module->setAttribute ("IsBypassed", 0);
            module->setAttribute ("IsConnected", 0);
        }
    }
}
} // namespace

// Scaling, pedal numbering and parameter counts are for items without a version; the steps after
// them apply to every effect item that comes here, whatever its version.
void CRFDataCompatibleChecker::convertEffectItemIfNeeded (juce::XmlElement* item)
{
    auto& info = CRFProgramModelInfo::GetCurrent();

    if (item->getStringAttribute ("RiffoloVersion").isEmpty())
    {
        completeOldestEffectItem (item);
        numberExpPedalTarget (item, info);
        countUnitParams (item, info);
    }

    closeRoutingGap (item);

    // An item may hold several tuners, and each search finds the first one left; passing true also
    // frees the element.
    while (auto* tuner = item->getChildByName ("Tuner"))
        item->removeChildElement (tuner, true);

    insertGainModule (item);
    // ConvertItemIfNeeded has no effect branch for this type, so a converted item does not get a
    // second gain module.
    item->setAttribute ("Type", CRFLibUtilities::kTypeEffect300);
    connectionFromBypass (item);
}

// The first keyword in table order wins, wherever it stands in the name: "Solo Bass" gives 7 for
// BASS, not 1 for SOLO.
int CRFDataCompatibleChecker::getInstrumentID (const juce::String& name)
{
    static const std::pair<const char*, int> matching[] = {
        { "VOCAL", 8 }, { "BASS", 7 }, { "ACOUSTIC GUITAR", 6 }, { "SOLO", 1 }, { "BACKING", 4 }
    };

    // ASCII letters only, byte by byte, as the names were matched before.
    std::string upper (name.toRawUTF8());
    // Bytes of characters outside ASCII lie outside a to z, so multi-byte letters stay intact.
    for (auto& c : upper)
        if (c >= 'a' && c <= 'z')
            c = (char) (c - 'a' + 'A');

    for (const auto& [keyword, instrument] : matching)
        if (upper.find (keyword) != std::string::npos)
            return instrument;

    return 9;
}

// Param3 fixes position and instrument together, and a name with a known keyword then replaces the
// instrument alone. With Param3 at 3 and the name "Bass line" the item gets position 2 and
// instrument 7. Without Param3 the name is not used and the item gets position 1 and instrument 8.
void CRFDataCompatibleChecker::convertPSRItemIfNeeded (juce::XmlElement* item)
{
    if (item->getStringAttribute ("Type") == CRFLibUtilities::kTypePSR300)
        return;

    item->setAttribute ("Type", CRFLibUtilities::kTypePSR300);

    const int guess = getInstrumentID (item->getStringAttribute ("Name"));
    int position = 1;
    int instrument = 8;

    if (item->hasAttribute ("Param3"))
    {
        switch (readInt (item, "Param3"))
        {
            case 2: position = 0; instrument = 4; break;
            case 3: position = 2; instrument = 1; break;
            case 0:
            case 4: position = 3; instrument = 4; break;
            default: position = 1; instrument = 8; break;
        }

        if (guess != 9)
            instrument = guess;
    }

    item->setAttribute ("Position", position);
    item->setAttribute ("Instrument", instrument);
    item->setAttribute ("LoHiBoost", "0.0");
    item->setAttribute ("Param9", "0");
}

void CRFDataCompatibleChecker::ConvertWrongEffectPresets (CRFListData* list, const juce::String& savedVersion,
                                                          const juce::String& referenceVersion)
{
    if (list == nullptr || CRFLibUtilities::compareVersions (savedVersion, referenceVersion) || list->GetNumChildren() == 0)
        return;

    // Replaces one occurrence per call, matching case: "Warm Humbacker" is found at 5 and becomes
    // "Warm Humbucker".
    auto replaceFirst = [] (juce::XmlElement* xml, const juce::String& wrong)
    {
        const auto comment = xml->getStringAttribute ("Comment");
        const int at = comment.indexOf (wrong);

        if (at >= 0)
            xml->setAttribute ("Comment", comment.substring (0, at) + "Humbucker" + comment.substring (at + wrong.length()));
    };

    for (int i = 0; i < list->GetNumChildren(); ++i)
    {
        // A child that is no program item fails the cast and is passed over, and its own children
        // are not searched.
        auto* item = dynamic_cast<CRFItemData*> (list->GetChild (i));

        if (item == nullptr || item->GetXml() == nullptr)
            continue;

        auto* xml = item->GetXml();
        replaceFirst (xml, "Humbacking");
        replaceFirst (xml, "Humbacker");

        if (xml->getStringAttribute ("Name").contains ("Teen Spirit Dist Riff") && xml->getStringAttribute ("Author").isEmpty())
            xml->setAttribute ("Author", "Pexa");
    }
}

bool CRFDataCompatibleChecker::checkProgramCompatibility (CRFItemData* item)
{
    if (item == nullptr)
        return false;

    const auto type = item->GetType();

    if (type == CRFLibUtilities::kTypeMusic)
        return true;

    if (item->IsEffect())
        return checkGuitarProgramCompatibility (item, type);

    return true;
}

bool CRFDataCompatibleChecker::checkGuitarProgramCompatibility (CRFItemData*, const juce::String& type)
{
    // The program's own version decides, not the item's: "1.11.2" is cut at its last dot to
    // "1.11", and then kTypeEffectEx items are refused. With "1.2.11" the cut leaves "1.2" and
    // they are accepted.
    const juce::String version (CRFLibUtilities::kApplicationVersion);
    return ! (type == CRFLibUtilities::kTypeEffectEx && version.upToLastOccurrenceOf (".", false, false) == "1.11");
}

namespace
{
// Turns the library's virtual calls into calls of the static operations, so the library needs to
// know only the interface.
class LibraryItemChecker final : public CRFLibraryItemChecker
{
public:
    bool checkProgramCompatibility (CRFItemData* item) override
    {
        return CRFDataCompatibleChecker::checkProgramCompatibility (item);
    }

    void ConvertItemIfNeeded (juce::XmlElement* item) override { CRFDataCompatibleChecker::ConvertItemIfNeeded (item); }

    void ConvertWrongEffectPresets (CRFListData* list, const juce::String& saved, const juce::String& reference) override
    {
        CRFDataCompatibleChecker::ConvertWrongEffectPresets (list, saved, reference);
    }
};
} // namespace

CRFLibraryItemChecker& CRFDataCompatibleChecker::GetLibraryItemChecker()
{
    // Built on the first call and kept until the program ends, so the caller may hold the
    // reference but must not delete it.
    static LibraryItemChecker checker;
    return checker;
}
