/*
 * Drives the device manager through MIDI messages and a simulated audio interface, then checks
 * what reaches the guitar chain, the listener and the stored calibration. The fixture gives the
 * manager an XML document in memory as its settings store and a listener that writes each event it
 * handles as a line of text. Tests compare that log whole, so a missing, extra or reordered event
 * fails them. The manager is a single instance created for each test and destroyed after it, and
 * the store and listener are fixture members that must outlive it.
 */
#include "ChainFixture.h"

#include "engine/CRFAudioDeviceManager.h"
#include "engine/usb/CRFSimulatedAudioIODevice.h"

namespace
{
class MemoryDeviceSettings : public CRFAudioDeviceSettings
{
public:
    juce::XmlElement document { "Preferences" };

    // Hands out a copy, so changes the caller makes reach the document only through
    // ReplaceSection. A missing section gives null.
    std::unique_ptr<juce::XmlElement> GetSection (const juce::String& section) override
    {
        auto* s = document.getChildByName (section);
        return s != nullptr ? std::make_unique<juce::XmlElement> (*s) : nullptr;
    }
    void ReplaceSection (const juce::XmlElement& section) override
    {
        // The old section has to go first: getChildByName returns the first match, so a second
        // section of the same name would never be read.
        if (auto* old = document.getChildByName (section.getTagName()))
            document.removeChildElement (old, true);
        document.addChildElement (new juce::XmlElement (section));
    }
    // Looks up section, then child element, then attribute; the default comes back if any of the
    // three is missing.
    int GetIntAttribute (const juce::String& s, const juce::String& p, const juce::String& a, int d) override
    {
        auto* e = document.getChildByName (s);
        e = e != nullptr ? e->getChildByName (p) : nullptr;
        return e != nullptr ? e->getIntAttribute (a, d) : d;
    }
    bool GetBoolAttribute (const juce::String& s, const juce::String& p, const juce::String& a, bool d) override
    {
        auto* e = document.getChildByName (s);
        e = e != nullptr ? e->getChildByName (p) : nullptr;
        return e != nullptr ? e->getBoolAttribute (a, d) : d;
    }
    // Creates the section and the child element when they are missing, so a first save works on
    // the empty document. The value is stored as decimal text.
    void SetAttribute (const juce::String& s, const juce::String& p, const juce::String& a, int v) override
    {
        auto* e = document.getChildByName (s);
        if (e == nullptr)
            e = document.createNewChildElement (s);
        auto* c = e->getChildByName (p);
        if (c == nullptr)
            c = e->createNewChildElement (p);
        c->setAttribute (a, v);
    }
};

// Turns callbacks into short strings such as "switch 1 off" or "pedal 60 127", the second pedal
// number being the raw reading. Callbacks not overridden here, such as any for the calibration
// maximum, leave no line in the log.
struct DeviceEvents : CRFAudioDeviceListener
{
    void OnRFAudioDeviceConnected (CRFAudioDeviceManager*) override { log.add ("connected"); }
    void OnRFAudioDeviceDisconnected (CRFAudioDeviceManager*) override { log.add ("disconnected"); }
    void OnRFAudioDeviceExPedalChanged (CRFAudioDeviceManager*, int value, unsigned int raw) override
    {
        log.add ("pedal " + juce::String (value) + " " + juce::String (raw));
    }
    void OnRFAudioDeviceFootSwitchChanged (CRFAudioDeviceManager*, int index, bool state) override
    {
        log.add ("switch " + juce::String (index) + (state ? " on" : " off"));
    }
    void OnRFAudioDeviceExPedalCalibMinChanged (CRFAudioDeviceManager*, unsigned int v) override { log.add ("min " + juce::String (v)); }

    // Runs on the MIDI or interface thread under the device lock: records only.
    juce::CriticalSection lock;
    juce::StringArray log;
};

class DeviceControllers : public Chain
{
protected:
    void SetUp() override
    {
        Chain::SetUp();
        // Set before the instance is created, so the manager has no chance to use another store.
        CRFAudioDeviceManager::SetSettingsStore (&deviceSettings);
        devices = CRFAudioDeviceManager::CreateInstance();
        devices->AddListener (&events);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the listener is detached while the manager still exists, and
        // the store is withdrawn only once the manager is gone.
        devices->RemoveListener (&events);
        CRFAudioDeviceManager::DestroyInstance();
        CRFAudioDeviceManager::SetSettingsStore (nullptr);
        Chain::TearDown();
    }

    MemoryDeviceSettings deviceSettings;
    DeviceEvents events;
    CRFAudioDeviceManager* devices = nullptr;
};
} // namespace

TEST_F (DeviceControllers, MidiControllersOnAnyChannelReachTheChain)
{
    ASSERT_EQ (program().footSW[0].target, 5);
    // One press and release on channel 9. The release adds no event and does not switch the
    // modules back, so the log holds just "switch 0 on" and both modules stay off.
    devices->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (9, 80, 127));
    devices->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (9, 80, 0));
    EXPECT_FALSE (program().modules[M::kModuleAmp].connected);
    EXPECT_FALSE (program().modules[M::kModuleCabinet].connected);

    // A target range of 0 to 127 equals the pedal's own range, so the pedal value arrives as the
    // parameter value unscaled.
    manager->SetExpPedalTarget (8, 0, -1, false);
    manager->SetExpPedalMinValue (0.0);
    manager->SetExpPedalMaxValue (127.0);
    // Channel 16 instead of 9 shows that the channel does not matter. 255 / 2 is 127 in integers,
    // and the quotient of about 60.9 is cut to 60.
    devices->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (16, 11, 255 / 2));
    EXPECT_EQ (devices->GetExPedalValue(), 60); // (127 - 10) * 128 / 246
    EXPECT_NEAR (program().modules[M::kModuleReverb].params[0], 60.0, 1e-4);
    EXPECT_EQ (events.log, juce::StringArray ({ "switch 0 on", "pedal 60 127" }));
}

TEST_F (DeviceControllers, SimulatedInterfaceConnectsTogglesAndMovesThePedal)
{
    juce::String version;
    devices->SetDriverVersionSink ([&version] (const juce::String& name, const juce::String& value)
    {
        if (name == "RiffoloUSBDriver")
            version = value;
    });
    devices->SetExPedalCalibrationMinValue (20);
    // Repeats the same value on purpose: the log expects "min 20" once, so an unchanged minimum
    // must not be announced again.
    devices->SetExPedalCalibrationMinValue (20);
    devices->SetExPedalCalibrationMaxValue (200);
    manager->SetExpPedalTarget (8, 0, -1, false);
    manager->SetExpPedalMinValue (0.0);
    manager->SetExpPedalMaxValue (127.0);
    manager->SetFootSWTarget (1, 9); // foot switch 2 switches the delay

    ASSERT_NE (devices->GetAudioIODevice(), nullptr);
    CRFSimulatedAudioIODevice simulator (*devices->GetAudioIODevice());
    // The high 16 bits hold the major version and the low 16 the minor, so 2 and 10 read as
    // "2.10".
    simulator.PlugIn ((2u << 16) | 10u);
    // Bit 1 is switch index 1. Here a release counts as well as a press: on, off, on gives three
    // events and three toggles.
    simulator.SetGpio (0b10);
    simulator.SetGpio (0b00);
    simulator.SetGpio (0b10);
    // 200 is the calibrated maximum and gives 127; 10 lies below the minimum of 20 and is held at
    // 0, which is also where the reverb parameter ends.
    simulator.MovePedal (200);
    simulator.MovePedal (10);
    simulator.Unplug();
    // Events are delivered asynchronously, so the checks below mean something only once everything
    // queued has arrived.
    ASSERT_TRUE (simulator.WaitUntilDelivered (5000));

    EXPECT_EQ (version, "2.10");
    EXPECT_EQ (events.log, juce::StringArray ({ "min 20", "connected", "switch 1 on", "switch 1 off", "switch 1 on",
                                                "pedal 127 200", "pedal 0 10", "disconnected" }));
    EXPECT_FALSE (program().modules[M::kModuleDelay].connected); // three toggles from on
    EXPECT_NEAR (program().modules[M::kModuleReverb].params[0], 0.0, 1e-4);
}

TEST_F (DeviceControllers, CalibrationIsStoredAsIntegers)
{
    // The minimum is above the maximum, and both must come back exactly as given, neither swapped
    // nor clamped.
    devices->SetExPedalCalibrationMinValue (200);
    devices->SetExPedalCalibrationMaxValue (50);
    devices->SetExPedalCalibrationPolarity (false);
    devices->SaveCalibSettingsToPrefs();
    const auto* calibration = deviceSettings.document.getChildByName ("Calibration")->getChildByName ("Settings");
    EXPECT_EQ (calibration->getStringAttribute ("Polarity"), "0");

    // Overwrites the value in memory, so the 200 expected below can come only from the store.
    devices->SetExPedalCalibrationMinValue (1);
    devices->LoadCalibSettingsFromPrefs();
    EXPECT_EQ (devices->GetExPedalCalibrationMinValue(), 200);
    EXPECT_EQ (devices->GetExPedalCalibrationMaxValue(), 50);
    EXPECT_FALSE (devices->GetExPedalCalibrationPolarity());
}

TEST_F (DeviceControllers, CalibrationPolarityReadsAsABoolean)
{
    const std::pair<const char*, bool> cases[] = { { "1", true }, { "0", false }, { "true", true }, { "false", false },
                                                   { "Yes", true }, { " no", false } };

    for (const auto& [text, expected] : cases)
    {
        // Starts from the opposite value, so a load that changed nothing would fail. The save
        // creates the element whose text the next line replaces.
        devices->SetExPedalCalibrationPolarity (! expected);
        devices->SaveCalibSettingsToPrefs();
        deviceSettings.document.getChildByName ("Calibration")->getChildByName ("Settings")->setAttribute ("Polarity", text);
        devices->LoadCalibSettingsFromPrefs();
        EXPECT_EQ (devices->GetExPedalCalibrationPolarity(), expected) << text;
    }
}
