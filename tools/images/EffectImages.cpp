#include "tools/images/ImageAreas.h"

#include "engine/CRFEffectManager.h"
#include "ui/toolkit/CRFImageManager.h"

#include <map>
#include <set>

// The effect views' pictures: a panel and a module button per model, the amplifier-and-cabinet
// combinations and every control strip the parameter tables name. All names come from the effect
// manager's own tables, so the pictures cannot drift from what the views ask for.
namespace
{
constexpr int kPanelWidth = 770;
constexpr int kPanelHeight = 215;
constexpr int kModuleHeight = 56;
constexpr int kModuleWidth = 52;
constexpr int kAmpCabModuleWidth = 40; // amplifier and cabinet share one place in the routing strip
constexpr int kKnobFrames = 101;

// Cell sizes of the control strips, by image name.
struct ControlSize
{
    int width;
    int height;
};

const std::map<juce::String, ControlSize> kControlSizes {
    { "Knob", { 40, 40 } },
    { "KnobStomp", { 56, 56 } },
    { "KnobWillow", { 40, 40 } },
    { "KnobComp", { 48, 48 } },
    { "KnobStage1", { 48, 48 } },
    { "KnobStage2", { 44, 44 } },
    { "KnobLaurel", { 48, 48 } },
    { "KnobBiChorus", { 48, 48 } },
    { "KnobDuoPhase", { 48, 48 } },
    { "SliderHDChamberBack", { 24, 150 } },
    { "SliderHDChamberTop", { 22, 14 } },
    { "SliderVolumePedalBack", { 300, 22 } },
    { "SliderPexaWahBack", { 300, 22 } },
    { "SliderVolumePedalTop", { 14, 22 } },
    { "EffectButtonStompSwitch", { 56, 56 } },
    { "EffectButtonAmpToggle", { 36, 20 } },
    { "EffectButtonRackSquare", { 28, 28 } },
    { "EffectButtonRackRect", { 44, 22 } },
};

const ControlSize kDefaultButton { 48, 24 };

ControlSize sizeOf (const juce::String& name, tagParamAttributes::ControlKind kind)
{
    if (auto found = kControlSizes.find (name); found != kControlSizes.end())
        return found->second;
    return kind == tagParamAttributes::kKnob ? ControlSize { 48, 48 } : kDefaultButton;
}

// The family word the names carry after "Panel" or "Module".
ImageFamily familyOf (const juce::String& name)
{
    const auto word = name.fromFirstOccurrenceOf ("Panel", false, false).isNotEmpty()
                          ? name.fromFirstOccurrenceOf ("Panel", false, false)
                          : name.fromFirstOccurrenceOf ("Module", false, false);
    const std::pair<const char*, ImageFamily> words[] {
        { "Dynamics", ImageFamily::Dynamics }, { "Filter", ImageFamily::Filter },   { "Distortion", ImageFamily::Distortion },
        { "Amp", ImageFamily::Amp },           { "Cab", ImageFamily::Cabinet },     { "Mod", ImageFamily::Modulation },
        { "Delay", ImageFamily::Delay },       { "Reverb", ImageFamily::Reverb },
    };
    for (const auto& [prefix, family] : words)
        if (word.startsWith (prefix))
            return family;
    return ImageFamily::Common;
}

// "Hint_Amp_Alder_GlowCoreGain" labels its control "Glow Core Gain".
juce::String labelOf (const char* hintKey)
{
    const auto word = juce::String (hintKey).fromLastOccurrenceOf ("_", false, false);
    juce::String label;
    for (int i = 0; i < word.length(); ++i)
    {
        if (i > 0 && juce::CharacterFunctions::isUpperCase (word[i]) && juce::CharacterFunctions::isLowerCase (word[i - 1]))
            label << ' ';
        label << juce::String::charToString (word[i]);
    }
    return label;
}

ImageKind kindOf (int controlKind)
{
    switch (controlKind)
    {
        case tagParamAttributes::kKnob:             return ImageKind::KnobStrip;
        case tagParamAttributes::kHorizontalSlider:
        case tagParamAttributes::kVerticalSlider:   return ImageKind::SliderTrack;
        default:                                    return ImageKind::ButtonStrip;
    }
}

class EffectImageBuilder
{
public:
    EffectImageBuilder (ImageEntries& entries, const CRFEffectManager& effects) : m_entries (entries), m_effects (effects) {}

    void build()
    {
        addControl ("Knob", tagParamAttributes::kKnob, false, false);

        for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
            for (int model = 0; model < m_effects.GetNumModels (module); ++model)
            {
                addPanel (module, model);
                addModuleButton (module, model);
            }

        for (int i = 0; i < CRFEffectManager::kNumAmpCabCombinations; ++i)
            addCombination (i);
    }

private:
    void add (ImageEntry e)
    {
        if (m_names.insert (e.name).second)
            m_entries.push_back (std::move (e));
    }

    void addControl (const juce::String& name, int controlKind, bool multipleStates, bool thumb)
    {
        if (name.isEmpty())
            return;

        const auto size = sizeOf (name, (tagParamAttributes::ControlKind) controlKind);
        ImageEntry e;
        e.name = name;
        e.width = size.width;
        e.height = size.height;
        e.vertical = controlKind == tagParamAttributes::kVerticalSlider;

        switch (controlKind)
        {
            case tagParamAttributes::kKnob:
                e.kind = ImageKind::KnobStrip;
                e.rows = kKnobFrames;
                e.group = CRFImageManager::kGroupKnobs;
                break;
            case tagParamAttributes::kHorizontalSlider:
            case tagParamAttributes::kVerticalSlider:
                e.kind = thumb ? ImageKind::SliderThumb : ImageKind::SliderTrack;
                e.group = CRFImageManager::kGroupSliders;
                break;
            default:
                e.kind = ImageKind::ButtonStrip;
                e.rows = multipleStates ? 2 : 1;
                e.group = CRFImageManager::kGroupButtons;
                break;
        }
        add (std::move (e));
    }

    void addPanel (int module, int model)
    {
        ImageEntry e;
        e.name = m_effects.GetModelImageBackName (module, model, false);
        e.kind = ImageKind::Panel;
        e.width = kPanelWidth;
        e.height = kPanelHeight;
        e.group = CRFImageManager::GroupOfFxBody (module);
        e.family = familyOf (e.name);
        e.caption = m_effects.GetModelFullName (module, model, false);

        const int rows = m_effects.GetNumParamAttrs (model, module);
        for (int row = 0; row < rows; ++row)
        {
            const auto* attrs = m_effects.GetParamAttrs (row, module, model);
            if (attrs == nullptr)
                continue;

            const auto images = m_effects.GetParamControlImageName (row, module, model);
            addControl (images[0], attrs->controlKind, attrs->multipleStates, false);
            if (images.size() > 1)
                addControl (images[1], attrs->controlKind, attrs->multipleStates, true);

            // Controls the table places outside the panel get no socket in the picture.
            if (attrs->position.x < 0 || attrs->position.y < 0)
                continue;
            const auto size = sizeOf (images[0], (tagParamAttributes::ControlKind) attrs->controlKind);
            e.controls.push_back ({ { attrs->position.x, attrs->position.y, size.width, size.height },
                                    labelOf (attrs->hintKey), kindOf (attrs->controlKind) });
        }
        add (std::move (e));
    }

    void addModuleButton (int module, int model)
    {
        ImageEntry e;
        e.name = m_effects.GetModelImageStompName (module, model, false);
        e.kind = ImageKind::ModuleButton;
        const bool ampOrCabinet = module == CRFEffectManager::kModuleAmp || module == CRFEffectManager::kModuleCabinet;
        e.width = ampOrCabinet ? kAmpCabModuleWidth : kModuleWidth;
        e.height = kModuleHeight;
        e.group = CRFImageManager::GroupOfModule (module);
        e.family = familyOf (e.name);
        e.caption = m_effects.GetModelAbbrName (module, model, false);
        add (std::move (e));
    }

    void addCombination (int index)
    {
        int amp = 0;
        int cabinet = 0;
        m_effects.GetAmpCabCombination (index, amp, cabinet);

        ImageEntry e;
        e.name = m_effects.GetAmpCabCombiModuleImageName (index);
        e.kind = ImageKind::Combination;
        e.width = 2 * kAmpCabModuleWidth;
        e.height = kModuleHeight;
        e.group = CRFImageManager::kGroupCombinations;
        e.caption = m_effects.GetModelAbbrName (CRFEffectManager::kModuleAmp, amp, false);
        e.secondCaption = m_effects.GetModelAbbrName (CRFEffectManager::kModuleCabinet, cabinet, false);
        add (std::move (e));
    }

    ImageEntries& m_entries;
    const CRFEffectManager& m_effects;
    std::set<juce::String> m_names;
};
} // namespace

void AddEffectImages (ImageEntries& entries)
{
    // The tables are constant; the manager is only needed to read them and builds no units here.
    auto* effects = CRFEffectManager::CreateInstance();
    EffectImageBuilder (entries, *effects).build();
    CRFEffectManager::DestroyInstance();
}
