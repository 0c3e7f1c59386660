#pragma once

#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFTextButton.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// The device manager and the channel limits every part of the device settings shares; copied by
// each holder. The device manager is never owned.
struct AudioDeviceSetupDetails
{
    juce::AudioDeviceManager* manager = nullptr;
    int minNumInputChannels = 0;
    int maxNumInputChannels = 2;
    int minNumOutputChannels = 0;
    int maxNumOutputChannels = 2;
    bool useStereoPairs = false;
};

// A list that is its own model, one named entry a row with a tick that switches it: a click on the
// tick or Return flips the row. While it has no rows it shows its no-items text.
class ToggleListBox : public juce::ListBox, public juce::ListBoxModel
{
public:
    explicit ToggleListBox (const juce::String& noItemsText);

    void paintOverChildren (juce::Graphics& g) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void returnKeyPressed (int row) override;
    virtual void flipEnablement (int row) = 0;

protected:
    // The toggle cell for the state, a tick when on, the name.
    void paintToggleRow (juce::Graphics& g, const juce::String& name, bool enabled, int width, int height);

private:
    juce::String m_noItemsText;
};

// The level of the device manager's input, drawn as the look-and-feel's meter.
class InputLevelMeter : public juce::Component, private juce::Timer
{
public:
    explicit InputLevelMeter (juce::AudioDeviceManager& manager);
    ~InputLevelMeter() override;

    void paint (juce::Graphics& g) override;

    bool IsPolling() const noexcept { return isTimerRunning(); }

private:
    // Tells the meter when it, or a window or view holding it, is shown or hidden.
    struct ShowingWatcher : juce::ComponentMovementWatcher
    {
        explicit ShowingWatcher (InputLevelMeter& meter) : juce::ComponentMovementWatcher (&meter), m_meter (meter) {}
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override { m_meter.followShowing(); }
        void componentVisibilityChanged() override { m_meter.followShowing(); }
        InputLevelMeter& m_meter;
    };

    void timerCallback() override;
    // Polls only while on screen.
    void followShowing();

    juce::AudioDeviceManager::LevelMeter::Ptr m_pLevelGetter;
    float m_fLevel = 0.0f;
    ShowingWatcher m_watcher { *this };
};

// The setup of one device type's device: output and input device, their channels, sample rate,
// buffer size, test tone, the device's own control panel and the input level. Every change goes to
// the device manager at once; the manager's change broadcast rebuilds the controls, so they always
// show the device as it runs. Message thread only.
class AudioDeviceSettingsPanel : public juce::Component,
                                 public juce::ChangeListener,
                                 public juce::ComboBox::Listener,
                                 public juce::Button::Listener
{
public:
    // One channel per row, ticked while active.
    class ChannelSelectorListBox : public ToggleListBox
    {
    public:
        enum BoxType
        {
            audioInputType = 0,
            audioOutputType = 1
        };

        ChannelSelectorListBox (const AudioDeviceSetupDetails& setup, BoxType type, const juce::String& noItemsText);

        void refresh();
        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
        void flipEnablement (int row) override;

        // Switches channel `index` in `channels`, keeping between min and max active: a channel past
        // the maximum replaces the lowest active one below it, else the highest.
        static void flipBit (juce::BigInteger& channels, int index, int minNumber, int maxNumber);

        // Height for the channel count: between 2 rows and 100 pixels of rows.
        int getBestHeight() const;

    private:
        friend struct AudioDeviceSelectorTestAccess;

        AudioDeviceSetupDetails m_setup;
        BoxType m_type;
        juce::StringArray m_items;
    };

    AudioDeviceSettingsPanel (juce::AudioIODeviceType* type, AudioDeviceSetupDetails& setup, bool hideAdvancedOptions);
    ~AudioDeviceSettingsPanel() override;

    void updateAllControls();
    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // The device type whose device it sets up.
    juce::AudioIODeviceType* GetType() const noexcept { return m_pType; }

    // The text of the buffer-size entry for n samples at a rate (0: 44100 Hz).
    static juce::String BufferSizeText (int samples, double rate);

private:
    friend struct AudioDeviceSelectorTestAccess;

    void updateOutputsComboBox();
    void updateInputsComboBox();
    void updateControlPanelButton();
    void updateSampleRateComboBox (juce::AudioIODevice* device);
    void updateBufferSizeComboBox (juce::AudioIODevice* device);
    void addNamesToDeviceBox (juce::ComboBox& box, bool inputs);
    std::unique_ptr<CRFComboBox> makeBox();
    std::unique_ptr<juce::Label> makeLabel (const juce::String& key, juce::Component& owner);
    void emptyBox (std::unique_ptr<CRFComboBox>& box, std::unique_ptr<juce::Label>& label, const juce::String& key);
    void updateChannelList (std::unique_ptr<ChannelSelectorListBox>& list, std::unique_ptr<juce::Label>& label,
                            ChannelSelectorListBox::BoxType type, bool needed);

    juce::AudioIODeviceType* m_pType;
    AudioDeviceSetupDetails m_setup;

    std::unique_ptr<CRFComboBox> m_pOutputDeviceDropDown, m_pInputDeviceDropDown, m_pSampleRateDropDown,
        m_pBufferSizeDropDown;
    std::unique_ptr<juce::Label> m_pOutputDeviceLabel, m_pInputDeviceLabel, m_pSampleRateLabel, m_pBufferSizeLabel,
        m_pInputChanLabel, m_pOutputChanLabel;
    std::unique_ptr<CRFTextButton> m_pTestButton;
    std::unique_ptr<InputLevelMeter> m_pInputLevelMeter;
    std::unique_ptr<juce::TextButton> m_pShowAdvancedSettingsButton;
    std::unique_ptr<ChannelSelectorListBox> m_pInputChanList, m_pOutputChanList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioDeviceSettingsPanel)
};
