#pragma once

#include "ui/toolkit/CRFLookAndFeel.h"

// The preferences window's look: the application's, with the panes' menus and boxes in the
// preferences font. Message thread only.
class RFLookAndFeelPrefs : public CRFLookAndFeel
{
public:
    RFLookAndFeelPrefs();

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
};
