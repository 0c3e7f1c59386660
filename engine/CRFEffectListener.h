/*
 * Declares the callbacks through which the effect manager tells its observers about changes to
 * programs, modules, parameters and controls. Each event passes the manager, so one listener can
 * serve without storing a pointer to it, and some add numbers that narrow down what changed. An
 * override runs inside the call that raised the event, so slow work there delays that caller, and
 * work on components has to be passed to the message thread.
 */
#pragma once

// Only pointers to these two types appear below, so declarations are enough; a listener that calls
// into either must include its header.
class CRFEffectManager;
class CRFListData;

// Observer of the effect manager. Events arrive synchronously on the thread that raised them,
// some while the manager lock is held; every event has an empty default.
class CRFEffectListener
{
public:
    // Virtual, so deleting a listener through this base also runs the derived destructor.
    virtual ~CRFEffectListener() = default;

    // Mark overrides with override: because a body exists here, a version with a slightly
    // different signature still compiles and is simply never called.
    virtual void OnRFEffectGuitarProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectGuitarProgramChangedByComparison (CRFEffectManager*) {}
    virtual void OnRFEffectPSRProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectPickupProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectMetronomeProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectVocalEchoProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectLoudnessProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffect3chMixerProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffect5chMixerProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectAuroraProgramChanged (CRFEffectManager*) {}
    virtual void OnRFEffectManagerPlayingEffectSourceListChanged (CRFEffectManager*, CRFListData*) {}
    virtual void OnRFEffectManagerPlayingPSRSourceListChanged (CRFEffectManager*, CRFListData*) {}
    virtual void OnRFEffectModuleOrderChanged (CRFEffectManager*, int /*module*/) {}
    // The new module comes first and the previous one second, so a view can refresh both without
    // remembering the earlier selection.
    virtual void OnRFEffectSelectedModuleChanged (CRFEffectManager*, int /*module*/, int /*previousModule*/) {}
    virtual void OnRFEffectSelectedModelChanged (CRFEffectManager*, int /*module*/, int /*model*/) {}
    virtual void OnRFEffectPickupTypeChanged (CRFEffectManager*, int) {}
    virtual void OnRFEffectVuskCurveChanged (CRFEffectManager*, int) {}
    virtual void OnRFEffectPSRDirectionChanged (CRFEffectManager*, double) {}
    virtual void OnRFEffectPSRCurveChanged (CRFEffectManager*, double) {}
    virtual void OnRFEffectSetParameterSend (CRFEffectManager*, int, int, int, double, double) {}
    virtual void OnRFEffectGlowcoreGainChanged (CRFEffectManager*) {}
    virtual void OnRFEffectFlangerLfoTriggerChanged (CRFEffectManager*) {}
    // Connection and bypass are reported by separate pairs of events, so a view that shows both
    // states needs all four overrides.
    virtual void OnRFEffectModuleConnected (CRFEffectManager*, int /*module*/) {}
    virtual void OnRFEffectModuleDisconnected (CRFEffectManager*, int /*module*/) {}
    virtual void OnRFEffectModulePassed (CRFEffectManager*, int /*module*/) {}
    virtual void OnRFEffectModuleBypassed (CRFEffectManager*, int /*module*/) {}
    virtual void OnRFEffectPickupPassed (CRFEffectManager*) {}
    virtual void OnRFEffectPickupBypassed (CRFEffectManager*) {}
    virtual void OnRFEffectVuskPassed (CRFEffectManager*) {}
    virtual void OnRFEffectVuskBypassed (CRFEffectManager*) {}
    virtual void OnRFEffectCompareStarted (CRFEffectManager*) {}
    virtual void OnRFEffectCompareStopped (CRFEffectManager*) {}
    virtual void OnRFEffectParamEditStarted (CRFEffectManager*) {}
    virtual void OnRFEffectParamEditStopped (CRFEffectManager*) {}
    virtual void OnRFEffectPSRParamEditStarted (CRFEffectManager*) {}
    virtual void OnRFEffectPSRParamEditStopped (CRFEffectManager*) {}
    virtual void OnRFEffectExpPedalStateChanged (CRFEffectManager*) {}
    virtual void OnRFEffectExpPedalValueChanged (CRFEffectManager*) {}
    virtual void OnRFEffectFootSWStateChanged (CRFEffectManager*) {}
    virtual void OnRFEffectFootSWProgramChanged (CRFEffectManager*, int) {}
    virtual void OnRFEffectFootSWTapStarted (CRFEffectManager*, int) {}
    virtual void OnRFEffectFootSWTapStopped (CRFEffectManager*, int) {}
    virtual void OnRFEffectFootSWTapCanceled (CRFEffectManager*, int) {}
    virtual void OnRFEffectFootSWAssignmentChanged (CRFEffectManager*) {}
    virtual void OnRFEffectProgramInfoUpdated (CRFEffectManager*) {}
    // Of these three value events only this one carries the value; the two gesture events take
    // four ints and no double.
    virtual void valueNotified (CRFEffectManager*, int, int, int, int, double) {}
    virtual void valueChangeGestureStarted (CRFEffectManager*, int, int, int, int) {}
    virtual void valueChangeGestureStopped (CRFEffectManager*, int, int, int, int) {}
    virtual void psrInstrumentChanged (CRFEffectManager*) {}
    virtual void psrPositionChanged (CRFEffectManager*) {}
    virtual void effectProcessStarted (CRFEffectManager*) {}
    virtual void effectProcessStopped (CRFEffectManager*) {}
};
