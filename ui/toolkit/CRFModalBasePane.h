#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A dark translucent pane over the top of the main pane that hosts a dialog-like content. While any
// such pane exists the menu bar is off: panes are counted, so the menu bar comes back when the last
// open pane goes. Message thread only.
class CRFModalBasePane : public juce::Component
{
public:
    static constexpr int kHeight = 480;
    static constexpr int kFadeMs = 500;

    // Builds the pane over the main pane (as wide as it, 480 high), fades it in and shows the content
    // centred at y 20. The pane owns the content; the caller deletes the pane. The second argument is
    // not used. Null without a main pane.
    static CRFModalBasePane* Create (juce::Component* content, juce::Component* caller = nullptr);

    ~CRFModalBasePane() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static int GetNumOpenPanes() noexcept;

private:
    friend struct CRFModalBasePaneTestAccess;

    CRFModalBasePane();

    juce::Component* m_pContent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFModalBasePane)
};
