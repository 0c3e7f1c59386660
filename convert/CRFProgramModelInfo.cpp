/*
 * Answers queries by module and model number through a provider that can be swapped. Callers reach
 * it through GetCurrent, which returns the object last given to SetCurrent, or the built-in one
 * while that pointer is null. The built-in one fits the model number into the module's table
 * before each model lookup.
 */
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
    ModelTable table {};
    table.models = CRFEffectManager::GetModelTable (module, &table.count);
    return table;
}

int clampModel (int module, int model)
{
    const auto table = modelTable (module);
    // With 5 models, 7 becomes 4 and -1 becomes 0. An empty table also gives 0, so a caller that
    // indexes the table must check its count first.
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
        // The parameters the user sets, not the unit's whole list (which ends with hidden ones).
        if (auto* manager = CRFEffectManager::GetInstance())
            return manager->GetNumUserParams (chain, module, clampModel (module, model));

        return 0;
    }

    int GetNumVstParams (int module, int model) override
    {
        if (auto* manager = CRFEffectManager::GetInstance())
            return manager->GetNumVstParams (module, clampModel (module, model));

        return 0;
    }
};

// Not owned: an object set here must outlive its use.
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
    // The pointer is loaded once, so the null test and the dereference see the same value even if
    // SetCurrent runs in between.
    return info != nullptr ? *info : GetDefault();
}
