#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/core/View.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFEffectManager;

namespace Riffolo
{
// The part-extraction editor of the main window's editor area: its toolbar above the edit view.
// Message thread; a posted message carrying this view lays it out again.
class PSRView : public juce::Component, public View, public juce::MessageListener, public CRFEffectListener
{
public:
    PSRView();
    ~PSRView() override;

    void initialize() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void handleMessage (const juce::Message&) override;

private:
    juce::OwnedArray<juce::Component> m_apViews;
    CRFEffectManager* m_pEffects = nullptr;

    friend struct PSRViewTestAccess;

    ListenerRegistrations m_listening; // last: the sources let go of this first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRView)
};
} // namespace Riffolo
