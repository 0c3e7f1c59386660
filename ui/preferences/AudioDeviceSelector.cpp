/*
 * Lets the user pick the audio driver type, shows the settings panel of that type and lists the
 * MIDI inputs with their on/off state. updateAllControls() is the centre: the constructor, the
 * device manager's change messages and a new choice in the drop-down lead to it, and it ends in
 * resized(). The device manager holds the state, and the controls are brought in line with it.
 * resized() stacks the parts and tells the listener when the height they need differs from the
 * present one.
 */
#include "ui/preferences/AudioDeviceSelector.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/FontManager.h"

namespace
{
std::unique_ptr<juce::Label> makeSelectorLabel (const juce::String& key, juce::Component& owner,
                                                juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> (juce::String(), Riffolo::PrefsText (key));
    label->setFont (FontManager::preferences());
    label->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    label->setJustificationType (justification);
    // Places the label to the left of its owner and makes it follow the owner's moves. The caller
    // still owns the label and has to keep it.
    label->attachToComponent (&owner, true);
    return label;
}
} // namespace

//==============================================================================
AudioDeviceSelector::MidiInputSelectorListBox::MidiInputSelectorListBox (juce::AudioDeviceManager& manager,
                                                                        const juce::String& noItemsText, int, int)
    : ToggleListBox (noItemsText), m_manager (manager)
{
    // Fills the device list before the list box gets its model, so the rows are there when it
    // first asks for them.
    refresh();
    setModel (this);
}

void AudioDeviceSelector::MidiInputSelectorListBox::refresh()
{
    m_devices = juce::MidiInput::getAvailableDevices();
    updateContent();
    // Needed besides updateContent(): a device can be switched on or off while the number of rows
    // stays the same.
    repaint();
}

int AudioDeviceSelector::MidiInputSelectorListBox::getNumRows() { return m_devices.size(); }

void AudioDeviceSelector::MidiInputSelectorListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height,
                                                                     bool selected)
{
    // A list box may ask for rows beyond the last item to paint the empty space below it.
    if (row < 0 || row >= m_devices.size())
        return;
    if (selected)
        g.fillAll (findColour (juce::TextEditor::highlightColourId).withMultipliedAlpha (0.3f));
    const auto& device = m_devices.getReference (row);
    paintToggleRow (g, device.name, m_manager.isMidiInputDeviceEnabled (device.identifier), width, height);
}

void AudioDeviceSelector::MidiInputSelectorListBox::flipEnablement (int row)
{
    if (row < 0 || row >= m_devices.size())
        return;
    // A copy rather than a reference, since refresh() replaces m_devices. The identifier, unlike
    // the name, also tells two devices of the same name apart.
    const auto identifier = m_devices.getReference (row).identifier;
    m_manager.setMidiInputDeviceEnabled (identifier, ! m_manager.isMidiInputDeviceEnabled (identifier));
}

int AudioDeviceSelector::MidiInputSelectorListBox::getBestHeight() const
{
    const int rowHeight = getRowHeight();
    const int outline = getOutlineThickness();
    const int wanted = rowHeight * m_devices.size() + 2 * outline;
    // At least two rows, at most 192 px, after which the list scrolls. With rows of 22 and an
    // outline of 1, no device gives 46, five give 112, and twelve would want 266 but get 192.
    return juce::jmax (2 * rowHeight + 2 * outline, juce::jmin (wanted, 192));
}

//==============================================================================
AudioDeviceSelector::AudioDeviceSelector (juce::AudioDeviceManager& manager, int minInputChannels, int maxInputChannels,
                                          int minOutputChannels, int maxOutputChannels, bool showMidiInputOptions,
                                          bool, bool showChannelsAsStereoPairs, bool hideAdvancedOptions)
    : m_manager (manager),
      m_iMinOutputChannels (minOutputChannels),
      m_iMaxOutputChannels (maxOutputChannels),
      m_iMinInputChannels (minInputChannels),
      m_iMaxInputChannels (maxInputChannels),
      m_bShowChannelsAsStereoPairs (showChannelsAsStereoPairs),
      m_bHideAdvancedOptionsWithButton (hideAdvancedOptions)
{
    const auto& types = m_manager.getAvailableDeviceTypes();
    // With a single type there is nothing to choose, so the drop-down stays null and the other
    // methods have to test for it.
    if (types.size() > 1)
    {
        m_pDeviceTypeDropDown = std::make_unique<CRFComboBox>();
        m_pDeviceTypeDropDown->m_Font = FontManager::preferences();
        m_pDeviceTypeDropDown->setColour (juce::ComboBox::textColourId, juce::Colour (Riffolo::TextColour));
        // IDs are the index plus one, because a JUCE combo box keeps 0 for "nothing selected". The
        // readers below take the one off again.
        for (int i = 0; i < types.size(); ++i)
            m_pDeviceTypeDropDown->addItem (types.getUnchecked (i)->getTypeName(), i + 1);
        addAndMakeVisible (*m_pDeviceTypeDropDown);
        m_pDeviceTypeDropDown->addListener (this);
        m_pDeviceTypeDropDownLabel = makeSelectorLabel ("Prefs_AudioDriver", *m_pDeviceTypeDropDown,
                                                        juce::Justification::centredRight);
    }

    if (showMidiInputOptions)
    {
        m_pMidiInputsList = std::make_unique<MidiInputSelectorListBox> (
            m_manager, juce::translate ("(No midi inputs available)"), 0, 0);
        addAndMakeVisible (*m_pMidiInputsList);
        m_pMidiInputsLabel = makeSelectorLabel ("Prefs_ActiveMIDIInputs", *m_pMidiInputsList,
                                                juce::Justification::topRight);
    }

    m_manager.addChangeListener (this);
    updateAllControls();
}

AudioDeviceSelector::~AudioDeviceSelector() { m_manager.removeChangeListener (this); }

void AudioDeviceSelector::changeListenerCallback (juce::ChangeBroadcaster*) { updateAllControls(); }

void AudioDeviceSelector::updateAllControls()
{
    // Until a type is chosen the device manager works with its first one: show that.
    const auto& types = m_manager.getAvailableDeviceTypes();
    auto typeName = m_manager.getCurrentAudioDeviceType();
    if (typeName.isEmpty() && ! types.isEmpty())
        typeName = types.getFirst()->getTypeName();

    // Selects the item with this text, which the index below relies on. No notification, or
    // comboBoxChanged() would set the type again.
    if (m_pDeviceTypeDropDown != nullptr)
        m_pDeviceTypeDropDown->setText (typeName, juce::dontSendNotification);

    // The panel is kept while the type stays the same, so other device changes do not rebuild it.
    // If no panel could be made, the null test tries again on the next change.
    if (m_pAudioDeviceSettingsComp == nullptr || m_sAudioDeviceSettingsCompType != typeName)
    {
        m_sAudioDeviceSettingsCompType = typeName;
        m_pAudioDeviceSettingsComp.reset();

        // With no item selected the ID is 0 and the index -1, which the range test below turns
        // into no panel.
        const int index = m_pDeviceTypeDropDown != nullptr ? m_pDeviceTypeDropDown->getSelectedId() - 1 : 0;
        if (auto* type = juce::isPositiveAndBelow (index, types.size()) ? types.getUnchecked (index) : nullptr)
        {
            AudioDeviceSetupDetails details;
            details.manager = &m_manager;
            details.minNumInputChannels = m_iMinInputChannels;
            details.maxNumInputChannels = m_iMaxInputChannels;
            details.minNumOutputChannels = m_iMinOutputChannels;
            details.maxNumOutputChannels = m_iMaxOutputChannels;
            details.useStereoPairs = m_bShowChannelsAsStereoPairs;
            m_pAudioDeviceSettingsComp = std::make_unique<AudioDeviceSettingsPanel> (type, details,
                                                                                     m_bHideAdvancedOptionsWithButton);
            addAndMakeVisible (*m_pAudioDeviceSettingsComp);
            m_pAudioDeviceSettingsComp->resized();
        }
    }

    // Inputs come and go with the devices: read them again on every change.
    if (m_pMidiInputsList != nullptr)
        m_pMidiInputsList->refresh();

    resized();
}

void AudioDeviceSelector::comboBoxChanged (juce::ComboBox* box)
{
    if (box != m_pDeviceTypeDropDown.get())
        return;
    const auto& types = m_manager.getAvailableDeviceTypes();
    const int index = box->getSelectedId() - 1;
    if (auto* type = juce::isPositiveAndBelow (index, types.size()) ? types.getUnchecked (index) : nullptr)
    {
        // The old panel was built on the old type, so it goes before the manager switches. Its
        // absence also makes updateAllControls() build a new one.
        m_pAudioDeviceSettingsComp.reset();
        m_manager.setCurrentAudioDeviceType (type->getTypeName(), false);
        updateAllControls();
    }
}

// Has to add up the same numbers as resized(). With the drop-down, a panel of 200 and a MIDI list
// of 112 this gives 57 + 206 + 118 = 381.
int AudioDeviceSelector::getPreferredHeight() const
{
    int h = m_pDeviceTypeDropDown != nullptr ? 57 : 15;
    if (m_pAudioDeviceSettingsComp != nullptr)
        h += m_pAudioDeviceSettingsComp->getHeight() + 6;
    if (m_pMidiInputsList != nullptr)
        h += m_pMidiInputsList->getBestHeight() + 6;
    return h;
}

void AudioDeviceSelector::resized()
{
    // The controls start at 35 % of the width, which leaves the left part to the attached labels:
    // at 400 px, x = 140, with 220 px for the MIDI list and 240 px for the drop-down.
    const int a = proportionOfWidth (0.35f);
    const int b = proportionOfWidth (0.55f);
    int y = 15;

    if (m_pDeviceTypeDropDown != nullptr)
    {
        m_pDeviceTypeDropDown->setBounds (a, 15, proportionOfWidth (0.6f), 24);
        y = 57;
    }
    if (m_pAudioDeviceSettingsComp != nullptr)
    {
        // Only position and width are set here; the height is the panel's own.
        m_pAudioDeviceSettingsComp->setBounds (0, y, getWidth(), m_pAudioDeviceSettingsComp->getHeight());
        y += m_pAudioDeviceSettingsComp->getHeight() + 6;
    }
    if (m_pMidiInputsList != nullptr)
    {
        const int h = m_pMidiInputsList->getBestHeight();
        m_pMidiInputsList->setBounds (a, y, b, h);
        y += h + 6;
    }

    // y is now the height the parts need. Once the selector has that height the listener is no
    // longer called, which ends the exchange.
    if (m_pListener != nullptr && y != getHeight())
        m_pListener->audioDeviceSelectorSizeChanged (this);
}

void AudioDeviceSelector::childBoundsChanged (juce::Component* child)
{
    // The panel can change its height by itself, and the list below must then move. resized() sets
    // the panel's bounds in turn, but JUCE reports only real changes, so this comes to rest.
    if (child == m_pAudioDeviceSettingsComp.get())
        resized();
}
