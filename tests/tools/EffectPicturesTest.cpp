// The effect pictures of the bundle against the effect tables: every control of every model sits
// inside its panel picture on a drawn socket, at the position the views will use; contact sheets of
// every family at scale 1 and 1.405.
#include "support/GuiHarness.h"

#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "engine/CRFControlPositionsXml.h"
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/RFPicture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using M = CRFEffectManager;

class EffectPicturesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CHVLResource::CreateInstance();
        s_effects = M::CreateInstance();
    }
    static void TearDownTestSuite()
    {
        M::DestroyInstance();
        CHVLResource::DestroyInstance();
        s_effects = nullptr;
    }

    static juce::Image load (const juce::String& name) { return CHVLResource::GetInstance()->LoadImage (name, "png"); }

    // The colour of a picture at a point: the top-left pixel of the point.
    static juce::Colour at (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x * Riffolo::Picture::kScale, y * Riffolo::Picture::kScale);
    }

    // The bundle's positions document, as the body pane reads it.
    static std::unique_ptr<juce::XmlElement> bundlePositions()
    {
        auto root = CHVLXml::ParseFile (CHVLResource::GetBundleFolder().getChildFile ("EffectControlPositions.xml"));
        EXPECT_NE (root, nullptr);
        return root;
    }

    // The control names of a model's rows: its panel parameters, then Power<k> for its bypass rows.
    static juce::StringArray controlNames (int module, int model)
    {
        juce::StringArray names;
        const int parameters = s_effects->GetNumParamAttrs (model, module) - s_effects->GetNumBypassParams (module, model);
        for (int row = 0; row < s_effects->GetNumParamAttrs (model, module); ++row)
            names.add (row < parameters ? s_effects->GetModelParameterName (module, model, row)
                                        : CRFControlPositionsXml::BypassName (row - parameters));
        return names;
    }

    // A control's size is one cell of its own picture: a knob filmstrip's frame, a button strip's cell.
    static juce::Rectangle<int> cellOf (const juce::Image& image, int controlKind, bool multipleStates)
    {
        switch (controlKind)
        {
            case tagParamAttributes::kKnob: return { Riffolo::Picture::Width (image), Riffolo::Picture::Height (image) / 101 };
            case tagParamAttributes::kButton: return { Riffolo::Picture::Width (image) / 3, Riffolo::Picture::Height (image) / (multipleStates ? 2 : 1) };
            default: return { Riffolo::Picture::Width (image), Riffolo::Picture::Height (image) };
        }
    }

    // A control as the body pane shows it: the model's rows, and on an amplifier the cabinet's
    // switches after its own.
    struct Shown
    {
        juce::String name;
        juce::Rectangle<int> bounds;
        bool knob = false, footSwitch = false, moved = false;

        // The area drawn around it: a knob's printed scale, a switch's chrome nut, a socket's rim.
        juce::Rectangle<float> drawn() const
        {
            const auto r = bounds.toFloat();
            if (knob)
                return r.withSizeKeepingCentre (r.getWidth() + 20.0f, r.getWidth() + 20.0f);
            return r.expanded (footSwitch ? 8.0f : 5.0f);
        }

        // Free space between the two drawn areas; a knob's scale counts as its circle.
        float gapTo (const Shown& other) const
        {
            if (knob && other.knob)
                return drawn().getCentre().getDistanceFrom (other.drawn().getCentre()) - drawn().getWidth() / 2.0f
                       - other.drawn().getWidth() / 2.0f;
            const auto a = drawn(), b = other.drawn();
            const float dx = juce::jmax (a.getX() - b.getRight(), b.getX() - a.getRight());
            const float dy = juce::jmax (a.getY() - b.getBottom(), b.getY() - a.getBottom());
            return juce::jmax (dx, dy);
        }
    };

    static std::vector<Shown> shownControls (const juce::XmlElement* positions, int module, int model)
    {
        std::vector<Shown> shown;
        const auto shortName = s_effects->GetModelAbbrName (module, model, false);
        const auto names = controlNames (module, model);
        auto add = [&] (const juce::String& name, int row, int rowModule, int rowModel) {
            const auto* attrs = s_effects->GetParamAttrs (row, rowModule, rowModel);
            ASSERT_NE (attrs, nullptr) << name;
            const auto imageName = s_effects->GetParamControlImageName (row, rowModule, rowModel)[0];
            const auto image = load (imageName);
            ASSERT_TRUE (image.isValid()) << imageName;
            const auto table = s_effects->GetParamControlPosition (row, rowModule, rowModel);
            const auto at = CRFControlPositionsXml::Resolve (positions, shortName, name, table);
            shown.push_back ({ name, cellOf (image, attrs->controlKind, attrs->multipleStates).withPosition (at),
                               attrs->controlKind == tagParamAttributes::kKnob, attrs->rowKind == tagParamAttributes::kBypass,
                               at != table });
        };
        for (int row = 0; row < s_effects->GetNumParamAttrs (model, module); ++row)
            add (names[row], row, module, model);
        if (module == M::kModuleAmp)
        {
            const int cabinetRows = s_effects->GetNumParamAttrs (0, M::kModuleCabinet);
            const int bypassRows = s_effects->GetNumBypassParams (M::kModuleCabinet, 0);
            for (int k = 0; k < bypassRows; ++k)
                add (CRFControlPositionsXml::BypassName (s_effects->GetNumBypassParams (module, model) + k),
                     cabinetRows - bypassRows + k, M::kModuleCabinet, 0);
        }
        return shown;
    }

    // The part of a panel that controls may use: the stompbox's enclosure, the amplifier head, the
    // cabinet, the rack face between its ears.
    static juce::Path faceOf (int module)
    {
        juce::Path face;
        switch (module)
        {
            case M::kModulePedalFx1:
            case M::kModulePedalFx2:
            case M::kModuleModulation: face.addRoundedRectangle (2.0f, 2.0f, 763.0f, 208.0f, 16.0f); break;
            case M::kModuleAmp: face.addRoundedRectangle (0.0f, 0.0f, 767.0f, 212.0f, 10.0f); break;
            case M::kModuleCabinet: face.addRoundedRectangle (0.0f, 0.0f, 767.0f, 212.0f, 8.0f); break;
            default: face.addRectangle (18.0f, 0.0f, 732.0f, 213.0f); break;
        }
        return face;
    }

    static bool isSocket (juce::Colour c) { return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) <= 0x1c && c.getAlpha() == 0xff; }

    static inline M* s_effects = nullptr;
    // Controls the bundle's positions file moves off their table places.
    static constexpr int kMovedControls = 370;
};

TEST_F (EffectPicturesTest, EveryControlLiesInsideItsPanelOnADrawnSocket)
{
    const auto positions = bundlePositions();
    int controls = 0, moved = 0;
    for (int module = 0; module < M::kNumModules; ++module)
        for (int model = 0; model < s_effects->GetNumModels (module); ++model)
        {
            const auto panelName = s_effects->GetModelImageBackName (module, model, false);
            const auto panel = load (panelName);
            ASSERT_TRUE (panel.isValid()) << panelName;
            const auto panelBounds = Riffolo::Picture::Bounds (panel);
            EXPECT_EQ (panelBounds, juce::Rectangle<int> (770, 215)) << panelName;
            const auto face = faceOf (module);
            const auto shown = shownControls (positions.get(), module, model);

            for (size_t i = 0; i < shown.size(); ++i)
            {
                const auto& control = shown[i];
                const auto bounds = control.bounds;
                const auto where = panelName + " " + control.name + " " + bounds.toString();
                moved += control.moved ? 1 : 0;
                ++controls;
                EXPECT_TRUE (panelBounds.contains (bounds)) << where;
                if (! panelBounds.contains (bounds))
                    continue;

                // The centre and four points well inside the control's outline are socket-dark.
                const auto c = bounds.getCentre();
                const int dx = juce::jmax (1, bounds.getWidth() / 2 - 4), dy = juce::jmax (1, bounds.getHeight() / 2 - 4);
                const juce::Point<int> probes[] { c, c.translated (-dx * 7 / 10, 0), c.translated (dx * 7 / 10, 0),
                                                  c.translated (0, -dy * 7 / 10), c.translated (0, dy * 7 / 10) };
                for (auto p : probes)
                    EXPECT_TRUE (isSocket (at (panel, p.x, p.y))) << where << " at " << p.toString() << " "
                                                                  << at (panel, p.x, p.y).toDisplayString (true);


                // What is drawn around the control (the knob's scale, the switch's nut) stays on the
                // enclosure, plate, rail or face, clear of the ears and the rounded corners.
                const auto drawn = control.drawn();
                for (auto corner : { drawn.getTopLeft(), drawn.getTopRight(), drawn.getBottomLeft(), drawn.getBottomRight() })
                    EXPECT_TRUE (face.contains (corner)) << where << " reaches " << drawn.toString();

                // Every control keeps its own socket with clear space to the next.
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_GE (control.gapTo (shown[j]), 2.0f) << where << " and " << shown[j].name << " " << shown[j].bounds.toString();
            }
        }
    EXPECT_GT (controls, 89 * 2);
    EXPECT_EQ (moved, kMovedControls);
}

// The bundle's document is where the panels and their pictures take their positions from: every
// model has its element there, with both coordinates of every control it shows.
TEST_F (EffectPicturesTest, TheBundleDocumentPlacesEveryControlOfEveryModel)
{
    const auto positions = bundlePositions();
    ASSERT_NE (positions, nullptr);
    for (int module = 0; module < M::kNumModules; ++module)
        for (int model = 0; model < s_effects->GetNumModels (module); ++model)
        {
            const auto shortName = s_effects->GetModelAbbrName (module, model, false);
            const auto* element = CRFControlPositionsXml::FindModel (*positions, shortName);
            ASSERT_NE (element, nullptr) << shortName;
            auto names = controlNames (module, model);
            if (module == M::kModuleAmp)
                for (int k = 0; k < s_effects->GetNumBypassParams (M::kModuleCabinet, 0); ++k)
                    names.add (CRFControlPositionsXml::BypassName (s_effects->GetNumBypassParams (module, model) + k));
            for (const auto& name : names)
                for (const char* axis : { "_X", "_Y" })
                    EXPECT_TRUE (element->hasAttribute (CRFControlPositionsXml::PlainName (name) + axis)) << shortName << " " << name << axis;
        }
}

// Names as the positions file writes them: one rule for models and controls, a leading digit
// behind an underscore; a file with the older names still reads for every model without one.
TEST (ControlPositionNames, PlainNamesAreXmlNamesAndOldFilesStillRead)
{
    const std::pair<const char*, const char*> cases[] { { "2 Tap Dly", "_2TapDly" }, { "1 OCTAVE", "_1OCTAVE" },
                                                       { "Tre.Boost", "Tre.Boost" }, { "B/O Phase", "BOPhase" },
                                                       { " 9'x", "_9x" }, { "", "" }, { "TAP TIME", "TAPTIME" } };
    for (auto [name, plain] : cases)
        EXPECT_EQ (CRFControlPositionsXml::PlainName (name), plain) << name;

    const auto document = CHVLXml::Parse ("<P><BOPhase SPEED_X='7' SPEED_Y='8'/>"
                                          "<_2TapDly TAPTIME_X='1' TAPTIME_Y='2' Power0_X='3' Power0_Y='4'/>"
                                          "<Octave _1OCTAVE_X='5' _1OCTAVE_Y='6'/></P>");
    ASSERT_NE (document, nullptr);
    const juce::Point<int> table { -1, -1 };
    EXPECT_EQ (CRFControlPositionsXml::Resolve (document.get(), "B/O Phase", "SPEED", table), juce::Point<int> (7, 8));
    EXPECT_EQ (CRFControlPositionsXml::Resolve (document.get(), "2 Tap Dly", "TAP TIME", table), juce::Point<int> (1, 2));
    EXPECT_EQ (CRFControlPositionsXml::Resolve (document.get(), "2 Tap Dly", "Power0", table), juce::Point<int> (3, 4));
    EXPECT_EQ (CRFControlPositionsXml::Resolve (document.get(), "Octave", "1 OCTAVE", table), juce::Point<int> (5, 6));
    EXPECT_EQ (CRFControlPositionsXml::Resolve (document.get(), "Fuzz", "DRIVE", table), table);
}

TEST_F (EffectPicturesTest, PicturesTheViewsAskForHaveTheirSizes)
{
    struct Expected
    {
        const char* name;
        int width;
        int height;
    };
    const Expected expected[] {
        { "BackgroundToolbar", -1, 25 },        { "CatalogPedal", 770, 215 },        { "CatalogCombination", 770, 215 },
        { "CatalogAmp", 770, 215 },             { "CatalogCabinet", 770, 215 },      { "CatalogModulation", 770, 215 },
        { "CatalogDelay", 770, 215 },           { "CatalogReverb", 770, 215 },       { "BackgroundEffectEdit", 770, 215 },
        { "BackgroundEffectSeparator", 770, 5 }, { "BackgroundRouting", -1, 195 },   { "ModuleCombiALDER", 80, 56 },
        { "ModuleAmpAlder", 40, 56 },           { "ModuleCabWalnut1x8", 40, 56 },    { "ModuleDynamicsComp", 52, 56 },
    };
    for (const auto& e : expected)
    {
        const auto image = load (e.name);
        ASSERT_TRUE (image.isValid()) << e.name;
        if (e.width > 0)
        {
            EXPECT_EQ (image.getWidth(), e.width * Riffolo::Picture::kScale) << e.name;
        }
        EXPECT_EQ (image.getHeight(), e.height * Riffolo::Picture::kScale) << e.name;
    }
    EXPECT_LE (Riffolo::Picture::Height (load ("BackgroundProgram")), 25);
    EXPECT_LE (Riffolo::Picture::Height (load ("BackgroundEffectModel")), 25);
    for (auto name : { "CatalogButtonCombi", "CatalogButtonAmp", "CatalogButtonCabinet", "ToolbarButtonPower", "ToolbarButtonSave",
                       "ToolbarButtonCatalog", "ToolbarButtonList", "ButtonRoutingPower", "ButtonRoutingCatalog" })
        EXPECT_EQ (Riffolo::Picture::Height (load (name)) % 2, 0) << name << " has two state rows";
    for (auto name : { "InfoIconSong", "InfoIconEffect", "InfoIconPSR", "BackgroundItemInfo", "BackgroundItemInfoFreeform" })
        EXPECT_TRUE (load (name).isValid()) << name;
}

// The catalog pictures leave the cells see-through (the selection shows) and the rest solid.
TEST_F (EffectPicturesTest, CatalogCellsAreTranslucent)
{
    const auto delay = load ("CatalogDelay");
    ASSERT_TRUE (delay.isValid());
    // A cell's right end (past its name) and the hidden cell at row 2, column 3 of the 3 x 4 grid.
    const int x = 1 + 2 * 192 + 188, y = 1 + 0 * 71 + 35;
    EXPECT_LT (at (delay, x, y).getAlpha(), 0xc0);
    EXPECT_EQ (at (delay, 1 + 3 * 192 + 96, 1 + 2 * 71 + 35).getAlpha(), 0xff) << "the unused cell is solid ground";
    const auto combination = load ("CatalogCombination");
    EXPECT_EQ (at (combination, 60, 12).getAlpha(), 0) << "the switch buttons above the grid stay uncovered";
}

// Contact sheets at scale 1 and 1.405: one panel of every family, every module picture and stack,
// the catalogs with a selected cell under them, the editor's strips and icons.
void writeSheet (const juce::String& name, const juce::Array<juce::Image>& images, int width, juce::Colour ground)
{
    for (const float scale : { 1.0f, 1.405f })
    {
        const int gap = 8;
        // Flow the pictures into rows.
        std::vector<juce::Rectangle<int>> places;
        int x = 0, y = 0, rowHeight = 0;
        for (const auto& image : images)
        {
            if (x > 0 && x + Riffolo::Picture::Width (image) > width)
            {
                x = 0;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            places.push_back (image.getBounds().withPosition (x, y));
            x += Riffolo::Picture::Width (image) + gap;
            rowHeight = juce::jmax (rowHeight, Riffolo::Picture::Height (image));
        }
        juce::Image sheet (juce::Image::ARGB, juce::roundToInt ((float) (width + 2 * gap) * scale),
                           juce::roundToInt ((float) (y + rowHeight + 2 * gap) * scale), true);
        {
            juce::Graphics g (sheet);
            g.fillAll (ground);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            for (size_t i = 0; i < places.size(); ++i)
                Riffolo::Picture::Draw (g, images[(int) i], places[i].getX() + gap, places[i].getY() + gap);
        }
        const auto file = riffolo::test::ScreenshotFolder().getChildFile (name + (scale == 1.0f ? "-1.png" : "-1.405.png"));
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
    }
}

TEST_F (EffectPicturesTest, ContactSheets)
{
    juce::Array<juce::Image> panels, modules, catalogs, strips;
    for (auto name : { "PanelDynamicsGain", "PanelDynamicsComp", "PanelFilterAcoustic", "PanelDistortionMetalDist", "PanelAmpAlder",
                       "PanelAmpHemlock", "PanelCabHazel4x12", "PanelCabWalnut1x8", "PanelModPitchShifter", "PanelModClassicFlanger",
                       "PanelDelayHoldDelay", "PanelReverbHDHall", "PanelFilterPexaWah", "PanelReverbSpring" })
        panels.add (load (name));
    for (int module = 0; module < M::kNumModules; ++module)
        for (int model = 0; model < s_effects->GetNumModels (module); ++model)
            modules.add (load (s_effects->GetModelImageStompName (module, model, false)));
    for (int i = 0; i < M::kNumAmpCabCombinations; ++i)
        modules.add (load (s_effects->GetAmpCabCombiModuleImageName (i)));

    // Each catalog over the edit area's ground with one cell selected beneath it, as the pane paints it.
    const std::pair<const char*, juce::Rectangle<int>> selected[] {
        { "CatalogPedal", { 154, 54, 154, 53 } },     { "CatalogCombination", { 154, 73, 154, 47 } },
        { "CatalogAmp", { 308, 120, 154, 47 } },      { "CatalogCabinet", { 193, 89, 192, 63 } },
        { "CatalogModulation", { 385, 72, 192, 71 } }, { "CatalogDelay", { 1, 1, 192, 71 } },
        { "CatalogReverb", { 308, 72, 154, 71 } },
    };
    for (const auto& [name, cell] : selected)
    {
        // Composed at the bundle's pixels per point, like the pictures it joins.
        constexpr int k = Riffolo::Picture::kScale;
        juce::Image shot (juce::Image::ARGB, 770 * k, 215 * k, true);
        juce::Graphics g (shot);
        g.addTransform (juce::AffineTransform::scale ((float) k));
        Riffolo::Picture::Draw (g, load ("BackgroundEffectEdit"), 0, 0);
        g.setColour (juce::Colour (0x2bf97b00));
        g.fillRect (cell);
        g.setColour (juce::Colour (0xffd7891b));
        g.drawRect (cell, 2);
        const auto picture = load (name);
        Riffolo::Picture::Draw (g, picture, 0, 215 - Riffolo::Picture::Height (picture));
        catalogs.add (shot);
    }
    for (auto name : { "BackgroundToolbar", "SeparatorToolbar", "ToolbarButtonAudition", "ToolbarButtonAuditionRiff", "ToolbarButtonSave",
                       "ToolbarButtonSaveAs", "ToolbarButtonSetToSong", "ToolbarButtonUpload", "ToolbarButtonPower", "ToolbarButtonCatalog", "BackgroundProgram", "BackgroundEffectModel",
                       "ToolbarButtonList", "SearchIcon", "CommonButtonUp", "CommonButtonDown", "ButtonRoutingPower",
                       "ButtonRoutingCatalog", "CatalogButtonCombi", "CatalogButtonAmp", "CatalogButtonCabinet", "InfoIconSong",
                       "InfoIconEffect", "InfoIconPSR", "BackgroundRouting", "BackgroundEffectSeparator" })
        strips.add (load (name));

    writeSheet ("effect-panels", panels, 770, juce::Colour (0xff181818));
    // Captions written in words: the octave pedal, the flanger's trigger, the rotary's speeds.
    juce::Array<juce::Image> captions;
    for (auto [module, model] : { std::pair { 1, 7 }, { 6, 3 }, { 6, 7 } })
        captions.add (load (s_effects->GetModelImageBackName (module, model, false)));
    writeSheet ("effect-panel-captions", captions, 770, juce::Colour (0xff181818));
    writeSheet ("effect-modules", modules, 770, juce::Colour (0xff2a2a2a));
    writeSheet ("effect-catalogs", catalogs, 770, juce::Colour (0xff181818));
    writeSheet ("effect-strips", strips, 770, juce::Colour (0xff303030));
}
} // namespace

