#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFEffectManager;

// The frame of the tuner, metronome and drum player: the power button in the top left corner, a
// fixed build order, the default size and an immediate or posted refresh.
//
// Threads: message thread, except refresh(true), which only posts and may be called from any thread
// (effect manager events arrive on the thread that made the change).
class SidebarTemplateView : public juce::Component,
                            public juce::Button::Listener,
                            public juce::MessageListener,
                            public CRFEffectListener
{
public:
    static constexpr int kPowerX = 11;
    static constexpr int kPowerY = 14;

    // effects: the effect manager the tool reads and changes (null: the application's).
    explicit SidebarTemplateView (CRFEffectManager* effects = nullptr);
    ~SidebarTemplateView() override;

    // Once, after construction: listeners, power button, the tool's children, size, first update.
    void initialize();
    // With post, a message brings repaint, layout and update to the message thread; else now.
    void refresh (bool post);

    virtual void customize() = 0;
    virtual void update();
    virtual void powerButtonClicked (juce::Button*) = 0;
    virtual void updatePowerButton() = 0;
    virtual int getDefaultWidth();
    virtual int getDefaultHeight();
    virtual juce::String getBackgroundName() { return {}; }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void handleMessage (const juce::Message&) override;
    void buttonClicked (juce::Button*) override;

    CRFEffectManager& effects() const noexcept { return *m_pEffectManager; }

protected:
    std::unique_ptr<CRFTextButton> m_pPowerButton;
    juce::Image m_imgBackground;
    CRFEffectManager* m_pEffectManager;

private:
    ListenerRegistrations m_listening;

    friend struct SidebarTemplateViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidebarTemplateView)
};
