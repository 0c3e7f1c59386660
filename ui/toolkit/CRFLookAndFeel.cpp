/*
 * Sets the default colours of the standard components, picks the typeface behind each font, and
 * places or suppresses parts of windows and tabs. The constructor fills the colour table once, and
 * components without a colour of their own look it up while drawing. Fonts take a second path: a
 * requested name goes through getTypefaceForFont, which settles the default name first and the
 * aliases after it. Several overrides are empty, which turns off what the base class would draw
 * there.
 */
#include "ui/toolkit/CRFLookAndFeel.h"

#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

CRFLookAndFeel::CRFLookAndFeel()
    : m_pResource (CHVLResource::GetInstance())
{
    // The order of these calls fixes each set's index. The first two sets differ only in their
    // last three colours; the third takes those of the first and changes the first and third
    // values.
    m_apColourSets.push_back (std::make_unique<Riffolo::ControlColourSet> (0xff808080, 0xffffffff, 0xff333333, 0xff5ac4f1,
                                                                           0xffbce4f9, 0xff00a1e9));
    m_apColourSets.push_back (std::make_unique<Riffolo::ControlColourSet> (0xff808080, 0xffffffff, 0xff333333, 0xffef8bb6,
                                                                           0xfff7cade, 0xffe50082));
    m_apColourSets.push_back (std::make_unique<Riffolo::ControlColourSet> (0xffc0c0c0, 0xffffffff, 0xff808080, 0xff5ac4f1,
                                                                           0xffbce4f9, 0xff00a1e9));

    const juce::Colour text (Riffolo::TextColour);
    const juce::Colour selected (Riffolo::SelectedColour);
    const juce::Colour background (Riffolo::BackgroundColour);

    setColour (juce::AlertWindow::backgroundColourId, background);
    setColour (juce::AlertWindow::textColourId, text);
    setColour (juce::ComboBox::backgroundColourId, background);
    setColour (juce::ComboBox::buttonColourId, background);
    setColour (juce::ComboBox::arrowColourId, text);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    // Lists (the file dialog's among them) sit on the dark interface, not on the framework's white.
    setColour (juce::ListBox::backgroundColourId, background);
    setColour (juce::ListBox::textColourId, text);
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, text);
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, selected.withAlpha (0.4f));
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white);
    setColour (juce::FileChooserDialogBox::titleTextColourId, text);
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, background);
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, text);
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, text);
    setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (Riffolo::ListFrameColour));
    setColour (juce::ScrollBar::trackColourId, juce::Colour (Riffolo::ListFrameColour));
    setColour (juce::Slider::thumbColourId, juce::Colour (Riffolo::SliderThumbColour));
    setColour (juce::Slider::trackColourId, juce::Colour (Riffolo::SliderTrackColour));
    // This constructor does not set the combo box outline, so the value copied here comes from the
    // base class. It is copied once: changing the combo box colour later does not move this one.
    setColour (juce::Slider::textBoxOutlineColourId, findColour (juce::ComboBox::outlineColourId));
    setColour (juce::Slider::backgroundColourId, juce::Colour (Riffolo::SliderGroundColour));
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::white);
    setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
    setColour (juce::ProgressBar::foregroundColourId, juce::Colours::white);
    setColour (juce::PopupMenu::backgroundColourId, background);
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::black.withAlpha (0.8f));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, selected);
    setColour (juce::PopupMenu::textColourId, text.brighter (0.4f));
    setColour (juce::PopupMenu::headerTextColourId, text);
    setColour (juce::TextEditor::focusedOutlineColourId, selected);
    setColour (juce::TextButton::buttonColourId, background);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, selected);
    setColour (juce::ToggleButton::textColourId, text);

    // Without the resource object both images stay null, so drawing code has to check them before
    // use.
    if (m_pResource != nullptr)
    {
        m_imgToggle = Riffolo::Picture::Load ("CommonButtonToggle");
        m_imgFooter = Riffolo::Picture::Load ("BackgroundFooter");
    }
}

CRFLookAndFeel::~CRFLookAndFeel() = default;

void CRFLookAndFeel::setDefaultSansSerifTypefaceName (const juce::String& name)
{
    // The setter of the base is not virtual. Called through a base reference it would leave
    // m_sDefaultSans at its old value, and getTypefaceForFont would go on using that.
    m_sDefaultSans = name;
    juce::LookAndFeel_V2::setDefaultSansSerifTypefaceName (name);
}

juce::Typeface::Ptr CRFLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    juce::String name = font.getTypefaceName();

    // JUCE gives fonts without a chosen face a placeholder name. Only that placeholder is
    // replaced, by the name set here or else by the pinned one; a font that names its face keeps
    // it up to the alias step.
    if (name == juce::Font::getDefaultSansSerifFontName())
        name = m_sDefaultSans.isNotEmpty() ? m_sDefaultSans : FontManager::PinnedSansSerifName();

    bool heavier = false;
    juce::Font resolved (font);
    resolved.setTypefaceName (FontManager::ResolveTypefaceName (name, &heavier));
    // When the lookup reports a heavier face, bold is added to the copy; a font that was already
    // bold stays so.
    if (heavier)
        resolved.setBold (true);

    // The base class's version is not called, so the default name it holds plays no part in the
    // result.
    return juce::Font::getDefaultTypefaceForFont (resolved);
}

// --- Font hooks ---

juce::Font CRFLookAndFeel::getPopupMenuFont() { return FontManager::menuItem(); }
juce::Font CRFLookAndFeel::getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&) { return FontManager::menuBar(); }
juce::Font CRFLookAndFeel::getAlertWindowMessageFont() { return FontManager::alertTitle(); }
juce::Font CRFLookAndFeel::getAlertWindowFont() { return FontManager::alertMessage(); }

// --- Simple overrides ---

juce::ImageEffectFilter* CRFLookAndFeel::getScrollbarEffect() { return nullptr; }

void CRFLookAndFeel::drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float, bool, bool, bool, bool) {}

// The bar itself is left undrawn, while its buttons are still placed by
// positionDocumentWindowButtons.
void CRFLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*, bool) {}

int CRFLookAndFeel::getAlertBoxWindowFlags()
{
    // The title bar flag is absent, so an alert gets a taskbar entry and a shadow but no system
    // title bar.
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int CRFLookAndFeel::getTabButtonSpaceAroundImage() { return 0; }
int CRFLookAndFeel::getTabButtonOverlap (int) { return 0; }
void CRFLookAndFeel::fillTabButtonShape (juce::TabBarButton&, juce::Graphics&, const juce::Path&, bool, bool) {}
juce::Button* CRFLookAndFeel::createTabBarExtrasButton() { return nullptr; }

void CRFLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                                    int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                                    juce::Button* closeButton, bool positionTitleBarButtonsOnLeft)
{
    // Seven eighths of the height, rounded up by the integer division: a bar 24 high gives buttons
    // 21 wide.
    const int buttonW = titleBarH - titleBarH / 8;

    if (positionTitleBarButtonsOnLeft)
    {
        int x = titleBarX + 4;
        // Null buttons take no room, so those that exist stand side by side from the left edge.
        for (auto* button : { closeButton, minimiseButton, maximiseButton })
            if (button != nullptr)
            {
                button->setBounds (x, titleBarY, buttonW, titleBarH);
                x += buttonW;
            }
        return;
    }

    // Places from the right edge inwards. With a bar at 0, 400 wide and 24 high, close lands at
    // 374, maximise at 348 and minimise at 327: a gap of 5 sets close apart, and the other two
    // touch. Without a close button, maximise takes 374.
    int x = titleBarX + titleBarW - buttonW - buttonW / 4;
    if (closeButton != nullptr)
    {
        closeButton->setBounds (x, titleBarY, buttonW, titleBarH);
        x -= buttonW + buttonW / 4;
    }
    for (auto* button : { maximiseButton, minimiseButton })
        if (button != nullptr)
        {
            button->setBounds (x, titleBarY, buttonW, titleBarH);
            x -= buttonW;
        }
}

void CRFLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const float width = (float) w;
    const float height = (float) h;
    const float t = juce::jmin (width, height) * 0.075f;

    // Four passes, at 0, 0.3, 0.6 and 0.9, each draw a light diagonal and a dark one shifted by
    // its thickness. In a 16 by 16 corner the thickness is 1.2, and the second light line runs
    // from (4.8, 17) to (17, 4.8). Ending one pixel outside the area lets clipping cut the ends
    // flush.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        g.setColour (juce::Colours::lightgrey);
        g.drawLine (width * i, height + 1.0f, width + 1.0f, height * i, t);
        g.setColour (juce::Colours::darkgrey);
        g.drawLine (width * i + t, height + 1.0f, width + 1.0f, height * i + t, t);
    }
}
