#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the pedal settings pane puts its children, in the pane's 396 x 334 points. The pane lays
// itself out from here and the picture generator draws the background's wells and captions from
// the same places, so the two always meet.
namespace PedalSettingsLayout
{
struct Box
{
    int x, y, w, h;

    juce::Rectangle<int> toRectangle() const noexcept { return { x, y, w, h }; }
    juce::Rectangle<float> toFloat() const noexcept { return toRectangle().toFloat(); }
};

struct Spot
{
    int x, y;

    juce::Point<int> toPoint() const noexcept { return { x, y }; }
};

inline constexpr int kWidth = 396;
inline constexpr int kHeight = 334;

// The foot switches' menus: a value text laid over its click area, which sits on a well of the picture.
inline constexpr Box kTextFootSW1Target { 43, 115, 65, 16 };
inline constexpr Box kMenuFootSW1Target { 38, 107, 85, 22 };
inline constexpr Box kTextFootSW2Target { 133, 115, 65, 16 };
inline constexpr Box kMenuFootSW2Target { 128, 109, 85, 22 };
inline constexpr Box kTextFootSW1Factor { 43, 152, 52, 16 };
inline constexpr Box kMenuFootSW1Factor { 38, 146, 85, 22 };
inline constexpr Box kTextFootSW2Factor { 133, 152, 52, 16 };
inline constexpr Box kMenuFootSW2Factor { 128, 146, 85, 22 };

// The picture's wells frame the value texts, so a menu's click area may reach a point or two past
// its well (switch 1's target menu sits higher than switch 2's; a factor menu is wider than its well).
inline constexpr Box kWellFootSW1Target { 38, 109, 85, 22 };
inline constexpr Box kWellFootSW2Target { 128, 109, 85, 22 };
inline constexpr Box kWellFootSW1Factor { 38, 147, 62, 22 };
inline constexpr Box kWellFootSW2Factor { 128, 147, 62, 22 };

// The expression pedal.
inline constexpr Box kTextExpPedalTarget { 249, 77, 92, 16 };
inline constexpr Box kMenuExpPedalTarget { 243, 71, 111, 22 };
inline constexpr Box kWellExpPedalTarget { 243, 73, 111, 22 };
inline constexpr Box kExpressionPedal { 261, 147, 98, 124 };
inline constexpr Box kKnobExpPedalMin { 253, 114, 33, 33 };
inline constexpr Box kKnobExpPedalMax { 304, 114, 33, 33 };
inline constexpr Box kExpPedalMeter { 247, 153, 7, 94 };
inline constexpr Box kButtonCalib { 260, 265, 75, 20 };

// The LEDs and the switches, at their pictures' own sizes.
inline constexpr Spot kLedFootSW1 { 80, 199 };
inline constexpr Spot kLedFootSW2 { 167, 199 };
inline constexpr Spot kButtonFootSW1 { 73, 228 };
inline constexpr Spot kButtonFootSW2 { 159, 228 };
inline constexpr Spot kButtonClose { 15, 7 };

// The assignment mode's radio buttons, with the click areas over their captions in the picture.
inline constexpr Box kButtonAssignProgUpDown { 44, 58, 14, 14 };
inline constexpr Box kButtonAssignParameter { 44, 76, 14, 14 };
inline constexpr Box kLabelAssignProgUpDown { 62, 58, 144, 14 };
inline constexpr Box kLabelAssignParameter { 62, 76, 144, 14 };
} // namespace PedalSettingsLayout
