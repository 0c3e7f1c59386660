#pragma once

#include "ui/toolkit/LayoutBox.h"

// The item information dialog's two faces, in the dialog's points: the picture generator draws the
// row labels and the description well there and the views put their editors on them. Constants only.
namespace ItemInfoLayout
{
constexpr int kWidth = 500;
constexpr int kHeight = 430;

// The information form: the top of each row (its label and its editor), and the field height.
constexpr int kNameRow = 65;
constexpr int kSongRow = 118;
constexpr int kArtistRow = 154;
constexpr int kGuitaristRow = 190;
constexpr int kAlbumRow = 227;
constexpr int kCommentRow = 278;
constexpr int kRowHeight = 24;

// The free-form page's description field.
constexpr Riffolo::LayoutBox kDescriptionField { 27, 63, 443, 320 };
} // namespace ItemInfoLayout
