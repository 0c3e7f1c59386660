#pragma once

#include "ui/toolkit/CRFLookAndFeel.h"

// The preferences window's look: the application's, with the panes' menus and boxes in the
// preferences font, and buttons that ask for a body colour of their own drawn in it (the
// application's look always draws its dark body). Message thread only.
class RFLookAndFeelPrefs : public CRFLookAndFeel
{
public:
    RFLookAndFeelPrefs();

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted,
                               bool isButtonDown) override;

    // A raised key in `body`: a soft top-to-bottom shade, a dark rim and a lit top edge.
    static void DrawRaisedKey (juce::Graphics&, int w, int h, juce::Colour body, bool isHighlighted, bool isButtonDown,
                               bool isEnabled);
};
