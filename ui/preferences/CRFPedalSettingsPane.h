#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/toolkit/CommandManagerTarget.h"
#include "ui/toolkit/CRFImageComponents.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/preferences/RFLookAndFeelPrefs.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class CRFEffectManager;
class CRFLookAndFeelPedal;
class CRFModalBasePane;
class CRFPedalCalibrationPane;

// The floating pane of the interface's two foot switches and its expression pedal: what each switch
// does, the pedal's target and range, the live LEDs and the pedal position. Everything is read from
// the effect manager's current program and every change goes back through it. Switch and tap
// events also arrive on the MIDI and the interface's threads: their handlers only record the wanted
// LED state in atomics and request a refresh, which changes the pictures on the message thread.
class CRFPedalSettingsPane : public juce::Component,
                             public CommandManagerTarget,
                             public GuiManagerListener,
                             public CRFEffectListener,
                             public juce::DragAndDropContainer,
                             public juce::Slider::Listener,
                             public juce::Button::Listener
{
public:
    struct FootSWParam
    {
        const char* longName;
        const char* shortName;
        bool flag;
        int module, secondModule, requiredModel, fourth;
    };
    static constexpr int kNumFootSWParams = 16;
    static constexpr int kNumFactors = 12;
    static const FootSWParam sm_amFootSWParams[kNumFootSWParams];
    static const char* const sm_asFootSWFactors[kNumFactors];
    enum LedStrip
    {
        kLedGreen = 0,
        kLedRed = 1
    };

    explicit CRFPedalSettingsPane (juce::Component* parent = nullptr);
    ~CRFPedalSettingsPane() override;

    virtual void initialize();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void Refresh();

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void ButtonClickedCalibration (juce::Button* button);
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The menus: their items as they would show, and a choice as the menu would hand it over.
    juce::PopupMenu MakeFootSWTargetMenu (int footSwitch);
    juce::PopupMenu MakeFootSWFactorMenu (int footSwitch);
    juce::PopupMenu MakeExpPedalTargetMenu();
    void ChooseFootSWTarget (int footSwitch, int itemId);
    void ChooseFootSWFactor (int footSwitch, int itemId);
    void ChooseExpPedalTarget (int itemId);

    void UpdateExpPedalTargets();
    juce::String GetExpPedalTargetName (int module, int param, bool);
    juce::String GetFootSWTargetName (int row, bool shortName);
    void ConvertExpPedalTargetToModuleParam (int index, int& module, int& param);
    void ConvertExpPedalMenuItemIdToModuleParam (int id, int& module, int& param);
    void ExitModal();

    // GuiManagerListener
    void guiIdle100() override;
    void knobModeChanged() override { RequireRefresh (0); }
    void OnRFGuiRefresh (int) override { Refresh(); }

    // CRFEffectListener (any thread)
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { RequireRefresh (0); }
    void OnRFEffectSelectedModelChanged (CRFEffectManager*, int, int) override { RequireRefresh (0); }
    void OnRFEffectModuleConnected (CRFEffectManager*, int) override { RequireRefresh (0); }
    void OnRFEffectModuleDisconnected (CRFEffectManager*, int) override { RequireRefresh (0); }
    void OnRFEffectModulePassed (CRFEffectManager*, int) override { RequireRefresh (0); }
    void OnRFEffectModuleBypassed (CRFEffectManager*, int) override { RequireRefresh (0); }
    void OnRFEffectExpPedalStateChanged (CRFEffectManager*) override { RequireRefresh (0); }
    void OnRFEffectExpPedalValueChanged (CRFEffectManager*) override { RequireRefresh (0); }
    void OnRFEffectFootSWStateChanged (CRFEffectManager*) override { RequireRefresh (0); }
    void OnRFEffectFootSWAssignmentChanged (CRFEffectManager*) override;
    void OnRFEffectFootSWProgramChanged (CRFEffectManager*, int footSwitch) override;
    void OnRFEffectFlangerLfoTriggerChanged (CRFEffectManager*) override;
    void OnRFEffectFootSWTapStarted (CRFEffectManager*, int footSwitch) override;
    void OnRFEffectFootSWTapStopped (CRFEffectManager*, int footSwitch) override;
    void OnRFEffectFootSWTapCanceled (CRFEffectManager*, int footSwitch) override;

    // The command target
    juce::ApplicationCommandTarget* getNextCommandTarget() override;

    // For tests and screenshots.
    juce::Component* FindChild (const juce::String& name) const;
    int GetLedCounter (int footSwitch) const noexcept { return m_aiLedCounter[(size_t) footSwitch]; }
    int GetLedStrip (int footSwitch) const noexcept { return m_aiShownStrip[(size_t) footSwitch]; }
    bool IsLedLit (int footSwitch) const;

private:
    friend struct CRFPedalSettingsPaneTestAccess;

    std::unique_ptr<CRFLabel> makeLabel (const char* name, bool valueLabel, const char* hintKey);
    std::unique_ptr<CRFTextButton> makeButton (const char* name, const juce::Image& strip, int rows, bool focus);
    void showMenu (juce::PopupMenu menu, juce::Component& attachTo, std::function<void (int)> chosen);
    void setLed (int footSwitch, bool lit);
    void applyLedStrips();
    int footSWTarget (int footSwitch) const;
    bool isMenuLabel (juce::Component* c) const;

    CRFEffectManager* m_pEffectManager;
    std::unique_ptr<CRFLookAndFeelPedal> m_pLookAndFeel;
    // Draws the calibration button in its own light body (declared before the button, so it outlives it).
    RFLookAndFeelPrefs m_CalibLookAndFeel;
    juce::Component* m_pParent;
    // The modal pane owns the calibration it shows.
    CRFModalBasePane* m_pModalBasePane = nullptr;
    CRFPedalCalibrationPane* m_pCalibration = nullptr;
    juce::Image m_imgBackground, m_imgAssignment, m_imgLedRed, m_imgLedGreen;

    std::vector<int> m_aiExpTargetIds;
    std::vector<juce::String> m_asExpTargetNames;
    std::vector<bool> m_abExpTargetSectionStart;

    juce::Point<int> m_ptDragStart;
    bool m_bDragging = false;
    bool m_bListening = false;
    std::array<std::atomic<int>, 2> m_aiLedCounter {};
    std::array<std::atomic<int>, 2> m_aiWantedStrip {};
    std::array<int, 2> m_aiShownStrip { { -1, -1 } };

    std::unique_ptr<CRFLabel> m_pTextFootSW1Target, m_pMenuFootSW1Target, m_pTextFootSW2Target, m_pMenuFootSW2Target;
    std::unique_ptr<CRFLabel> m_pTextFootSW1Factor, m_pMenuFootSW1Factor, m_pTextFootSW2Factor, m_pMenuFootSW2Factor;
    std::unique_ptr<CRFLabel> m_pTextExpPedalTarget, m_pMenuExpPedalTarget;
    std::unique_ptr<CRFLabel> m_pLabelAssignProgUpDown, m_pLabelAssignParameter;
    std::unique_ptr<CRFKnob> m_pExpressionPedal, m_pKnobMin, m_pKnobMax;
    std::unique_ptr<CRFExpPedalMeter> m_pMeter;
    std::array<std::unique_ptr<CRFTextButton>, 2> m_apLed, m_apFootSW;
    std::unique_ptr<CRFTextButton> m_pAssignProgUpDown, m_pAssignParameter, m_pCalib, m_pClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFPedalSettingsPane)
};
