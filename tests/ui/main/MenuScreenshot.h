#pragma once

#include "support/GuiHarness.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace riffolo::test
{
// The open popup menu's window (the framework names it "menu"), or null.
inline juce::Component* findOpenMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isShowing())
            return c;
    return nullptr;
}

// The window with the open menu drawn where it is on the screen, saved as <name>.png. No message
// runs meanwhile (an open menu may close on one): the caller lets the fades end first.
inline void saveWindowWithMenu (juce::Component& window, juce::Component& menu, const juce::String& name)
{
    for (const float scale : kScreenshotScales)
    {
        auto picture = Render (window, scale);
        {
            juce::Graphics g (picture);
            const auto at = ((menu.getScreenPosition() - window.getScreenPosition()).toFloat() * scale).roundToInt();
            g.drawImageAt (Render (menu, scale), at.x, at.y);
        }
        const auto file = ScreenshotFile (name, scale);
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    ASSERT_TRUE (ScreenshotFile (name, 1.0f).existsAsFile());
}
} // namespace riffolo::test
