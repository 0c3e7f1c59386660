// A picture of every widget in each state and samples of the generated pictures, saved under the
// build folder for a person to look at.
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFTextEditor.h"
#include "ui/toolkit/CRFToggleButton.h"

#include "support/GuiHarness.h"
#include "ToolkitTestSupport.h"

#include "ui/toolkit/RFColours.h"

#include <gtest/gtest.h>

namespace
{
// Paints one widget state by calling its drawing directly, so pressed and hovered looks show
// without a real mouse.
class StateTile : public juce::Component
{
public:
    // draw gets the graphics and the area left for the widget, in the tile's own coordinates. It
    // is kept and called again at each paint, so whatever it captures by reference must outlive
    // the tile.
    StateTile (juce::String caption, std::function<void (juce::Graphics&, juce::Rectangle<int>)> draw)
        : m_caption (std::move (caption)),
          m_draw (std::move (draw))
    {
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (Riffolo::AnnotationColour));
        g.setFont (juce::Font (11.0f));
        // removeFromBottom changes only the temporary rectangle, so the caption takes the lowest
        // 14 pixels and the widget's area is worked out afresh below.
        g.drawText (m_caption, getLocalBounds().removeFromBottom (14), juce::Justification::centred);
        // Undoes the origin, clip and colour changes that m_draw makes, once paint returns.
        juce::Graphics::ScopedSaveState state (g);
        // For a tile of 120 by 50 this leaves 34 rows above the caption, then 112 by 26 inside the
        // border, starting at (4, 4). A widget 24 pixels high fits.
        const auto area = getLocalBounds().withTrimmedBottom (16).reduced (4);
        // A widget larger than its area is cut off here and cannot run over the caption.
        g.reduceClipRegion (area);
        m_draw (g, area);
    }

private:
    juce::String m_caption;
    std::function<void (juce::Graphics&, juce::Rectangle<int>)> m_draw;
};

// Builds its tiles in the constructor and places them from left to right in rows; painting comes
// later, when the tiles call their stored lambdas. Those lambdas hold references to the image
// manager, the effect manager and the look-and-feel, so all three must still be alive whenever the
// gallery is painted.
class Gallery : public juce::Component
{
public:
    Gallery (CRFImageManager& images, CRFEffectManager& effects)
    {
        // Must come before the first add, which compares with getWidth() to decide where a row
        // ends. Nothing lays the tiles out again after a later resize.
        setSize (1200, 980);
        // A failed cast to a reference throws, so a CRFLookAndFeel has to be the default before a
        // gallery is built.
        auto& laf = dynamic_cast<CRFLookAndFeel&> (juce::LookAndFeel::getDefaultLookAndFeel());

        // Row 1: drawn buttons, toggles, combo boxes.
        for (auto [caption, over, down] : { std::tuple { "button", false, false }, { "button over", true, false }, { "button pressed", true, true } })
            add (caption, 120, 50, [&laf, over = over, down = down] (juce::Graphics& g, juce::Rectangle<int> r) {
                // Built at each paint and never added to a parent. It supplies text and size,
                // while the hovered and pressed looks come from the flags passed below.
                juce::TextButton b ("b");
                b.setButtonText ("Save");
                b.setBounds (0, 0, 100, 24);
                // The look-and-feel draws from (0, 0) of the component, so the origin moves to the
                // widget's area first.
                g.setOrigin (r.getPosition());
                laf.drawButtonBackground (g, b, {}, over, down);
                laf.drawButtonText (g, b, over, down);
            });
        // The flags are copied as on = on, since a structured binding cannot be captured by its
        // plain name before C++20. Copies are also needed because the lambda runs long after this
        // loop has ended.
        for (auto [caption, on, over, down, enabled] : { std::tuple { "toggle off", false, false, false, true }, { "toggle on", true, false, false, true },
                                                           { "toggle over", true, true, false, true }, { "toggle pressed", true, true, true, true },
                                                           { "toggle disabled", true, false, false, false } })
            add (caption, 120, 50, [&laf, on = on, over = over, down = down, enabled = enabled] (juce::Graphics& g, juce::Rectangle<int> r) {
                CRFToggleButton t ("t");
                t.setButtonText ("Loop");
                t.setToggleState (on, juce::dontSendNotification);
                t.setEnabled (enabled);
                t.setBounds (0, 0, 100, 20);
                g.setOrigin (r.getPosition());
                laf.drawToggleButton (g, t, over, down);
            });
        nextRow();

        add ("combo box", 160, 50, [] (juce::Graphics& g, juce::Rectangle<int> r) {
            CRFComboBox box ("c");
            box.addItem ("Clean", 1);
            // Selects by the item id given to addItem, not by position; in JUCE the id 0 means
            // that nothing is selected.
            box.setSelectedId (1);
            box.setBounds (0, 0, 140, 24);
            // Here the widget is rendered to an image of its own and that image is placed at the
            // area's corner, so the origin stays where it is.
            g.drawImageAt (riffolo::test::Render (box), r.getX(), r.getY());
        });
        for (auto [caption, readOnly] : { std::pair { "text editor", false }, { "read-only editor", true } })
            add (caption, 160, 50, [readOnly = readOnly] (juce::Graphics& g, juce::Rectangle<int> r) {
                CRFTextEditor e ("e");
                e.setText ("My program");
                e.setReadOnly (readOnly);
                e.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
                e.setColour (juce::TextEditor::textColourId, juce::Colours::black);
                e.setBounds (0, 0, 140, 22);
                g.drawImageAt (riffolo::test::Render (e), r.getX(), r.getY());
            });
        // 0.4 lies within the range of 0 to 1, 1.2 past its end and -1.0 below it, so two of the
        // three tiles show how a value outside the range is drawn.
        for (auto [caption, progress] : { std::pair { "progress 40%", 0.4 }, { "progress 120%", 1.2 }, { "progress unknown", -1.0 } })
            add (caption, 140, 50, [&laf, progress = progress] (juce::Graphics& g, juce::Rectangle<int> r) {
                // The bar keeps a reference to its value, so it needs a variable that lives as
                // long as it does. The captured copy is const inside the lambda and would not
                // bind.
                double value = progress;
                juce::ProgressBar bar (value);
                g.setOrigin (r.getPosition());
                laf.drawProgressBar (g, bar, 120, 20, progress, {});
            });
        nextRow();

        for (auto [caption, level] : { std::pair { "meter 0.3", 0.3f }, { "meter 0.9", 0.9f }, { "meter 1.0", 1.0f } })
            add (caption, 120, 40, [&laf, level = level] (juce::Graphics& g, juce::Rectangle<int> r) {
                g.setOrigin (r.getPosition());
                laf.drawLevelMeter (g, 90, 16, level);
            });
        // The enum values are cast to int so that all three pairs share one type with the plain 0,
        // which stands for a column that is not sorted.
        for (auto [caption, flags] : { std::pair { "header sorted up", (int) juce::TableHeaderComponent::sortedForwards },
                                       { "header sorted down", (int) juce::TableHeaderComponent::sortedBackwards }, { "header", 0 } })
            add (caption, 130, 40, [&laf, flags = flags] (juce::Graphics& g, juce::Rectangle<int> r) {
                juce::TableHeaderComponent header;
                g.setOrigin (r.getPosition());
                laf.drawTableHeaderBackground (g, header);
                // The header object has no columns of its own, so the title, the id 1 and the size
                // of 110 by 20 are passed in. The two false values are the hovered and pressed
                // flags.
                laf.drawTableHeaderColumn (g, header, "Title", 1, 110, 20, false, false, flags);
            });
        add ("tooltip", 220, 90, [&laf] (juce::Graphics& g, juce::Rectangle<int> r) {
            // The look-and-feel measures the text itself, and its size is handed on to the drawing
            // so that the box fits both lines. The position in bounds is not used, since the tile
            // decides where the tooltip goes.
            const auto bounds = laf.getTooltipBounds ("Reverb mix\n35 %", {}, {});
            g.setOrigin (r.getPosition());
            laf.drawTooltip (g, "Reverb mix\n35 %", bounds.getWidth(), bounds.getHeight());
        });
        nextRow();

        // Row 4: sliders and knobs drawn by the look-and-feel, and from pictures.
        for (auto [caption, value, centre] : { std::tuple { "drawn knob", 0.7, false }, { "centre origin", 0.25, true } })
            add (caption, 90, 90, [value = value, centre = centre] (juce::Graphics& g, juce::Rectangle<int> r) {
                CRFKnob k ("k");
                k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
                k.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
                // JUCE measures these angles in radians clockwise from the top. From 1.2 pi to 2.8
                // pi is a turn of 288 degrees: the value 0.5 points straight up at 2.0 pi, and
                // 0.25 lies at 1.6 pi.
                k.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
                k.setRange (0.0, 1.0);
                k.setValue (value, false, false);
                // The tile that sets this uses 0.25, which is below the middle of the range, so it
                // shows a value on the low side of the centre.
                k.m_bCentreOrigin = centre;
                k.setBounds (0, 0, 60, 60);
                g.drawImageAt (riffolo::test::Render (k), r.getX(), r.getY());
            });
        add ("drawn slider", 160, 90, [] (juce::Graphics& g, juce::Rectangle<int> r) {
            CRFSlider s ("s");
            s.setSliderStyle (juce::Slider::LinearHorizontal);
            s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            s.setRange (0.0, 1.0);
            s.setValue (0.6);
            s.setBounds (0, 0, 140, 30);
            g.drawImageAt (riffolo::test::Render (s), r.getX(), r.getY());
        });
        for (auto [name, value] : { std::pair { "KnobStomp", 0.0 }, { "KnobStomp", 0.5 }, { "KnobStomp", 1.0 }, { "KnobWillow", 0.3 }, { "Knob", 0.8 } })
        {
            // Looked up once while the gallery is built and then captured by value. Copies of a
            // juce::Image share their pixels, so this is cheap.
            const auto strip = images.GetImage (CRFImageManager::kGroupKnobs, name);
            add (juce::String (name) + " " + juce::String (value, 1), 90, 90, [strip, value = value] (juce::Graphics& g, juce::Rectangle<int> r) {
                CRFKnob k ("k", strip, 101);
                k.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
                k.setRange (0.0, 1.0);
                k.setValue (value, false, false);
                g.drawImageAt (riffolo::test::Render (k), r.getX(), r.getY());
            });
        }
        // Unlike the knobs above, this tile looks its pictures up at each paint and therefore
        // captures the manager by reference.
        add ("HD slider", 60, 190, [&images] (juce::Graphics& g, juce::Rectangle<int> r) {
            CRFSlider s ("s", images.GetImage (18, "SliderHDChamberTop"), images.GetImage (18, "SliderHDChamberBack"), {});
            s.setSliderStyle (juce::Slider::LinearVertical);
            s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            s.setRange (0.0, 1.0);
            s.setValue (0.7);
            g.drawImageAt (riffolo::test::Render (s), r.getX(), r.getY());
        });
        nextRow();

        // Row 5: image buttons in each column and state, labels.
        for (auto [name, rows] : { std::pair { "EffectButtonStompSwitch", 1 }, { "EffectButtonAmpToggle", 2 }, { "EffectButtonRackSquare", 2 } })
            for (int state = 0; state < rows; ++state)
                for (auto [column, over, down] : { std::tuple { "normal", false, false }, { "over", true, false }, { "pressed", true, true } })
                {
                    // rows limits the state loop and is also passed to SetImage. The stomp switch
                    // gives 3 tiles and the other two 6 each; the last of the 15 starts at 10 + 14
                    // * 70 = 990, so they all fit in one row.
                    const auto strip = images.GetImage (CRFImageManager::kGroupButtons, name);
                    add (juce::String (state == 1 ? "on " : "") + column, 64, 80, [strip, rows = rows, state, over = over, down = down] (juce::Graphics& g, juce::Rectangle<int> r) {
                        CRFTextButton b;
                        b.SetImage (strip, rows);
                        b.SetState (state);
                        g.setOrigin (r.getPosition());
                        // Called directly because the hovered and pressed looks are parameters
                        // here and need no mouse events.
                        b.paintButton (g, over, down);
                    });
                }
        nextRow();

        for (auto [caption, enabled, embossed] : { std::tuple { "label", true, false }, { "label disabled", false, false }, { "embossed", true, true } })
            add (caption, 140, 60, [enabled = enabled, embossed = embossed] (juce::Graphics& g, juce::Rectangle<int> r) {
                CRFLabel l ("l", "Master##Level");
                l.setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
                l.setEnabled (enabled);
                l.m_bEmbossedText = embossed;
                l.setBounds (0, 0, 120, 36);
                // Starts out fully transparent, so the gallery's background shows around the text.
                juce::Image image (juce::Image::ARGB, 120, 36, true);
                juce::Graphics ig (image);
                l.PaintText (ig);
                g.drawImageAt (image, r.getX(), r.getY());
            });
        for (auto [caption, on] : { std::pair { "text button", false }, { "text button on", true } })
            add (caption, 120, 40, [on = on] (juce::Graphics& g, juce::Rectangle<int> r) {
                CRFTextButton b ("b", "Compare");
                // Allows two states first; SetState then picks 0 or 1 of them.
                b.setNumState (2);
                b.SetState (on ? 1 : 0);
                b.setBounds (0, 0, 100, 24);
                g.drawImageAt (riffolo::test::Render (b), r.getX(), r.getY());
            });
        nextRow();

        // Row 7: picture samples.
        add ("PanelAmpAlder", 790, 240, [&images] (juce::Graphics& g, juce::Rectangle<int> r) {
            g.drawImageAt (images.GetImage (2, "PanelAmpAlder"), r.getX(), r.getY());
        });
        // Shares the row with the panel before it: this tile starts at 10 + 790 + 6 = 806 and ends
        // at 1186, inside the width of 1200. A wider tile would wrap.
        add ("modules", 380, 240, [&images, &effects] (juce::Graphics& g, juce::Rectangle<int> r) {
            int x = r.getX();
            int y = r.getY();
            // Module 2 is left out; it shares its picture group with module 1.
            for (int module : { 0, 1, 3, 4, 5, 6, 7, 8 })
            {
                // A picture is found by group and name together, so both are derived from the same
                // module number.
                const auto picture = images.GetImage (CRFImageManager::GroupOfModule (module), effects.GetModelImageStompName (module, module == 1 ? 13 : 0, false));
                g.drawImageAt (picture, x, y);
                x += picture.getWidth() + 6;
                // These pictures share one tile, so add cannot wrap them. Once the next one would
                // start within 60 pixels of the right edge, drawing goes back to the left and 64
                // pixels down.
                if (x > r.getRight() - 60)
                    x = r.getX(), y += 64;
            }
            // y is the top of the last row begun, so this picture goes below it.
            g.drawImageAt (images.GetImage (16, "ModuleCombiALDER"), r.getX(), y + 64);
        });
    }

private:
    // Places a tile at the cursor and moves the cursor right by its width plus 6: tiles 120 wide
    // start at 10, 136 and 262. A tile that would pass the right edge starts a new row first.
    void add (const juce::String& caption, int w, int h, std::function<void (juce::Graphics&, juce::Rectangle<int>)> draw)
    {
        auto tile = std::make_unique<StateTile> (caption, std::move (draw));
        if (m_x + w > getWidth())
            nextRow();
        tile->setBounds (m_x, m_y, w, h);
        // Has to follow the wrap above, which clears the height, so that the tile counts towards
        // the row it stands in.
        m_rowHeight = juce::jmax (m_rowHeight, h);
        m_x += w + 6;
        addAndMakeVisible (*tile);
        // addAndMakeVisible does not take ownership, so the vector keeps the tile alive. The move
        // comes last because *tile is still needed on the line before.
        m_tiles.push_back (std::move (tile));
    }
    // Moves down by the tallest tile of the row plus 8. The first row of tiles 50 high starts at
    // 10, so the second starts at 68.
    void nextRow()
    {
        m_x = 10;
        m_y += m_rowHeight + 8;
        m_rowHeight = 0;
    }
    // JUCE paints a parent before its children, so this fill lies behind the tiles.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Riffolo::BackgroundColour)); }

    std::vector<std::unique_ptr<StateTile>> m_tiles;
    int m_x = 10;
    int m_y = 10;
    int m_rowHeight = 0;
};

using GalleryTest = riffolo::test::LookAndFeelFixture;
} // namespace

TEST_F (GalleryTest, EveryWidgetInEachStateAndPictureSamples)
{
    // Needed before the gallery is built, and until it has been painted, since the tile of modules
    // asks it for names while painting.
    auto* effects = CRFEffectManager::CreateInstance();
    CRFImageManager images;
    Gallery gallery (images, *effects);

    const auto file = riffolo::test::SaveScreenshot (gallery, "toolkit-gallery");
    // Done before the assertions, because a failed ASSERT_TRUE leaves the function at once and
    // would leave the instance behind for later tests.
    CRFEffectManager::DestroyInstance();

    ASSERT_TRUE (file.existsAsFile());
    const auto saved = juce::ImageFileFormat::loadFrom (file);
    // Also catches a file that cannot be decoded, since an invalid image has the width 0.
    EXPECT_EQ (saved.getWidth(), 1200);
}
