#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace riffolo::test
{
// Saves a component's picture under the build folder for review; the path it wrote, or "".
inline juce::String saveScreenshot (juce::Component& component, const juce::String& name)
{
    const juce::File folder (RIFFOLO_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream) ? file.getFullPathName() : juce::String();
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
