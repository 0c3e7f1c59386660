#pragma once

#include "ui/preferences/AudioDeviceSettingsPanel.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

class AudioDeviceSelector;

// Told when the selector's content no longer fits its height.
class AudioDeviceSelectorListener
{
public:
    virtual ~AudioDeviceSelectorListener() = default;
    virtual void audioDeviceSelectorSizeChanged (AudioDeviceSelector*) = 0;
};

// The device part of the hardware pane: the device type, the settings panel of the current type
// and the MIDI inputs, each with a tick. It reports the height it needs and does not size itself.
// Message thread only.
class AudioDeviceSelector : public juce::Component,
                            public juce::ComboBox::Listener,
                            public juce::Button::Listener,
                            public juce::ChangeListener
{
public:
    // The MIDI inputs, a tick per enabled one. The inputs are read again on every device change and
    // each row acts on the identifier it was read with.
    class MidiInputSelectorListBox : public ToggleListBox
    {
    public:
        MidiInputSelectorListBox (juce::AudioDeviceManager& manager, const juce::String& noItemsText, int, int);

        void refresh();
        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
        void flipEnablement (int row) override;

        // From 2 rows up to 192 pixels, by the number of inputs.
        int getBestHeight() const;

    private:
        friend struct AudioDeviceSelectorTestAccess;

        juce::AudioDeviceManager& m_manager;
        juce::Array<juce::MidiDeviceInfo> m_devices;
    };

    AudioDeviceSelector (juce::AudioDeviceManager& manager, int minInputChannels, int maxInputChannels,
                         int minOutputChannels, int maxOutputChannels, bool showMidiInputOptions,
                         bool showMidiOutputSelector, bool showChannelsAsStereoPairs, bool hideAdvancedOptions);
    ~AudioDeviceSelector() override;

    void SetListener (AudioDeviceSelectorListener* listener) noexcept { m_pListener = listener; }

    void updateAllControls();
    int getPreferredHeight() const;

    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button*) override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

private:
    friend struct AudioDeviceSelectorTestAccess;

    juce::AudioDeviceManager& m_manager;
    AudioDeviceSelectorListener* m_pListener = nullptr;
    int m_iMinOutputChannels, m_iMaxOutputChannels, m_iMinInputChannels, m_iMaxInputChannels;
    bool m_bShowChannelsAsStereoPairs, m_bHideAdvancedOptionsWithButton;
    juce::String m_sAudioDeviceSettingsCompType;

    std::unique_ptr<CRFComboBox> m_pDeviceTypeDropDown;
    std::unique_ptr<juce::Label> m_pDeviceTypeDropDownLabel;
    std::unique_ptr<AudioDeviceSettingsPanel> m_pAudioDeviceSettingsComp;
    std::unique_ptr<MidiInputSelectorListBox> m_pMidiInputsList;
    std::unique_ptr<juce::Label> m_pMidiInputsLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioDeviceSelector)
};
