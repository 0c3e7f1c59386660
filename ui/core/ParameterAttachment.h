#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/core/ParameterHandle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CRFTextButton;
class DragValueEditLabel;

namespace Riffolo
{
// Binds a knob, slider, switch, tick box or value field to one engine parameter: it gives the control the
// parameter's range and default, shows the value with its text as the tooltip, sets the parameter
// when the user changes the control and, on request, tells the effect listeners of the value and
// of drag gestures, and follows changes made elsewhere.
//
// Threads: message thread, except the effect manager's events, which arrive on the thread that
// changed the parameter and are only posted; the control is touched when the message arrives.
class ParameterAttachment : private juce::Slider::Listener,
                            private juce::Button::Listener,
                            private juce::MessageListener,
                            private CRFEffectListener
{
public:
    enum class Range
    {
        kParameter, // the parameter's own minimum, maximum and step
        kSnapped,   // the parameter's range; values snap to the step, except the default
        kFineLevel  // 0 to 1 in 10 000 steps, for the mixer's level knobs
    };

    struct Options
    {
        Range range = Range::kParameter;
        // The effect panel's notices: each value set, and the start and end of each drag.
        bool panelNotices = false;
    };

    ParameterAttachment (juce::Slider& slider, ParameterHandle handle, Options options);
    ParameterAttachment (juce::Slider& slider, ParameterHandle handle) : ParameterAttachment (slider, std::move (handle), Options {}) {}
    // A switch: a click sets 0 while it shows a state other than 0, else 1.
    ParameterAttachment (CRFTextButton& button, ParameterHandle handle);
    // A tick box: ticked is 1.
    ParameterAttachment (juce::ToggleButton& toggle, ParameterHandle handle);
    // A value field, dragged in steps of at least `quantum`; its owner reads what is typed.
    ParameterAttachment (DragValueEditLabel& field, ParameterHandle handle, double quantum);
    ~ParameterAttachment() override;

    const ParameterHandle& handle() const noexcept { return m_handle; }

    // Range and double-click default of a knob or slider, the range of a field, from the
    // parameter as it is now.
    void applyRange();
    // The value, without notification, and the value text as the tooltip; a field shows the text.
    void show();
    // The value only, without notification.
    void showValue();
    // Shows the given value, sets it and shows its text: a change the view makes for the user.
    void setValue (double value);
    // A switch shows the value as its state when it has more than one state, else state 0.
    void setMultipleStates (bool multiple) noexcept { m_bMultipleStates = multiple; }

    // Called on the message thread after the user's change was set.
    std::function<void()> onSet;
    enum class Follow
    {
        kParameter, // changes of this parameter
        kWholeUnit  // changes of any parameter of its unit
    };
    // Changes made anywhere are posted to the message thread, where `changed` runs, or `show`
    // when it is empty.
    void followEngine (std::function<void()> changed, Follow what = Follow::kParameter);

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void handleMessage (const juce::Message&) override;
    void OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int param, int, double, double) override;
    void setTooltip();
    void showValue (double value);

    ParameterHandle m_handle;
    Options m_options;
    juce::Slider* m_pSlider = nullptr;
    CRFTextButton* m_pSwitch = nullptr;
    juce::ToggleButton* m_pToggle = nullptr;
    DragValueEditLabel* m_pField = nullptr;
    double m_dQuantum = 0.0;
    bool m_bMultipleStates = false;
    bool m_bFollowing = false;
    Follow m_follow = Follow::kParameter;
    std::function<void()> m_changed;

    JUCE_DECLARE_NON_COPYABLE (ParameterAttachment)
};
} // namespace Riffolo
