// The guitar chain's configuration: order, selection, models, connection and bypass, and the
// handover of unit work to the audio thread.
#include "engine/CRFEffectManager.h"

#include "engine/CRFUnitCommands.h"

#include <vector>

using namespace CRFUnitCommands;

namespace
{
// Rejects -1 as well, so a caller that accepts -1 for the selected module has to run ResolveModule
// first.
constexpr bool isModule (int module) noexcept { return module >= 0 && module < CRFEffectManager::kNumModules; }
// 3 and 9 are the rows of Pexa Wah and Hold Delay in the model tables, so reordering those tables
// means changing these numbers too.
constexpr int kWahModel = 3, kHoldDelayModel = 9, kWahManualParam = 2;
} // namespace

// Compares the unit with the active pointer of every module slot. A null unit gives false even
// when a slot is empty, because the null test is part of the condition.
bool CRFEffectManager::MayBeRunning (const AudioEffectX* unit) const noexcept
{
    for (const auto& active : m_apActiveUnit)
        if (unit != nullptr && active.load (std::memory_order_relaxed) == unit)
            return true;
    return false;
}

// Clears at once when no active slot holds the unit, otherwise leaves a request that
// TakeOverPendingUnitWork carries out. The lock covers both the test and the queueing, and
// TakeOverPendingUnitWork runs under the same lock, so a request cannot be half written when it is
// collected.
void CRFEffectManager::ClearUnitMemory (int module, AudioEffectX* unit)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (unit == nullptr)
        return;

    if (! MayBeRunning (unit))
    {
        ClearDspRam (unit);
        return;
    }

    // The audio thread may be inside the unit: it clears it itself at the next apply step.
    auto& work = m_aPendingWork[(size_t) module];
    // There is one work entry per module. Work for another unit is dropped, while values already
    // queued for this same unit stay and are applied together with the clear.
    if (work.unit != unit)
        work = PendingUnitWork { unit, 0, {}, false };
    work.clear = true;
    // Raised only after the entry is complete, so the counter never announces work that is still
    // being filled in.
    m_iPendingApply.fetch_add (1, std::memory_order_acq_rel);
}

// Takes no lock itself although it edits the pending work. SetSelectedModel calls it with the
// manager lock held, and a new caller needs to do the same.
void CRFEffectManager::PushParameter (AudioEffectX* unit, int param, float value)
{
    SetParam (unit, param, value);

    // A program value still queued for this parameter must not overwrite the newer one.
    for (auto& work : m_aPendingWork)
        if (work.unit == unit && param >= 0 && param < work.numValues)
            work.values[(size_t) param] = value;
}

// A queued value wins over the one in the unit, since the unit has not received it yet. Reading
// the unit alone would return the old setting until the next takeover.
float CRFEffectManager::ReadParameter (AudioEffectX* unit, int param)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    for (const auto& work : m_aPendingWork)
        if (work.unit != nullptr && work.unit == unit && param >= 0 && param < work.numValues)
            return work.values[(size_t) param];
    return GetParam (unit, param);
}

// Audio thread, manager lock held.
void CRFEffectManager::TakeOverPendingUnitWork()
{
    // Each entry is emptied after use, so its values and its clear are applied once and a later
    // PushParameter no longer finds the unit here. Values go in before the memory is cleared.
    for (auto& work : m_aPendingWork)
    {
        if (work.unit == nullptr)
            continue;
        for (int p = 0; p < work.numValues; ++p)
            SetParam (work.unit, p, work.values[(size_t) p]);
        if (work.clear)
            ClearDspRam (work.unit);
        work = PendingUnitWork {};
    }
}

// Searches the order list for the module and returns its position, or -1 when it is not listed.
// Passing -1 asks for the selected module.
int CRFEffectManager::GetChainByModule (int module)
{
    module = ResolveModule (module);
    const auto& order = GetCurrentGuitarProgram().order;
    for (int p = 0; p < kNumModules; ++p)
        if (order[(size_t) p] == module)
            return p;
    return -1;
}

// Moves one module by removing it from a copy of the order and inserting it again, so the others
// keep their relative order. Returns false, with fromPosition and toPosition untouched, for an
// unknown module or one already at the requested position. On success toPosition can differ from
// the request because of the cabinet rule.
bool CRFEffectManager::ChangeChain (int module, int position, int& fromPosition, int& toPosition, bool queueUpdate,
                                    bool compare)
{
    const juce::ScopedLock lock (m_mEffectCritical);

    module = ResolveModule (module);
    if (! isModule (module))
        return false;
    position = juce::jlimit (0, kNumModules - 1, position);

    auto& order = CurrentProgram().order;
    if (order[(size_t) position] == module)
        return false;

    const int from = GetChainByModule (module);
    if (from < 0)
        return false;

    std::vector<int> work (order.begin(), order.end());
    work.erase (work.begin() + from);

    // Keeps the amplifier and the cabinet together: a module dropped on the cabinet lands after it
    // when moving towards the end and before the amplifier when moving towards the start.
    int to = position;
    // work is one entry shorter than the chain here, so the first test keeps the index in range.
    // With Gain, Pedal FX 1, Pedal FX 2, Amp, Cabinet at the front, moving Gain from 0 to 3 finds
    // the cabinet in slot 3 of work and inserts at 4, behind it. Moving Delay from 7 to 4 also
    // finds the cabinet and inserts at 3, in front of the amplifier.
    if (to < kNumModules - 1 && work[(size_t) to] == kModuleCabinet)
        to = from < position ? to + 1 : to - 1;
    to = juce::jlimit (0, kNumModules - 1, to);

    work.insert (work.begin() + to, module);
    std::copy (work.begin(), work.end(), order.begin());

    fromPosition = from;
    toPosition = to;

    if (queueUpdate)
        DoSomethingInProcess (2);
    if (compare)
        CompareGuitarProgram();

    Notify ([this, module] (CRFEffectListener& l) { l.OnRFEffectModuleOrderChanged (this, module); });
    return true;
}

// Takes a real module number: -1 is ignored here, as is the module already selected, and neither
// case notifies listeners.
void CRFEffectManager::SetSelectedModule (int module, bool compare)
{
    auto& program = CurrentProgram();
    if (module == program.selectedModule || ! isModule (module))
        return;

    const int previous = program.selectedModule;
    program.selectedModule = module;
    if (compare)
        CompareGuitarProgram();

    Notify ([this, module, previous] (CRFEffectListener& l) { l.OnRFEffectSelectedModuleChanged (this, module, previous); });
}

// Stores the new model in the program, prepares its unit as the standby unit and marks the slot
// for a switch; the active unit pointer is only read here. Choosing the current model again
// returns early, so it does not reset the parameters.
void CRFEffectManager::SetSelectedModel (int model, int module, bool queueUpdate, bool compare, bool byDisplayOrder,
                                         bool notify, bool followAssignments)
{
    module = ResolveModule (module);
    if (! isModule (module))
        return;

    // The limit is applied before the conversion, so a display position past the end becomes the
    // last position. For Delay, position 0 then converts to model 5, Stereo Delay.
    model = juce::jlimit (0, CRFGuitarProgram::kHighestModel[(size_t) module], model);
    if (byDisplayOrder)
        model = OrderedToModel (module, model);

    auto& program = CurrentProgram();
    auto& record = program.modules[(size_t) module];
    if (record.model == model)
        return;

    // Held to the end of the method. ReadParameter and ClearUnitMemory take the same lock again,
    // which works because a JUCE CriticalSection can be re-entered by its owner.
    const juce::ScopedLock lock (m_mEffectCritical);

    const int previousModel = record.model;
    record.model = model;

    if (notify)
        Notify ([this, module, model] (CRFEffectListener& l) { l.OnRFEffectSelectedModelChanged (this, module, model); });

    AudioEffectX* unit = GetModelUnit (module, model);
    m_apStandbyUnit[(size_t) module] = unit;

    // Bounds the loops below, which use the count to index record.params.
    const int numParams = juce::jlimit (0, CRFModuleProgram::kNumParams, GetNumVstParamsOf (module, model));
    record.numParams = numParams;

    if (module == kModuleAmp)
    {
        // The amplifier keeps its knob positions across models.
        AudioEffectX* previous = m_apActiveUnit[(size_t) module].load();
        // ReadParameter is used so that a value still queued for the old amplifier is carried over
        // rather than the stale one in its unit. Nothing is copied when there is no active unit or
        // it is the same one, and record.params is left as it was.
        for (int i = 0; i < numParams; ++i)
            if (previous != nullptr && previous != unit)
                PushParameter (unit, i, ReadParameter (previous, i));
    }
    else
    {
        // Other modules start from the unit's default values, written to the unit and to the
        // program record alike so the two agree.
        for (int i = 0; i < numParams; ++i)
        {
            const float value = DescFloat (unit, i, kDefault);
            PushParameter (unit, i, value);
            record.params[(size_t) i] = value;
        }
    }

    if (followAssignments)
        FollowAssignments (module, model, previousModel);

    ClearUnitMemory (module, unit);
    // Set after the standby pointer, the parameters and the clear, so the slot is not marked for a
    // switch before its unit is prepared.
    m_abPendingSwitch[(size_t) module] = true;

    SetFootSWFactor (0, program.footSW[0].factor);
    SetFootSWFactor (1, program.footSW[1].factor);

    if (queueUpdate)
        DoSomethingInProcess (3);
    if (compare)
        CompareGuitarProgram();
}

// Adapts the expression pedal and the first footswitch to a model change. Selecting the wah or the
// hold delay borrows the control and saves its old assignment; a later call gives it back. The
// saved flag is tested first, so while it is set the call restores and does not examine the new
// model for that control.
void CRFEffectManager::FollowAssignments (int module, int model, int previousModel)
{
    auto& program = CurrentProgram();
    const bool pedalSlot = module == kModulePedalFx1 || module == kModulePedalFx2;

    if (m_bExpAssignmentSaved)
    {
        m_bExpAssignmentSaved = false;
        // A saved target in a pedal slot is cleared instead of restored, because the model it
        // referred to may have been replaced.
        if (m_iSavedExpTargetModule == kModulePedalFx1 || m_iSavedExpTargetModule == kModulePedalFx2)
        {
            SetExpPedalTarget (-1, -1, -1, false);
        }
        else
        {
            SetExpPedalTarget (m_iSavedExpTargetModule, m_iSavedExpTargetParam, -1, false);
            // Writes and notifies only when the limit really differs, so an unchanged range causes
            // no listener call.
            const auto restore = [this] (double& field, double value)
            {
                if (field == value)
                    return;
                field = value;
                CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectExpPedalStateChanged (this); });
            };
            restore (program.expMin, m_dSavedExpMin);
            restore (program.expMax, m_dSavedExpMax);
        }
    }
    else if (pedalSlot && model == kWahModel)
    {
        // The saved copy has to be taken before SetExpPedalTarget, which is about to replace the
        // assignment in the program.
        m_iSavedExpTargetModule = program.expTargetModule;
        m_iSavedExpTargetParam = program.expTargetParam;
        m_dSavedExpMin = program.expMin;
        m_dSavedExpMax = program.expMax;
        m_bExpAssignmentSaved = true;
        SetExpPedalTarget (module, kWahManualParam, model, false);
    }
    else if (module != kModuleAmp)
    {
        // The amplifier is left out of this branch, in keeping with its knob positions being
        // carried across models. For other modules a parameter number may mean something else in
        // the new model, so the target is dropped unless it can be followed.
        const int target = program.expTargetModule;
        const int param = program.expTargetParam;
        bool followed = false;

        if ((module == kModuleDelay || module == kModuleReverb) && target == module)
        {
            // A pedal on the hidden INPUT level follows to the new model's INPUT.
            if (param == NumParams (GetModelUnit (module, previousModel), 0))
            {
                // The hidden INPUT is addressed by the parameter count itself, one past the last
                // normal index. The count can differ between models, so the number is worked out
                // again: with counts of 6 and 8, target 6 becomes 8.
                SetExpPedalTarget (module, NumParams (GetModelUnit (module, model), 0), model, true);
                followed = true;
            }
        }

        if (! followed)
        {
            if (target == module)
                SetExpPedalTarget (-1, -1, -1, false);
            else if ((module == kModulePedalFx2 && target == kModulePedalFx1)
                     || (module == kModulePedalFx1 && target == kModulePedalFx2))
                SetExpPedalTarget (-1, -1, -1, false);
        }
    }

    if (m_bFootSW1TargetSaved)
    {
        m_bFootSW1TargetSaved = false;
        SetFootSWTarget (0, m_iSavedFootSW1Target);
    }
    else if (module == kModuleDelay && model == kHoldDelayModel)
    {
        m_iSavedFootSW1Target = program.footSW[0].target;
        m_bFootSW1TargetSaved = true;
        SetFootSWTarget (0, CRFGuitarProgram::kFootSWHoldDelay);
    }
}

// force skips only the early return for a module the program already shows as connected. Clearing
// and the queued update depend on m_abConnected, the state in effect, so a forced call on a
// running module changes no audio but still notifies.
void CRFEffectManager::ConnectModule (int module, bool force)
{
    const juce::ScopedLock lock (m_mEffectCritical);

    module = ResolveModule (module);
    if (! isModule (module))
        return;

    auto& record = CurrentProgram().modules[(size_t) module];
    if (! force && record.connected)
        return;
    record.connected = true;

    if (! m_abConnected[(size_t) module].load())
    {
        ClearUnitMemory (module, m_apActiveUnit[(size_t) module].load());
        DoSomethingInProcess (1);
    }

    CompareGuitarProgram();
    Notify ([this, module] (CRFEffectListener& l) { l.OnRFEffectModuleConnected (this, module); });
}

// Mirrors ConnectModule, with the clear and the update requested only if the module is still
// connected in the running chain. Both tap tempo slots are cancelled whichever module is removed.
void CRFEffectManager::DisconnectModule (int module, bool force)
{
    const juce::ScopedLock lock (m_mEffectCritical);

    module = ResolveModule (module);
    if (! isModule (module))
        return;

    auto& record = CurrentProgram().modules[(size_t) module];
    if (! force && ! record.connected)
        return;
    record.connected = false;

    if (m_abConnected[(size_t) module].load())
    {
        ClearUnitMemory (module, m_apActiveUnit[(size_t) module].load());
        DoSomethingInProcess (1);
    }

    CancelTapTempoIfRunning (0);
    CancelTapTempoIfRunning (1);
    CompareGuitarProgram();
    Notify ([this, module] (CRFEffectListener& l) { l.OnRFEffectModuleDisconnected (this, module); });
}

// The lock covers only the setting and is released before the update and the listeners. An update
// is requested only if m_bPickupOn still disagrees with the new setting.
void CRFEffectManager::DisablePickupBypass (bool force)
{
    {
        const juce::ScopedLock lock (m_mEffectCritical);
        if (! force && ! m_cPickupSettings.bypass)
            return;
        m_cPickupSettings.bypass = false;
    }
    if (! m_bPickupOn.load())
        DoSomethingInProcess (1);
    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectPickupPassed (this); });
}

void CRFEffectManager::EnablePickupBypass (bool force)
{
    {
        const juce::ScopedLock lock (m_mEffectCritical);
        if (! force && m_cPickupSettings.bypass)
            return;
        m_cPickupSettings.bypass = true;
    }
    if (m_bPickupOn.load())
        DoSomethingInProcess (1);
    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectPickupBypassed (this); });
}

// Unlike the pickup, this takes no manager lock and queues no update: m_bPsrOn is switched
// directly, after the setting and before listeners are told.
void CRFEffectManager::DisablePSRBypass (bool force)
{
    if (! force && ! m_cPSRSettings.isBypass())
        return;
    m_cPSRSettings.enableBypass (false);
    m_bPsrOn = true;
    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectVuskPassed (this); });
}

void CRFEffectManager::EnablePSRBypass (bool force)
{
    if (! force && m_cPSRSettings.isBypass())
        return;
    m_cPSRSettings.enableBypass (true);
    m_bPsrOn = false;
    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectVuskBypassed (this); });
}
