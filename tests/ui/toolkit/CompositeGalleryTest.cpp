// The composite widgets as a person meets them, saved under the build folder: modules in every look,
// a marker strip, tabs, a modal pane over a pane and a table in the middle of a drag.
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/CRFFXModelLabel.h"
#include "ui/toolkit/CRFFXModule.h"
#include "ui/toolkit/CRFImageComponents.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/CRFTabButtonComponent.h"
#include "ui/toolkit/CRFTableListBox.h"
#include "ui/toolkit/Marker.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"

#include "ui/toolkit/RFColours.h"

#include <gtest/gtest.h>

namespace
{
struct Songs : CRFTableListBoxModel
{
    // A fixed list; the cells are computed from the row number, so the model holds no data.
    int getNumRows() override { return 30; }
    void paintCell (juce::Graphics& g, int row, int column, int w, int h, bool) override
    {
        g.setColour (juce::Colour (Riffolo::TextColour));
        g.setFont (juce::Font (13.0f));
        // Column 1 shows a one-based song number, the other column a made-up length: row 13 gives
        // 3 + 1 minutes and \":13\", so \"4:13\".
        g.drawText (column == 1 ? "Song " + juce::String (row + 1) : juce::String (3 + row % 4) + ":1" + juce::String (row % 10) + "", 8, 0,
                    w - 10, h, juce::Justification::centredLeft);
    }
};

// Draws one module look into a tile with its caption.
juce::Image moduleLook (const juce::Image& picture, bool connected, bool toggled, bool over, bool down, bool bypass)
{
    // A new module for each look, so no toggle, bypass or connection state carries over from the
    // previous tile.
    CRFFXModule module (false);
    module.SetImage (picture, "m", true);
    // Comes after SetImage and before the canvas is made, because disconnecting changes the
    // module's size.
    if (! connected)
        module.Disconnect();
    // No notification is sent: only the look is wanted, not a click.
    module.setToggleState (toggled, juce::dontSendNotification);
    module.EnableBypass (bypass);
    // Takes the module's final size and starts transparent, so the sheet shows through wherever
    // the module paints nothing.
    juce::Image image (juce::Image::ARGB, module.getWidth(), module.getHeight(), true);
    juce::Graphics g (image);
    module.paintButton (g, over, down);
    return image;
}
} // namespace

// Builds all the widgets on one board, brings each into the look to be shown, and saves a single
// screenshot. The only check is that the file exists; the picture itself is for the eye. The
// widgets live in an inner block so that they are gone before the effect manager, the default look
// and the fonts are released at the end.
TEST (CompositeGallery, ModulesMarkersTabsAModalPaneAndATableMidDrag)
{
    riffolo::test::BundleResources bundle;
    CRFLookAndFeel lookAndFeel;
    // JUCE keeps only a pointer to this local object, so the default has to be reset before the
    // test returns.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    riffolo::test::ToolkitTestHost host;
    auto* effects = CRFEffectManager::CreateInstance();
    {
        CRFImageManager images;

        struct Board : juce::Component, juce::DragAndDropContainer
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Riffolo::BackgroundColour)); }
            juce::Image modules;
        } board;
        board.setBounds (0, 0, 1100, 760);

        // Modules: each look of one picture, captioned.
        juce::Image sheet (juce::Image::ARGB, 1080, 150, true);
        {
            // The inner scope ends the drawing context before the sheet is handed to its
            // component.
            juce::Graphics g (sheet);
            const auto picture = images.GetImage (14, effects->GetModelImageStompName (7, 0, false));
            struct Look
            {
                const char* caption;
                bool connected, toggled, over, down, bypass;
            };
            // The flags follow the order connected, toggled, over, down, bypass. The pressed look
            // sets over as well as down, as a real press has the pointer on the module.
            const Look looks[] { { "normal", true, false, false, false, false },  { "over", true, false, true, false, false },
                                 { "pressed", true, false, true, true, false },   { "bypassed", true, false, false, false, true },
                                 { "toggled", true, true, false, false, false },  { "disconnected", false, false, false, false, false },
                                 { "disc. over", false, false, true, false, false } };
            int x = 0;
            for (const auto& look : looks)
            {
                const auto image = moduleLook (picture, look.connected, look.toggled, look.over, look.down, look.bypass);
                g.drawImageAt (image, x, 0);
                g.setColour (juce::Colour (Riffolo::AnnotationColour));
                g.setFont (juce::Font (11.0f));
                // The caption band runs from 132 to 146, inside the sheet's height of 150.
                g.drawText (look.caption, x, 132, image.getWidth(), 14, juce::Justification::centred);
                // Advances by the tile's own width, since a disconnected module is not as wide as
                // a connected one.
                x += image.getWidth() + 8;
            }
        }
        CRFGeneralImageComponent modules (sheet);
        board.addAndMakeVisible (modules);
        modules.setTopLeftPosition (10, 10);

        CRFCombiImageComponent combination (images.GetImage (10, effects->GetModelImageStompName (3, 0, false)),
                                             images.GetImage (11, effects->GetModelImageStompName (4, 5, false)));
        board.addAndMakeVisible (combination);
        combination.setTopLeftPosition (880, 30);
        CRFFXModelLabel modelLabel ("model", "B/O Phase");
        modelLabel.setColour (juce::Label::textColourId, juce::Colours::white);
        board.addAndMakeVisible (modelLabel);
        modelLabel.setBounds (880, 100, 150, 22);
        modelLabel.resized();

        // Markers: a strip of three states and the meter.
        juce::Image strip (juce::Image::ARGB, 3 * 14, 2 * 22, true);
        {
            // The strip is 42 by 44: three columns of 14 and two rows of 22, one row for each
            // marker state.
            juce::Graphics g (strip);
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 3; ++column)
                {
                    // The row sets the hue and the column the brightness, in steps of 0, 0.2 and
                    // 0.4, so each cell can be told apart.
                    g.setColour ((row == 0 ? juce::Colour (0xff5ac4f1) : juce::Colour (0xffef8bb6)).brighter (0.2f * (float) column));
                    juce::Path p;
                    // A triangle pointing down that fills its cell: column 1 of row 0 has its
                    // corners at (14, 0), (28, 0) and (21, 22).
                    p.addTriangle ((float) column * 14.0f, (float) row * 22.0f, (float) column * 14.0f + 14.0f, (float) row * 22.0f,
                                   (float) column * 14.0f + 7.0f, (float) row * 22.0f + 22.0f);
                    g.fillPath (p);
                }
        }
        Riffolo::Marker markers[3];
        for (int i = 0; i < 3; ++i)
        {
            markers[i].SetImage (strip, 2);
            // The first two markers show row 0 and the third shows row 1.
            markers[i].SetState (i == 2 ? 1 : 0);
            board.addAndMakeVisible (markers[i]);
            markers[i].setTopLeftPosition (20 + 40 * i, 180);
        }
        CRFExpPedalMeter meter;
        // A value inside the range, so that the meter shows lit and unlit LEDs together.
        meter.SetValue (80);
        board.addAndMakeVisible (meter);
        meter.setTopLeftPosition (160, 170);

        // Tabs: normal, selected and pressed.
        CRFTabButtonComponent tabs[3];
        const char* captions[] { "General", "Hardware", "Recording" };
        for (int i = 0; i < 3; ++i)
        {
            tabs[i].m_pCaption->setText (captions[i], false);
            tabs[i].m_imgIcon = images.GetImage (19, "EffectButtonRackSquare");
            board.addAndMakeVisible (tabs[i]);
            // Tabs are 60 wide and placed 62 apart, at 200, 262 and 324, which leaves a gap of two
            // between them.
            tabs[i].setTopLeftPosition (200 + 62 * i, 170);
        }
        tabs[1].m_bSelected = true;
        // A press without a release, so the third tab is still held down when the screenshot is
        // taken.
        riffolo::test::MouseGesture (tabs[2]).Down ({ 30, 30 });

        // A table in the middle of a drag, with the white frame.
        Songs songs;
        // The table keeps using the model through a pointer, so songs is declared first and
        // outlives it.
        CRFTableListBox table ("songs", &songs);
        table.getHeader().addColumn ("Name", 1, 220);
        table.getHeader().addColumn ("Time", 2, 80);
        table.getHeader().setSortColumnId (1, true);
        board.addAndMakeVisible (table);
        table.setBounds (10, 270, 330, 400);
        // Starts the drag look with an empty file list. The matching fileDragExit comes only after
        // the screenshot, or the frame would be gone from it.
        table.fileDragEnter ({}, 10, 100);
        // Gives the host's listeners one tick while the drag is in progress.
        host.Tick20();

        // A modal pane over a pane of its own.
        juce::Component pane;
        board.addAndMakeVisible (pane);
        pane.setBounds (360, 270, 720, 480);
        // Set before Create is called, so the host already names its main pane when the modal pane
        // is built.
        host.m_pMainPane = &pane;
        auto* content = new juce::Label ("content", "Program information");
        content->setColour (juce::Label::backgroundColourId, juce::Colour (Riffolo::BackgroundColour));
        content->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
        content->setJustificationType (juce::Justification::centred);
        content->setSize (400, 200);
        std::unique_ptr<CRFModalBasePane> modal (CRFModalBasePane::Create (content, nullptr));
        modal->setVisible (true);
        // Full opacity is set by hand, so the screenshot shows the pane solid.
        modal->setAlpha (1.0f);

        const auto file = riffolo::test::SaveScreenshot (board, "toolkit-composites");
        EXPECT_TRUE (file.existsAsFile());
        // Removes the modal pane while the pane beneath it, the board and the host still exist.
        modal.reset();
        table.fileDragExit ({});
    }
    // By now the block has destroyed the widgets and the image manager, so nothing on the board
    // outlives the effect manager.
    CRFEffectManager::DestroyInstance();
    // Must come before lookAndFeel is destroyed on return, or JUCE would keep a pointer to a dead
    // object.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    FontManager::DeleteInstance();
}
