// Copying a program-change marker by dragging it: the platform's copy modifier (Ctrl on Linux,
// where window managers take Alt+drag to move the window) or Alt, and hints that name the gesture.
#include "base/CHVLResource.h"
#include "ui/extraction/AutoChange.h"
#include "ui/toolkit/Marker.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
struct Container : juce::Component, juce::DragAndDropContainer
{
};
} // namespace

TEST (MarkerCopy, TheCopyModifierAtTheFirstDragEventCopies)
{
    using Mods = juce::ModifierKeys;
    struct Case
    {
        const char* what;
        int mods;
        bool copies;
    };
    const Case cases[] {
        { "plain", 0, false },
        { "Shift", Mods::shiftModifier, false },
        { "Alt", Mods::altModifier, true },
#if JUCE_LINUX || JUCE_BSD
        { "Ctrl", Mods::ctrlModifier, true },
        { "Ctrl+Shift", Mods::ctrlModifier | Mods::shiftModifier, true },
#endif
    };

    Container container;
    container.setBounds (100, 100, 300, 100);
    container.addToDesktop (0);
    container.setVisible (true);
    Riffolo::Marker marker;
    marker.setBounds (10, 10, 20, 20);
    container.addAndMakeVisible (marker);
    riffolo::test::PeerMouse mouse (container);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (Riffolo::Marker::IsCopyDrag (Mods (c.mods)), c.copies);
        // Through the window as the user drags: button down with the modifier, then the drag.
        mouse.Down (marker, { 5, 5 }, Mods (Mods::leftButtonModifier | c.mods));
        mouse.Drag (marker, { 12, 5 });
        EXPECT_TRUE (marker.IsDragging());
        EXPECT_EQ (marker.IsCopying(), c.copies);
        mouse.Up (marker, { 12, 5 });
        EXPECT_TRUE (riffolo::test::WaitUntil ([&container] { return ! container.isDragAndDropActive(); }));
        // The pointer leaving the marker ends the gesture.
        mouse.Move (container, { 200, 50 });
        EXPECT_FALSE (marker.IsCopying());
    }
}

TEST (MarkerCopy, TheHintsNameThePlatformsCopyGesture)
{
    setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 1);
    CHVLResource::CreateInstance();
#if JUCE_LINUX || JUCE_BSD
    const juce::String gesture = "Ctrl+drag";
#else
    const juce::String gesture = "Alt+drag";
#endif
    EXPECT_EQ (Riffolo::Marker::CopyDragName(), gesture);
    EXPECT_EQ (Riffolo::AutoChange::getBehaviorText (Riffolo::AutoChange::kHintMoveOrCopy), "Drag to move, " + gesture + " to copy");
    EXPECT_EQ (Riffolo::AutoChange::getBehaviorText (1), "Drop to move the marker here (" + gesture + " copies it)");
    for (int type = 0; type <= Riffolo::AutoChange::kHintMoveOrCopy; ++type)
    {
        const auto text = Riffolo::AutoChange::getBehaviorText (type);
        EXPECT_TRUE (text.isNotEmpty()) << type;
        EXPECT_FALSE (text.contains ("%")) << text;
        EXPECT_FALSE (text.contains ("Alt+") && gesture != "Alt+drag") << text;
    }
    CHVLResource::DestroyInstance();
}
