// Where the body pane puts every control of every model, against a table taken from the program
// as it stood when the bundle's positions document became the only source of panel positions.
#include "EffectEditorFixture.h"

#include "testing/ui/effects/CRFFXEffectBodyPaneTestAccess.h"
#include "ui/effects/CRFFXEffectBodyPane.h"

using fxtest::EffectEditorTest;

namespace
{
// One row per model: "module model" and then, for every shown control, its kind and index with the
// position ("K0 53,46" a knob, "S" a slider, "P" a parameter button, "B" a bypass button).
const char* const kExpected[] {
#include "ControlPositionsTable.inc"
};

class ControlPositionsTableTest : public EffectEditorTest
{
protected:
    CRFFXEffectBodyPane& pane() { return *view->GetEditView()->GetPanelView()->GetBodyPane(); }

    juce::String shownPositions (int module, int model)
    {
        auto& body = pane();
        juce::String row;
        row << module << " " << model;
        const auto add = [&row] (const char* kind, int i, juce::Component& c) {
            if (c.isVisible())
                row << " " << kind << i << " " << c.getX() << "," << c.getY();
        };
        for (int i = 0; i < CRFFXEffectBodyPane::kNumControls; ++i)
        {
            add ("K", i, *CRFFXEffectBodyPaneTestAccess::knob (body, i));
            add ("S", i, *CRFFXEffectBodyPaneTestAccess::slider (body, i));
            add ("P", i, *CRFFXEffectBodyPaneTestAccess::paramButton (body, i));
        }
        for (int i = 0; i < CRFFXEffectBodyPane::kNumBypassButtons; ++i)
            add ("B", i, *CRFFXEffectBodyPaneTestAccess::bypassButton (body, i));
        return row;
    }
};
} // namespace

TEST_F (ControlPositionsTableTest, EveryModelKeepsItsControlPositions)
{
    juce::StringArray shown;
    for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
    {
        effects->SetSelectedModule (module, true);
        for (int model = 0; model < effects->GetNumModels (module); ++model)
        {
            effects->SetSelectedModel (model, module, true, true, false, true, false);
            settle();
            shown.add (shownPositions (module, model));
        }
    }
    ASSERT_EQ ((size_t) shown.size(), std::size (kExpected)) << shown.joinIntoString ("\n");
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ (shown[i], juce::String (kExpected[i]));
}
