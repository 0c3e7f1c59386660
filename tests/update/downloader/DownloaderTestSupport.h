#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace riffolo::test
{
// Saves a component's picture under the build folder for review; the path it wrote, or "".
inline juce::String saveScreenshot (juce::Component& component, const juce::String& name)
{
    const juce::File folder (RIFFOLO_SCREENSHOT_DIR);
    folder.createDirectory();
    // At scale 1 and at that of a 1920 × 1080 display, as every screenshot of the suite.
    juce::String written;
    for (const float scale : { 1.0f, 1.405f })
    {
        const auto file = folder.getChildFile (name + (scale == 1.0f ? "" : "@1.405") + ".png");
        const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
            return {};
        if (scale == 1.0f)
            written = file.getFullPathName();
    }
    return written;
}

// Runs the message loop until the condition holds or the time is up.
template <typename Condition>
bool pumpUntil (Condition condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}
} // namespace riffolo::test
