#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/core/View.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFEffectManager;
class RoutingView;

namespace Riffolo
{
class EffectEditView;
class EffectToolbarView;
class SeparatorView;

// The effect editor, 770 × 440: toolbar, edit view, separator and routing view stacked from the
// top, and the container in which the routing view's modules are dragged.
//
// Threads: message thread; the effect events only post a relayout.
class EffectView : public juce::Component,
                   public View,
                   public juce::MessageListener,
                   public CRFEffectListener,
                   public juce::DragAndDropContainer
{
public:
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 440;

    EffectView();
    ~EffectView() override;

    void initialize() override;
    void update() override {}
    void handleMessage (const juce::Message&) override;
    void OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int) override;
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    EffectEditView* GetEditView() const;
    RoutingView* GetRoutingView() const;

private:
    friend struct EffectViewTestAccess; // tests reach the children and state

    juce::OwnedArray<juce::Component> m_apViews;
    CRFEffectManager* m_pEffectManager;

    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectView)
};
} // namespace Riffolo
