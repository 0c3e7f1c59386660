#pragma once

// The running program with the part-extraction facade, a delegate that records what the facade
// tells it, and colleagues that record what the mediator pushes.
#include "engine/CRFEffectManager.h"
#include "ui/extraction/CRFPSREasyEditPresetManager.h"
#include "ui/extraction/PSRColleague.h"
#include "ui/extraction/PSRFacade.h"
#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRTextEditMediator.h"

#include "support/GuiHarness.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace psrtest
{
using F = Riffolo::PSRFacade;

struct RecordingDelegate : public F::Delegate
{
    void programChanged() override { ++programs; }
    void valueChanged (int id, double value) override
    {
        calls.push_back ({ id, value });
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    std::vector<std::pair<int, double>> calls;
    int programs = 0;
    bool onMessageThread = true;
};

// Stores what is pushed; parameters 1 and 2 move the edges of description 0 as a movable picture's
// do; description 1 is the fixed track range. Every push goes to the shared log as (slot, p, v).
class RecordingColleague : public Riffolo::PSRColleague
{
public:
    using Log = std::vector<std::tuple<int, int, double>>;
    RecordingColleague (int slot, Log& log, double trackMin = 0.0, double trackMax = 570.0)
        : m_slot (slot), m_log (log), m_value { "Value", 0.0, 1.0, 0.0 }, m_track { "Track", trackMin, trackMax, 0.0 }
    {
    }

    void setMediator (Riffolo::PSRMediator* m) override { mediator = m; }
    void setParameter (int index, double& value) override
    {
        m_log.emplace_back (m_slot, index, value);
        if (index >= 0 && index < kNum)
            values[(size_t) index] = value;
        if (index == 1)
            m_value.minimum = value;
        if (index == 2)
            m_value.maximum = value;
    }
    int getNumParameter() override { return kNum; }
    double getParameter (int index) override { return index >= 0 && index < kNum ? values[(size_t) index] : 0.0; }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override
    {
        static const ParameterDescription none { "----", 0.0, 0.0, 0.0 };
        return index == 0 ? &m_value : index == 1 ? &m_track : &none;
    }

    void report (int parameter, double value) { mediator->setParameterFrom (this, parameter, value); }

    static constexpr int kNum = 8;
    std::array<double, kNum> values {};
    Riffolo::PSRMediator* mediator = nullptr;

private:
    int m_slot;
    Log& m_log;
    ParameterDescription m_value, m_track;
};

class PSRModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        running.start();
        effects = CRFEffectManager::GetInstance();
        riffolo::test::RunPendingMessages();
        // The running editor's fields hold the text-field names; the tests register their own.
        Riffolo::PSR::PSRTextEditMediator::deleteInstance();
        facade = F::getInstance();
        previous = facade->getDelegate();
        // A known program: extraction on, reduce, centre, instrument 0.
        facade->setParameter (F::OnOff, 1.0);
        facade->setParameter (F::ReduceExtract, 0.0);
        facade->setParameter (F::Position, 1.0);
        facade->setParameter (F::Instrument, 0.0);
        facade->setParameter (F::BeamDirection, 0.0);
        facade->setDelegate (&recorder);
    }
    void TearDown() override
    {
        facade->setDelegate (previous);
        running.stop();
    }

    // Column c of the first reduce preset of the instrument at the position.
    static double presetValue (int instrument, int position, int column)
    {
        auto presets = CRFPSREasyEditPresetManager::getInternalPresets (false);
        if (presets != nullptr)
            for (auto* item : presets->getChildIterator())
                if (item->getIntAttribute ("Instrument") == instrument && item->getIntAttribute ("Position") == position)
                    return CRFPSREasyEditPresetManager::getPresetParameter (column, *item);
        ADD_FAILURE() << "no preset " << instrument << " at " << position;
        return -1.0;
    }

    double unitValue (int column) { return effects->GetParameter (CRFEffectManager::kUnitGuitarCanceler, column, -1); }

    riffolo::test::RunningApp running;
    CRFEffectManager* effects = nullptr;
    F* facade = nullptr;
    F::Delegate* previous = nullptr;
    RecordingDelegate recorder;
};
} // namespace psrtest
