#include "convert/CRFProgramModelInfo.h"

#include "engine/CRFEffectManager.h"

#include <atomic>

namespace
{
struct ModelTable
{
    const tagModelAttributes* models;
    int count;
};

ModelTable modelTable (int module)
{
    using M = CRFEffectManager;

    switch (module)
    {
        case M::kModuleGain: return { M::sm_amModelGainAttrs, 1 };
        case M::kModulePedalFx1:
        case M::kModulePedalFx2: return { M::sm_amModelPedalAttrs, M::kNumPedalModels };
        case M::kModuleAmp: return { M::sm_amModelAmpAttrs, M::kNumAmpModels };
        case M::kModuleCabinet: return { M::sm_amModelCabAttrs, M::kNumCabinetModels };
        case M::kModuleNoiseReduction: return { M::sm_amModelNoiseRedAttrs, 1 };
        case M::kModuleModulation: return { M::sm_amModelModAttrs, M::kNumModModels };
        case M::kModuleDelay: return { M::sm_amModelDelayAttrs, M::kNumDelayModels };
        case M::kModuleReverb: return { M::sm_amModelReverbAttrs, M::kNumReverbModels };
        default: return { nullptr, 0 };
    }
}

int clampModel (int module, int model)
{
    const auto table = modelTable (module);
    return table.count > 0 ? juce::jlimit (0, table.count - 1, model) : 0;
}

// Names come from the constant tables; versions and counts from the units, which exist only while
// the effect manager does.
class EffectManagerModelInfo final : public CRFProgramModelInfo
{
public:
    juce::String GetModuleFullName (int module) override
    {
        if (! juce::isPositiveAndBelow (module, (int) CRFEffectManager::kNumModules))
            return {};

        return CRFEffectManager::sm_amModuleAttrs[module].fullName;
    }

    juce::String GetModelFullName (int module, int model) override
    {
        const auto table = modelTable (module);
        return table.count > 0 ? juce::String (table.models[clampModel (module, model)].fullName) : juce::String();
    }

    int GetVersion (int chain, int module, int model) override
    {
        if (auto* manager = CRFEffectManager::GetInstance())
            if (auto* unit = manager->GetVstInstance (chain, module, clampModel (module, model)))
                return unit->getVendorVersion();

        return 0;
    }

    int GetNumUserParams (int chain, int module, int model) override
    {
        if (auto* manager = CRFEffectManager::GetInstance())
            if (auto* unit = manager->GetVstInstance (chain, module, clampModel (module, model)))
                return unit->getAeffect()->numParams;

        return 0;
    }

    int GetNumVstParams (int module, int model) override
    {
        if (auto* manager = CRFEffectManager::GetInstance())
            return manager->GetNumVstParams (module, clampModel (module, model));

        return 0;
    }
};

std::atomic<CRFProgramModelInfo*> current { nullptr };
} // namespace

CRFProgramModelInfo& CRFProgramModelInfo::GetDefault()
{
    static EffectManagerModelInfo info;
    return info;
}

void CRFProgramModelInfo::SetCurrent (CRFProgramModelInfo* info)
{
    current.store (info);
}

CRFProgramModelInfo& CRFProgramModelInfo::GetCurrent()
{
    auto* info = current.load();
    return info != nullptr ? *info : GetDefault();
}
