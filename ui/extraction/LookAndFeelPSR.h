#pragma once

#include "ui/toolkit/CRFLookAndFeel.h"

namespace Riffolo
{
// The part-extraction panel's look: the application's, with transparent combo boxes and text
// frames (the artwork draws them), a plain dark popup menu and the editor's selection colours.
class LookAndFeelPSR : public CRFLookAndFeel
{
public:
    LookAndFeelPSR();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
};
} // namespace Riffolo
