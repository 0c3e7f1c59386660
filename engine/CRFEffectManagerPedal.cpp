// The expression pedal, the foot switches and tap tempo.
#include "engine/CRFEffectManager.h"

#include "base/CHVLMessage.h"
#include "engine/CRFEffectSettings.h"
#include "engine/CRFUnitCommands.h"

using namespace CRFUnitCommands;

namespace
{
// Turns expression pedal positions and foot-switch states into parameter values, module
// connections, tap-tempo commands and program steps, following the targets recorded in the current
// guitar program. A pedal position is stored, mapped linearly onto the program's range and written
// to the target parameter; reading it back starts from the parameter's value instead. Foot-switch
// states go through ApplyFootSWState, which looks first at the assignment mode kept in the
// settings and then at the switch's target code. Public calls take the manager lock and then use
// the Apply methods, which expect it to be held.
constexpr bool isModule (int module) noexcept { return module >= 0 && module < CRFEffectManager::kNumModules; }
constexpr bool isFootSwitch (int sw) noexcept { return sw == 0 || sw == 1; }
constexpr int kProgramChange = 0, kEffectControl = 1;
constexpr int kFlangerModel = 3, kRotaryModel = 7, kHoldDelayModel = 9;

// The module a parameter target acts on.
int moduleOfTarget (int target) noexcept
{
    switch (target)
    {
        case CRFGuitarProgram::kFootSWModTapTempo:
        case CRFGuitarProgram::kFootSWFlangerTrigger:
        case CRFGuitarProgram::kFootSWRotarySpeed:   return CRFEffectManager::kModuleModulation;
        case CRFGuitarProgram::kFootSWDelayTapTempo:
        case CRFGuitarProgram::kFootSWHoldDelay:     return CRFEffectManager::kModuleDelay;
        default:                                     return -1;
    }
}

// SetFootSWFactor indexes the program's modules with the result of moduleOfTarget for the codes
// accepted here, so each of them needs a case there; the default of -1 would fall outside the
// array.
bool isParamTarget (int target) noexcept { return target >= 11 && target <= 15; }
bool isTapTarget (int target) noexcept { return target == 11 || target == 12; }

// Searches the whole parameter list, including hidden parameters after the user ones: a count
// asked for with 1 includes them, one asked for with 0 does not.
bool hasTapTempoParameter (AudioEffectX* unit)
{
    const int count = NumParams (unit, 1);
    for (int p = 0; p < count; ++p)
        if (DescFlag (unit, p, kTapTempo))
            return true;
    return false;
}

// The position 0-127 of a value in a pedal range, in single precision; NaN or out of range reads 0.
int positionOf (float value, float lo, float hi) noexcept
{
    // The factor is 128 although positions are written in steps of 1/127, so that truncation gives
    // back the position that was set. In a range of 0 to 10, position 64 writes 5.039, which reads
    // as 64.5 and becomes 64; position 127 writes 10, which reads as 128 and is limited to 127.
    const float p = 128.0f * (value - lo) / (hi - lo);
    // An empty range divides by zero and gives NaN or infinity, and casting such a value, or one
    // too large for an int, is undefined. The test therefore has to come before the cast.
    if (! std::isfinite (p) || p < -2.0e9f || p > 2.0e9f)
        return 0;
    return juce::jlimit (0, 127, (int) p);
}
} // namespace

// The pedal and foot-switch records live in the current program, which a program change on
// another thread replaces and frees: every access holds the manager lock (the interface thread
// comes here holding the device lock; the manager never takes that one).
void CRFEffectManager::SetExpPedalValue (int position)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    position = juce::jlimit (0, 127, position);
    // The position is kept even when the pedal has no target, so a target or range chosen later
    // can be given the value the pedal already stands for.
    m_iExpPedalPosition = position;
    ApplyExpPedalPosition (false);
}

// Writes the stored position to the target parameter; the caller holds the manager lock. With
// always false, a parameter that already reads as this position is left alone, so small
// differences within one step survive. With always true, only an exactly equal value is left
// alone, which is needed after the range or target has changed under a pedal that did not move.
void CRFEffectManager::ApplyExpPedalPosition (bool always)
{
    auto& program = CurrentProgram();
    const int module = program.expTargetModule;
    const int param = program.expTargetParam;
    const int position = m_iExpPedalPosition;
    // A negative stored position stands for no pedal position yet, since SetExpPedalValue stores
    // only 0 to 127.
    if (position < 0 || module == -1 || param == -1 || ! isModule (module) || param < 0)
        return;

    // The position read back from the value stands for the pedal only while the value lies in the
    // range: a value outside it (a range narrowed past it) reads as an end and must still move.
    const float lo = (float) program.expMin;
    const float hi = (float) program.expMax;
    const float current = ReadParameter (GetVstInstance (kUnitGuitarChain, module, -1), param);
    // The minimum may be above the maximum, which reverses the pedal, so the ends are sorted for
    // this test only.
    const bool inRange = current >= juce::jmin (lo, hi) && current <= juce::jmax (lo, hi);
    if (! always && inRange && position == positionOf (current, lo, hi))
        return;

    // Position 0 gives exactly the minimum and 127 the maximum. With 0 to 100, position 64 gives
    // about 50.4; with 100 to 0, the same position gives about 49.6.
    const float value = lo + (hi - lo) * (float) position / 127.0f;
    if (always && value == current)
        return;
    SetParameter (kUnitGuitarChain, param, value, module, true);
    CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectExpPedalValueChanged (this); });
}

// Reports where the parameter stands, not the last position received, so a change made to the
// parameter by other means shows up here. Without a usable target the answer is 0.
int CRFEffectManager::GetExpPedalValue()
{
    const juce::ScopedLock lock (m_mEffectCritical);
    const auto& program = GetCurrentGuitarProgram();
    if (! isModule (program.expTargetModule) || program.expTargetParam < 0)
        return 0;

    const float current = ReadParameter (GetVstInstance (kUnitGuitarChain, program.expTargetModule, -1),
                                         program.expTargetParam);
    return positionOf (current, (float) program.expMin, (float) program.expMax);
}

// Moves the pedal to another parameter and takes the range from that parameter's description.
// Passing -1 for both module and param removes the target and resets the range to 0 to 100.
// Listeners may be called up to three times, and during the calls from setRange the program still
// holds the old target.
void CRFEffectManager::SetExpPedalTarget (int module, int param, int model, bool force)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    auto& program = CurrentProgram();
    const auto stateChanged = [this] { CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectExpPedalStateChanged (this); }); };
    const auto setRange = [&stateChanged] (double& field, double value)
    {
        if (field != value)
        {
            field = value;
            stateChanged();
        }
    };

    // ApplyGuitarProgramToUnits passes the program's own target without force and ends up here,
    // which keeps the range loaded with the program. Going on would replace it with the full range
    // of the parameter.
    if (module == program.expTargetModule && param == program.expTargetParam && ! force)
    {
        stateChanged();
        return;
    }

    if (module == -1 && param == -1)
    {
        setRange (program.expMin, 0.0);
        setRange (program.expMax, 100.0);
        program.expTargetModule = -1;
        program.expTargetParam = -1;
    }
    else
    {
        module = ResolveModule (module);
        // An unusable target returns before anything is written, so the old target and its range
        // remain in force.
        if (! isModule (module) || param < 0)
            return;

        // A pedal on the hidden parameter after the user parameters leaves it at its default.
        const int oldModule = program.expTargetModule;
        const int oldParam = program.expTargetParam;
        if (isModule (oldModule) && oldParam >= 0)
        {
            AudioEffectX* old = GetVstInstance (kUnitGuitarChain, oldModule, -1);
            // The hidden parameter is the first index after the user parameters: with 5 user
            // parameters out of 6 in all, it is index 5. This must run before the target fields
            // are overwritten, as they are the only record of which parameter to restore.
            if (oldParam == NumParams (old, 0) && oldParam < NumParams (old, 1) && DescFlag (old, oldParam, kPedal))
                SetParameter (kUnitGuitarChain, oldParam, DescFloat (old, oldParam, kDefault), oldModule, true);
        }

        AudioEffectX* described = GetVstInstance (kUnitGuitarChain, module, model);
        // A parameter the described unit does not have gets the range 0 to 10.
        const bool known = param < NumParams (described, 1);
        setRange (program.expMax, known ? (double) DescFloat (described, param, kMax) : 10.0);
        setRange (program.expMin, known ? (double) DescFloat (described, param, kMin) : 0.0);
        program.expTargetModule = module;
        program.expTargetParam = param;

        // The parameter takes the value the pedal stands for in its new range.
        ApplyExpPedalPosition (true);
    }

    stateChanged();
}

void CRFEffectManager::SetExpPedalMinValue (double value)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    auto& program = CurrentProgram();
    if (program.expMin == value)
        return;
    program.expMin = value;
    CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectExpPedalStateChanged (this); });
    // The pedal has not moved, but its position now means another value: at position 0, raising
    // the minimum from 0 to 50 moves the parameter from 0 to 50. At position 127 the result is
    // still the maximum and nothing is written.
    ApplyExpPedalPosition (true);
}

void CRFEffectManager::SetExpPedalMaxValue (double value)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    auto& program = CurrentProgram();
    if (program.expMax == value)
        return;
    program.expMax = value;
    CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectExpPedalStateChanged (this); });
    // At position 64 with a minimum of 0, lowering the maximum from 10 to 5 moves the parameter
    // from about 5.04 to 2.52.
    ApplyExpPedalPosition (true);
}

// Without a settings store the switches count as effect controls.
int CRFEffectManager::GetFootSWAssignment()
{
    return m_pSettings != nullptr ? m_pSettings->GetIntAttribute ("Pedal", "Settings", "FootSW", kEffectControl)
                                  : kEffectControl;
}

void CRFEffectManager::SetFootSWAssignment (int mode)
{
    if (mode == GetFootSWAssignment() || m_pSettings == nullptr)
        return;
    m_pSettings->SetAttribute ("Pedal", "Settings", "FootSW", mode);
    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectFootSWAssignmentChanged (this); });
}

// Gives a switch a new target, only in effect control mode. Two switches cannot share a target:
// the other one loses it, except for kFootSWNone, which both may have.
void CRFEffectManager::SetFootSWTarget (int footSwitch, int target)
{
    if (! isFootSwitch (footSwitch) || GetFootSWAssignment() != kEffectControl)
        return;

    // Targets outside the table mean none.
    if (target < 0 || target >= CRFGuitarProgram::kNumFootSWTargets)
        target = CRFGuitarProgram::kFootSWNone;

    const juce::ScopedLock lock (m_mEffectCritical);
    auto& program = CurrentProgram();
    if (program.footSW[(size_t) footSwitch].target == target)
        return;

    // The cancel finds the tapping unit through the target still recorded for this switch, so it
    // has to come before the new target is written.
    CancelTapTempoIfRunning (footSwitch);
    program.setFootSWTarget (footSwitch, target);

    const int other = 1 - footSwitch;
    if (target != CRFGuitarProgram::kFootSWNone && program.footSW[(size_t) other].target == target)
        program.setFootSWTarget (other, CRFGuitarProgram::kFootSWNone);

    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectFootSWStateChanged (this); });
}

void CRFEffectManager::SetFootSWFactor (int footSwitch, int factor)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (! isFootSwitch (footSwitch))
        return;

    auto& program = CurrentProgram();
    const int target = program.footSW[(size_t) footSwitch].target;
    if (! isParamTarget (target))
        return;

    factor = juce::jlimit (0, CRFGuitarProgram::kNumFactors - 1, factor);
    const int module = moduleOfTarget (target);
    const int n = NumParams (GetModelUnit (module, program.modules[(size_t) module].model), 0);
    // The factor is written to the last user parameter of the module's current model, index n - 1;
    // a unit without user parameters only gets the factor recorded in the program.
    if (n > 0)
        SetParameter (kUnitGuitarChain, n - 1, factor, module, true);
    program.footSW[(size_t) footSwitch].factor = factor;
    CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectExpPedalStateChanged (this); });
}

void CRFEffectManager::ToggleFootSWState (int footSwitch)
{
    if (! isFootSwitch (footSwitch))
        return;
    // The settings store has a lock of its own: it is read before the manager lock is taken.
    const int mode = GetFootSWAssignment();
    const juce::ScopedLock lock (m_mEffectCritical);
    // Any recorded state other than 1 counts as off and toggles to 1.
    ApplyFootSWState (footSwitch, CurrentProgram().footSW[(size_t) footSwitch].state == 1 ? 0 : 1, mode);
}

// Switch 0 steps backwards and switch 1 forwards, and a previewed program is never stepped away
// from. Listeners are told even when there was no neighbour to go to.
void CRFEffectManager::StepProgram (int footSwitch)
{
    if (IsGuitarProgramPreviewing())
        return;

    {
        const juce::ScopedLock lock (m_mEffectCritical);
        if (auto* item = footSwitch == 0 ? GetPrevGuitarProgram() : GetNextGuitarProgram())
            SetGuitarProgram (item, true);
    }

    Notify ([this, footSwitch] (CRFEffectListener& l) { l.OnRFEffectFootSWProgramChanged (this, footSwitch); });
}

void CRFEffectManager::handleMessage (const juce::Message& message)
{
    // Other messages are ignored, and the switch number is checked again because it selects the
    // direction.
    if (const auto* posted = dynamic_cast<const CHVLMessage*> (&message))
        if (posted->m_iID == kFootSWProgramStepMessage && isFootSwitch (posted->m_iParam1))
            StepProgram (posted->m_iParam1);
}

void CRFEffectManager::SetFootSWState (int footSwitch, int state)
{
    if (! isFootSwitch (footSwitch))
        return;
    const int mode = GetFootSWAssignment();
    const juce::ScopedLock lock (m_mEffectCritical);
    ApplyFootSWState (footSwitch, state, mode);
}

// Acts on a change of state; the caller holds the manager lock and has checked the switch number.
// The mode is passed in so that the settings are not read under that lock.
void CRFEffectManager::ApplyFootSWState (int footSwitch, int state, int mode)
{
    auto& sw = CurrentProgram().footSW[(size_t) footSwitch];
    if (state == sw.state)
        return;

    // The recorded state is not updated in this mode. While the program records 0, a call with 1
    // steps and the following call with 0 returns at the comparison above, so a press and release
    // make one step.
    if (mode == kProgramChange)
    {
        // A whole program is not applied on the MIDI or interface thread under the device lock.
        if (juce::MessageManager::existsAndIsCurrentThread())
            StepProgram (footSwitch);
        else if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            postMessage (new CHVLMessage (kFootSWProgramStepMessage, footSwitch, 0, nullptr));
        // The step may have replaced the program that sw refers to, so sw must not be used after
        // it.
        return;
    }

    if (mode != kEffectControl)
        return;

    const int target = sw.target;
    if (target >= CRFGuitarProgram::kFootSWGain && target <= CRFGuitarProgram::kFootSWReverb)
    {
        sw.state = state;
        const auto apply = [this, state] (int module)
        {
            if (state == 1)
                ConnectModule (module, false);
            else
                DisconnectModule (module, false);
        };

        if (target == CRFGuitarProgram::kFootSWAmpAndCabinet)
        {
            apply (kModuleAmp);
            apply (kModuleCabinet);
        }
        else
        {
            // codes 1-4 name modules 0-3, 6-10 name modules 4-8
            apply (target <= CRFGuitarProgram::kFootSWAmp ? target - 1 : target - 2);
        }
        return;
    }

    // Only the fact that the state changed counts here, not its value: the first change arms the
    // unit and the second sends the tap. The flag and the recorded state are set together, so the
    // next opposite state gets past the comparison at the top.
    if (isTapTarget (target))
    {
        AudioEffectX* unit = GetVstInstance (kUnitGuitarChain, moduleOfTarget (target), -1);
        auto& tapping = m_abTapTempo[(size_t) footSwitch];
        if (! tapping)
        {
            NotifyDsp (unit, kArm);
            tapping = true;
            sw.state = 1;
            Notify ([this, footSwitch] (CRFEffectListener& l) { l.OnRFEffectFootSWTapStarted (this, footSwitch); });
        }
        else
        {
            NotifyDsp (unit, kTap);
            tapping = false;
            sw.state = 0;
            Notify ([this, footSwitch] (CRFEffectListener& l) { l.OnRFEffectFootSWTapStopped (this, footSwitch); });
        }
        return;
    }

    if (target >= CRFGuitarProgram::kFootSWFlangerTrigger && target <= CRFGuitarProgram::kFootSWHoldDelay)
    {
        sw.state = state;
        const int module = moduleOfTarget (target);
        // State 0 writes the lowest value of this parameter and any other state the highest, or 0
        // and 10 if the unit has no parameter at this index.
        const int param = target == CRFGuitarProgram::kFootSWFlangerTrigger ? 6 : 4;
        AudioEffectX* unit = GetVstInstance (kUnitGuitarChain, module, -1);
        const bool known = param < NumParams (unit, 1);
        const double lo = known ? (double) DescFloat (unit, param, kMin) : 0.0;
        const double hi = known ? (double) DescFloat (unit, param, kMax) : 10.0;
        SetParameter (kUnitGuitarChain, param, state == 0 ? lo : hi, module, true);
        Notify ([this] (CRFEffectListener& l) { l.OnRFEffectFootSWStateChanged (this); });
    }
}

// Does nothing unless the switch has a tap target and is between its arm and tap commands. The
// recorded switch state is left as it is.
void CRFEffectManager::CancelTapTempoIfRunning (int footSwitch)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (! isFootSwitch (footSwitch))
        return;

    const int target = GetCurrentGuitarProgram().footSW[(size_t) footSwitch].target;
    auto& tapping = m_abTapTempo[(size_t) footSwitch];
    if (! isTapTarget (target) || ! tapping)
        return;

    tapping = false;
    NotifyDsp (GetVstInstance (kUnitGuitarChain, moduleOfTarget (target), -1), kCancel);
    Notify ([this, footSwitch] (CRFEffectListener& l) { l.OnRFEffectFootSWTapCanceled (this, footSwitch); });
}

bool CRFEffectManager::IsFootSWTargetActive (int target)
{
    if (GetFootSWAssignment() != kEffectControl)
        return false;
    const juce::ScopedLock lock (m_mEffectCritical);
    // Targets that do not drive a parameter do not depend on the model, so they are active
    // whenever the switches are effect controls.
    if (! isParamTarget (target))
        return true;

    const auto& program = GetCurrentGuitarProgram();
    if (isTapTarget (target))
        return hasTapTempoParameter (GetVstInstance (kUnitGuitarChain, moduleOfTarget (target), -1));
    if (target == CRFGuitarProgram::kFootSWFlangerTrigger)
        return program.modules[(size_t) kModuleModulation].model == kFlangerModel;
    if (target == CRFGuitarProgram::kFootSWRotarySpeed)
        return program.modules[(size_t) kModuleModulation].model == kRotaryModel;
    return program.modules[(size_t) kModuleDelay].model == kHoldDelayModel;
}

// Stricter than IsFootSWTargetActive for tap targets, as the module must also be connected, but it
// does not look at the assignment mode.
bool CRFEffectManager::IsFootSWFactorActive (int target)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (! isTapTarget (target))
        return false;
    const int module = moduleOfTarget (target);
    return GetCurrentGuitarProgram().modules[(size_t) module].connected
           && hasTapTempoParameter (GetVstInstance (kUnitGuitarChain, module, -1));
}

bool CRFEffectManager::IsFootSWBypassTargetSelected (int footSwitch) const
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (! isFootSwitch (footSwitch))
        return false;
    const int target = GetCurrentGuitarProgram().footSW[(size_t) footSwitch].target;
    return target >= 1 && target <= 10;
}

bool CRFEffectManager::IsFootSWParamTargetSelected (int footSwitch) const
{
    const juce::ScopedLock lock (m_mEffectCritical);
    return isFootSwitch (footSwitch) && isParamTarget (GetCurrentGuitarProgram().footSW[(size_t) footSwitch].target);
}
