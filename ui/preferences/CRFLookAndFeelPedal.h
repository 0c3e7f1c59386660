#pragma once

#include "ui/toolkit/CRFLookAndFeel.h"

// The pedal pane's menus: the application's look with the marker menus' item font. Message thread only.
class CRFLookAndFeelPedal : public CRFLookAndFeel
{
public:
    CRFLookAndFeelPedal();
    juce::Font getPopupMenuFont() override;
};
