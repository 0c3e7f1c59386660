#pragma once

#include "ui/toolkit/LayoutBox.h"

// The part-extraction editor's lower panel faces (detail, easy and instrument pages), in the
// panel's points: the picture generator draws the slider tracks, value wells, page key and strip
// bay there and the pages lay their controls out over them. Constants only.
namespace PSRPanelLayout
{
using Box = Riffolo::LayoutBox;

// A control of a page: its component name and where it sits.
struct Place
{
    const char* name;
    Box bounds;
};

constexpr int kWidth = 770;
constexpr int kHeight = 81;

// The page switch, the same on every page.
constexpr Box kPageKey { 17, 7, 39, 14 };

constexpr Place kDetailSliders[6] {
    { "sliderDetailEqLo", { 107, 13, 118, 10 } },      { "sliderDetailEqHi", { 225, 13, 118, 10 } },
    { "sliderDetailDirection", { 376, 21, 118, 10 } }, { "sliderDetailWidth", { 376, 48, 118, 10 } },
    { "sliderDetailGain", { 576, 21, 118, 10 } },      { "sliderDetailLoHiBoost", { 576, 48, 118, 10 } },
};
constexpr Place kDetailLabels[6] {
    { "TextEditFreqLow", { 120, 29, 80, 14 } },  { "TextEditFreqHi", { 244, 29, 80, 14 } },
    { "TextEditDirection", { 503, 19, 40, 14 } }, { "TextEditWidth", { 503, 46, 40, 14 } },
    { "TextEditGain", { 703, 19, 40, 14 } },     { "TextEditLoHiBoost", { 703, 47, 40, 14 } },
};
constexpr Place kEasySliders[3] {
    { "sliderEqLo", { 167, 36, 118, 10 } },
    { "sliderEqHi", { 285, 36, 118, 10 } },
    { "sliderEasyDirection", { 463, 36, 119, 10 } },
};
constexpr Place kEasyLabels[3] {
    { "TextEditEasyFreqLow", { 185, 52, 80, 14 } },
    { "TextEditEasyFreqHi", { 303, 52, 80, 14 } },
    { "TextEditEasyDirection", { 482, 52, 80, 14 } },
};

// The instrument type strip on the instrument page.
constexpr Box kInstrumentStrip { 126, 9, 522, 37 };
} // namespace PSRPanelLayout
