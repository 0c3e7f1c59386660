/*
 * Turns a list of buffer size ranges into one slider whose positions number the sizes in order.
 * init() asks m_fnGetRanges for the list and scales the slider to it; when the slider moves, its
 * position is turned back into a size using a freshly read list and handed to m_fnSetBufferSize.
 * Both functions can be replaced from outside, after which init() has to run again for the slider
 * to match the new list. resized() ends in refresh(), which sets the starting position without
 * sending a size.
 */
#include "ui/preferences/PreferencesHardwareZevuvo.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/FontManager.h"

PreferencesHardwareZevuvo::PreferencesHardwareZevuvo()
{
    setName ("RFPreferencesHardwarePane");

    // The manager lists its ranges as start, end pairs.
    m_fnGetRanges = [] {
        Ranges ranges;
        if (auto* devices = CRFAudioDeviceManager::GetInstance())
        {
            const auto flat = devices->GetAvailableBufferSizes();
            // Stops at the last full pair, so an odd trailing value is dropped: 64, 128, 256 gives
            // the one range (64, 128).
            for (int i = 0; i + 1 < flat.size(); i += 2)
                ranges.emplace_back (flat[i], flat[i + 1]);
        }
        return ranges;
    };
    m_fnSetBufferSize = [] (int size) {
        if (auto* devices = CRFAudioDeviceManager::GetInstance())
            devices->SetAudioBufferSize (size);
    };

    m_pSlider = std::make_unique<CRFSlider> ("SliderResponse");
    m_pSlider->setRange (0.0, 12.0, 1.0);
    m_pSlider->setSliderStyle (juce::Slider::LinearHorizontal);
    m_pSlider->setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    m_pSlider->setColour (juce::Slider::backgroundColourId, juce::Colour (0x00cbcbcb));
    m_pSlider->addListener (this);
    addAndMakeVisible (*m_pSlider);

    auto makeLabel = [this] (const char* name, juce::Justification justification, juce::Colour colour) {
        auto label = std::make_unique<CRFLabel> (name, juce::String());
        label->setFont (juce::Font (15.0f, juce::Font::plain));
        label->setJustificationType (justification);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, colour);
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (*label);
        return label;
    };
    m_pTitle = makeLabel ("LabelResponse", juce::Justification::centredLeft, juce::Colours::white);
    m_pFaster = makeLabel ("LabelFasterRes", juce::Justification::centredLeft, juce::Colour (Riffolo::TextColour));
    m_pSlower = makeLabel ("LabelSlowerRes", juce::Justification::centredRight, juce::Colour (Riffolo::TextColour));

    init();
    // The first size makes resized() place the children so their bottoms can be measured. The
    // lowest are the two end captions at 88 + 24 = 112, so the pane ends up 132 high.
    setSize (610, 430);
    int bottom = 1;
    for (auto* child : m_children)
        if (child->isVisible())
            bottom = juce::jmax (bottom, child->getBottom());
    setSize (getWidth(), bottom + 20);
}

PreferencesHardwareZevuvo::~PreferencesHardwareZevuvo() = default;

void PreferencesHardwareZevuvo::init()
{
    m_children = { m_pSlider.get(), m_pTitle.get(), m_pFaster.get(), m_pSlower.get() };
    m_pFaster->setFont (FontManager::labelPrefsNote());
    m_pSlower->setFont (FontManager::labelPrefsNote());
    m_pTitle->setText (Riffolo::PrefsText ("Preferences_Hardware_Response"), false);
    m_pFaster->setText (Riffolo::PrefsText ("Preferences_Hardware_Response_FasterResponse"), false);
    m_pSlower->setText (Riffolo::PrefsText ("Preferences_Hardware_Response_SlowerResponse"), false);

    const int total = TotalPositions (m_fnGetRanges());
    // Without sizes there is nothing to choose: the slider rests and sends nothing.
    m_pSlider->setEnabled (total > 0);
    // A range needs two ends; positions past the last size clamp to it.
    m_pSlider->setRange (0.0, juce::jmax (1, total - 1), 1.0);
}

// A reversed pair counts as empty instead of reducing the sum. With (64, 68) and (128, 130) the
// total is 4 + 2 = 6.
int PreferencesHardwareZevuvo::TotalPositions (const Ranges& ranges)
{
    int total = 0;
    for (const auto& range : ranges)
        total += juce::jmax (0, range.second - range.first);
    return total;
}

int PreferencesHardwareZevuvo::SizeAtPosition (const Ranges& ranges, int position)
{
    const int total = TotalPositions (ranges);
    if (total <= 0)
        return 0;
    // The clamp keeps v below total, so one of the ranges must contain it. With (64, 68) and (128,
    // 130), position 5 passes the first range, leaving before = 4, and gives 128 + (5 - 4) = 129.
    int v = juce::jlimit (0, total - 1, position);
    int before = 0;
    for (const auto& range : ranges)
    {
        const int length = juce::jmax (0, range.second - range.first);
        if (before + length > v)
            return range.first + (v - before);
        before += length;
    }
    return 0;
}

void PreferencesHardwareZevuvo::refresh()
{
    // The driver offers no query for its current size: the slider starts at the fourth position.
    const int total = TotalPositions (m_fnGetRanges());
    // Six sizes start at position 3, two at position 1 and none at 0. No notification is sent, so
    // showing the position doesn't set a buffer size.
    m_pSlider->setValue (juce::jmin (3, juce::jmax (0, total - 1)), juce::dontSendNotification);
}

void PreferencesHardwareZevuvo::resized()
{
    const int pw = proportionOfWidth (0.7f);
    m_pSlider->setBounds (getWidth() / 2 - pw / 2, 38, pw, 56);
    m_pTitle->setBounds (64, 15, 430, 24);
    m_pFaster->setBounds (getWidth() / 2 - 211, 88, 150, 24);
    m_pSlower->setBounds (getWidth() / 2 + 61, 88, 150, 24);
    refresh();
}

void PreferencesHardwareZevuvo::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Riffolo::ScaleTickColour));
    // Thirteen ticks 35 apart form a fixed scale, whatever the number of positions. In a pane 610
    // wide they start at x = 94 to 514, in line with the outer edges of the end captions.
    for (int k = 0; k <= 12; ++k)
        g.fillRect (getWidth() / 2 - 211 + 35 * k, 75, 2, 8);
}

void PreferencesHardwareZevuvo::sliderValueChanged (juce::Slider* slider)
{
    if (slider == m_pSlider.get())
        responseSliderValueChanged (slider);
}

void PreferencesHardwareZevuvo::responseSliderValueChanged (juce::Slider* slider)
{
    const auto ranges = m_fnGetRanges();
    // Without this test SizeAtPosition() would return 0, and that would be sent on as a buffer
    // size.
    if (TotalPositions (ranges) <= 0)
        return;
    const int v = juce::jmax (0, (int) slider->getValue());
    if (m_fnSetBufferSize)
        m_fnSetBufferSize (SizeAtPosition (ranges, v));
}
