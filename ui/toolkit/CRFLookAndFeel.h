#pragma once

#include "ui/toolkit/ControlColourSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CHVLResource;

// The program's dark, pixel-bevelled look for every standard component. One instance is made the
// default look-and-feel at start-up; the pedal, preferences and part-extraction look-and-feels
// derive from it. The drawing overrides are grouped by family: buttons, combo boxes, editors and
// menus (CRFLookAndFeelControls.cpp), scroll bars, sliders, progress and meters
// (CRFLookAndFeelValues.cpp), alerts, tooltips and table headers (CRFLookAndFeelText.cpp).
//
// Typeface names are resolved through FontManager's aliases to the faces installed here, and the
// default sans-serif face is pinned, so text measures the same on every machine.
//
// Threads: message thread only, as all drawing.
class CRFLookAndFeel : public juce::LookAndFeel_V2
{
public:
    CRFLookAndFeel();
    ~CRFLookAndFeel() override;

    // Hides the base's setter so the chosen name is known to getTypefaceForFont.
    void setDefaultSansSerifTypefaceName (const juce::String& name);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // --- Scroll bars, sliders, progress, meters ---
    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool isHighlighted, bool isButtonDown) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    juce::ImageEffectFilter* getScrollbarEffect() override;

    // --- Buttons ---
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool isEnabled,
                      bool isHighlighted, bool isButtonDown) override;

    // --- Alerts ---
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& textToShow) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // --- Menus ---
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColourToUse) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar, juce::MenuBarComponent&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar, juce::MenuBarComponent&) override;

    // --- Combo boxes ---
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // --- Sliders ---
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    // --- File dialogs ---
    juce::AttributedString createFileChooserHeaderText (const juce::String& title, const juce::String& instructions) override;
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;
    juce::Button* createFileBrowserGoUpButton() override;
    const juce::Drawable* getDefaultFolderImage() override;
    const juce::Drawable* getDefaultDocumentFileImage() override;

    // --- Tooltips ---
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // --- Windows and tabs ---
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                        juce::Button* minimiseButton, juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;
    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    void fillTabButtonShape (juce::TabBarButton&, juce::Graphics&, const juce::Path&, bool isMouseOver, bool isMouseDown) override;
    juce::Button* createTabBarExtrasButton() override;

    // --- Table headers and meters ---
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName, int columnId,
                                int width, int height, bool isMouseOver, bool isMouseDown, int columnFlags) override;
    void drawLevelMeter (juce::Graphics&, int width, int height, float level) override;

    // --- Shape helpers of the slider drawing ---
    void drawShinyButtonShape (juce::Graphics&, float x, float y, float w, float h, float maxCornerSize,
                               const juce::Colour& baseColour, float strokeWidth, bool flatOnLeft, bool flatOnRight,
                               bool flatOnTop, bool flatOnBottom);
    void drawGlassPointer (juce::Graphics&, float x, float y, float diameter, const juce::Colour& colour,
                           float outlineThickness, int direction);
    void drawGlassSphere (juce::Graphics&, float x, float y, float diameter, const juce::Colour& colour, float outlineThickness);

    // The dark bevel of text buttons and combo boxes over (0, 0, w, h).
    static void DrawDarkBevel (juce::Graphics&, int w, int h, juce::Colour body, bool topHighlight, bool pressed);
    // Three nested 1-pixel frames of popup menus and alert boxes.
    static void DrawMenuFrame (juce::Graphics&, int width, int height);

protected:
    juce::Image m_imgToggle;
    juce::Image m_imgFooter;

private:
    friend struct CRFLookAndFeelTestAccess;

    // The font an item of a popup menu row of this height is drawn in; its shortcut key too.
    juce::Font PopupMenuItemFont (int itemHeight);

    CHVLResource* m_pResource;
    std::vector<std::unique_ptr<Riffolo::ControlColourSet>> m_apColourSets;
    juce::String m_sDefaultSans;
    std::unique_ptr<juce::Drawable> m_pFolderImage;
    std::unique_ptr<juce::Drawable> m_pDocumentImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFLookAndFeel)
};

// Appends a closed rectangle with the chosen corners rounded by cornerSize.
void createRoundedPath (juce::Path& path, float x, float y, float w, float h, float cornerSize, bool curveTopLeft,
                        bool curveTopRight, bool curveBottomLeft, bool curveBottomRight);
