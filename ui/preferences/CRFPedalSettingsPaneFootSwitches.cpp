// The foot switches: their targets and factors, their menus, and their LEDs.
#include "ui/preferences/CRFPedalSettingsPane.h"

#include "engine/CRFEffectManager.h"
#include "ui/preferences/CRFLookAndFeelPedal.h"

// A row's index is the target number kept in the program and passed to SetFootSWTarget. The name
// lookup, the menu's section breaks and the flanger handler test these indices as literals, so
// moving or inserting a row means changing them too.
const CRFPedalSettingsPane::FootSWParam CRFPedalSettingsPane::sm_amFootSWParams[kNumFootSWParams] {
    { "OFF", "OFF", true, -1, -1, -1, -1 },
    { "GAIN", "GAIN", true, 0, -1, -1, -1 },
    { "PEDAL FX 1", "PEDAL FX 1", true, 1, -1, -1, -1 },
    { "PEDAL FX 2", "PEDAL FX 2", true, 2, -1, -1, -1 },
    { "AMP", "AMP", true, 3, -1, -1, -1 },
    { "AMP & CABINET", "AMP&CAB", true, 3, 4, -1, -1 },
    { "CABINET", "CABINET", true, 4, -1, -1, -1 },
    { "NOISE REDUCTION", "NOISE RED", true, 5, -1, -1, -1 },
    { "MODULATION", "MOD", true, 6, -1, -1, -1 },
    { "DELAY", "DELAY", true, 7, -1, -1, -1 },
    { "REVERB", "REVERB", true, 8, -1, -1, -1 },
    { "MODULATION TAP (SPEED)", "MOD TAP", true, 6, -1, -1, -1 },
    { "DELAY TAP (TIME)", "DELAY TAP", true, 7, -1, -1, -1 },
    { "FLANGER (LFO TRIGGER)", "FLNG TRIG", true, 6, -1, 3, -1 },
    { "ROTARY (SPEED-SW)", "ROTARY SPD", true, 6, -1, 7, -1 },
    { "HOLD DELAY (HOLD)", "HOLD DLY", true, 7, -1, 9, -1 },
};

// The position is the factor number kept in the program; the menu shows it as item id position +
// 1.
const char* const CRFPedalSettingsPane::sm_asFootSWFactors[kNumFactors] { "1/6", "1/4", "1/3", "1/2", "2/3", "3/4",
                                                                          "1",   "4/3", "3/2", "2",   "3",   "4" };

// A missing manager or a number outside the table counts as row 0, OFF, so callers can use the
// result as a table index. The switch number itself is not checked and must be 0 or 1.
int CRFPedalSettingsPane::footSWTarget (int footSwitch) const
{
    if (m_pEffectManager == nullptr)
        return 0;
    const int target = m_pEffectManager->GetCurrentGuitarProgram().footSW[(size_t) footSwitch].target;
    return juce::isPositiveAndBelow (target, kNumFootSWParams) ? target : 0;
}

void CRFPedalSettingsPane::setLed (int footSwitch, bool lit)
{
    m_apLed[(size_t) footSwitch]->SetState (lit ? 1 : 0);
}

bool CRFPedalSettingsPane::IsLedLit (int footSwitch) const { return m_apLed[(size_t) footSwitch]->GetState() != 0; }

// Carries the strips wanted by the tap handlers over to the LED buttons. It changes components, so
// it belongs on the message thread. The shown strips start at -1, which makes the first call set
// both pictures.
void CRFPedalSettingsPane::applyLedStrips()
{
    for (size_t i = 0; i < 2; ++i)
    {
        // Read once into a local, so the comparison, the record and the picture agree even if a
        // tap handler stores a new value meanwhile.
        const int wanted = m_aiWantedStrip[i];
        if (wanted == m_aiShownStrip[i])
            continue;
        m_aiShownStrip[i] = wanted;
        // The state is saved before the picture changes and set again afterwards, so a lit LED
        // stays lit in its new colour.
        const int state = m_apLed[i]->GetState();
        m_apLed[i]->SetImage (wanted == kLedRed ? m_imgLedRed : m_imgLedGreen, 2);
        m_apLed[i]->SetState (state);
    }
}

// Clearing both counters drops a flash still running for the previous assignment.
void CRFPedalSettingsPane::OnRFEffectFootSWAssignmentChanged (CRFEffectManager*)
{
    m_aiLedCounter[0] = 0;
    m_aiLedCounter[1] = 0;
    RequireRefresh (0);
}

// May run off the message thread, so it writes only the atomic counter. The index check protects
// the two-element array.
void CRFPedalSettingsPane::OnRFEffectFootSWProgramChanged (CRFEffectManager*, int footSwitch)
{
    if (footSwitch == 0 || footSwitch == 1)
        m_aiLedCounter[(size_t) footSwitch] = 10;
}

// Row 13 is the flanger's LFO trigger. If both switches are assigned to it, only the first one's
// counter is set.
void CRFPedalSettingsPane::OnRFEffectFlangerLfoTriggerChanged (CRFEffectManager*)
{
    // Targets are plain ints in the program; a stale read only picks the wrong LED for one flash.
    if (footSWTarget (0) == 13)
        m_aiLedCounter[0] = 10;
    else if (footSWTarget (1) == 13)
        m_aiLedCounter[1] = 10;
}

// Only records that red is wanted; applyLedStrips swaps the picture later.
void CRFPedalSettingsPane::OnRFEffectFootSWTapStarted (CRFEffectManager*, int footSwitch)
{
    if (footSwitch == 0 || footSwitch == 1)
        m_aiWantedStrip[(size_t) footSwitch] = kLedRed;
    RequireRefresh (0);
}

void CRFPedalSettingsPane::OnRFEffectFootSWTapStopped (CRFEffectManager*, int footSwitch)
{
    if (footSwitch == 0 || footSwitch == 1)
        m_aiWantedStrip[(size_t) footSwitch] = kLedGreen;
    RequireRefresh (0);
}

void CRFPedalSettingsPane::OnRFEffectFootSWTapCanceled (CRFEffectManager* manager, int footSwitch)
{
    OnRFEffectFootSWTapStopped (manager, footSwitch);
}

// The short name comes straight from the table. The long one gains the loaded model's name in
// upper case for rows that switch a module with a model worth naming; the remaining rows keep the
// plain table name.
juce::String CRFPedalSettingsPane::GetFootSWTargetName (int row, bool shortName)
{
    if (! juce::isPositiveAndBelow (row, kNumFootSWParams))
        return {};
    const auto& entry = sm_amFootSWParams[row];
    if (shortName)
        return entry.shortName;
    juce::String name (entry.longName);
    if (m_pEffectManager == nullptr)
        return name;
    const auto& program = m_pEffectManager->GetCurrentGuitarProgram();
    auto modelName = [&] (int module) {
        return m_pEffectManager->GetModelFullName (module, program.modules[(size_t) module].model, false);
    };
    // Turns the row into its module number: rows 2 to 4 give 1 to 3, row 6 gives 4, and rows 8 to
    // 10 give 6 to 8. DELAY, row 9, thus names the model of module 7.
    int module = -1;
    if (row >= 2 && row <= 4)
        module = row - 1;
    else if (row == 6)
        module = 4;
    else if (row >= 8 && row <= 10)
        module = row - 2;
    if (module >= 0)
        return name + ("  (" + modelName (module) + ")").toUpperCase();
    // Row 5 switches amp and cabinet together, so it names the models of modules 3 and 4.
    if (row == 5)
        return name + ("  (" + modelName (3) + " & " + modelName (4) + ")").toUpperCase();
    return name;
}

juce::PopupMenu CRFPedalSettingsPane::MakeFootSWTargetMenu (int footSwitch)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (m_pLookAndFeel.get());
    const int current = footSWTarget (footSwitch);
    for (int i = 0; i < kNumFootSWParams; ++i)
    {
        // Ids are row + 1 because a popup menu reserves 0 for no choice. Rows the manager reports
        // as inactive are shown but cannot be chosen, and without a manager that goes for every
        // row.
        menu.addItem (i + 1, GetFootSWTargetName (i, false),
                      m_pEffectManager != nullptr && m_pEffectManager->IsFootSWTargetActive (i), i == current);
        // The headers follow rows 0 and 10, so rows 1 to 10 stand under the first and rows 11 to
        // 15 under the second.
        if (i == 0 || i == 10)
        {
            menu.addSeparator();
            menu.addSectionHeader (i == 0 ? "[BYPASS]" : "[EFFECT PARAMETER]");
        }
    }
    return menu;
}

juce::PopupMenu CRFPedalSettingsPane::MakeFootSWFactorMenu (int footSwitch)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (m_pLookAndFeel.get());
    const int current = m_pEffectManager != nullptr
                            ? m_pEffectManager->GetCurrentGuitarProgram().footSW[(size_t) footSwitch].factor
                            : -1;
    for (int i = 0; i < kNumFactors; ++i)
        menu.addItem (i + 1, sm_asFootSWFactors[i], true, i == current);
    return menu;
}

// Undoes the menu's + 1: item 14 selects row 13. An id of 0, from a dismissed menu, changes
// nothing.
void CRFPedalSettingsPane::ChooseFootSWTarget (int footSwitch, int itemId)
{
    if (itemId > 0 && m_pEffectManager != nullptr)
        m_pEffectManager->SetFootSWTarget (footSwitch, itemId - 1);
}

void CRFPedalSettingsPane::ChooseFootSWFactor (int footSwitch, int itemId)
{
    if (itemId > 0 && m_pEffectManager != nullptr)
        m_pEffectManager->SetFootSWFactor (footSwitch, itemId - 1);
}
