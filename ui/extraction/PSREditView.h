#pragma once

#include "ui/core/View.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
class PSREditField;
class PSROnOffMask;

// The part-extraction editor below its toolbar: the stage background with the backdrop going on
// beside it, the edit field centred on it and the veil over everything.
class PSREditView : public juce::Component, public View
{
public:
    PSREditView();
    ~PSREditView() override;

    void initialize() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<PSREditField> m_pField;
    juce::Image m_imgBackground;
    juce::Image m_imgSide;
    std::unique_ptr<PSROnOffMask> m_pMask;

    friend struct PSREditViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSREditView)
};
} // namespace Riffolo
