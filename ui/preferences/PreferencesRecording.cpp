/*
 * Shows the recording format, bit rate and automatic stop held in the preferences store and writes
 * the user's choices straight back. A choice in either box is saved and a refresh message posted,
 * on which handleMessage() re-reads all three values. Changes made elsewhere in the same section
 * arrive through attributeChanged() and take the same route. Refreshing sets the controls without
 * notification, so it doesn't write back and start a loop.
 */
#include "ui/preferences/PreferencesRecording.h"

#include "app/Preferences.h"
#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLMessage.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/FontManager.h"

namespace
{
const char* const kSection = "Recording3";
const char* const kParam = "Settings";

// Gives 0 without a store, which selects WAV and 64 kbps.
int storedInt (const char* attribute)
{
    auto* prefs = Preferences::GetInstance();
    return prefs != nullptr ? prefs->GetIntAttribute (kSection, kParam, attribute, 0) : 0;
}
} // namespace

// The store keeps the index into this table, so reordering it would change the meaning of saved
// settings. RefreshAudioFormat() also relies on the two uncompressed formats coming first.
const char* const PreferencesRecording::sm_asFormats[kNumFormats] { "WAV", "AIFF", "AAC", "MP3" };
// In the order of the stored BitRate index: 2 stands for 128 kbps.
const char* const PreferencesRecording::sm_asBitRateLocalizedKeys[kNumBitRates] {
    "Menu_Preferences_Recording_BitRate_64kbps",  "Menu_Preferences_Recording_BitRate_96kbps",
    "Menu_Preferences_Recording_BitRate_128kbps", "Menu_Preferences_Recording_BitRate_160kbps",
    "Menu_Preferences_Recording_BitRate_192kbps", "Menu_Preferences_Recording_BitRate_256kbps",
    "Menu_Preferences_Recording_BitRate_320kbps",
};

PreferencesRecording::PreferencesRecording()
{
    setName ("RFPreferencesRecordingPane");
    auto makeLabel = [this] (const char* name, juce::uint32 colour, juce::Justification justification) {
        auto label = std::make_unique<CRFLabel> (name, juce::String());
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (colour));
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        label->setJustificationType (justification);
        addAndMakeVisible (*label);
        return label;
    };
    m_pLabelFormat = makeLabel ("LabelFormat", Riffolo::TextColour, juce::Justification::centredRight);
    m_pLabelBitRate = makeLabel ("LabelBitRate", Riffolo::TextColour, juce::Justification::centredRight);
    m_pLabelNote = makeLabel ("LabelNote", Riffolo::AnnotationColour, juce::Justification::topLeft);

    auto makeBox = [this] (const char* name) {
        auto box = std::make_unique<CRFComboBox> (name);
        box->setEditableText (false);
        box->setJustificationType (juce::Justification::centredLeft);
        box->setTextWhenNothingSelected ({});
        box->setTextWhenNoChoicesAvailable ("(no choices)");
        box->addListener (this);
        addAndMakeVisible (*box);
        return box;
    };
    m_pFormat = makeBox ("ComboBoxFormat");
    m_pBitRate = makeBox ("ComboBoxBitRate");

    m_pAutoRecStop = std::make_unique<CRFToggleButton> ("ButtonAutoRecStop");
    m_pAutoRecStop->addListener (this);
    m_pAutoRecStop->setColour (juce::ToggleButton::textColourId, juce::Colour (Riffolo::TextColour));
    addAndMakeVisible (*m_pAutoRecStop);

    // The boxes must be filled before setSize(), whose resized() call ends in Refresh() and
    // selects the stored entries by index.
    Initailize();
    setSize (610, 500);
    int bottom = 0;
    for (auto* child : getChildren())
        if (child->isVisible())
            bottom = juce::jmax (bottom, child->getBottom());
    // The lowest child is the automatic stop toggle at 137 + 24 = 161, which makes the pane 181
    // high.
    setSize (getWidth(), bottom + 20);
    if (auto* prefs = Preferences::GetInstance())
    {
        // Registered last, because a notification can come from another thread and needs a
        // finished pane. m_bListening tells the destructor that there is a registration to remove.
        prefs->AddListener (this);
        m_bListening = true;
    }
}

PreferencesRecording::~PreferencesRecording()
{
    if (auto* prefs = Preferences::GetInstance(); prefs != nullptr && m_bListening)
        prefs->RemoveListener (this);
}

// Clears both boxes before filling them, so it can run again without doubling the entries. That
// also drops their selection, which takes a Refresh() to restore.
void PreferencesRecording::Initailize()
{
    const auto font = FontManager::preferences();
    for (auto* label : { m_pLabelFormat.get(), m_pLabelBitRate.get(), m_pLabelNote.get() })
        label->setFont (font);
    m_pLabelFormat->setText (Riffolo::PrefsText ("Preferences_Rec_AudioFormat"), false);
    m_pLabelBitRate->setText (Riffolo::PrefsText ("Preferences_Rec_SoundQuality"), false);
    m_pLabelNote->setText (Riffolo::PrefsText ("Preferences_Rec_FormatBitRate_Note"), false);
    m_pAutoRecStop->m_Font = font;
    m_pAutoRecStop->setButtonText (Riffolo::PrefsText ("Preferences_Rec_AutoRecStop"));

    for (auto* box : { m_pFormat.get(), m_pBitRate.get() })
    {
        box->m_Font = font;
        box->setColour (juce::ComboBox::textColourId, juce::Colour (Riffolo::TextColour));
        box->clear (juce::dontSendNotification);
    }
    // Item ids start at 1 because a combo box reserves 0 for no selection; WAV has index 0 and id
    // 1.
    for (int i = 0; i < kNumFormats; ++i)
        m_pFormat->addItem (juce::String (" ") + sm_asFormats[i], i + 1);
    for (int i = 0; i < kNumBitRates; ++i)
        m_pBitRate->addItem (" " + Riffolo::PrefsText (sm_asBitRateLocalizedKeys[i]), i + 1);
}

void PreferencesRecording::resized()
{
    m_pLabelFormat->setBounds (42, 24, 158, 24);
    m_pFormat->setBounds (208, 20, 210, 30);
    m_pLabelBitRate->setBounds (42, 64, 158, 24);
    m_pBitRate->setBounds (208, 60, 210, 30);
    m_pLabelNote->setBounds (208, 96, 392, 40);
    m_pAutoRecStop->setBounds (205, 137, 360, 24);
    Refresh();
}

void PreferencesRecording::Refresh()
{
    RefreshAudioFormat();
    RefreshBitRate();
    auto* prefs = Preferences::GetInstance();
    // Without a store the toggle shows as on.
    m_pAutoRecStop->setToggleState (prefs == nullptr || prefs->IsAutoRecStopEnabled(), juce::dontSendNotification);
}

void PreferencesRecording::RefreshAudioFormat()
{
    const int format = storedInt ("Format");
    // An index out of range selects nothing.
    m_pFormat->setSelectedItemIndex (format, juce::dontSendNotification);
    if (format < 0 || format >= m_pFormat->getNumItems())
        m_pFormat->setSelectedId (0, juce::dontSendNotification);
    // Only the compressed formats have a bit rate.
    m_pBitRate->setEnabled ((unsigned int) format > 1u);
}

void PreferencesRecording::RefreshBitRate()
{
    const int bitRate = storedInt ("BitRate");
    if (bitRate >= 0 && bitRate < m_pBitRate->getNumItems())
        m_pBitRate->setSelectedItemIndex (bitRate, juce::dontSendNotification);
    else
        m_pBitRate->setSelectedId (0, juce::dontSendNotification);
}

// The refresh is posted rather than called, so it runs after the combo box has finished its own
// change callback; it then enables or disables the bit rate box for the new format. Without a
// store nothing is saved and the refresh puts the box back to WAV.
void PreferencesRecording::SetAudioFormat (int format)
{
    if (auto* prefs = Preferences::GetInstance())
        prefs->SetAttribute (kSection, kParam, "Format", format);
    postMessage (new CHVLMessage (kRefreshMessage, 0, 0, nullptr));
}

void PreferencesRecording::SetBitRate (int bitRate)
{
    if (auto* prefs = Preferences::GetInstance())
        prefs->SetAttribute (kSection, kParam, "BitRate", bitRate);
    postMessage (new CHVLMessage (kRefreshMessage, 0, 0, nullptr));
}

// Passes on the zero-based index, not the item id, because that is what the store holds.
void PreferencesRecording::comboBoxChanged (juce::ComboBox* box)
{
    if (box == m_pFormat.get())
        SetAudioFormat (box->getSelectedItemIndex());
    else if (box == m_pBitRate.get())
        SetBitRate (box->getSelectedItemIndex());
}

// No refresh is posted from here: the toggle already shows the state being stored.
void PreferencesRecording::buttonClicked (juce::Button* button)
{
    if (button == m_pAutoRecStop.get())
        if (auto* prefs = Preferences::GetInstance())
            prefs->SetAutoRecStopEnabled (button->getToggleState());
}

// Changes in other sections are ignored. The controls are not touched until the message is
// delivered on the message thread.
void PreferencesRecording::attributeChanged (const juce::String& section, const juce::String&, const juce::String&)
{
    // Any thread, under the store's lock: only post.
    if (section == kSection)
        postMessage (new CHVLMessage (kRefreshMessage, 0, 0, nullptr));
}

void PreferencesRecording::handleMessage (const juce::Message& message)
{
    if (auto* posted = dynamic_cast<const CHVLMessage*> (&message); posted != nullptr && posted->m_iID == kRefreshMessage)
        Refresh();
}
