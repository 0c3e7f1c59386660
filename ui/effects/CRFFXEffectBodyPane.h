#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/effects/CRFEffectControlPositions.h"
#include "ui/effects/CommandPoster.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFEffectManager;
class CRFImageManager;
class GuiManager;

// The controls of the selected module on the picture of its current model. Fixed pools of knobs,
// sliders, switches and on/off buttons are configured and placed at every layout from the effect
// manager's parameter table and the control positions; nothing is built per model.
//
// Threads: message thread, except the effect events, which only post a relayout.
class CRFFXEffectBodyPane : public juce::Component,
                            public juce::KeyListener,
                            public juce::Button::Listener,
                            public CRFEffectListener,
                            public GuiManagerListener
{
public:
    static constexpr int kNumBypassButtons = 4;
    static constexpr int kNumControls = 10;
    static constexpr int kKnobDragSensitivity = 150;
    static constexpr int kKnobFrames = 101;
    static constexpr int kCommandUpdate = 19083792;
    static constexpr int kCommandRefresh = 19083797;
    static constexpr int kCommandAutomation = 10000;

    CRFFXEffectBodyPane();
    ~CRFFXEffectBodyPane() override;

    void initialize();
    void update();
    void changeImage();
    void RepaintAndRefresh();

    // The panel parameter a pooled knob, slider or switch stands for; -1 for anything else.
    int getParameter (juce::Component* control) const;
    juce::Point<int> getParameterPosition (int parameter, const juce::String& parameterName);
    juce::Point<int> getBypassPosition (int index);
    void updateParametersForAutomation (int parameter);


    // The pane's own key handling stays the component's; as a key listener it takes no keys.
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    void buttonClicked (juce::Button*) override;

    void OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectSelectedModelChanged (CRFEffectManager*, int, int) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectModulePassed (CRFEffectManager*, int) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectModuleBypassed (CRFEffectManager*, int) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectModuleConnected (CRFEffectManager*, int) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectModuleDisconnected (CRFEffectManager*, int) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectCompareStarted (CRFEffectManager*) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectCompareStopped (CRFEffectManager*) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectParamEditStarted (CRFEffectManager*) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectParamEditStopped (CRFEffectManager*) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { m_Poster.Post (kCommandRefresh); }
    void OnRFEffectSetParameterSend (CRFEffectManager*, int, int, int, double, double) override {}
    void knobModeChanged() override { m_Poster.Post (kCommandUpdate); }

    void paint (juce::Graphics&) override;
    void resized() override { update(); }
    void mouseDown (const juce::MouseEvent&) override {}
    void focusOfChildComponentChanged (FocusChangeType) override {}
    void handleCommandMessage (int command) override;

private:
    friend struct CRFFXEffectBodyPaneTestAccess; // tests reach the children and state

    // What a pooled control shows of its parameter's entry in the model's control table.
    struct ControlLook
    {
        juce::String shortName;
        juce::String hint;
        juce::String image;
        juce::String secondImage;
        juce::Point<int> position;
        juce::Point<int> tooltipOffset;
    };

    void updateBypassButtons (int module, int model);
    void updateParameters (int module, int model);
    ControlLook lookOf (int p, int module, int model);
    juce::Component* placeKnob (int p, const ControlLook& look);
    juce::Component* placeSlider (int p, bool horizontal, const ControlLook& look);
    juce::Component* placeSwitch (int p, bool multipleStates, const ControlLook& look);
    juce::Component* focusedControl() const;
    bool anyGenericButtonClicked (juce::Button*);
    int selectedModule() const;
    int modelOf (int module) const;
    bool isConnected (int module) const;

    GuiManager* m_pGuiManager;
    CRFEffectManager* m_pEffectManager;
    CRFImageManager* m_pImageManager;
    juce::Image m_Background;
    juce::OwnedArray<CRFTextButton> m_apBypassButtons;
    juce::OwnedArray<CRFKnob> m_apKnobs;
    juce::OwnedArray<CRFSlider> m_apSliders;
    juce::OwnedArray<CRFTextButton> m_apParamButtons;
    juce::OwnedArray<Riffolo::ParameterAttachment> m_apKnobParams;
    juce::OwnedArray<Riffolo::ParameterAttachment> m_apSliderParams;
    juce::OwnedArray<Riffolo::ParameterAttachment> m_apSwitchParams;
    CRFEffectControlPositions m_Positions;
    Riffolo::CommandPoster m_Poster { *this };
    bool m_bInitialized = false;

    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFFXEffectBodyPane)
};
