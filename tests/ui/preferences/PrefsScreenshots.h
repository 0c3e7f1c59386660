#pragma once

// The preferences' screenshots at the two scales a user meets: 1 and 1.405 (a 1920 × 1080 screen),
// as build/screenshots/preferences/<name>@1.png and <name>@1.405.png, beside the usual one.
#include "support/GuiHarness.h"

namespace riffolo::test
{
inline void SavePrefsScreenshots (juce::Component& component, const juce::String& name)
{
    SaveScreenshot (component, name);
    const auto folder = ScreenshotFolder().getChildFile ("preferences");
    folder.createDirectory();
    for (const float scale : { 1.0f, 1.405f })
    {
        const auto file = folder.getChildFile (name + "@" + juce::String (scale, scale == 1.0f ? 0 : 3) + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (
                component.createComponentSnapshot (component.getLocalBounds(), true, scale), out);
    }
}
} // namespace riffolo::test
