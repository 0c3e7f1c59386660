/*
 * Tests how the USB interface is recognised, how its foot controls are decoded and how a simulated
 * interface delivers events. Detection reads vendor, product and descriptor files from a folder
 * tree that the helpers build, and a watcher turns changes in that tree into connect and
 * disconnect calls on a listener. The foot controller takes raw switch bits, pedal readings and
 * MIDI messages, compares them with the last stored state, and passes changes to a target and an
 * events object. The last test joins these parts, with the simulator calling a listener that
 * forwards raw values to a controller.
 */
#include "engine/usb/CRFAudioIODevice.h"
#include "engine/usb/CRFCheckUSBDescriptor.h"
#include "engine/usb/CRFFootController.h"
#include "engine/usb/CRFSimulatedAudioIODevice.h"
#include "engine/usb/CRFUsbInterfaceWatcher.h"

#include "support/TempFolder.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The configuration descriptor of a device with one audio-control interface (terminals of 2 and 2
// channels), two streaming interfaces, one HID interface and three endpoints.
juce::MemoryBlock interfaceDescriptors (int firstTerminalChannels = 2, int hidSubclass = 0, int extraEndpoints = 0)
{
    // Starts with the 18-byte device descriptor. Its first byte is the length and its second the
    // type, as in the descriptors that follow.
    std::vector<juce::uint8> d (18, 0); // device descriptor
    d[0] = 18;
    d[1] = 1;

    // Remembers where the configuration starts, because its total length is known only at the end.
    const size_t config = d.size();
    // The two zeros after the type are the total length, filled in below.
    d.insert (d.end(), { 9, 2, 0, 0, 4, 1, 0, 0x80, 50 });

    // Class and subclass are bytes 5 and 6 of the 9-byte interface descriptor.
    const auto interface = [&d] (int cls, int subclass) { d.insert (d.end(), { 9, 4, 0, 0, 1, (juce::uint8) cls, (juce::uint8) subclass, 0, 0 }); };
    const auto endpoint = [&d] { d.insert (d.end(), { 7, 5, 0x81, 1, 0, 1, 1 }); };

    // Class 1 is audio, with subclass 1 for control and 2 for streaming. Class 3 further down is
    // HID.
    interface (1, 1);
    // Class-specific descriptors: a header of 10 bytes, then input terminals of 12 bytes, whose
    // channel count sits 7 bytes in (17 and 29 bytes past the interface descriptor).
    d.insert (d.end(), { 10, 0x24, 1, 0, 1, 0, 0, 0, 0, 0 });
    // The channel count is byte 7 of the terminal. After the 10-byte header that makes 10 + 7 =
    // 17, and for the second terminal 10 + 12 + 7 = 29.
    d.insert (d.end(), { 12, 0x24, 2, 1, 1, 1, 0, (juce::uint8) firstTerminalChannels, 0, 0, 0, 0 });
    d.insert (d.end(), { 12, 0x24, 2, 2, 1, 1, 0, 2, 0, 0, 0, 0 });
    interface (1, 2);
    endpoint();
    interface (1, 2);
    endpoint();
    interface (3, hidSubclass);
    endpoint();
    for (int i = 0; i < extraEndpoints; ++i)
        endpoint();

    // The total runs from the configuration descriptor to the end, 100 bytes with the default
    // arguments, and is stored low byte first.
    const auto total = (int) (d.size() - config);
    d[config + 2] = (juce::uint8) (total & 0xff);
    d[config + 3] = (juce::uint8) (total >> 8);
    return { d.data(), d.size() };
}

// Lays out one device folder as sysfs does, with hexadecimal ids ending in a newline. It returns
// void because ASSERT_TRUE leaves the function with a plain return.
void addDevice (const juce::File& root, const juce::String& name, const char* vendor, const char* product,
                const juce::MemoryBlock& descriptors)
{
    auto folder = root.getChildFile (name);
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("idVendor").replaceWithText (juce::String (vendor) + "\n");
    folder.getChildFile ("idProduct").replaceWithText (juce::String (product) + "\n");
    folder.getChildFile ("descriptors").replaceWithData (descriptors.getData(), descriptors.getSize());
}

// Takes both controller roles, target and events, and records the calls in order, so one object
// can be passed for both parameters.
struct RecordingEvents : CRFFootControllerEvents, CRFFootControllerTarget
{
    void FootSwitchChanged (int index, bool state) override { switches.push_back ({ index, state }); }
    void ExpPedalChanged (int value, unsigned int raw) override { pedal.push_back ({ value, (int) raw }); }
    void ToggleFootSWState (int footSwitch) override { toggles.push_back (footSwitch); }
    void SetExpPedalValue (int value) override { pedalCalls.push_back (value); }

    std::vector<std::pair<int, bool>> switches;
    std::vector<std::pair<int, int>> pedal;
    std::vector<int> toggles;
    std::vector<int> pedalCalls;
};
} // namespace

TEST (UsbInterfaceDetection, FindsTheInterfaceInASysfsTree)
{
    riffolo::test::TempFolder root;
    // Its descriptors match but its ids do not, so ids must be checked as well as descriptors.
    addDevice (root.get(), "usb1", "1d6b", "0002", interfaceDescriptors()); // a root hub
    ASSERT_TRUE (root.get().getChildFile ("1-0:1.0").createDirectory());    // an interface entry

    const CRFCheckUSBDescriptor checker ({}, root.get());
    EXPECT_FALSE (checker.CheckUSBDevice());

    // The checker made earlier now finds the device, so it has to look at the tree on each call
    // rather than once at construction.
    addDevice (root.get(), "1-2", "1209", "7266", interfaceDescriptors());
    EXPECT_TRUE (checker.CheckUSBDevice());

    CRFUsbInterfaceSpec other;
    other.productId = 0x7267;
    EXPECT_FALSE (CRFCheckUSBDescriptor (other, root.get()).CheckUSBDevice());
    // A root folder that does not exist counts as no device.
    EXPECT_FALSE (CRFCheckUSBDescriptor ({}, root / "missing").CheckUSBDevice());
}

TEST (UsbInterfaceDetection, DescriptorCountsMustAllMatch)
{
    const CRFCheckUSBDescriptor checker;
    EXPECT_TRUE (checker.MatchesDescriptors (interfaceDescriptors()));
    // The terminals have 1 + 2 channels instead of the 2 + 2 that are expected.
    EXPECT_FALSE (checker.MatchesDescriptors (interfaceDescriptors (1)));       // channel sum 3
    EXPECT_FALSE (checker.MatchesDescriptors (interfaceDescriptors (2, 1)));    // HID subclass 1
    EXPECT_FALSE (checker.MatchesDescriptors (interfaceDescriptors (2, 0, 1))); // four endpoints

    // A configuration that claims more bytes than were read is walked only as far as they go.
    auto truncated = interfaceDescriptors();
    // 40 bytes cover the device, configuration and first interface descriptors (18 + 9 + 9 = 36)
    // and 4 bytes of the audio header, so the streaming and HID interfaces are not reached.
    truncated.setSize (40);
    EXPECT_FALSE (checker.MatchesDescriptors (truncated));
    auto lying = interfaceDescriptors();
    // Sets the stated length to 65535. The descriptors that are present still give the right
    // counts, so the match succeeds without reading past the block.
    static_cast<juce::uint8*> (lying.getData())[18 + 2] = 0xff;
    static_cast<juce::uint8*> (lying.getData())[18 + 3] = 0xff;
    EXPECT_TRUE (checker.MatchesDescriptors (lying));
    EXPECT_FALSE (checker.MatchesDescriptors (juce::MemoryBlock()));
}

TEST (UsbInterfaceDetection, WatcherReportsPlugAndUnplug)
{
    struct Listener : CRFAudioIODeviceListener
    {
        void OnRFAudioIODeviceConnected (CRFAudioIODevice*) override { connected.signal(); }
        void OnRFAudioIODeviceDisconnected (CRFAudioIODevice*) override { disconnected.signal(); }
        void OnRFAudioIODeviceRawGpio (CRFAudioIODevice*, unsigned int) override {}
        void OnRFAudioIODeviceRawI2c (CRFAudioIODevice*, int, unsigned int) override {}
        // The callbacks come while the test thread waits, so events carry the result across.
        juce::WaitableEvent connected, disconnected;
    } listener;

    riffolo::test::TempFolder root;
    CRFAudioIODevice device ("Riffolo");
    device.SetListener (&listener);
    CRFUsbInterfaceWatcher watcher (device, CRFCheckUSBDescriptor ({}, root.get()), 10);
    // Started on an empty tree, so the folder added next is seen as a plug-in.
    watcher.Start();

    addDevice (root.get(), "3-1", "1209", "7266", interfaceDescriptors());
    // 5000 ms is a ceiling, not a delay: wait returns as soon as the event is signalled.
    EXPECT_TRUE (listener.connected.wait (5000));
    EXPECT_TRUE (watcher.IsInterfacePresent());

    ASSERT_TRUE (root.get().getChildFile ("3-1").deleteRecursively());
    EXPECT_TRUE (listener.disconnected.wait (5000));
    // The watcher uses the device and its listener, so it is stopped while both still exist.
    watcher.Stop();
}

TEST (UsbInterfaceDevice, DriverVersionText)
{
    // The upper 16 bits are the major number and the lower 16 the minor one, padded to two digits:
    // 3 becomes 03, while 10 stays as it is.
    EXPECT_EQ (CRFAudioIODevice::FormatDriverVersion ((2u << 16) | 10u), "2.10");
    EXPECT_EQ (CRFAudioIODevice::FormatDriverVersion ((1u << 16) | 3u), "1.03");
    EXPECT_EQ (CRFAudioIODevice::FormatDriverVersion ((1u << 16) | 12u), "1.12");
}

TEST (FootController, PedalCalibration)
{
    struct Case
    {
        int raw, min, max;
        bool polarity;
        int expected;
    };
    // Readings scale to 0 to 127 and are cut to whole numbers: (132 - 10) * 127 / (255 - 10) =
    // 63.2 gives 63. Readings outside the range stop at its ends, and with min 200, max 50 and
    // polarity false the scale runs backwards. The last row needs arithmetic wider than 32 bits,
    // because the largest int times 127 does not fit.
    const Case cases[] {
        { 9, 10, 255, true, 0 },     { 10, 10, 255, true, 0 },   { 132, 10, 255, true, 63 },
        { 255, 10, 255, true, 127 }, { 300, 10, 255, true, 127 }, { 200, 200, 50, false, 0 },
        { 50, 200, 50, false, 127 }, { 5, 200, 50, true, 0 },     { 250, 200, 50, true, 127 },
        // hi exactly one below lo: no division, readings at or above lo are at the top
        { 99, 100, 99, true, 0 },    { 100, 100, 99, true, 127 }, { 100, 99, 100, false, 0 },
        { std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), true, 127 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CRFFootController::CalibratedValue (c.raw, c.min, c.max, c.polarity), c.expected)
            << c.raw << " " << c.min << " " << c.max << " " << c.polarity;
}

TEST (FootController, MidiControllersOnAnyChannel)
{
    CRFFootController controller;
    RecordingEvents events;

    for (int channel : { 1, 7, 16 })
    {
        // Controller 80 toggles switch 0 and 81 toggles switch 1. A value of 0 does nothing, so
        // each channel adds the two toggles 0 and 1.
        controller.HandleMidi (juce::MidiMessage::controllerEvent (channel, 80, 127), &events, events);
        controller.HandleMidi (juce::MidiMessage::controllerEvent (channel, 80, 0), &events, events);
        controller.HandleMidi (juce::MidiMessage::controllerEvent (channel, 81, 1), &events, events);
    }
    EXPECT_EQ (events.toggles, (std::vector<int> { 0, 1, 0, 1, 0, 1 }));

    controller.HandleMidi (juce::MidiMessage::controllerEvent (3, 11, 100), &events, events);
    // The channel differs but the value does not, so no second pedal event follows.
    controller.HandleMidi (juce::MidiMessage::controllerEvent (4, 11, 100), &events, events);  // repeated
    controller.HandleMidi (juce::MidiMessage::controllerEvent (4, 12, 100), &events, events);  // other controller
    // A note with number 11 must not be taken for controller 11.
    controller.HandleMidi (juce::MidiMessage::noteOn (1, 11, (juce::uint8) 20), &events, events);
    ASSERT_EQ (events.pedal.size(), 1u);
    EXPECT_EQ (events.pedal[0], (std::pair<int, int> { 46, 100 }));
    EXPECT_EQ (events.pedalCalls, (std::vector<int> { 46 }));

    // MIDI and the interface share the last raw reading.
    controller.HandleI2c (100, &events, events);
    // 100 was already stored by the MIDI message, so the same reading from the interface is
    // dropped.
    EXPECT_EQ (events.pedal.size(), 1u);
}

TEST (FootController, GeneralPurposeBits)
{
    CRFFootController controller;
    RecordingEvents events;

    // A switch toggles on both press and release, as long as one bit changes at a time.
    controller.HandleGpio (0b01, &events, events);
    controller.HandleGpio (0b00, &events, events);
    EXPECT_EQ (events.toggles, (std::vector<int> { 0, 0 }));
    EXPECT_EQ (events.switches, (std::vector<std::pair<int, bool>> { { 0, true }, { 0, false } }));

    // Clears the recorded calls but not the controller, whose stored bits carry on into the next
    // steps.
    events = {};
    controller.HandleGpio (0b11, &events, events); // both at once: ignored, not stored
    EXPECT_EQ (controller.GetFootSwitchBits(), 0u);
    // Toggles because the ignored reading left the stored bits at 0. Had 0b11 been stored, this
    // would have been a release of switch 0.
    controller.HandleGpio (0b10, &events, events);
    EXPECT_EQ (events.toggles, (std::vector<int> { 1 }));

    events = {};
    // The stored bits are 0b10, so bit 2 is the single change.
    controller.HandleGpio (0b110, &events, events); // bit 2: no switch, listeners hear index 2
    EXPECT_TRUE (events.toggles.empty());
    EXPECT_EQ (events.switches, (std::vector<std::pair<int, bool>> { { 2, true } }));
}

TEST (SimulatedUsbInterface, DeliversEventsOnItsOwnThread)
{
    // Forwards raw values to its own controller and logs the decoded events itself, while toggles
    // go to the separate target. The order of callbacks can then be read from one list.
    struct Listener : CRFAudioIODeviceListener, CRFFootControllerEvents
    {
        // The &= keeps a failure once it has happened, and the test reads the flag at the end.
        void OnRFAudioIODeviceConnected (CRFAudioIODevice* d) override { log.add ("connect " + CRFAudioIODevice::FormatDriverVersion (d->GetDriverVersion())); offThread &= ! juce::MessageManager::existsAndIsCurrentThread(); }
        void OnRFAudioIODeviceDisconnected (CRFAudioIODevice*) override { log.add ("disconnect"); }
        void OnRFAudioIODeviceRawGpio (CRFAudioIODevice*, unsigned int bits) override { controller.HandleGpio (bits, &target, *this); }
        void OnRFAudioIODeviceRawI2c (CRFAudioIODevice*, int, unsigned int value) override { controller.HandleI2c (value, &target, *this); }
        void FootSwitchChanged (int index, bool state) override { log.add ("switch " + juce::String (index) + (state ? " on" : " off")); }
        void ExpPedalChanged (int value, unsigned int raw) override { log.add ("pedal " + juce::String (value) + " " + juce::String (raw)); }

        CRFFootController controller;
        RecordingEvents target;
        juce::StringArray log;
        bool offThread = true;
    } listener;

    CRFAudioIODevice device ("Riffolo");
    device.SetListener (&listener);
    CRFSimulatedAudioIODevice simulator (device);
    // With this range a reading of 20 gives 0 and 200 gives 127, the pedal values expected in the
    // log.
    listener.controller.SetMin (20);
    listener.controller.SetMax (200);

    simulator.PlugIn ((1u << 16) | 5u);
    simulator.SetGpio (1);
    // From 1 to 3 a single bit changes, so this counts as one press.
    simulator.SetGpio (3);   // switch 2 pressed as well
    simulator.MovePedal (20);
    simulator.MovePedal (200);
    // Repeats the stored reading and must leave no entry in the log.
    simulator.MovePedal (200);
    simulator.SetGpio (0);   // both released at once: ignored
    simulator.Unplug();
    // Must succeed before the log is read, since the simulator's thread writes it until delivery
    // is complete.
    ASSERT_TRUE (simulator.WaitUntilDelivered (5000));

    // Eight calls leave six entries: the repeated pedal reading and the double release are
    // missing.
    EXPECT_EQ (listener.log, juce::StringArray ({ "connect 1.05", "switch 0 on", "switch 1 on", "pedal 0 20",
                                                  "pedal 127 200", "disconnect" }));
    EXPECT_TRUE (listener.offThread);
    EXPECT_EQ (listener.target.toggles, (std::vector<int> { 0, 1 }));
}
