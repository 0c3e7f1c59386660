/*
 * Recolours the application's look for the extraction panel and turns off the drawing that would
 * cover the artwork. Colours are set once in the constructor, and the overrides below replace the
 * base class's painting.
 */
#include "ui/extraction/LookAndFeelPSR.h"

#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
LookAndFeelPSR::LookAndFeelPSR()
{
    const juce::Colour selected (SelectedColour), text (TextColour);
    // An alpha of 0 makes the box's button, outline and background invisible; only its text keeps
    // a visible grey.
    setColour (juce::ComboBox::buttonColourId, juce::Colours::grey.withAlpha (0.0f));
    setColour (juce::ComboBox::outlineColourId, juce::Colours::grey.withAlpha (0.0f));
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::black.withAlpha (0.0f));
    setColour (juce::ComboBox::textColourId, juce::Colours::grey.withAlpha (0.9f));
    setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.0f));
    setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::thumbColourId, selected);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::focusedOutlineColourId, selected.withAlpha (0.75f));
    setColour (juce::TextEditor::highlightColourId, selected.withAlpha (0.5f));
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
    setColour (juce::CaretComponent::caretColourId, selected);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
}

void LookAndFeelPSR::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The fill is the whole background: no border or shading is added.
    g.setColour (juce::Colour (ListGroundColour));
    g.fillRect (0, 0, width, height);
}

// Left empty on purpose, so that a text editor gets no frame, focused or not.
void LookAndFeelPSR::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) {}

// Nothing is drawn for the box itself. Its text still appears, because JUCE shows it in a label
// inside the box.
void LookAndFeelPSR::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) {}
} // namespace Riffolo
