// The device selector and its settings panel on fake device types: what each box offers and
// selects, that every choice reaches the device manager (and a refused one the alert), the
// channel ticks, the MIDI list's height; and the own-driver response slider's mapping.
#include "base/CHVLResource.h"
#include "ui/preferences/AudioDeviceSelector.h"
#include "ui/preferences/PreferencesHardwareZevuvo.h"
#include "ui/preferences/PreferencesHost.h"

#include "support/GuiHarness.h"
#include "ui/preferences/PrefsScreenshots.h"
#include "ui/preferences/FakeAudioDevices.h"
#include "testing/ui/preferences/AudioDeviceSelectorTestAccess.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

namespace
{
// Each instance registers itself through Set () for as long as it lives, so device errors raised
// in a panel land in alerts, where a test can count and read them. The destructor clears the
// registration, so no later pane reaches a destroyed host.
struct RecordingHost : Riffolo::PreferencesHost
{
    RecordingHost() { Set (this); }
    ~RecordingHost() override { Set (nullptr); }
    void alertDeviceError (const juce::String& message) override { alerts.add (message); }
    void openLink (const juce::URL& url) override { links.add (url.toString (true)); }
    juce::StringArray alerts, links;
};

// The order of the members matters: script comes first, so it is destroyed after the manager and
// selector. The fake types and their devices hold a reference to it and read it whenever they are
// asked for rates, sizes or names.
class DevicePanes : public ::testing::Test
{
protected:
    void SetUp() override { CHVLResource::CreateInstance(); }
    void TearDown() override
    {
        // The selector refers to the manager, so it goes first. The resources go last, because the
        // panes take their texts from them.
        selector.reset();
        manager.reset();
        CHVLResource::DestroyInstance();
    }

    // One or two fake types on a manager of their own, and the selector the hardware pane makes.
    void build (bool twoTypes = false, bool separate = true)
    {
        manager = std::make_unique<juce::AudioDeviceManager>();
        // Adding a type before the manager is asked for its types keeps JUCE from creating the
        // machine's real ones. No initialise call follows, so no device is open until a test
        // chooses one.
        manager->addAudioDeviceType (std::make_unique<FakeDeviceType> ("FakeA", juce::StringArray { "Box One", "Box Two" },
                                                                     script, separate));
        if (twoTypes)
            manager->addAudioDeviceType (std::make_unique<FakeDeviceType> ("FakeB", juce::StringArray { "Other" }, script));
        // The two pairs of 0 and 2 are the channel limits. The fake has three outputs, one more
        // than the limit, which is what the channel tests below rely on.
        selector = std::make_unique<AudioDeviceSelector> (*manager, 0, 2, 0, 2, true, false, false, false);
        selector->setSize (434, selector->getPreferredHeight());
    }
    AudioDeviceSettingsPanel& panel() { return *AudioDeviceSelectorTestAccess::settingsPanel (*selector); }
    // The synchronous notification runs the box's handler before setSelectedId () returns; the
    // pending messages then deliver what was posted, such as the manager's change broadcast. The
    // panel may rebuild its boxes on the way, so fetch a box again after a choice instead of
    // keeping the old pointer. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void choose (juce::ComboBox* box, int id)
    {
        ASSERT_NE (box, nullptr);
        box->setSelectedId (id, juce::sendNotificationSync);
        RunPendingMessages();
    }
    juce::StringArray entries (juce::ComboBox* box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box->getNumItems(); ++i)
            texts.add (box->getItemText (i));
        return texts;
    }

    FakeDeviceScript script;
    RecordingHost host;
    std::unique_ptr<juce::AudioDeviceManager> manager;
    std::unique_ptr<AudioDeviceSelector> selector;
};
} // namespace

TEST_F (DevicePanes, NoDeviceShowsEmptyBoxesAndChoosingOneOpensItWithTheFirstChannels)
{
    build();
    ASSERT_NE (AudioDeviceSelectorTestAccess::settingsPanel (*selector), nullptr);
    EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);
    // Device entries take their index plus one as id, and the closing "----" entry has the id -1.
    // It is a real selection: a ComboBox with nothing selected reports 0.
    EXPECT_EQ (AudioDeviceSelectorTestAccess::outputDeviceBox (panel())->getSelectedId(), -1);
    EXPECT_EQ (entries (AudioDeviceSelectorTestAccess::outputDeviceBox (panel())), (juce::StringArray { "Box One", "Box Two", "----" }));
    // Without an open device the rate box does not exist at all, so null is expected here and not
    // an empty box.
    EXPECT_EQ (AudioDeviceSelectorTestAccess::sampleRateBox (panel()), nullptr);
    EXPECT_FALSE (AudioDeviceSelectorTestAccess::testButton (panel())->isEnabled());
    const int emptyHeight = selector->getPreferredHeight();

    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 2);
    auto* device = manager->getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->getName(), "Box Two");
    EXPECT_EQ (device->getActiveInputChannels().countNumberOfSetBits(), 2);
    // The fake offers two inputs and three outputs. Both counts come to 2, so the upper limit has
    // cut the outputs, while the list below still names all three.
    EXPECT_EQ (device->getActiveOutputChannels().countNumberOfSetBits(), 2);
    EXPECT_TRUE (AudioDeviceSelectorTestAccess::testButton (panel())->isEnabled());
    ASSERT_NE (AudioDeviceSelectorTestAccess::sampleRateBox (panel()), nullptr);
    ASSERT_NE (AudioDeviceSelectorTestAccess::outputChannelList (panel()), nullptr);
    EXPECT_EQ (AudioDeviceSelectorTestAccess::names (*AudioDeviceSelectorTestAccess::outputChannelList (panel())).size(), 3);
    // The open device adds rows to the panel, so the selector needs its new preferred height
    // before the picture is taken.
    EXPECT_GT (selector->getPreferredHeight(), emptyHeight);
    EXPECT_TRUE (host.alerts.isEmpty());
    selector->setSize (434, selector->getPreferredHeight());
    SavePrefsScreenshots (*selector, "preferences-device-selector");
}

TEST_F (DevicePanes, BufferSizesArePowersOfTwoWithTheirMillisecondsAndAChoiceReconfiguresTheDevice)
{
    // 100 is the only size here that is not a power of two, so it must be missing from the entries
    // below. The times follow from the opened rate of 44100: 64 / 44100 is 1.45 ms, shown as 1.5,
    // and 256 / 44100 is 5.80 ms.
    script.bufferSizes = { 64, 100, 128, 256 };
    build();
    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
    auto* sizes = AudioDeviceSelectorTestAccess::bufferSizeBox (panel());
    ASSERT_NE (sizes, nullptr);
    EXPECT_EQ (entries (sizes),
               (juce::StringArray { "64 samples (1.5 ms)", "128 samples (2.9 ms)", "256 samples (5.8 ms)" }));

    // The id of a size entry is the number of samples itself, so 128 is both the choice and the
    // value read back.
    choose (sizes, 128);
    EXPECT_EQ (manager->getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 128);
    EXPECT_EQ (AudioDeviceSelectorTestAccess::bufferSizeBox (panel())->getSelectedId(), 128);

    // A size the box does not offer selects nothing.
    auto setup = manager->getAudioDeviceSetup();
    // The manager takes 100 because the device lists it among its available sizes, although the
    // box filters it out. That makes a running size without an entry, and the ComboBox then
    // reports 0.
    setup.bufferSize = 100;
    manager->setAudioDeviceSetup (setup, true);
    panel().updateAllControls();
    EXPECT_EQ (AudioDeviceSelectorTestAccess::bufferSizeBox (panel())->getSelectedId(), 0);

    // Rates show rounded, with their rounded id; a choice reopens the device at that rate.
    script.rates = { 44099.6, 48000.0 };
    // A change to the script notifies nobody, so the panel has to be told to read the rates again.
    // 44099.6 then gives the text "44100 Hz" and the id 44100.
    panel().updateAllControls();
    EXPECT_EQ (AudioDeviceSelectorTestAccess::sampleRateBox (panel())->getItemText (0), "44100 Hz");
    EXPECT_EQ (AudioDeviceSelectorTestAccess::sampleRateBox (panel())->getItemId (0), 44100);
    choose (AudioDeviceSelectorTestAccess::sampleRateBox (panel()), 48000);
    EXPECT_EQ (manager->getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
}

TEST_F (DevicePanes, MillisecondsForAReportedRateOfZeroUseTheInternalRate)
{
    // The middle case reports a rate of 0, by which nothing can be divided. Its 5.8 ms is 256 /
    // 44100, whereas 48000 would give 5.3. The last case shows that a real rate is used as it is:
    // 512 / 48000 is 10.67 ms.
    const struct
    {
        int samples;
        double rate;
        const char* text;
    } cases[] { { 64, 44100.0, "64 samples (1.5 ms)" }, { 256, 0.0, "256 samples (5.8 ms)" },
                { 512, 48000.0, "512 samples (10.7 ms)" } };
    for (const auto& c : cases)
        EXPECT_EQ (AudioDeviceSettingsPanel::BufferSizeText (c.samples, c.rate), c.text) << c.samples;
}

TEST_F (DevicePanes, ARefusedSetupShowsTheDeviceErrorAlert)
{
    build();
    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
    ASSERT_NE (manager->getCurrentAudioDevice(), nullptr);

    // Set only after the first open has succeeded, so the failure comes from the reopening that a
    // new buffer size causes.
    script.failWith = "The device is busy";
    choose (AudioDeviceSelectorTestAccess::bufferSizeBox (panel()), 512);
    // The alerts add up over the whole test. The successful reopening further down adds none, so
    // the refused channel makes exactly two.
    ASSERT_EQ (host.alerts.size(), 1);
    EXPECT_EQ (host.alerts[0], "Error when trying to open audio device!\n\nThe device is busy");
    // The boxes show the truth: no device runs any more.
    EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (AudioDeviceSelectorTestAccess::bufferSizeBox (panel()), nullptr);
    EXPECT_EQ (AudioDeviceSelectorTestAccess::outputDeviceBox (panel())->getSelectedId(), -1);

    // A refused channel change is told the same way.
    script.failWith = {};
    // The channel list exists only while a device runs, so the device is opened again with the
    // error cleared before the next refusal is scripted.
    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
    script.failWith = "No such channel";
    AudioDeviceSelectorTestAccess::outputChannelList (panel())->flipEnablement (2);
    RunPendingMessages();
    ASSERT_EQ (host.alerts.size(), 2);
    EXPECT_TRUE (host.alerts[1].endsWith ("No such channel"));
}

TEST_F (DevicePanes, FlipBitKeepsTheActiveChannelsWithinTheLimits)
{
    // The strings are binary with the highest channel on the left, so "0110" has channels 1 and 2
    // active. Adding channel 0 makes three, one over the limit, and channel 2 is dropped, which
    // leaves "0011". With a lower limit of 0, even the last channel may go.
    const struct
    {
        const char* before;
        int index;
        const char* after;
    } cases[] {
        { "0110", 0, "0011" }, // a third channel below both drops the highest
        { "0011", 3, "1010" }, // above the lowest: the lowest goes
        { "0010", 1, "0000" }, // the last active channel can be switched off
        { "0000", 2, "0100" },
        { "0001", 2, "0101" },
    };
    for (const auto& c : cases)
    {
        juce::BigInteger bits;
        bits.parseString (c.before, 2);
        AudioDeviceSettingsPanel::ChannelSelectorListBox::flipBit (bits, c.index, 0, 2);
        // Padding to four digits keeps the leading zeros; without it "0011" would come back as
        // "11".
        EXPECT_EQ (bits.toString (2, 4), c.after) << c.before << " index " << c.index;
    }
}

TEST_F (DevicePanes, TickingAThirdChannelReplacesAnActiveOneOnTheDevice)
{
    build();
    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
    auto& list = *AudioDeviceSelectorTestAccess::outputChannelList (panel());
    // Channels 0 and 1 are active after opening. Index 2 lies above both, so by the flipBit rule
    // the lowest, 0, makes room and 1 and 2 remain.
    list.flipEnablement (2);
    RunPendingMessages();
    const auto outputs = manager->getAudioDeviceSetup().outputChannels;
    EXPECT_TRUE (outputs[2]);
    EXPECT_FALSE (outputs[0]);
    // The setup alone could change without effect, so the channels the open device recorded are
    // compared with it too.
    EXPECT_EQ (manager->getCurrentAudioDevice()->getActiveOutputChannels(), outputs);
}

TEST_F (DevicePanes, ATypeWithoutSeparateInputsHasOneDeviceBoxAndNoMeter)
{
    build (false, false);
    EXPECT_NE (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), nullptr);
    EXPECT_EQ (AudioDeviceSelectorTestAccess::inputDeviceBox (panel()), nullptr);
    EXPECT_EQ (AudioDeviceSelectorTestAccess::inputLevelMeter (panel()), nullptr);
    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
    // The one box names the device for both directions, so a choice has to fill in the input name
    // as well as the output name.
    EXPECT_EQ (manager->getAudioDeviceSetup().inputDeviceName, "Box One");
    EXPECT_EQ (manager->getAudioDeviceSetup().outputDeviceName, "Box One");
}

TEST_F (DevicePanes, TheInterfacesOwnControlPanelHidesTheBufferSizes)
{
    for (const bool controlPanel : { true, false })
    {
        script.controlPanel = controlPanel;
        // Put together by hand because build () has fixed device names. The previous selector is
        // already gone at this point: it is reset at the end of each pass, before the manager it
        // refers to is replaced.
        manager = std::make_unique<juce::AudioDeviceManager>();
        manager->addAudioDeviceType (std::make_unique<FakeDeviceType> ("FakeA", juce::StringArray { "Riffolo" }, script));
        selector = std::make_unique<AudioDeviceSelector> (*manager, 0, 2, 0, 2, true, false, false, false);
        selector->setSize (434, 400);
        choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
        ASSERT_NE (AudioDeviceSelectorTestAccess::bufferSizeBox (panel()), nullptr);
        // The size box still exists beside a control panel button and is only hidden, so its
        // visibility is checked and not its pointer.
        EXPECT_EQ (AudioDeviceSelectorTestAccess::bufferSizeBox (panel())->isVisible(), ! controlPanel);
        EXPECT_EQ (AudioDeviceSelectorTestAccess::controlPanelButton (panel()) != nullptr, controlPanel);
        selector.reset();
    }
}

TEST_F (DevicePanes, DeviceTypeChoiceReplacesThePanelAndTheMidiListKeepsTwoRows)
{
    build (true);
    auto* types = AudioDeviceSelectorTestAccess::deviceTypeBox (*selector);
    ASSERT_NE (types, nullptr);
    EXPECT_EQ (types->getText(), "FakeA");
    choose (types, 2);
    EXPECT_EQ (manager->getCurrentAudioDeviceType(), "FakeB");
    ASSERT_NE (AudioDeviceSelectorTestAccess::settingsPanel (*selector), nullptr);
    // The panel is fetched again after the choice, since the one for FakeA has been replaced.
    EXPECT_EQ (AudioDeviceSelectorTestAccess::settingsPanel (*selector)->GetType()->getTypeName(), "FakeB");

    auto& midi = *AudioDeviceSelectorTestAccess::midiInputList (*selector);
    const int rows = AudioDeviceSelectorTestAccess::devices (midi).size();
    // The number of MIDI inputs depends on the machine, so the expected height is worked out from
    // it. With rows of 20 pixels, no input gives 42, the two-row minimum, and twelve inputs would
    // need 242 but stop at 192.
    const int expected = juce::jmax (2 * midi.getRowHeight() + 2, juce::jmin (rows * midi.getRowHeight() + 2, 192));
    EXPECT_EQ (midi.getBestHeight(), expected);
    EXPECT_EQ (midi.getHeight(), expected);
}

TEST (OwnDriverPane, PositionsRunThroughTheRangesAndNoRangesSendNothing)
{
    using Ranges = PreferencesHardwareZevuvo::Ranges;
    // The end of a range is not part of it: these two hold 64, then 128 and 129, which are
    // positions 0, 1 and 2. Positions outside stop at the nearest end, so 7 gives 129 and -3 gives
    // 64. No ranges at all give 0.
    const Ranges ranges { { 64, 65 }, { 128, 130 } };
    const struct
    {
        int position, size;
    } cases[] { { 0, 64 }, { 1, 128 }, { 2, 129 }, { 7, 129 }, { -3, 64 } };
    for (const auto& c : cases)
        EXPECT_EQ (PreferencesHardwareZevuvo::SizeAtPosition (ranges, c.position), c.size) << c.position;
    EXPECT_EQ (PreferencesHardwareZevuvo::SizeAtPosition ({}, 2), 0);

    // The pane against the simulated sizes, then against none.
    for (const bool empty : { false, true })
    {
        PreferencesHardwareZevuvo pane;
        juce::Array<int> sent;
        // Both callbacks are in place before init (), because the slider's enabled state is
        // expected to follow the ranges straight afterwards.
        pane.m_fnGetRanges = [&] { return empty ? Ranges {} : ranges; };
        pane.m_fnSetBufferSize = [&] (int size) { sent.add (size); };
        pane.init();
        pane.resized();
        EXPECT_EQ (pane.GetSlider().isEnabled(), ! empty);
        // A slider notifies only when its value changes, so it goes to 1 and then back to 0,
        // giving 128 and then 64. Without ranges the same moves must send nothing, even though the
        // slider is moved from code while disabled.
        pane.GetSlider().setValue (1.0, juce::sendNotificationSync);
        pane.GetSlider().setValue (0.0, juce::sendNotificationSync);
        if (empty)
            EXPECT_TRUE (sent.isEmpty());
        else
            EXPECT_EQ (sent, (juce::Array<int> { 128, 64 }));
    }
}

// A meter in a closed window reads no level: it polls only while it is on screen.
TEST_F (DevicePanes, TheInputMeterPollsOnlyWhileOnScreen)
{
    build();
    choose (AudioDeviceSelectorTestAccess::outputDeviceBox (panel()), 1);
    auto* meter = AudioDeviceSelectorTestAccess::inputLevelMeter (panel());
    ASSERT_NE (meter, nullptr);
    EXPECT_FALSE (meter->IsPolling()) << "in no window";

    // No messages are run between these changes and the checks, so the meter has to start and stop
    // polling within the visibility and hierarchy callbacks themselves.
    selector->addToDesktop (0);
    selector->setVisible (true);
    EXPECT_TRUE (meter->IsPolling());
    selector->setVisible (false);
    EXPECT_FALSE (meter->IsPolling()) << "its window hidden";
    selector->setVisible (true);
    EXPECT_TRUE (meter->IsPolling());
    // Hidden and off the desktop, as the preferences window is when closed, then shown again.
    selector->setVisible (false);
    selector->removeFromDesktop();
    EXPECT_FALSE (meter->IsPolling());
    selector->addToDesktop (0);
    selector->setVisible (true);
    EXPECT_TRUE (meter->IsPolling());
    selector->removeFromDesktop();
}
