#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The downloader's drawing, in the main program's dark look: buttons from left, middle and right
// image pieces in two heights, a toggle from a 3 × 2 frame image with its tick inside, the sunken
// frame of the read-only description, the table header and alert windows on their background picture. Images come from the bundle; a missing one is drawn as
// nothing. Message thread only.
class CLookAndFeel : public juce::LookAndFeel_V2
{
public:
    enum ImageIndex
    {
        kBackground = 0,
        kToggleButton = 1,
        kSmallSet = 2,  // backs 20 high, faces 17 high
        kLargeSet = 14, // backs 28 high, faces 25 high
        kLogo = 26,
        kNumImages = 27
    };
    // Within a set: back left, right, middle, then normal, mouse-over and mouse-down faces, each left,
    // right, middle.
    enum SetOffset { kBackLeft = 0, kFaceNormal = 3, kFaceOver = 6, kFaceDown = 9 };

    static const std::array<const char*, kNumImages> kImageNames;

    // The dark ground of the main program: sunken list and text fields, its text colour, and the
    // selection accent under a selected row.
    static constexpr juce::uint32 kFieldColour = 0xff262626;
    static constexpr juce::uint32 kSelectedRowColour = 0x70ffac00;

    // Where the tick goes in a box: the mark's own shape fitted into the middle of it, so that it
    // never reaches the box's edge.
    static juce::Rectangle<float> TickArea (juce::Rectangle<float> box);

    CLookAndFeel();

    // Whether a button of that height uses the large set, given the two back heights.
    static bool UseLargeButtonSet (int height, int smallBackHeight, int largeBackHeight);
    // kSmallSet or kLargeSet for a button of that height, from the loaded images.
    int ChooseButtonSet (int height) const;
    const juce::Image& GetImage (int index) const { return m_aImages[size_t (index)]; }

    void SetAlertsAlwaysOnTop (bool onTop) { m_bAlertsAlwaysOnTop = onTop; }
    bool AreAlertsAlwaysOnTop() const { return m_bAlertsAlwaysOnTop; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    virtual void drawPaneBackground (juce::Graphics&, int width, int height);

private:
    void drawPieces (juce::Graphics&, int first, int x, int y, int width, int height, int inset);

    std::array<juce::Image, kNumImages> m_aImages;
    bool m_bAlertsAlwaysOnTop = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CLookAndFeel)
};
