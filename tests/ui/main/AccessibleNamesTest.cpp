// The main window's knobs, sliders and buttons carry their tip as their title and help text, so
// that a screen reader names them.
#include "ui/effects/CRFFXEffectBodyPane.h"
#include "ui/player/FooterView.h"
#include "ui/sidebar/HeaderView.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"

#include "support/GuiHarness.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

namespace
{
template <typename T>
juce::Array<T*> allOf (juce::Component& root)
{
    juce::Array<T*> found;
    if (auto* c = dynamic_cast<T*> (&root))
        found.add (c);
    for (auto* child : root.getChildren())
        found.addArray (allOf<T> (*child));
    return found;
}

// What a screen reader reads: the control's title and its help text.
void expectNamedByTip (juce::Component& control, const juce::String& tip, const juce::String& what)
{
    auto* handler = control.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr) << what;
    EXPECT_EQ (handler->getTitle(), tip) << what;
    EXPECT_EQ (handler->getDescription(), tip) << what;
}
} // namespace

TEST (AccessibleNames, TheMainWindowsKnobsSlidersAndButtonsAreNamedByTheirHints)
{
    riffolo::test::RunningApp running;
    running.start();
    auto& pane = running.pane();
    auto& header = *pane.GetHeaderView();
    auto& sidebar = *pane.GetSidebarView();
    auto& editor = *pane.GetEditorView();
    auto& player = *pane.GetPlayerView();

    auto first = [] (auto controls, auto accept) -> decltype (controls.getFirst()) {
        for (auto* c : controls)
            if (accept (*c))
                return c;
        return nullptr;
    };
    auto withTip = [] (auto& c) { return c.isShowing() && c.getTooltip().isNotEmpty(); };
    auto* headerKnob = first (allOf<CRFKnob> (header), withTip);
    auto* sidebarSlider = first (allOf<CRFSlider> (sidebar), withTip);
    // An effect control's tip starts with its hint, a line break, then its value.
    auto* effectKnob = first (allOf<CRFKnob> (editor), [] (auto& c) { return c.isShowing() && c.getTooltip().contains ("\n"); });
    auto* headerButton = first (allOf<CRFTextButton> (header), withTip);
    auto* routingButton = first (allOf<CRFTextButton> (editor), withTip);
    auto* footer = riffolo::test::FindChild<Riffolo::FooterView> (player);
    ASSERT_NE (footer, nullptr);
    auto* playButton = footer->getButton ("FooterPlayPause");

    const std::pair<juce::Component*, const char*> controls[] {
        { headerKnob, "header knob" },     { sidebarSlider, "sidebar slider" }, { effectKnob, "effect knob" },
        { headerButton, "header button" }, { routingButton, "routing button" }, { playButton, "transport button" },
    };
    for (const auto& [control, what] : controls)
    {
        ASSERT_NE (control, nullptr) << what;
        expectNamedByTip (*control, dynamic_cast<juce::SettableTooltipClient&> (*control).getTooltip(), what);
    }

    // The name follows the tip when a key turns the knob, and keeps its hint.
    const auto before = effectKnob->getTooltip();
    const auto hint = before.upToFirstOccurrenceOf ("\n", false, false);
    ASSERT_TRUE (riffolo::test::PressKey (*effectKnob, juce::KeyPress (juce::KeyPress::upKey)));
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return effectKnob->getTooltip() != before; }));
    expectNamedByTip (*effectKnob, effectKnob->getTooltip(), "effect knob turned");
    EXPECT_TRUE (effectKnob->getTitle().startsWith (hint + "\n")) << effectKnob->getTitle();
    running.stop();
}
