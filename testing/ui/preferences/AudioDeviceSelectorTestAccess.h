/*
 * Gives tests a path from the device selector down to single controls. A test first takes the
 * settings panel or the MIDI input list from the selector, then passes it to the functions that
 * read that part. The pointers are borrowed from smart pointers and are null while a control does
 * not exist, so check them before dereferencing.
 */
#pragma once

#include "ui/preferences/AudioDeviceSelector.h"

// Reaches the device selector's controls and those of its settings panel: the tests read them and
// choose entries in the boxes.
struct AudioDeviceSelectorTestAccess
{
    static juce::ComboBox* deviceTypeBox (AudioDeviceSelector& s) { return s.m_pDeviceTypeDropDown.get(); }
    static AudioDeviceSettingsPanel* settingsPanel (AudioDeviceSelector& s) { return s.m_pAudioDeviceSettingsComp.get(); }
    static AudioDeviceSelector::MidiInputSelectorListBox* midiInputList (AudioDeviceSelector& s)
    {
        return s.m_pMidiInputsList.get();
    }
    // Takes the list itself, not the selector, so the result of midiInputList must be non-null
    // before it is dereferenced for this call.
    static const juce::Array<juce::MidiDeviceInfo>& devices (AudioDeviceSelector::MidiInputSelectorListBox& list)
    {
        return list.m_devices;
    }

    static juce::ComboBox* outputDeviceBox (AudioDeviceSettingsPanel& p) { return p.m_pOutputDeviceDropDown.get(); }
    static juce::ComboBox* inputDeviceBox (AudioDeviceSettingsPanel& p) { return p.m_pInputDeviceDropDown.get(); }
    static juce::ComboBox* sampleRateBox (AudioDeviceSettingsPanel& p) { return p.m_pSampleRateDropDown.get(); }
    static juce::ComboBox* bufferSizeBox (AudioDeviceSettingsPanel& p) { return p.m_pBufferSizeDropDown.get(); }
    // Fetch this again after the panel rebuilds its controls, because a pointer kept from before
    // does not follow the smart pointer to a new list.
    static AudioDeviceSettingsPanel::ChannelSelectorListBox* outputChannelList (AudioDeviceSettingsPanel& p)
    {
        return p.m_pOutputChanList.get();
    }
    static const juce::StringArray& names (AudioDeviceSettingsPanel::ChannelSelectorListBox& list) { return list.m_items; }
    static CRFTextButton* testButton (AudioDeviceSettingsPanel& p) { return p.m_pTestButton.get(); }
    static juce::TextButton* controlPanelButton (AudioDeviceSettingsPanel& p) { return p.m_pShowAdvancedSettingsButton.get(); }
    static InputLevelMeter* inputLevelMeter (AudioDeviceSettingsPanel& p) { return p.m_pInputLevelMeter.get(); }
};
