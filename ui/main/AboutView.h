#pragma once

#include "ui/core/MenuBarBlocker.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The product name with its version, the credits and the encoder credit on a background picture;
// any click, Escape, Return or Space closes it. Made and destroyed only by the view manager, which
// centres it, fades it in and makes it modal. The menu bar is off while it exists.
// Message thread only.
class AboutView : public juce::Component, public MenuBarBlocker
{
public:
    AboutView();
    ~AboutView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress& key) override;

    static juce::String GetVersionText();

private:
    friend struct AboutViewTestAccess;

    void close();

    juce::Label m_versionLabel;
    juce::Label m_creditsLabel;
    juce::Label m_encoderLabel;
    juce::Image m_imgBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutView)
};
} // namespace Riffolo
