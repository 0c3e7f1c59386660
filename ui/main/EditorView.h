#pragma once

#include "ui/core/View.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The editor area: the effect editor and the part-extraction editor, of which it shows the one the
// view manager selects (0 effect, 1 part extraction, none for another value). Message thread only.
class EditorView : public juce::Component, public View, public juce::MessageListener, public GuiManagerListener
{
public:
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 440;

    EditorView();
    ~EditorView() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void initialize() override;
    void update() override;
    void handleMessage (const juce::Message& message) override;
    void editorChanged() override { update(); }

    juce::Component* GetEffectView() const { return m_apViews[0]; }
    juce::Component* GetPSRView() const { return m_apViews[1]; }

private:
    juce::OwnedArray<juce::Component> m_apViews;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorView)
};
} // namespace Riffolo
