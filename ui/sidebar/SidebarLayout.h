#pragma once

#include "ui/toolkit/LayoutBox.h"

// Where the sidebar tools put their parts, in a tool's own points: the picture generator draws the
// faces there and the views lay their controls and lamps out over them. Constants only.
namespace SidebarLayout
{
using Box = Riffolo::LayoutBox;

constexpr int kWidth = 200;

// The tools' heights, top to bottom.
constexpr int kTunerHeight = 104;
constexpr int kPickupHeight = 94;
constexpr int kMetronomeHeight = 142;
constexpr int kDrumPlayerHeight = 100;
constexpr int kToolHeights[4] { kTunerHeight, kPickupHeight, kMetronomeHeight, kDrumPlayerHeight };

namespace Tuner
{
// A meter segment: its picture, its x adjustment and top as placed, its picture's width, and the
// cents it lights for.
struct Segment
{
    const char* image;
    int xAdjustment;
    int y;
    int width;
    int lowestCent;
    int highestCent;
};
constexpr int kNumSegments = 11;
constexpr Segment kSegments[kNumSegments] {
    { "TunerMeterL5", 1, 50, 16, -100, -41 }, { "TunerMeterL4", 1, 49, 16, -40, -34 },
    { "TunerMeterL3", 1, 47, 16, -33, -26 },  { "TunerMeterL2", 0, 47, 16, -25, -17 },
    { "TunerMeterL1", 0, 48, 16, -16, -8 },   { "TunerMeterCenter", 0, 46, 20, -7, 7 },
    { "TunerMeterR1", 0, 48, 16, 8, 16 },     { "TunerMeterR2", 0, 47, 16, 17, 25 },
    { "TunerMeterR3", -1, 47, 16, 26, 33 },   { "TunerMeterR4", -2, 49, 16, 34, 40 },
    { "TunerMeterR5", -2, 50, 16, 41, 100 },
};
// The segments run from here, side by side; every one reaches down to the same line.
constexpr int kSegmentsLeft = 9;
constexpr int kSegmentBottom = 66;

constexpr Box kCover { 7, 40, 186, 30 };
constexpr Box kLight { 10, 45, 180, 22 };
constexpr Box kPitchField { 75, 73, 41, 18 };
constexpr int kStepButtonsX = 116, kUpButtonY = 75, kDownButtonY = 83;

// The note window, the letter strip's cell (seven rows: C D E F G A B) and the sharp sign in it.
constexpr Box kNoteWindow { 150, 72, 30, 24 };
constexpr Box kNoteLetter { 157, 77, 10, 15 };
constexpr Box kSharpSign { 167, 76, 7, 8 };
static_assert (kNoteWindow.contains (kNoteLetter) && kNoteWindow.contains (kSharpSign),
               "the note window's repaint covers the letter and the sharp sign");
} // namespace Tuner

namespace Metronome
{
constexpr Box kTempoField { 56, 44, 60, 18 };
constexpr Box kBeatSelector { 56, 67, 74, 17 };
} // namespace Metronome
} // namespace SidebarLayout
