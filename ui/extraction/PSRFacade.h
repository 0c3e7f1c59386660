#pragma once

#include "engine/CRFEffectListener.h"

#include <juce_events/juce_events.h>

class CRFEffectManager;

namespace Riffolo
{
// The one place where the part-extraction editor meets the audio engine: thirteen numbered
// parameters mapped onto the effect manager's units, and every change the manager reports
// forwarded to one delegate.
//
// Threads: the operations run on the message thread. The effect manager raises its events on the
// thread that changed it (message thread, program changer, MIDI, player), some while it holds its
// lock: on the message thread they reach the delegate at once (which must not wait there), from
// any other thread they are posted and reach the delegate when the message arrives.
class PSRFacade : public juce::DeletedAtShutdown, public CRFEffectListener, private juce::MessageListener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void programChanged() = 0;
        virtual void valueChanged (int parameter, double value) = 0;
    };

    enum Parameter
    {
        OnOff = 0,
        Position,
        Instrument,
        ReduceExtract,
        BandMin,
        BandMax,
        BeamType,
        BeamDirection,
        BeamWidth,
        BeamGain,
        LoHiBoost,
        GuitarPan,
        PSRVersion,
        kNumParameters
    };

    // The process-wide instance, created on first use.
    static PSRFacade* getInstance();
    // The instance when one exists, else null.
    static PSRFacade* getInstanceWithoutCreating() noexcept;
    static void deleteInstance();

    void setParameter (Parameter id, double value);
    double getParameter (Parameter id);
    juce::String getParameterString (Parameter id);
    double getMinValue (Parameter id);
    double getMaxValue (Parameter id);
    double getIntervalValue (Parameter id);

    void setDelegate (Delegate* delegate) noexcept { m_pDelegate = delegate; }
    Delegate* getDelegate() const noexcept { return m_pDelegate; }

    void OnRFEffectPSRProgramChanged (CRFEffectManager*) override;
    void OnRFEffectVuskPassed (CRFEffectManager*) override;
    void OnRFEffectVuskBypassed (CRFEffectManager*) override;
    void OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int column, int model, double value, double unitValue) override;
    void psrInstrumentChanged (CRFEffectManager*) override;
    void psrPositionChanged (CRFEffectManager*) override;

private:
    PSRFacade();
    ~PSRFacade() override;

    // Tells the delegate now on the message thread, else posts it.
    void forward (int id, double value);
    void forwardProgram();
    void handleMessage (const juce::Message&) override;

    Delegate* m_pDelegate = nullptr;
    CRFEffectManager* m_pEffectManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRFacade)
};
} // namespace Riffolo
