// The expression pedal's targets: every assignable parameter of the chain, and the target menu.
#include "ui/preferences/CRFPedalSettingsPane.h"

#include "engine/CRFEffectManager.h"
#include "ui/preferences/CRFLookAndFeelPedal.h"

// Rebuilds three parallel lists that share one index, with OFF at index 0. A target's id is module
// * 100 + param, so parameter 5 of module 3 becomes 305. Modules start at 1, which makes 100 the
// lowest such id and keeps it clear of OFF's id 1. Splitting an id again with / and % holds only
// while param stays below 100.
void CRFPedalSettingsPane::UpdateExpPedalTargets()
{
    m_aiExpTargetIds.clear();
    m_asExpTargetNames.clear();
    m_abExpTargetSectionStart.clear();
    m_aiExpTargetIds.push_back (1);
    m_asExpTargetNames.push_back ("OFF");
    m_abExpTargetSectionStart.push_back (false);
    if (m_pEffectManager == nullptr)
        return;
    for (int m = 1; m <= 8; ++m)
    {
        bool first = true;
        const int count = m_pEffectManager->GetNumAllParams (0, m, -1);
        for (int j = 0; j < count; ++j)
            if (m_pEffectManager->CanExpPedalAssign (0, j, m))
            {
                m_aiExpTargetIds.push_back (m * 100 + j);
                m_asExpTargetNames.push_back (m_pEffectManager->GetParameterName (0, j, m));
                m_abExpTargetSectionStart.push_back (first);
                first = false;
            }
    }
}

// Takes a position in the lists, not an item id. Position 0 and positions past the end give -1/-1,
// the pair that stands for OFF.
void CRFPedalSettingsPane::ConvertExpPedalTargetToModuleParam (int index, int& module, int& param)
{
    module = param = -1;
    if (index <= 0 || index >= (int) m_aiExpTargetIds.size())
        return;
    module = m_aiExpTargetIds[(size_t) index] / 100;
    param = m_aiExpTargetIds[(size_t) index] % 100;
}

// The search starts at 1, so OFF's own id and an id missing from the current list both leave
// -1/-1.
void CRFPedalSettingsPane::ConvertExpPedalMenuItemIdToModuleParam (int id, int& module, int& param)
{
    module = param = -1;
    for (size_t i = 1; i < m_aiExpTargetIds.size(); ++i)
        if (m_aiExpTargetIds[i] == id)
        {
            module = id / 100;
            param = id % 100;
            return;
        }
}

// Looks only in the lists as last built: a pair that is not assignable in them yields an empty
// string.
juce::String CRFPedalSettingsPane::GetExpPedalTargetName (int module, int param, bool)
{
    if (module == -1 && param == -1)
        return m_asExpTargetNames.empty() ? juce::String ("OFF") : m_asExpTargetNames.front();
    for (size_t i = 1; i < m_aiExpTargetIds.size(); ++i)
        if (m_aiExpTargetIds[i] == module * 100 + param)
            return m_asExpTargetNames[i];
    return {};
}

juce::PopupMenu CRFPedalSettingsPane::MakeExpPedalTargetMenu()
{
    // Rebuilt before the items are added, so that a chosen id can be found again in
    // ChooseExpPedalTarget.
    UpdateExpPedalTargets();
    juce::PopupMenu menu;
    menu.setLookAndFeel (m_pLookAndFeel.get());
    int currentModule = -1, currentParam = -1;
    if (m_pEffectManager != nullptr)
    {
        currentModule = m_pEffectManager->GetCurrentGuitarProgram().expTargetModule;
        currentParam = m_pEffectManager->GetCurrentGuitarProgram().expTargetParam;
    }
    for (size_t i = 0; i < m_aiExpTargetIds.size(); ++i)
    {
        int module = -1, param = -1;
        ConvertExpPedalTargetToModuleParam ((int) i, module, param);
        // The flag is set on a module's first assignable parameter, so a module without one gets
        // no header. OFF's flag is false, which keeps module -1 from indexing the program's
        // modules.
        if (m_abExpTargetSectionStart[i] && module <= 8 && m_pEffectManager != nullptr)
        {
            menu.addSeparator();
            const int model = m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].model;
            menu.addSectionHeader ("[" + m_pEffectManager->GetModelFullName (module, model, false).toUpperCase() + "]");
        }
        const bool ticked = module == currentModule && param == currentParam;
        menu.addItem (m_aiExpTargetIds[i], m_asExpTargetNames[i], true, ticked);
    }
    return menu;
}

void CRFPedalSettingsPane::ChooseExpPedalTarget (int itemId)
{
    // A popup menu reports 0 when it is dismissed without a choice, and the target then stays as
    // it was.
    if (itemId <= 0 || m_pEffectManager == nullptr)
        return;
    int module = -1, param = -1;
    ConvertExpPedalMenuItemIdToModuleParam (itemId, module, param);
    m_pEffectManager->SetExpPedalTarget (module, param, -1, false);
}
