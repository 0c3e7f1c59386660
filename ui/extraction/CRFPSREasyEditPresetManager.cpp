/*
 * Puts stored canceller settings into effect for an instrument and a position, and works out which
 * stored preset the current program equals. A load takes the first fitting element of the reduce
 * file and writes it through the facade and, column by column, through the effect manager.
 * Matching goes the other way, comparing the current program with the reduce file and then the
 * extract file. The constructor joins the two by loading the preset it recognises.
 */
#include "ui/extraction/CRFPSREasyEditPresetManager.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFPSRProgramItem.h"
#include "ui/core/ParameterHandle.h"
#include "ui/extraction/PSRFacade.h"

JUCE_IMPLEMENT_SINGLETON (CRFPSREasyEditPresetManager)

namespace
{
constexpr int kUnitPSR = CRFEffectManager::kUnitGuitarCanceler;
constexpr int kColumnDirection = CGuitarCanceler::kBeamDirection;

std::unique_ptr<juce::XmlElement> loadPresets (const juce::String& kind)
{
    auto* resource = CHVLResource::GetInstance();
    return resource != nullptr ? resource->LoadXml ("PSREasyEditPresets_" + kind, "xml") : nullptr;
}
} // namespace

CRFPSREasyEditPresetManager::CRFPSREasyEditPresetManager() : m_pEffectManager (CRFEffectManager::GetInstance())
{
    jassert (m_pEffectManager != nullptr);
    m_pEffectManager->AddListener (this);

    const int instrument = getMatchedInstPart();
    const int index = getMatchedPan();
    // Both lookups give -1 when no stored preset equals the current program, and then the settings
    // are left as they are.
    if (instrument != -1 && index != -1)
        loadPreset (instrument, index, false);
}

CRFPSREasyEditPresetManager::~CRFPSREasyEditPresetManager()
{
    m_pEffectManager->RemoveListener (this);
    // JUCE keeps a static pointer to the instance, which must not outlive the object.
    clearSingletonInstance();
}

int CRFPSREasyEditPresetManager::positionOfPresetIndex (int presetIndex) noexcept
{
    switch (presetIndex)
    {
        case 4: return 1;
        case 8: return 2;
        case 9: return 3;
        default: return 0;
    }
}

bool CRFPSREasyEditPresetManager::loadPreset (int instrument, int presetIndex, bool user)
{
    // The reduce file serves both modes: a preset never sets the mode.
    const auto presets = getInternalPresets (false);
    if (presets == nullptr)
        return false;

    // Preset index 8 becomes position 2, so loadPreset (3, 8, true) looks for instrument 3 at
    // position 2.
    const int position = positionOfPresetIndex (presetIndex);
    for (auto* element : presets->getChildIterator())
    {
        CRFStandalonePSRProgramItem preset (*element);
        preset.Extract();
        if (preset.getInstrument() != instrument || preset.getPosition() != position)
            continue;

        auto* facade = Riffolo::PSRFacade::getInstance();
        facade->setParameter (Riffolo::PSRFacade::Position, position);
        editParameters (preset, user);
        facade->setParameter (Riffolo::PSRFacade::Instrument, instrument);
        facade->setParameter (Riffolo::PSRFacade::LoHiBoost, preset.getLoHiBoost());
        // Written after the setters: a program-change event raised while they run resets both
        // fields to -1, and these lines then record the load.
        m_iLastInstrument = instrument;
        m_iLastPresetIndex = presetIndex;
        return true;
    }
    return false;
}

void CRFPSREasyEditPresetManager::editParameters (const CRFPSRProgramItem& preset, bool user)
{
    const int n = m_pEffectManager->GetNumUserParams (kUnitPSR, -1, -1);
    if (n < 2)
        return;
    // Column 0 is the mode, so the loop starts at 1. The smaller count ends it: with 9 unit
    // columns and 6 preset values, columns 1 to 5 are set and 6 to 8 keep their values.
    for (int c = 1; c < n && c < (int) preset.params.size(); ++c)
        if (! (user && c == kColumnDirection))
            Riffolo::ParameterHandle (*m_pEffectManager, kUnitPSR, c).set (preset.params[(size_t) c]);
}

double CRFPSREasyEditPresetManager::getPresetParameter (int column, const juce::XmlElement& preset)
{
    // Attribute numbers run one ahead of columns: column 1 is read from "Param2". An absent
    // attribute counts as 0.
    return preset.getDoubleAttribute ("Param" + juce::String (column + 1), 0.0);
}

std::unique_ptr<juce::XmlElement> CRFPSREasyEditPresetManager::getInternalPresets (bool extract)
{
    return loadPresets (extract ? "Extract" : "Reduce");
}

const juce::XmlElement* CRFPSREasyEditPresetManager::findMatch (const juce::XmlElement* root, int numParams) const
{
    if (root == nullptr)
        return nullptr;
    const auto* current = m_pEffectManager->GetCurrentPSRProgramItem();
    for (auto* preset : root->getChildIterator())
    {
        bool same = true;
        for (int c = 1; c < numParams && same; ++c)
        {
            // A column the current program lacks counts as 0. The comparison below is exact, with
            // no tolerance for rounding.
            const double value = current != nullptr && c < (int) current->params.size() ? current->params[(size_t) c] : 0.0;
            same = getPresetParameter (c, *preset) == value;
        }
        if (same)
            return preset;
    }
    return nullptr;
}

int CRFPSREasyEditPresetManager::matchedAttribute (const char* attribute)
{
    const int n = m_pEffectManager->GetNumUserParams (kUnitPSR, -1, -1);
    for (bool extract : { false, true })
    {
        // The reduce file wins if both hold a match. The root owns the matched element, so the
        // attribute is read while the root is still in scope.
        const auto root = getInternalPresets (extract);
        if (const auto* preset = findMatch (root.get(), n))
            return CHVLNumber::ReadIntAttribute (*preset, attribute, 0);
    }
    return -1;
}

int CRFPSREasyEditPresetManager::getMatchedInstPart() { return matchedAttribute ("InstPart"); }

int CRFPSREasyEditPresetManager::getMatchedPan() { return matchedAttribute ("Pan"); }

void CRFPSREasyEditPresetManager::OnRFEffectPSRProgramChanged (CRFEffectManager*)
{
    m_iLastInstrument = -1;
    m_iLastPresetIndex = -1;
}
