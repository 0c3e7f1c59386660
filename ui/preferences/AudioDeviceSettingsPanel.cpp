/*
 * Lets the user pick and configure an audio device, keeping the settings in the device manager
 * rather than in the controls. A user action copies the manager's current setup, changes a few
 * fields and hands the copy back; the manager's change message then leads to updateAllControls,
 * which reads the device again, fills the boxes and channel lists, lays them out and fits the
 * panel's height to them. Controls are filled without notifications, so showing a value does not
 * count as choosing it. Item ids carry meaning: device index plus one, sample rate in Hz, or
 * buffer size in samples.
 */
#include "ui/preferences/AudioDeviceSettingsPanel.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace
{
// n & (n - 1) clears the lowest set bit, so only a power of two gives 0: 256 & 255 is 0, while 480
// & 479 is 448. The lower bound rules out 1, zero and negative sizes.
bool isPowerOfTwoFromTwo (int n) { return n >= 2 && (n & (n - 1)) == 0; }
} // namespace

// The base is given no model because the rows belong to the derived class, which has to call
// setModel (this) itself once its rows can be counted.
ToggleListBox::ToggleListBox (const juce::String& noItemsText) : juce::ListBox ({}, nullptr), m_noItemsText (noItemsText)
{
    // getBestHeight adds this thickness twice, for the top and bottom edges.
    setOutlineThickness (1);
    setColour (juce::ListBox::backgroundColourId, juce::Colour (Riffolo::SunkenListColour));
    setColour (juce::ListBox::outlineColourId, juce::Colours::black);
    setColour (juce::ListBox::textColourId, juce::Colour (Riffolo::TextColour));
}

void ToggleListBox::paintToggleRow (juce::Graphics& g, const juce::String& name, bool enabled, int width, int height)
{
    const auto image = Riffolo::Picture::Load ("CommonButtonToggle");
    const int rowHeight = getRowHeight();
    if (image.isValid())
    {
        // The picture is a sheet 3 cells wide and 2 high. An enabled row uses the last cell of the
        // second row, a disabled one the first cell of the first row.
        const int fw = Riffolo::Picture::Width (image) / 3;
        const int fh = Riffolo::Picture::Height (image) / 2;
        Riffolo::Picture::DrawCell (g, image, enabled ? 2 : 0, enabled ? 1 : 0, fw, fh, 5, (height - fh) / 2);
        if (enabled)
        {
            // The tick's points are laid out on a 9 by 9 grid and scaled to the cell, so an 18
            // pixel cell doubles them. The offset repeats the cell's 5 pixel left margin and
            // vertical centring; moving the cell means moving the tick too.
            juce::Path tick;
            tick.startNewSubPath (1.5f, 3.0f);
            tick.lineTo (4.0f, 7.0f);
            tick.lineTo (8.0f, 0.0f);
            g.setColour (juce::Colours::black.withAlpha (0.9f));
            g.strokePath (tick, juce::PathStrokeType (3.0f),
                          juce::AffineTransform::scale ((float) fw / 9.0f, (float) fh / 9.0f)
                              .translated (5.0f + (float) fw * 0.05f, (float) ((height - fh) / 2) + (float) fh * 0.15f));
        }
    }
    g.setFont ((float) height * 0.6f);
    g.setColour (findColour (juce::ListBox::textColourId, true).withMultipliedAlpha (enabled ? 1.0f : 0.6f));
    // The name starts at rowHeight + 5, the same x at which listBoxItemClicked stops flipping.
    // Change both together, or clicks on the name will switch the row.
    g.drawText (name, rowHeight + 5, 0, width - rowHeight - 7, height, juce::Justification::centredLeft, true);
}

// Over the list's viewport, which is opaque and would hide it.
void ToggleListBox::paintOverChildren (juce::Graphics& g)
{
    if (getNumRows() > 0)
        return;
    g.setColour (juce::Colours::grey);
    g.setFont (13.0f);
    g.drawText (m_noItemsText, 0, 0, getWidth(), getHeight() / 2, juce::Justification::centred, true);
}

void ToggleListBox::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    // A click anywhere selects the row, but only one left of the name, in the toggle's area, flips
    // it.
    selectRow (row);
    if (e.x < getRowHeight() + 5)
        flipEnablement (row);
}

void ToggleListBox::returnKeyPressed (int row) { flipEnablement (row); }

//==============================================================================
InputLevelMeter::InputLevelMeter (juce::AudioDeviceManager& manager)
    : m_pLevelGetter (manager.getInputLevelGetter())
{
    // Polling starts here only if the meter is already showing; otherwise the watcher calls
    // followShowing again once it appears.
    followShowing();
}

InputLevelMeter::~InputLevelMeter() { stopTimer(); }

// May be called any number of times. The running check keeps repeated visibility messages from
// restarting the 50 ms interval, which gives about 20 readings a second.
void InputLevelMeter::followShowing()
{
    if (! isShowing())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (50);
}

void InputLevelMeter::timerCallback()
{
    const float level = m_pLevelGetter != nullptr ? (float) m_pLevelGetter->getCurrentLevel() : 0.0f;
    // The comparison is with the level last drawn, not the last one read, so a slow drift still
    // shows: from 0.100, a reading of 0.104 is skipped and 0.106 repaints.
    if (std::abs (level - m_fLevel) > 0.005f)
    {
        m_fLevel = level;
        repaint();
    }
}

void InputLevelMeter::paint (juce::Graphics& g)
{
    // This is the cube root, which lifts quiet signals into view: 0.001 is drawn as 0.1 and 0.125
    // as 0.5. Zero is handled apart because its logarithm is not finite.
    const float shown = m_fLevel > 0.0f ? std::exp (std::log (m_fLevel) / 3.0f) : 0.0f;
    getLookAndFeel().drawLevelMeter (g, getWidth(), getHeight(), shown);
}

//==============================================================================
AudioDeviceSettingsPanel::ChannelSelectorListBox::ChannelSelectorListBox (const AudioDeviceSetupDetails& setup,
                                                                          BoxType type, const juce::String& noItemsText)
    : ToggleListBox (noItemsText), m_setup (setup), m_type (type)
{
    setWantsKeyboardFocus (false);
    // The names are read before the list becomes its own model, so the first row count it is asked
    // for is already right.
    refresh();
    setModel (this);
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::refresh()
{
    // With no open device the names stay empty, and the base class then draws the no-items text.
    m_items.clear();
    if (auto* device = m_setup.manager->getCurrentAudioDevice())
        m_items = m_type == audioInputType ? device->getInputChannelNames() : device->getOutputChannelNames();
    // updateContent picks up a changed row count. The repaint is needed as well, since the ticks
    // can change while the number of rows stays the same.
    updateContent();
    repaint();
}

int AudioDeviceSettingsPanel::ChannelSelectorListBox::getNumRows() { return m_items.size(); }

void AudioDeviceSettingsPanel::ChannelSelectorListBox::paintListBoxItem (int row, juce::Graphics& g, int width,
                                                                        int height, bool)
{
    // A ListBox may ask for rows beyond the last one to fill its height.
    if (row < 0 || row >= m_items.size())
        return;
    // The ticks are read from the manager at each paint and not stored, so they cannot drift from
    // the setup in use.
    const auto config = m_setup.manager->getAudioDeviceSetup();
    const bool enabled = m_type == audioInputType ? config.inputChannels[row] : config.outputChannels[row];
    paintToggleRow (g, m_items[row], enabled, width, height);
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::flipEnablement (int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    auto config = m_setup.manager->getAudioDeviceSetup();
    if (m_type == audioInputType)
    {
        // While the default flag is set, the manager chooses the channels itself and the edited
        // mask would have no effect.
        config.useDefaultInputChannels = false;
        flipBit (config.inputChannels, row, m_setup.minNumInputChannels, m_setup.maxNumInputChannels);
    }
    else
    {
        config.useDefaultOutputChannels = false;
        flipBit (config.outputChannels, row, m_setup.minNumOutputChannels, m_setup.maxNumOutputChannels);
    }
    // A device that refuses the channels is as worth telling as one that refuses a rate.
    Riffolo::PreferencesHost::AlertDeviceError (m_setup.manager->setAudioDeviceSetup (config, true));
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::flipBit (juce::BigInteger& channels, int index, int minNumber,
                                                               int maxNumber)
{
    // With a maximum of 2 and channels 0 and 1 active, switching on 3 drops 0 and leaves 1 and 3.
    // With 2 and 3 active, switching on 0 finds no active channel below it, so 3 is dropped and 0
    // and 2 remain.
    const int numActive = channels.countNumberOfSetBits();
    if (channels[index])
    {
        // At the minimum, a click on an active channel changes nothing: with a minimum of 1, the
        // last active channel stays on.
        if (numActive > minNumber)
            channels.setBit (index, false);
        return;
    }
    if (numActive >= maxNumber)
    {
        const int firstActive = channels.findNextSetBit (0);
        if (firstActive < index)
            channels.setBit (firstActive, false);
        else
            channels.setBit (channels.getHighestBit(), false);
    }
    channels.setBit (index, true);
}

int AudioDeviceSettingsPanel::ChannelSelectorListBox::getBestHeight() const
{
    const int rowHeight = getRowHeight();
    // With 22 pixel rows, 100 / 22 allows 4 rows, so 8 channels give 4 * 22 + 2 = 90 pixels and a
    // single channel still gets 2 rows. The inner jmax keeps the upper limit from falling below 2
    // when rows are taller than 50 pixels.
    const int rows = juce::jlimit (2, juce::jmax (2, 100 / rowHeight), m_items.size());
    return rowHeight * rows + 2 * getOutlineThickness();
}

//==============================================================================
AudioDeviceSettingsPanel::AudioDeviceSettingsPanel (juce::AudioIODeviceType* type, AudioDeviceSetupDetails& setup,
                                                    bool)
    : m_pType (type), m_setup (setup)
{
    // The type must have been scanned before it is asked for device names, which updateAllControls
    // does below. The type is used at once and not owned, so it must be non-null and outlive the
    // panel.
    m_pType->scanForDevices();
    m_setup.manager->addChangeListener (this);
    updateAllControls();
}

// The manager holds a plain pointer to this listener, so it has to be taken off before the panel
// goes, and the manager must still exist at that point.
AudioDeviceSettingsPanel::~AudioDeviceSettingsPanel() { m_setup.manager->removeChangeListener (this); }

std::unique_ptr<CRFComboBox> AudioDeviceSettingsPanel::makeBox()
{
    auto box = std::make_unique<CRFComboBox>();
    box->m_Font = FontManager::preferences();
    box->setColour (juce::ComboBox::textColourId, juce::Colour (Riffolo::TextColour));
    // The panel listens from the start. The device boxes rely on this registration alone, while
    // the rate and buffer boxes are unregistered and registered again at later refills.
    box->addListener (this);
    addAndMakeVisible (*box);
    return box;
}

std::unique_ptr<juce::Label> AudioDeviceSettingsPanel::makeLabel (const juce::String& key, juce::Component& owner)
{
    auto label = std::make_unique<juce::Label> (juce::String(), Riffolo::PrefsText (key));
    label->setFont (FontManager::preferences());
    label->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    label->setJustificationType (juce::Justification::centredRight);
    // Attaching puts the label to the left of its owner, in the same parent, and makes it follow
    // the owner's position and visibility. That is why labels are neither added by hand nor placed
    // in resized.
    label->attachToComponent (&owner, true);
    return label;
}

// The list of one direction's channels with its label: built when first needed, refreshed while
// needed, gone when not.
void AudioDeviceSettingsPanel::updateChannelList (std::unique_ptr<ChannelSelectorListBox>& list,
                                                  std::unique_ptr<juce::Label>& label,
                                                  ChannelSelectorListBox::BoxType type, bool needed)
{
    if (! needed)
    {
        // The label is attached to the list, so it goes first, while the list still exists.
        label.reset();
        list.reset();
        return;
    }
    if (list == nullptr)
    {
        const bool input = type == ChannelSelectorListBox::audioInputType;
        list = std::make_unique<ChannelSelectorListBox> (
            m_setup, type, Riffolo::PrefsText (input ? "Prefs_NoInputFound" : "Prefs_NoOutputFound"));
        addAndMakeVisible (*list);
        label = makeLabel (input ? "Prefs_InputChannels" : "Prefs_OutputChannels", *list);
        // The list is several rows tall, so its label is aligned with the first row instead of the
        // middle.
        label->setJustificationType (juce::Justification::topRight);
    }
    list->refresh();
}

void AudioDeviceSettingsPanel::changeListenerCallback (juce::ChangeBroadcaster*) { updateAllControls(); }

void AudioDeviceSettingsPanel::updateAllControls()
{
    // The device boxes come first because they can be filled without an open device; the channels,
    // rates and buffer sizes can only be read from one.
    updateOutputsComboBox();
    updateInputsComboBox();
    updateControlPanelButton();

    if (auto* device = m_setup.manager->getCurrentAudioDevice())
    {
        // A list is offered only when there is a choice to make. If the minimum is 2 and the
        // device has 2 channels, neither could be switched off, so no list appears.
        updateChannelList (m_pOutputChanList, m_pOutputChanLabel, ChannelSelectorListBox::audioOutputType,
                           m_setup.maxNumOutputChannels > 0
                               && m_setup.minNumOutputChannels < device->getOutputChannelNames().size());
        updateChannelList (m_pInputChanList, m_pInputChanLabel, ChannelSelectorListBox::audioInputType,
                           m_setup.maxNumInputChannels > 0
                               && m_setup.minNumInputChannels < device->getInputChannelNames().size());

        updateSampleRateComboBox (device);
        updateBufferSizeComboBox (device);
    }
    else
    {
        // Rates and buffer sizes belong to an open device, so their boxes are removed, and the
        // device boxes fall back to the "----" entry with id -1.
        m_pSampleRateLabel.reset();
        m_pSampleRateDropDown.reset();
        m_pBufferSizeLabel.reset();
        m_pBufferSizeDropDown.reset();
        if (m_pOutputDeviceDropDown != nullptr)
            m_pOutputDeviceDropDown->setSelectedId (-1, juce::dontSendNotification);
        if (m_pInputDeviceDropDown != nullptr)
            m_pInputDeviceDropDown->setSelectedId (-1, juce::dontSendNotification);
    }

    // The layout has to run before the bottoms are measured. With both device boxes, no channel
    // lists and no control panel button, the rate box sits at 72 and the buffer box at 102 to 126,
    // which makes the height 130.
    resized();
    int bottom = 0;
    for (auto* child : getChildren())
        bottom = juce::jmax (bottom, child->getBottom());
    setSize (getWidth(), bottom + 4);
}

void AudioDeviceSettingsPanel::updateOutputsComboBox()
{
    // A type whose devices combine input and output needs this box even when no outputs are
    // wanted, as it is then the only place to choose the device. The test button depends on
    // outputs alone.
    if (m_setup.maxNumOutputChannels > 0 || ! m_pType->hasSeparateInputsAndOutputs())
    {
        if (m_pOutputDeviceDropDown == nullptr)
        {
            m_pOutputDeviceDropDown = makeBox();
            m_pOutputDeviceLabel = makeLabel (m_pType->hasSeparateInputsAndOutputs() ? "Prefs_AudioOutput"
                                                                                   : "Prefs_AudioDevice",
                                              *m_pOutputDeviceDropDown);
            if (m_setup.maxNumOutputChannels > 0)
            {
                m_pTestButton = std::make_unique<CRFTextButton> (juce::String(), Riffolo::PrefsText ("Prefs_TestTone"));
                m_pTestButton->setTooltip ({});
                m_pTestButton->addListener (this);
                addAndMakeVisible (*m_pTestButton);
            }
        }
        addNamesToDeviceBox (*m_pOutputDeviceDropDown, false);
    }

    if (m_pOutputDeviceDropDown != nullptr)
    {
        // An index of -1, for no matching device, becomes id 0, which selects nothing and also
        // disables the test button.
        const int index = m_pType->getIndexOfDevice (m_setup.manager->getCurrentAudioDevice(), false);
        m_pOutputDeviceDropDown->setSelectedId (index + 1, juce::dontSendNotification);
        if (m_pTestButton != nullptr)
            m_pTestButton->setEnabled (index >= 0);
    }
}

void AudioDeviceSettingsPanel::updateInputsComboBox()
{
    // A combined type has no input box, and so no level meter either, since the meter is created
    // along with it.
    if (m_setup.maxNumInputChannels > 0 && m_pType->hasSeparateInputsAndOutputs())
    {
        if (m_pInputDeviceDropDown == nullptr)
        {
            m_pInputDeviceDropDown = makeBox();
            m_pInputDeviceLabel = makeLabel ("Prefs_AudioInput", *m_pInputDeviceDropDown);
            m_pInputLevelMeter = std::make_unique<InputLevelMeter> (*m_setup.manager);
            addAndMakeVisible (*m_pInputLevelMeter);
        }
        addNamesToDeviceBox (*m_pInputDeviceDropDown, true);
    }

    if (m_pInputDeviceDropDown != nullptr)
        m_pInputDeviceDropDown->setSelectedId (m_pType->getIndexOfDevice (m_setup.manager->getCurrentAudioDevice(), true) + 1,
                                               juce::dontSendNotification);
}

void AudioDeviceSettingsPanel::addNamesToDeviceBox (juce::ComboBox& box, bool inputs)
{
    // Ids start at 1 because a ComboBox reserves 0 for no selection: the third device, index 2,
    // gets id 3. The "----" entry has a negative id, which comboBoxChanged reads as no device.
    // Callers select the real device afterwards.
    const auto names = m_pType->getDeviceNames (inputs);
    box.clear (juce::dontSendNotification);
    for (int i = 0; i < names.size(); ++i)
        box.addItem (names[i], i + 1);
    box.addItem (juce::translate ("----"), -1);
    box.setSelectedId (-1, juce::dontSendNotification);
}

void AudioDeviceSettingsPanel::updateControlPanelButton()
{
    // Removed first in every case, so a device without a control panel leaves no button behind
    // from the previous one.
    m_pShowAdvancedSettingsButton.reset();
    auto* device = m_setup.manager->getCurrentAudioDevice();
    if (device != nullptr && device->hasControlPanel())
    {
        m_pShowAdvancedSettingsButton = std::make_unique<juce::TextButton> (Riffolo::PrefsText ("Prefs_ControlPanel"));
        m_pShowAdvancedSettingsButton->addListener (this);
        addAndMakeVisible (*m_pShowAdvancedSettingsButton);
    }
    // A newly made button has no bounds yet, and comboBoxChanged calls this method outside
    // updateAllControls.
    resized();
}

// The box with its label, made when missing, else emptied and not listened to while it is refilled.
void AudioDeviceSettingsPanel::emptyBox (std::unique_ptr<CRFComboBox>& box, std::unique_ptr<juce::Label>& label,
                                         const juce::String& key)
{
    // A new box is already listened to, a reused one no longer is. Callers therefore end with
    // addListener, which has no effect when the panel is already registered.
    if (box == nullptr)
    {
        box = makeBox();
        label = makeLabel (key, *box);
    }
    else
    {
        box->clear (juce::dontSendNotification);
        box->removeListener (this);
    }
}

void AudioDeviceSettingsPanel::updateSampleRateComboBox (juce::AudioIODevice* device)
{
    emptyBox (m_pSampleRateDropDown, m_pSampleRateLabel, "Prefs_SampleRate");

    for (auto rate : device->getAvailableSampleRates())
    {
        // The rounded rate doubles as the item id, so comboBoxChanged can use the id directly:
        // 44100.0 becomes "44100 Hz" with id 44100.
        const int rounded = juce::roundToInt (rate);
        m_pSampleRateDropDown->addItem (juce::String (rounded) + " Hz", rounded);
    }
    m_pSampleRateDropDown->setSelectedId (juce::roundToInt (device->getCurrentSampleRate()), juce::dontSendNotification);
    m_pSampleRateDropDown->addListener (this);
}

juce::String AudioDeviceSettingsPanel::BufferSizeText (int samples, double rate)
{
    // A missing rate would otherwise mean dividing by zero. For 256 samples the text gives 5.3 ms
    // at 48000 Hz and 5.8 ms with the fallback.
    if (rate <= 0.0)
        rate = 44100.0;
    return juce::String (samples) + " samples (" + juce::String ((double) samples * 1000.0 / rate, 1) + " ms)";
}

void AudioDeviceSettingsPanel::updateBufferSizeComboBox (juce::AudioIODevice* device)
{
    emptyBox (m_pBufferSizeDropDown, m_pBufferSizeLabel, "Prefs_BufferSize");

    const double rate = device->getCurrentSampleRate();
    // Of 256, 480 and 512 only 256 and 512 are listed. A device running at a size that is not
    // listed leaves the box with no selection.
    for (auto size : device->getAvailableBufferSizes())
        if (isPowerOfTwoFromTwo (size))
            m_pBufferSizeDropDown->addItem (BufferSizeText (size, rate), size);
    m_pBufferSizeDropDown->setSelectedId (device->getCurrentBufferSizeSamples(), juce::dontSendNotification);
    m_pBufferSizeDropDown->addListener (this);
}

void AudioDeviceSettingsPanel::resized()
{
    // The first 35 percent is left for the attached labels. At a width of 500 the boxes run from
    // 175 to 375, and the test button and meter take 385 to 475.
    const int x = proportionOfWidth (0.35f);
    const int w = proportionOfWidth (0.4f);
    int y = 0;

    if (m_pOutputDeviceDropDown != nullptr)
    {
        m_pOutputDeviceDropDown->setBounds (x, y, w, 24);
        if (m_pTestButton != nullptr)
            m_pTestButton->setBounds (proportionOfWidth (0.77f), y, proportionOfWidth (0.18f), 24);
        y += 30;
    }
    if (m_pInputDeviceDropDown != nullptr)
    {
        m_pInputDeviceDropDown->setBounds (x, y, w, 24);
        if (m_pInputLevelMeter != nullptr)
            m_pInputLevelMeter->setBounds (proportionOfWidth (0.77f), y, proportionOfWidth (0.18f), 24);
        y += 30;
    }
    // Outputs come above inputs. A list that does not exist takes no space, so the rows below move
    // up.
    for (auto* list : { m_pOutputChanList.get(), m_pInputChanList.get() })
        if (list != nullptr)
        {
            const int h = list->getBestHeight();
            list->setBounds (x, y, proportionOfWidth (0.55f), h);
            y += h + 6;
        }
    y += 12;

    if (m_pSampleRateDropDown != nullptr)
    {
        m_pSampleRateDropDown->setVisible (true);
        m_pSampleRateDropDown->setBounds (x, y, w, 24);
        y += 30;
    }
    if (m_pBufferSizeDropDown != nullptr)
    {
        // The interface's own control panel sets its buffer size.
        auto* device = m_setup.manager->getCurrentAudioDevice();
        // Both conditions are needed: without a control panel of its own, the interface keeps the
        // box here. When it is hidden, y does not advance and the button below takes its place.
        const bool hidden = device != nullptr && device->getName().contains (CRFAudioDeviceManager::kInterfaceName)
                            && device->hasControlPanel();
        m_pBufferSizeDropDown->setVisible (! hidden);
        m_pBufferSizeDropDown->setEnabled (true);
        if (! hidden)
        {
            m_pBufferSizeDropDown->setBounds (x, y, w, 24);
            y += 30;
        }
    }
    if (m_pShowAdvancedSettingsButton != nullptr)
    {
        m_pShowAdvancedSettingsButton->setVisible (true);
        m_pShowAdvancedSettingsButton->changeWidthToFitText (24);
        m_pShowAdvancedSettingsButton->setTopLeftPosition (x, y);
    }
}

void AudioDeviceSettingsPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box == nullptr)
        return;
    // Starting from the setup in use means that the fields a box does not touch are passed back
    // unchanged.
    auto config = m_setup.manager->getAudioDeviceSetup();
    juce::String error;

    if (box == m_pOutputDeviceDropDown.get() || box == m_pInputDeviceDropDown.get())
    {
        // Both names are taken from the boxes, whichever one changed. A negative id is the "----"
        // entry and gives an empty name, meaning no device on that side.
        if (m_pOutputDeviceDropDown != nullptr)
            config.outputDeviceName = m_pOutputDeviceDropDown->getSelectedId() < 0 ? juce::String()
                                                                                   : m_pOutputDeviceDropDown->getText();
        if (m_pInputDeviceDropDown != nullptr)
            config.inputDeviceName = m_pInputDeviceDropDown->getSelectedId() < 0 ? juce::String()
                                                                                 : m_pInputDeviceDropDown->getText();
        // A combined type has one box for both directions, so the single choice names both sides.
        if (! m_pType->hasSeparateInputsAndOutputs())
            config.inputDeviceName = config.outputDeviceName;
        // One interface is usually both: an unset side takes the chosen device when it has that side.
        if (box == m_pOutputDeviceDropDown.get() && config.inputDeviceName.isEmpty()
            && m_pType->getDeviceNames (true).contains (config.outputDeviceName))
            config.inputDeviceName = config.outputDeviceName;
        if (box == m_pInputDeviceDropDown.get() && config.outputDeviceName.isEmpty()
            && m_pType->getDeviceNames (false).contains (config.inputDeviceName))
            config.outputDeviceName = config.inputDeviceName;
        // The old channel mask was chosen for the previous device, so the side that changed goes
        // back to default channels. A side whose mask is empty is overridden just below.
        if (box == m_pInputDeviceDropDown.get())
            config.useDefaultInputChannels = true;
        else
            config.useDefaultOutputChannels = true;
        // A first device starts with the first channels up to the limits, so the guitar's input is
        // open from the start rather than whatever the device manager's defaults would give.
        if (config.inputChannels.isZero() && m_setup.maxNumInputChannels > 0)
        {
            // The flag is cleared so that the explicit range counts. A maximum of 2 sets bits 0
            // and 1. This covers both sides whichever box changed, including a side whose channels
            // had all been switched off.
            config.useDefaultInputChannels = false;
            config.inputChannels.setRange (0, m_setup.maxNumInputChannels, true);
        }
        if (config.outputChannels.isZero() && m_setup.maxNumOutputChannels > 0)
        {
            config.useDefaultOutputChannels = false;
            config.outputChannels.setRange (0, m_setup.maxNumOutputChannels, true);
        }

        error = m_setup.manager->setAudioDeviceSetup (config, true);

        // The manager may have ended up with another device or none, so the boxes are set to what
        // is really open and not to what was asked for. Suppressing notifications keeps this from
        // calling comboBoxChanged again.
        auto* current = m_setup.manager->getCurrentAudioDevice();
        if (m_pInputDeviceDropDown != nullptr)
            m_pInputDeviceDropDown->setSelectedId (m_pType->getIndexOfDevice (current, true) + 1, juce::dontSendNotification);
        if (m_pOutputDeviceDropDown != nullptr)
        {
            const int index = m_pType->getIndexOfDevice (current, false);
            m_pOutputDeviceDropDown->setSelectedId (index + 1, juce::dontSendNotification);
            if (m_pTestButton != nullptr)
                m_pTestButton->setEnabled (index >= 0);
        }
        updateControlPanelButton();
        resized();
    }
    else if (box == m_pSampleRateDropDown.get())
    {
        // Id 0 means nothing is selected and is no rate to set.
        if (box->getSelectedId() > 0)
        {
            config.sampleRate = box->getSelectedId();
            error = m_setup.manager->setAudioDeviceSetup (config, true);
        }
    }
    else if (box == m_pBufferSizeDropDown.get())
    {
        if (box->getSelectedId() > 0)
        {
            config.bufferSize = box->getSelectedId();
            error = m_setup.manager->setAudioDeviceSetup (config, true);
        }
    }

    // Also reached with an empty text, when the change was accepted or there was nothing to apply.
    Riffolo::PreferencesHost::AlertDeviceError (error);
}

void AudioDeviceSettingsPanel::buttonClicked (juce::Button* button)
{
    if (button == m_pShowAdvancedSettingsButton.get())
    {
        auto* device = m_setup.manager->getCurrentAudioDevice();
        // A true result means that the device has to be opened again for the panel's changes to
        // take effect.
        if (device != nullptr && device->showControlPanel())
        {
            // Closing comes first because restartLastAudioDevice only opens a device when none is
            // open; it then brings back the last setup.
            m_setup.manager->closeAudioDevice();
            m_setup.manager->restartLastAudioDevice();
            // The device's own panel may have left another window in front.
            if (auto* window = getTopLevelComponent())
                window->toFront (true);
        }
    }
    else if (button == m_pTestButton.get())
    {
        m_setup.manager->playTestSound();
    }
}
