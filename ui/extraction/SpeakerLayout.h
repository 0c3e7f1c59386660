#pragma once

// The part-extraction editor's speakers, in the speaker's points: the picture generator draws the
// cabinet, its face and the band split there and the view lays its two mask areas over them. The
// left speaker is given; the right one is its mirror image. Constants only.
namespace SpeakerLayout
{
constexpr int kWidth = 193;
constexpr int kHeight = 279;

// The face, a quadrilateral between two upright edges.
constexpr float kFaceLeftX = 44.0f;
constexpr float kFaceLeftTopY = 16.0f;
constexpr float kFaceLeftBottomY = 268.0f;
constexpr float kFaceRightX = 191.0f;
constexpr float kFaceRightTopY = 8.0f;
constexpr float kFaceRightBottomY = 238.0f;

// The line between the high band above and the low band below.
constexpr float kSplitLeftY = 142.0f;
constexpr float kSplitRightY = 123.0f;

// An x of the left speaker on the right one.
constexpr float Mirrored (float x) { return (float) kWidth - x; }
} // namespace SpeakerLayout
