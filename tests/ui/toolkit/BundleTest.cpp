// The bundle holds a picture for every name the effect tables can give, in the shape its users cut
// it into.
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/CRFImageManager.h"

#include "ToolkitTestSupport.h"
#include "ui/toolkit/RFPicture.h"

#include <gtest/gtest.h>

namespace
{
// Provides the effect tables and the image manager that the picture checks compare. The bundle is
// a member, so it exists before SetUp() and outlasts TearDown(). The image manager is released
// before the effect manager is destroyed.
class BundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        effects = CRFEffectManager::CreateInstance();
        images = std::make_unique<CRFImageManager>();
    }
    void TearDown() override
    {
        images.reset();
        CRFEffectManager::DestroyInstance();
    }

    // Loads a picture and records a failure with its name and group if it is missing. The test
    // goes on, so one run lists every missing picture it meets, but the caller may get an invalid
    // image and has to check before dividing it.
    juce::Image image (int group, const juce::String& name)
    {
        auto picture = images->GetImage (group, name);
        EXPECT_TRUE (picture.isValid()) << name << " in group " << group;
        return picture;
    }

    riffolo::test::BundleResources bundle;
    CRFEffectManager* effects = nullptr;
    std::unique_ptr<CRFImageManager> images;
};
} // namespace

TEST_F (BundleTest, EveryModelHasAPanelHoldingItsControlsAndAModuleButton)
{
    int panels = 0;
    for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
        for (int model = 0; model < effects->GetNumModels (module); ++model)
        {
            const auto panel = image (CRFImageManager::GroupOfFxBody (module), effects->GetModelImageBackName (module, model, false));
            const auto button = image (CRFImageManager::GroupOfModule (module), effects->GetModelImageStompName (module, model, false));
            // The failure is already recorded by image(); measuring an invalid picture would only
            // add noise.
            if (! panel.isValid() || ! button.isValid())
                continue;
            ++panels;

            EXPECT_LE (Riffolo::Picture::Width (panel), 770);
            EXPECT_LE (Riffolo::Picture::Height (panel), 215);
            // One module lifted by 59 pixels stays inside the routing strip's 195.
            EXPECT_GE (Riffolo::Picture::Height (button), 50);
            // Together with the check above, this allows button heights from 50 to 96 pixels,
            // since 195 - 40 - 59 = 96.
            EXPECT_LE (Riffolo::Picture::Height (button) + 40 + 59, 195);

            // Mind the argument order: this call takes the model before the module, while the
            // calls inside the loop take row, module, model. All are plain integers, so a swap
            // compiles without complaint.
            for (int row = 0; row < effects->GetNumParamAttrs (model, module); ++row)
            {
                const auto names = effects->GetParamControlImageName (row, module, model);
                const int kind = effects->GetParamControlType (row, module, model);
                // Kind 0 is a knob and 1 a button; everything else is looked up as a slider.
                const int group = kind == 0 ? CRFImageManager::kGroupKnobs
                                            : (kind == 1 ? CRFImageManager::kGroupButtons : CRFImageManager::kGroupSliders);
                const auto control = image (group, names[0]);
                if (! control.isValid())
                    continue;

                // The size a view gives the control.
                juce::Rectangle<int> bounds (Riffolo::Picture::Width (control), Riffolo::Picture::Height (control));
                // A knob strip stacks 101 frames, so one frame is the full width and a 101st of
                // the height. The comma keeps both calls in the single statement of this branch.
                if (kind == 0)
                    bounds.setWidth (Riffolo::Picture::Width (control)), bounds.setHeight (Riffolo::Picture::Height (control) / 101);
                else if (kind == 1)
                    bounds = { Riffolo::Picture::Width (control) / 3, Riffolo::Picture::Height (control) / (effects->HasParamMultipleStates (row, module, model) ? 2 : 1) };
                // A slider has a second picture, loaded here just for the check inside image().
                // Its bounds stay those of the whole first picture.
                if (kind >= 2)
                    image (CRFImageManager::kGroupSliders, names[1]);

                // A few table positions lie outside the panel (left of or above it): those controls are
                // placed by the control positions file or kept out of sight, and have no place in the picture.
                const auto at = effects->GetParamControlPosition (row, module, model);
                if (at.x < 0 || at.y < 0)
                    continue;
                // The whole control has to fit, not just its corner: one 60 wide at x = 720 would
                // reach 780 and fail on a panel 770 wide.
                EXPECT_TRUE (juce::Rectangle<int> (Riffolo::Picture::Width (panel), Riffolo::Picture::Height (panel)).contains (bounds.withPosition (at)))
                    << names[0] << " of " << effects->GetModelImageBackName (module, model, false) << " at " << at.toString()
                    << " size " << bounds.getWidth() << "x" << bounds.getHeight();
            }
        }
    // Guards against a pass on empty tables or on pictures that were all skipped.
    EXPECT_GT (panels, 100);
}

TEST_F (BundleTest, StripsDivideIntoTheirCells)
{
    for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
        for (int model = 0; model < effects->GetNumModels (module); ++model)
            for (int row = 0; row < effects->GetNumParamAttrs (model, module); ++row)
            {
                const auto name = effects->GetParamControlImageName (row, module, model)[0];
                switch (effects->GetParamControlType (row, module, model))
                {
                    case 0:
                    {
                        const auto strip = image (CRFImageManager::kGroupKnobs, name);
                        // The remainder is tested separately because the division below would hide
                        // it: a strip 60 wide and 6100 high still gives 60, with 40 rows left
                        // over.
                        EXPECT_EQ (Riffolo::Picture::Height (strip) % 101, 0) << name;
                        EXPECT_EQ (Riffolo::Picture::Height (strip) / 101, Riffolo::Picture::Width (strip)) << name;
                        break;
                    }
                    case 1:
                    {
                        const auto strip = image (CRFImageManager::kGroupButtons, name);
                        // Three cells side by side, and two rows if the parameter has multiple
                        // states. With a single row the height check divides by 1 and cannot fail.
                        EXPECT_EQ (Riffolo::Picture::Width (strip) % 3, 0) << name;
                        EXPECT_EQ (Riffolo::Picture::Height (strip) % (effects->HasParamMultipleStates (row, module, model) ? 2 : 1), 0) << name;
                        break;
                    }
                    default:
                        break;
                }
            }

    const auto knob = image (CRFImageManager::kGroupKnobs, "Knob");
    EXPECT_EQ (Riffolo::Picture::Height (knob), Riffolo::Picture::Width (knob) * 101);
    // The first and last frames differ: the strip turns.
    const int h = Riffolo::Picture::Width (knob);
    // Counts sampled points that differ between frame 0 and frame 100, which starts at 100 * h.
    // With h = 60 that is row 6000.
    int different = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < h; ++x)
        {
            // The sizes above are in layout units while getPixelAt() takes the image's own pixels,
            // so each coordinate is multiplied by the scale.
            constexpr int k = Riffolo::Picture::kScale;
            different += knob.getPixelAt (x * k, y * k) != knob.getPixelAt (x * k, (100 * h + y) * k);
        }
    // Asks for more than a few stray pixels, so two nearly identical frames do not pass as a
    // turning knob.
    EXPECT_GT (different, 20);
}

TEST_F (BundleTest, CombinationPictures)
{
    for (int i = 0; i < CRFEffectManager::kNumAmpCabCombinations; ++i)
    {
        const auto picture = image (CRFImageManager::kGroupCombinations, effects->GetAmpCabCombiModuleImageName (i));
        EXPECT_LE (Riffolo::Picture::Width (picture), 140);
    }
}

TEST_F (BundleTest, EightModulesShareTheRoutingStrip)
{
    // Amplifier and cabinet sit side by side as one module; every module gets 20 pixels each side.
    int width = 0;
    // Modules 3 and 4 are left out here and added below as a pair with one shared margin. Only the
    // first model of each module is measured.
    for (int module : { 0, 1, 2, 5, 6, 7, 8 })
        width += Riffolo::Picture::Width (image (CRFImageManager::GroupOfModule (module), effects->GetModelImageStompName (module, 0, false))) + 40;
    width += Riffolo::Picture::Width (image (10, effects->GetModelImageStompName (3, 0, false)))
             + Riffolo::Picture::Width (image (11, effects->GetModelImageStompName (4, 0, false))) + 40;
    // Eight slots with 40 pixels of margin take 320, which leaves 450 for the pictures themselves.
    EXPECT_LE (width, 770);
}

TEST_F (BundleTest, ToolkitPictures)
{
    // These pictures are loaded by name straight from the resources, not through the image manager
    // and its groups.
    auto* resource = CHVLResource::GetInstance();
    const auto toggle = resource->LoadImage ("CommonButtonToggle", "png");
    // The toggle is cut into three columns and two rows, so neither size may leave a remainder.
    EXPECT_EQ (Riffolo::Picture::Width (toggle) % 3, 0);
    EXPECT_EQ (Riffolo::Picture::Height (toggle) % 2, 0);
    EXPECT_TRUE (resource->LoadImage ("BackgroundFooter", "png").isValid());
    for (const auto* name : { "DialogIconInfo", "DialogIconWarning" })
    {
        const auto icon = resource->LoadImage (name, "png");
        EXPECT_EQ (Riffolo::Picture::Bounds (icon), juce::Rectangle<int> (32, 32)) << name;
    }
}
