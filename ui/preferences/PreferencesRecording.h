#pragma once

#include "app/PreferencesListener.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFToggleButton.h"

#include <memory>

// The Recording tab: the recordings' file format, the bit rate of the compressed formats and the
// automatic stop, all read from and written to the preferences store at once. A write into the
// store from any thread only posts a refresh. Message thread only, except attributeChanged.
class PreferencesRecording : public juce::Component,
                             public juce::ComboBox::Listener,
                             public juce::Button::Listener,
                             public Riffolo::PreferencesListener,
                             public juce::MessageListener
{
public:
    static constexpr int kNumFormats = 4;
    static constexpr int kNumBitRates = 7;
    static constexpr int kRefreshMessage = 19083792;
    static const char* const sm_asFormats[kNumFormats];
    static const char* const sm_asBitRateLocalizedKeys[kNumBitRates];

    PreferencesRecording();
    ~PreferencesRecording() override;

    void Initailize();
    void resized() override;
    void Refresh();
    void RefreshAudioFormat();
    void RefreshBitRate();
    void SetAudioFormat (int format);
    void SetBitRate (int bitRate);

    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void attributeChanged (const juce::String& section, const juce::String& param, const juce::String& attribute) override;
    void handleMessage (const juce::Message& message) override;

private:
    friend struct PreferencesRecordingTestAccess;

    std::unique_ptr<CRFLabel> m_pLabelFormat, m_pLabelBitRate, m_pLabelNote;
    std::unique_ptr<CRFComboBox> m_pFormat, m_pBitRate;
    std::unique_ptr<CRFToggleButton> m_pAutoRecStop;
    bool m_bListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesRecording)
};
