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
    class ChannelSelectorListBox : public juce::ListBox, public juce::ListBoxModel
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
        void paintOverChildren (juce::Graphics& g) override;
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
        void returnKeyPressed (int row) override;
        void flipEnablement (int row);

        // Switches channel `index` in `channels`, keeping between min and max active: a channel past
        // the maximum replaces the lowest active one below it, else the highest.
        static void flipBit (juce::BigInteger& channels, int index, int minNumber, int maxNumber);

        // Height for the channel count: between 2 rows and 100 pixels of rows.
        int getBestHeight() const;
        const juce::StringArray& GetNames() const noexcept { return m_items; }

    private:
        AudioDeviceSetupDetails m_setup;
        BoxType m_type;
        juce::String m_noItemsText;
        juce::StringArray m_items;
    };

    AudioDeviceSettingsPanel (juce::AudioIODeviceType* type, AudioDeviceSetupDetails& setup, bool hideAdvancedOptions);
    ~AudioDeviceSettingsPanel() override;

    void updateAllControls();
    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // For the tests and the screenshots.
    juce::ComboBox* GetOutputDeviceBox() const noexcept { return m_pOutputDeviceDropDown.get(); }
    juce::ComboBox* GetInputDeviceBox() const noexcept { return m_pInputDeviceDropDown.get(); }
    juce::ComboBox* GetSampleRateBox() const noexcept { return m_pSampleRateDropDown.get(); }
    juce::ComboBox* GetBufferSizeBox() const noexcept { return m_pBufferSizeDropDown.get(); }
    ChannelSelectorListBox* GetOutputChannelList() const noexcept { return m_pOutputChanList.get(); }
    CRFTextButton* GetTestButton() const noexcept { return m_pTestButton.get(); }
    juce::TextButton* GetControlPanelButton() const noexcept { return m_pShowAdvancedSettingsButton.get(); }
    InputLevelMeter* GetInputLevelMeter() const noexcept { return m_pInputLevelMeter.get(); }
    juce::AudioIODeviceType* GetType() const noexcept { return m_pType; }

    // A ticked row of a channel or MIDI list: the toggle cell for the state, a tick when on, the name.
    static void PaintToggleRow (juce::Graphics& g, juce::ListBox& list, const juce::String& name, bool enabled,
                                int width, int height);
    // The list's text for no entries, grey in its upper half.
    static void PaintNoItems (juce::Graphics& g, juce::ListBox& list, const juce::String& text);

    // The text of the buffer-size entry for n samples at a rate (0: 44100 Hz).
    static juce::String BufferSizeText (int samples, double rate);

private:
    void updateOutputsComboBox();
    void updateInputsComboBox();
    void updateControlPanelButton();
    void updateSampleRateComboBox (juce::AudioIODevice* device);
    void updateBufferSizeComboBox (juce::AudioIODevice* device);
    void addNamesToDeviceBox (juce::ComboBox& box, bool inputs);
    std::unique_ptr<CRFComboBox> makeBox();
    std::unique_ptr<juce::Label> makeLabel (const juce::String& key, juce::Component& owner);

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
