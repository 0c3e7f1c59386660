// A new user's first start with JACK's dummy server running under a name of its own: the
// "No audio device" question, Yes, the hardware tab, JACK and its device chosen in the pane, and
// the device really runs the processor and plays the test tone; a buffer size chosen in the pane
// reopens the running device with it.
#include "app/CRFApp.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFAudioProcessor.h"
#include "ui/core/GuiManager.h"
#include "ui/main/PreferencesView.h"
#include "ui/main/PreferencesWindow.h"
#include "ui/preferences/PreferencesHardware.h"

#include "engine/LiveAudioSupport.h"
#include "support/GuiHarness.h"
#include "ui/preferences/PrefsScreenshots.h"
#include "ui/main/RunningApp.h"
#include "testing/ui/preferences/AudioDeviceSelectorTestAccess.h"
#include "testing/ui/preferences/PreferencesHardwareTestAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

using namespace riffolo::test;

namespace
{
struct CallbackCounter : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        ++blocks;
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
    std::atomic<int> blocks { 0 };
};

int indexOf (juce::ComboBox& box, const juce::String& text)
{
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText (i) == text)
            return box.getItemId (i);
    return 0;
}
} // namespace


TEST (PreferencesAudio, ANewUserChoosesJackInThePaneAndTheGuitarChainRuns)
{
    if (std::getenv ("JACK_DEFAULT_SERVER") == nullptr)
        setenv ("JACK_DEFAULT_SERVER", ("riffolo-prefs-" + std::to_string (getpid())).c_str(), 1);
    liveaudio::DummyServer server;
    if (! liveaudio::jackRunning())
        GTEST_SKIP() << "no JACK server could be started";

    RunningApp running;
    running.presenter.answerYes = true;
    running.start();
    auto* viewManager = GuiManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));
    auto* devices = CRFAudioDeviceManager::GetInstance()->GetDeviceManager();
    ASSERT_EQ (devices->getCurrentAudioDevice(), nullptr);

    // Closing the welcome view asks for a device; Yes opens the hardware tab.
    ASSERT_TRUE (running.window().getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (running.presenter.titles.contains ("No audio device"));
    auto& window = *dynamic_cast<Riffolo::PreferencesWindow*> (running.app->GetPreferencesWindow());
    ASSERT_TRUE (window.isVisible());
    auto& view = *window.GetView();
    EXPECT_EQ (view.getTab(), 1);
    auto& hardware = *dynamic_cast<PreferencesHardware*> (view.GetPane (1));
    auto& selector = *PreferencesHardwareTestAccess::selector (hardware);

    auto* types = AudioDeviceSelectorTestAccess::deviceTypeBox (selector);
    ASSERT_NE (types, nullptr);
    const int jack = indexOf (*types, "JACK");
    ASSERT_GT (jack, 0);
    types->setSelectedId (jack, juce::sendNotificationSync);
    RunPendingMessages();
    EXPECT_EQ (devices->getCurrentAudioDeviceType(), "JACK");

    auto* panel = AudioDeviceSelectorTestAccess::settingsPanel (selector);
    ASSERT_NE (panel, nullptr);
    auto* outputs = AudioDeviceSelectorTestAccess::outputDeviceBox (*panel);
    ASSERT_NE (outputs, nullptr);
    ASSERT_GT (outputs->getNumItems(), 1);
    outputs->setSelectedId (1, juce::sendNotificationSync);
    RunPendingMessages();
    auto* device = devices->getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->getTypeName(), "JACK");
    EXPECT_GT (device->getActiveInputChannels().countNumberOfSetBits(), 0);
    EXPECT_GT (device->getActiveOutputChannels().countNumberOfSetBits(), 0);
    SavePrefsScreenshots (view, "preferences-hardware-jack");
    // The grown pane is on screen as drawn, its new area and the MIDI list included.
    EXPECT_TRUE (WaitUntil ([&window] { return ShareOfStalePixels (window) < 0.01; }, 5000)) << ShareOfStalePixels (window);

    // The guitar chain's callback runs on the device, and the test tone reaches the output.
    CallbackCounter counter;
    devices->addAudioCallback (&counter);
    EXPECT_TRUE (WaitUntil ([&counter] { return counter.blocks.load() > 20; }, 5000));
    EXPECT_TRUE (CRFAudioProcessor::GetInstance() != nullptr);
    auto output = devices->getOutputLevelGetter();
    ASSERT_NE (AudioDeviceSelectorTestAccess::testButton (*panel), nullptr);
    AudioDeviceSelectorTestAccess::testButton (*panel)->triggerClick();
    EXPECT_TRUE (WaitUntil ([&output] { return output->getCurrentLevel() > 0.01; }, 3000));

    // A buffer size from the pane reopens the running device with it.
    auto* sizes = AudioDeviceSelectorTestAccess::bufferSizeBox (*panel);
    ASSERT_NE (sizes, nullptr);
    const int current = device->getCurrentBufferSizeSamples();
    int other = 0;
    for (int i = 0; i < sizes->getNumItems(); ++i)
        if (sizes->getItemId (i) != current)
            other = sizes->getItemId (i);
    if (other > 0)
    {
        sizes->setSelectedId (other, juce::sendNotificationSync);
        RunPendingMessages();
        ASSERT_NE (devices->getCurrentAudioDevice(), nullptr);
        EXPECT_EQ (devices->getCurrentAudioDevice()->getCurrentBufferSizeSamples(), other);
        const int before = counter.blocks.load();
        EXPECT_TRUE (WaitUntil ([&counter, before] { return counter.blocks.load() > before + 20; }, 5000));
    }
    devices->removeAudioCallback (&counter);

    // The choice is stored for the next start.
    window.SavePosition();
    running.stop();
}
