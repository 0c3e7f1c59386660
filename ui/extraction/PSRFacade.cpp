/*
 * Translates between the editor's parameter ids and the effect manager's units and columns, in
 * both directions. Calls from the editor go down through a handle built from the id, or straight
 * to the manager for the first three ids. Events from the manager come up through the reverse
 * lookup and end at the delegate, directly on the message thread or by a posted message from
 * elsewhere. The single instance listens to the manager from its construction to its destruction.
 */
#include "ui/extraction/PSRFacade.h"

#include "base/CHVLMessage.h"
#include "effects/extraction/CDWFXLoudnessVst.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/ParameterHandle.h"

namespace Riffolo
{
namespace
{
// Set by getInstance() and cleared by the destructor, so it does not outlive the object whichever
// way that is deleted.
PSRFacade* g_pFacade = nullptr;

constexpr int kUnitPSR = CRFEffectManager::kUnitGuitarCanceler;
constexpr int kUnitLoudness = CRFEffectManager::kUnitLoudness;
constexpr int kUnitMixer = CRFEffectManager::kUnit5chMixer;

constexpr int kGuitarPanColumn = CRFEffectManager::MixerParam (CRFEffectManager::kMixerGuitar, CMixerVstBase::kPan);

// Unit column of ids 3 to 12.
constexpr int kColumns[] = { CGuitarCanceler::kReductionExtraction,
                             CGuitarCanceler::kBandMin,
                             CGuitarCanceler::kBandMax,
                             CGuitarCanceler::kBeamType,
                             CGuitarCanceler::kBeamDirection,
                             CGuitarCanceler::kBeamWidth,
                             CGuitarCanceler::kBeamGain,
                             CDWFXLoudnessVst::kMix,
                             kGuitarPanColumn,
                             CGuitarCanceler::kPsrVersion };
// Id of unit 4's columns 0 to 9; -1 for the columns the editor leaves alone (on/off, algorithm).
constexpr int kIdOfPSRColumn[] = { PSRFacade::ReduceExtract, -1, PSRFacade::BeamType, PSRFacade::BeamWidth, PSRFacade::BeamDirection,
                                   PSRFacade::BeamGain, PSRFacade::BandMin, PSRFacade::BandMax, -1, PSRFacade::PSRVersion };
// Stops the build when the unit's column count changes and this table does not, since idOf() would
// otherwise miss columns or misread them.
static_assert (std::size (kIdOfPSRColumn) == CGuitarCanceler::kNumDescribedParams, "one id per column of the unit");

// Ids 0 to 2 have no column and are handled by the manager's own calls. This check must come
// before columnOf(), which does not test its index.
constexpr bool isUnitParameter (int id) noexcept { return id >= PSRFacade::ReduceExtract && id <= PSRFacade::PSRVersion; }

int unitOf (int id) noexcept
{
    // Two of the column ids live in other units; the remaining ones belong to the extraction unit.
    return id == PSRFacade::LoHiBoost ? kUnitLoudness : id == PSRFacade::GuitarPan ? kUnitMixer : kUnitPSR;
}

// The table starts at id 3, so BandMax, id 5, reads entry 2. An id outside 3 to 12 would read past
// the table.
int columnOf (int id) noexcept { return kColumns[id - PSRFacade::ReduceExtract]; }

ParameterHandle handleOf (CRFEffectManager& effects, int id) { return { effects, unitOf (id), columnOf (id) }; }

int idOf (int unit, int column) noexcept
{
    // The reverse of unitOf() and columnOf(). Column 6 of the extraction unit gives BandMin, for
    // example. The result is -1 when the editor has no id for the column, and callers must test
    // for it.
    if (unit == kUnitPSR && column >= 0 && column < (int) std::size (kIdOfPSRColumn))
        return kIdOfPSRColumn[column];
    if (unit == kUnitLoudness && column == CDWFXLoudnessVst::kMix)
        return PSRFacade::LoHiBoost;
    if (unit == kUnitMixer && column == kGuitarPanColumn)
        return PSRFacade::GuitarPan;
    return -1;
}

// An event raised off the message thread, told to the delegate when it arrives.
struct ValueMessage : public CHVLMessage
{
    static constexpr int kValue = 1, kProgram = 2;
    // handleMessage() finds the kind in m_iID and the parameter id in m_iParam1. The value has its
    // own field so that it stays a double.
    ValueMessage (int kind, int id, double v) : CHVLMessage (kind, id, 0, nullptr), value (v) {}
    double value;
};
} // namespace

PSRFacade* PSRFacade::getInstance()
{
    if (g_pFacade == nullptr)
        g_pFacade = new PSRFacade();
    return g_pFacade;
}

PSRFacade* PSRFacade::getInstanceWithoutCreating() noexcept { return g_pFacade; }

void PSRFacade::deleteInstance()
{
    // Harmless without an instance. The destructor clears the pointer, so a later getInstance()
    // creates a new facade.
    delete g_pFacade;
}

// The effect manager is made at start-up and released after the facade.
PSRFacade::PSRFacade() : m_pEffectManager (CRFEffectManager::GetInstance())
{
    jassert (m_pEffectManager != nullptr);
    m_pEffectManager->AddListener (this);
}

PSRFacade::~PSRFacade()
{
    // Unsubscribing needs the manager, so the manager has to outlive the facade.
    m_pEffectManager->RemoveListener (this);
    if (g_pFacade == this)
        g_pFacade = nullptr;
}

void PSRFacade::setParameter (Parameter id, double value)
{
    switch (id)
    {
        case OnOff:
            // The value is cut to an int first: 1.0 and 1.9 switch the effect on, while 0.9, 0 and
            // 2 bypass it.
            if ((int) value == 1)
                m_pEffectManager->DisablePSRBypass (false);
            else
                m_pEffectManager->EnablePSRBypass (false);
            return;
        case Position: m_pEffectManager->setPSRPosition ((int) value); return;
        case Instrument: m_pEffectManager->setPSRInstrument ((int) value); return;
        default:
            if (isUnitParameter (id))
                handleOf (*m_pEffectManager, id).set (value);
            return;
    }
}

double PSRFacade::getParameter (Parameter id)
{
    switch (id)
    {
        // The editor counts on as 1, the manager counts bypassed as true, so the sense is inverted
        // here as in setParameter().
        case OnOff: return m_pEffectManager->IsPSRBypassed() ? 0.0 : 1.0;
        case Position: return (double) m_pEffectManager->getPSRPosition();
        case Instrument: return (double) m_pEffectManager->getPSRInstrument();
        default: return isUnitParameter (id) ? handleOf (*m_pEffectManager, id).value() : 0.0;
    }
}

juce::String PSRFacade::getParameterString (Parameter id)
{
    // The first three ids have no column to format a text from and give an empty string.
    return isUnitParameter (id) ? handleOf (*m_pEffectManager, id).text() : juce::String();
}

double PSRFacade::getMinValue (Parameter id)
{
    return isUnitParameter (id) ? handleOf (*m_pEffectManager, id).minimum() : 0.0;
}

double PSRFacade::getMaxValue (Parameter id)
{
    switch (id)
    {
        // These limits are fixed here, with 0 as the minimum and 1 as the step from the
        // neighbouring methods. Position thus runs over 0, 1, 2 and 3.
        case OnOff: return 1.0;
        case Position: return 3.0;
        case Instrument: return 8.0;
        default: return isUnitParameter (id) ? handleOf (*m_pEffectManager, id).maximum() : 0.0;
    }
}

double PSRFacade::getIntervalValue (Parameter id)
{
    return isUnitParameter (id) ? handleOf (*m_pEffectManager, id).interval() : 1.0;
}

void PSRFacade::forward (int id, double value)
{
    // Without a message manager the thread test cannot be made, so that case is posted too.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && juce::MessageManager::getInstanceWithoutCreating()->isThisTheMessageThread())
    {
        if (m_pDelegate != nullptr)
            m_pDelegate->valueChanged (id, value);
        return;
    }
    // The message carries the value as it was at the event, and postMessage() takes ownership of
    // it. The delegate is looked up on arrival, so one set or cleared in the meantime counts.
    postMessage (new ValueMessage (ValueMessage::kValue, id, value));
}

void PSRFacade::forwardProgram()
{
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && juce::MessageManager::getInstanceWithoutCreating()->isThisTheMessageThread())
    {
        // A program change can touch every parameter, so ids 0 to 12 are read afresh and reported
        // one by one. The delegate is tested on each round because a callback may clear it.
        for (int i = 0; i < kNumParameters; ++i)
            if (m_pDelegate != nullptr)
                m_pDelegate->valueChanged (i, getParameter ((Parameter) i));
        return;
    }
    // Read when the message arrives: the values are the engine's by then.
    postMessage (new ValueMessage (ValueMessage::kProgram, 0, 0.0));
}

void PSRFacade::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const ValueMessage*> (&message);
    if (m == nullptr)
        return;
    // Messages arrive on the message thread, so forwardProgram() takes its direct branch here and
    // does not post again.
    if (m->m_iID == ValueMessage::kProgram)
        forwardProgram();
    else if (m_pDelegate != nullptr)
        m_pDelegate->valueChanged (m->m_iParam1, m->value);
}

void PSRFacade::OnRFEffectPSRProgramChanged (CRFEffectManager*) { forwardProgram(); }

void PSRFacade::OnRFEffectVuskPassed (CRFEffectManager*) { forward (OnOff, 1.0); }

void PSRFacade::OnRFEffectVuskBypassed (CRFEffectManager*) { forward (OnOff, 0.0); }

void PSRFacade::OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int column, int, double value, double)
{
    // Changes of columns without an id end here. The delegate gets the plain value, and the model
    // and unit value are ignored.
    const int id = idOf (unit, column);
    if (id >= 0)
        forward (id, value);
}

// The event brings no value, so the current one is read from the manager on the calling thread
// before it is forwarded.
void PSRFacade::psrInstrumentChanged (CRFEffectManager*) { forward (Instrument, (double) m_pEffectManager->getPSRInstrument()); }

void PSRFacade::psrPositionChanged (CRFEffectManager*) { forward (Position, (double) m_pEffectManager->getPSRPosition()); }
} // namespace Riffolo
