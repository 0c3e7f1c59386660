#pragma once

class CRFTunerManager;

// Observer of the tuner manager; every event arrives on the message thread and has an empty default.
class CRFTunerManagerListener
{
public:
    virtual ~CRFTunerManagerListener() = default;

    virtual void OnRFTunerDetectionStarted (CRFTunerManager*) {}
    virtual void OnRFTunerDetectionStopped (CRFTunerManager*) {}
    virtual void OnRFTunerNoteChanged (CRFTunerManager*, int /*note*/, int /*previousNote*/) {}
    virtual void OnRFTunerCentChanged (CRFTunerManager*, float /*cent*/, float /*previousCent*/) {}
    // Declared for views that animate the needle; the manager raises none of these.
    virtual void OnRFTunerAnimationStarted (CRFTunerManager*) {}
    virtual void OnRFTunerAnimationStopped (CRFTunerManager*) {}
    virtual void OnRFTunerAnimationLapped (CRFTunerManager*) {}
    virtual void OnRFTunerAnimationNotified (CRFTunerManager*) {}
    virtual void OnRFTunerDebugVstNoteCentNotified (CRFTunerManager*, int, float) {}
    virtual void OnRFTunerDebugTimerCallbackNotified (CRFTunerManager*, long long) {}
};
