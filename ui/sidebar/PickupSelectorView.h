#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFEffectManager;

// The pickup conversion as a face picture; a click opens the menu of the four types.
//
// Threads: message thread; the effect manager's type event only posts.
class PickupTypeSelector : public juce::Component, public CRFEffectListener
{
public:
    struct Names
    {
        const char* menuText;
        const char* labelText;
        const char* faceImage;
        const char* menuIcon;
        const char* menuIconDark;
    };
    static const Names m_names[4];

    explicit PickupTypeSelector (CRFEffectManager* effects = nullptr);
    ~PickupTypeSelector() override;

    void update();
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void handleCommandMessage (int) override;
    void OnRFEffectPickupTypeChanged (CRFEffectManager*, int) override { postCommandMessage (0); }

private:
    void createPopupMenu();

    std::unique_ptr<CRFLabel> m_pLabel;
    juce::PopupMenu m_menu;
    juce::Array<juce::Image> m_faces;
    CRFEffectManager* m_pEffectManager;
    Riffolo::ParameterHandle m_type;
    ListenerRegistrations m_listening;

    int getType() const;
    // The face the next paint draws; null when none.
    const juce::Image* getShownFace() const;

    friend struct PickupTypeSelectorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickupTypeSelector)
};

// The pickup simulator between the tuner and the metronome: power (the pickup bypass), type and tone.
//
// Threads: message thread; effect manager events only post, and the view shows the manager's state
// when the message arrives.
class PickupSelectorView : public juce::Component,
                           public juce::Button::Listener,
                           public CRFEffectListener
{
public:
    explicit PickupSelectorView (CRFEffectManager* effects = nullptr);
    ~PickupSelectorView() override;

    void update();
    void resized() override;
    void paint (juce::Graphics&) override {}
    void buttonClicked (juce::Button*) override;
    void handleCommandMessage (int) override { update(); }

    void OnRFEffectPickupPassed (CRFEffectManager*) override { postCommandMessage (0); }
    void OnRFEffectPickupBypassed (CRFEffectManager*) override { postCommandMessage (0); }
    void OnRFEffectPickupProgramChanged (CRFEffectManager*) override { postCommandMessage (0); }

    PickupTypeSelector* getTypeSelector() const noexcept { return m_pTypeSelector.get(); }

private:
    std::unique_ptr<CRFTextButton> m_pPowerButton;
    std::unique_ptr<CRFSlider> m_pToneSlider;
    std::unique_ptr<PickupTypeSelector> m_pTypeSelector;
    CRFEffectManager* m_pEffectManager;
    std::unique_ptr<Riffolo::ParameterAttachment> m_pTone;
    ListenerRegistrations m_listening;

    friend struct PickupSelectorViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickupSelectorView)
};
