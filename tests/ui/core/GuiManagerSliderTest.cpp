// The song position slider as the view manager sees it: dragging only while a mouse button is held
// on the registered slider of a registered thumbnail.
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "ui/core/GuiManager.h"

#include <gtest/gtest.h>

TEST (GuiManagerSongPositionSlider, DragsOnlyWhileTheButtonIsHeldOnTheRegisteredSlider)
{
    CHVLResource::CreateInstance();
    Preferences::CreateInstance()->Load();
    auto* views = GuiManager::CreateInstance();
    {
        juce::Component thumbnail;
        juce::Slider slider;
        slider.setBounds (0, 0, 200, 20);
        slider.addToDesktop (0);
        slider.setVisible (true);
        auto* peer = slider.getPeer();
        ASSERT_NE (peer, nullptr);
        // Through the window's peer, as the X server's button events come in.
        const auto press = [&] (bool down) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 100.0f, 10.0f },
                                    down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        };

        EXPECT_FALSE (views->isSongPositionSliderDragging()) << "nothing registered";
        views->setSongPositionSlider (&slider);
        press (true);
        ASSERT_TRUE (slider.isMouseButtonDown());
        EXPECT_FALSE (views->isSongPositionSliderDragging()) << "no thumbnail";
        views->setThumbnail (&thumbnail);
        EXPECT_TRUE (views->isSongPositionSliderDragging());
        press (false);
        EXPECT_FALSE (views->isSongPositionSliderDragging()) << "released";
        press (true);
        views->withdrawSongPositionSlider (&slider);
        EXPECT_FALSE (views->isSongPositionSliderDragging()) << "slider withdrawn";
        press (false);
        views->withdrawThumbnail (&thumbnail);
    }
    GuiManager::DestroyInstance();
    Preferences::DestroyInstance();
    CHVLResource::DestroyInstance();
}
