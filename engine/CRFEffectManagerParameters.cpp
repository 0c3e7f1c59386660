// Setting, reading and describing the units' parameters.
#include "engine/CRFEffectManager.h"

#include "engine/CRFUnitCommands.h"

using namespace CRFUnitCommands;

namespace
{
// Accepts 0 up to kNumModules - 1. The result of ResolveModule has to pass this test before it is
// used as an index into a program's modules array.
constexpr bool isModule (int module) noexcept { return module >= 0 && module < CRFEffectManager::kNumModules; }
// Model numbers are compared only together with their module: 7 and 3 count for modulation, 9 for
// delay.
constexpr int kRotaryModel = 7, kFlangerModel = 3, kHoldDelayModel = 9;
constexpr int kEffectControl = 1;
} // namespace

// Pushes the value to the live unit first, then mirrors it in the stored program or canceler
// state, then tells listeners. The stored copy is what later comparison and edit checks work from,
// so a new unit type with saved state needs its own branch here.
void CRFEffectManager::SetParameter (int unit, int param, double value, int module, bool compare)
{
    // Held until the method returns, so the push, the stored copy and the read-back at the end
    // belong to one change. JUCE's lock is re-entrant, so calls made from here may take it again
    // on the same thread.
    const juce::ScopedLock lock (m_mEffectCritical);

    if (unit == kUnitGuitarChain)
    {
        // Resolved before the unit lookup because the same number later indexes the program and is
        // reported to listeners. If it is out of range, nothing is pushed, stored or announced.
        module = ResolveModule (module);
        if (! isModule (module))
            return;
    }

    AudioEffectX* target = GetVstInstance (unit, module, -1);
    PushParameter (target, param, (float) value);

    if (unit == kUnitGuitarChain)
    {
        auto& program = CurrentProgram();
        // The unit receives a float, while the program keeps the full double. An index outside the
        // array still reaches the unit but is not stored.
        if (param >= 0 && param < CRFModuleProgram::kNumParams)
            program.modules[(size_t) module].params[(size_t) param] = value;

        if (param == 1 && module == kModuleAmp)
            Notify ([this] (CRFEffectListener& l) { l.OnRFEffectGlowcoreGainChanged (this); });

        if (GetFootSWAssignment() == kEffectControl)
        {
            // Moves the first foot switch with the given target so that it matches the parameter
            // just set. The return inside leaves only this lambda, so a second switch with the
            // same target stays as it is and SetParameter carries on.
            const auto follow = [this, &program, value] (int footSWTarget)
            {
                for (int sw = 0; sw < CRFGuitarProgram::kNumFootSwitches; ++sw)
                    if (program.footSW[(size_t) sw].target == footSWTarget)
                    {
                        // NaN and infinity have no int equivalent, so they are replaced by 0
                        // before the cast. Fractions are cut off: 1.7 gives state 1.
                        SetFootSWState (sw, juce::jlimit (-1000000, 1000000, (int) (std::isfinite (value) ? value : 0.0)));
                        return;
                    }
            };

            // The same parameter index means different things per model, so the stored model
            // decides. Modulation parameter 4 moves a switch with model 7 but does nothing here
            // with model 3, where parameter 6 only notifies, and only if foot switch 0 or 1 has
            // the flanger trigger as its target.
            const int model = program.modules[(size_t) module].model;
            if (module == kModuleDelay && param == 4 && model == kHoldDelayModel)
                follow (CRFGuitarProgram::kFootSWHoldDelay);
            else if (module == kModuleModulation && param == 4 && model == kRotaryModel)
                follow (CRFGuitarProgram::kFootSWRotarySpeed);
            else if (module == kModuleModulation && param == 6 && model == kFlangerModel
                     && (program.footSW[0].target == CRFGuitarProgram::kFootSWFlangerTrigger
                         || program.footSW[1].target == CRFGuitarProgram::kFootSWFlangerTrigger))
                Notify ([this] (CRFEffectListener& l) { l.OnRFEffectFlangerLfoTriggerChanged (this); });
        }

        // Runs after the new value is in the program. The flag has no effect for units outside the
        // guitar chain.
        if (compare)
            CompareGuitarProgram();
    }
    else if (unit == kUnitGuitarCanceler)
    {
        auto* psr = m_pCurrentPSR;
        if (param >= 0 && param < (int) psr->params.size())
            psr->params[(size_t) param] = value;

        if (m_bNotificationsEnabled)
        {
            if (param == 4)
                CallListeners ([this, value] (CRFEffectListener& l) { l.OnRFEffectPSRDirectionChanged (this, value); });
            else if (param == 2)
                CallListeners ([this, value] (CRFEffectListener& l) { l.OnRFEffectPSRCurveChanged (this, value); });

            // Listeners hear only about transitions: unedited to edited sends Started, edited to
            // unedited sends Stopped, and two equal states send nothing. The value must already be
            // in params for this check.
            const bool edited = psr->isProgramEdited();
            if (edited && ! psr->previousEdited)
                CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectPSRParamEditStarted (this); });
            else if (! edited && psr->previousEdited)
                CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectPSRParamEditStopped (this); });
        }
    }
    else if (unit == kUnitLoudness && param == 0)
    {
        // Of the loudness unit's parameters, only number 0 is also kept in the PSR object; the
        // others go to the unit alone.
        m_pCurrentPSR->setLoHiBoost (value);
    }

    if (m_bNotificationsEnabled)
    {
        // Read back from the unit, so it can differ from the requested value, if only by float
        // rounding. Without a unit it is 0.0. For the guitar chain, listeners get the resolved
        // module number, not the caller's.
        const double reported = target != nullptr ? (double) target->getParameter (param) : 0.0;
        CallListeners ([=] (CRFEffectListener& l) { l.OnRFEffectSetParameterSend (this, unit, param, module, value, reported); });
    }
}

double CRFEffectManager::GetParameter (int unit, int param, int module)
{
    return ReadParameter (GetVstInstance (unit, module, -1), param);
}

int CRFEffectManager::GetNumUserParams (int unit, int module, int model)
{
    return NumParams (GetVstInstance (unit, module, model), 0);
}

// Selector 1 counts the full set, the same count that bounds the description getters below;
// GetNumUserParams uses selector 0.
int CRFEffectManager::GetNumAllParams (int unit, int module, int model)
{
    return NumParams (GetVstInstance (unit, module, model), 1);
}

juce::String CRFEffectManager::GetParameterString (int unit, int param, int module)
{
    return Text (GetVstInstance (unit, module, -1), kGetParameterString, param, -1.0f);
}

// Passes the caller's value along with the request, where GetParameterString sends -1.0f in that
// place.
juce::String CRFEffectManager::GetParameterValueString (int unit, int param, double value, int module)
{
    return Text (GetVstInstance (unit, module, -1), kGetParameterValueString, param, (float) value);
}

double CRFEffectManager::GetDspValue (int unit, int index, int module)
{
    // The unit writes its answer through this pointer, so the variable must stay a float. Zero is
    // the result when there is no unit.
    float value = 0.0f;
    if (auto* u = GetVstInstance (unit, module, -1))
        u->vendorSpecific (kGetDspValue, index, &value, -1.0f);
    return value;
}

namespace
{
// Gate for the description getters. The null test comes first so that the count is asked only of
// an existing unit; with a count of 5, indexes 0 to 4 pass while -1 and 5 fail.
bool described (AudioEffectX* active, int param)
{
    return active != nullptr && param >= 0 && param < NumParams (active, 1);
}
} // namespace

juce::String CRFEffectManager::GetParameterName (int unit, int param, int module)
{
    auto* u = GetVstInstance (unit, module, -1);
    return described (u, param) ? DescText (u, param, kName) : juce::String();
}

// Names a parameter of any model without touching the active chain, by building a temporary unit
// of the matching type. Gain and noise reduction ignore the caller's model and use -1. An unlisted
// module gives an empty string.
juce::String CRFEffectManager::GetModelParameterName (int module, int model, int param) const
{
    int type = -1;
    switch (module)
    {
        case kModuleGain:           type = kTypeProgramLevel; model = -1; break;
        case kModuleNoiseReduction: type = kTypeNoiseReduction; model = -1; break;
        case kModulePedalFx1:   type = kTypePedalFx1; break;
        case kModulePedalFx2:   type = kTypePedalFx2; break;
        case kModuleAmp:        type = kTypeAmp; break;
        case kModuleCabinet:    type = kTypeCabinet; break;
        case kModuleModulation: type = kTypeModulation; break;
        case kModuleDelay:      type = kTypeDelay; break;
        case kModuleReverb:     type = kTypeReverb; break;
        default:                return {};
    }
    // Owns the temporary unit for this call only. Each call builds a new one, so asking for many
    // names in a loop creates as many units.
    UnitPtr unit (UnitOf (CreateVstInstance (&VSTMasterCallback, type, model)));
    return described (unit.get(), param) ? DescText (unit.get(), param, kName) : juce::String();
}

juce::String CRFEffectManager::GetParameterLabel (int unit, int param, int module)
{
    auto* u = GetVstInstance (unit, module, -1);
    return described (u, param) ? DescText (u, param, kLabel) : juce::String();
}

int CRFEffectManager::GetNumItems (int unit, int param, int module)
{
    auto* u = GetVstInstance (unit, module, -1);
    return described (u, param) ? DescInt (u, param, kNumItems) : 0;
}

double CRFEffectManager::GetIntervalValue (int unit, int param, int module, int model)
{
    // The lookup with -1 decides whether there is an answer at all; the lookup with the caller's
    // model supplies the number.
    return described (GetVstInstance (unit, module, -1), param) ? DescFloat (GetVstInstance (unit, module, model), param, kStep) : 0.0;
}

double CRFEffectManager::GetMinValue (int unit, int param, int module, int model)
{
    return described (GetVstInstance (unit, module, -1), param) ? DescFloat (GetVstInstance (unit, module, model), param, kMin) : 0.0;
}

double CRFEffectManager::GetMaxValue (int unit, int param, int module, int model)
{
    // The fallback is 10.0 rather than 0.0, so a parameter without a description still gets a
    // range of non-zero width.
    return described (GetVstInstance (unit, module, -1), param) ? DescFloat (GetVstInstance (unit, module, model), param, kMax) : 10.0;
}

double CRFEffectManager::GetInitValue (int unit, int param, int module, int model)
{
    return described (GetVstInstance (unit, module, -1), param) ? DescFloat (GetVstInstance (unit, module, model), param, kDefault) : 0.0;
}

juce::Array<double> CRFEffectManager::getRange (int unit, int param, int module, int model)
{
    // Order is minimum, maximum, step. A parameter without a description yields 0, 10, 0.
    return { GetMinValue (unit, param, module, model), GetMaxValue (unit, param, module, model),
             GetIntervalValue (unit, param, module, model) };
}

bool CRFEffectManager::CanExpPedalAssign (int unit, int param, int module)
{
    auto* u = GetVstInstance (unit, module, -1);
    return described (u, param) && DescFlag (u, param, kPedal);
}

int CRFEffectManager::GetVersion (int unit, int module, int model)
{
    auto* u = GetVstInstance (unit, module, model);
    return u != nullptr ? u->getVendorVersion() : 0;
}

// Sends the current value without changing anything. Param -1 is a pseudo-parameter for the
// module's connection state; other indexes are read from the unit, with 0.0 if there is none.
void CRFEffectManager::notifyValue (int unit, int module, int model, int param)
{
    double value = 0.0;
    if (param == -1)
    {
        const int m = ResolveModule (module);
        // The sense is inverted: a connected module reports 0.0, while a disconnected or invalid
        // one reports 1.0. The range test short-circuits before the array is indexed.
        value = isModule (m) && GetCurrentGuitarProgram().modules[(size_t) m].connected ? 0.0 : 1.0;
    }
    else if (auto* u = GetVstInstance (unit, module, model))
    {
        value = u->getParameter (param);
    }

    CallListeners ([=] (CRFEffectListener& l) { l.valueNotified (this, unit, module, model, param, value); });
}

void CRFEffectManager::notifyValueChangeGestureStart (int unit, int module, int model, int param)
{
    CallListeners ([=] (CRFEffectListener& l) { l.valueChangeGestureStarted (this, unit, module, model, param); });
}

void CRFEffectManager::notifyValueChangeGestureStop (int unit, int module, int model, int param)
{
    CallListeners ([=] (CRFEffectListener& l) { l.valueChangeGestureStopped (this, unit, module, model, param); });
}

void CRFEffectManager::setPSRInstrument (int instrument)
{
    // Stored before the callback, which carries no instrument number, so a listener that calls
    // getPSRInstrument gets the new one. Setting the same instrument again still notifies.
    m_pCurrentPSR->setInstrument (instrument);
    CallListeners ([this] (CRFEffectListener& l) { l.psrInstrumentChanged (this); });
}

int CRFEffectManager::getPSRInstrument() const
{
    return m_pCurrentPSR->getInstrument();
}

void CRFEffectManager::setPSRPosition (int position)
{
    // Same order as for the instrument: store first, then notify, because listeners have to fetch
    // the position themselves.
    m_pCurrentPSR->setPosition (position);
    CallListeners ([this] (CRFEffectListener& l) { l.psrPositionChanged (this); });
}

int CRFEffectManager::getPSRPosition() const
{
    return m_pCurrentPSR->getPosition();
}
