#pragma once

#include <juce_core/juce_core.h>

namespace Riffolo
{
// The interface's palette, ARGB, named by role. The views and the picture generator both draw
// from it, so a colour changed here changes everywhere it plays that role.

// Text and accent.
inline constexpr juce::uint32 TextColour = 0xffcccccc;
inline constexpr juce::uint32 AnnotationColour = 0xffaaaaaa;   // dimmed text: notes, unselected entries
inline constexpr juce::uint32 SubtitleColour = 0xffbbbbbb;     // a second line under a title
inline constexpr juce::uint32 SelectedColour = 0xffffac00;     // selection, loops, peaks
inline constexpr juce::uint32 ValueEditColour = 0xffc59b0a;    // outline of a value being typed
inline constexpr juce::uint32 ValueEditHighlightColour = 0xcfc59b0a;
inline constexpr juce::uint32 FlashColour = 0x97c59b0a;        // a selector's flash when it changes
inline constexpr juce::uint32 ListSelectionFocusedColour = 0x6fc59b0a; // a list's selected rows while it has focus
inline constexpr juce::uint32 ListSelectionColour = 0x2fc59b0a;        // and while it has not

// Grounds.
inline constexpr juce::uint32 BackgroundColour = 0xff3c3c3c;
inline constexpr juce::uint32 ListGroundColour = 0xff323232;   // lists and their headers
inline constexpr juce::uint32 FieldColour = 0xff151515;        // text fields and boxes set into a panel
inline constexpr juce::uint32 FieldEdgeColour = 0xff555555;
inline constexpr juce::uint32 PanelTopColour = 0xff353535;     // a panel's gentle gradient, top to bottom
inline constexpr juce::uint32 PanelBottomColour = 0xff262626;
inline constexpr juce::uint32 LightPanelTextColour = 0xd8222222; // dark text on a light panel
inline constexpr juce::uint32 LightPanelHintColour = 0xb8222222;
inline constexpr juce::uint32 SunkenListColour = 0xff1b1b1b;   // device lists of the preferences
inline constexpr juce::uint32 ModalGroundColour = 0xff1e1e1e;  // inside a modal frame
inline constexpr juce::uint32 CardColour = 0xff2a2a2a;         // a raised card on a panel
inline constexpr juce::uint32 CardEdgeColour = 0xff5a5a5a;
inline constexpr juce::uint32 SongBandColour = 0xff212121;     // the band behind a song's details
inline constexpr juce::uint32 EditorGroundColour = 0xff181818; // an effect editor without its picture
inline constexpr juce::uint32 PlaceholderColour = 0xff2f2f2f;
inline constexpr juce::uint32 PlaceholderEdgeColour = 0xff4a4a4a;
inline constexpr juce::uint32 PlaceholderTextColour = 0xff9a9a9a;
inline constexpr juce::uint32 ModalVeilColour = 0xa0000000;    // dims what lies under a modal pane
inline constexpr juce::uint32 OffMaskColour = 0x61000000;      // dims a section that is switched off
inline constexpr juce::uint32 WindowBackdropColour = 0xffd3d3d3; // behind a top-level window's content

// Frames, lines and bevels.
inline constexpr juce::uint32 FrameOuterColour = 0xff1e1e1e;   // a three-line frame, outside in
inline constexpr juce::uint32 FrameMiddleColour = 0xff323232;
inline constexpr juce::uint32 FrameInnerColour = 0xff464646;
inline constexpr juce::uint32 GrooveDarkColour = 0xff282828;   // a three-line groove, top down
inline constexpr juce::uint32 GrooveMiddleColour = 0xff424242;
inline constexpr juce::uint32 GrooveLightColour = 0xff585858;
inline constexpr juce::uint32 SeparatorDarkColour = 0xff111111; // a toolbar's two-pixel separator
inline constexpr juce::uint32 SeparatorLightColour = 0xff4a4a4a;
inline constexpr juce::uint32 RowLineColour = 0x50000000;      // between the rows and columns of a list
inline constexpr juce::uint32 RowUnderlineColour = 0xff3c3c3c;
inline constexpr juce::uint32 EdgeShadowColour = 0xaf000000;   // a shadow cast across an edge
inline constexpr juce::uint32 EdgeLineColour = 0x2f000000;     // the same edge at rest
inline constexpr juce::uint32 BevelLightColour = 0xff606060;   // the lit top edge of a raised control
inline constexpr juce::uint32 BevelDarkColour = 0xff2d2d2d;    // its shaded sides
inline constexpr juce::uint32 ListFrameColour = 0xffb4b4b4;    // scroll bars and the library list's frame
inline constexpr juce::uint32 RimColour = 0xff1a1a1a;          // the rim of a rounded button
inline constexpr juce::uint32 ScaleTickColour = 0xff9d9d9d;
inline constexpr juce::uint32 GroupOutlineColour = 0xafbfbfbf; // a group drawn around the selection
inline constexpr juce::uint32 GroupTextColour = 0xffbfbfbf;
inline constexpr juce::uint32 FocusRingColour = 0xff0000ff;    // keyboard focus, until a view sets its own
inline constexpr juce::uint32 ModuleHoverTintColour = 0x2cffffff; // over a routing module's shape
inline constexpr juce::uint32 ModulePressTintColour = 0x35000000;
inline constexpr juce::uint32 WaveGroundColour = 0xff202020;   // the foot of a waveform's ground

// A catalog's model cells.
inline constexpr juce::uint32 CellSelectedFillColour = 0x2bf97b00;
inline constexpr juce::uint32 CellHoverFillColour = 0x1bffffff;
inline constexpr juce::uint32 CellSelectedOutlineColour = 0xffd7891b;

// A list's column headers.
inline constexpr juce::uint32 HeaderSortedVeilColour = 0x0fffffff; // over a sorted column
inline constexpr juce::uint32 HeaderHoverVeilColour = 0x1fffffff;
inline constexpr juce::uint32 HeaderPressVeilColour = 0x2fffffff;
inline constexpr juce::uint32 HeaderLineColour = 0xff646464;
inline constexpr juce::uint32 SortArrowColour = 0xff969696;

// Sliders of the look-and-feel.
inline constexpr juce::uint32 SliderThumbColour = 0xff2d86df;
inline constexpr juce::uint32 SliderTrackColour = 0x7fffffff;
inline constexpr juce::uint32 SliderGroundColour = 0xff505050;

// The level meter's blocks.
inline constexpr juce::uint32 MeterOnColour = 0xffadd8e6;
inline constexpr juce::uint32 MeterOffColour = 0xff808080;
inline constexpr juce::uint32 MeterPeakColour = 0xffff0000;  // the last block, lit

// The five program-change lanes, top down.
inline constexpr juce::uint32 LaneColours[5] = { 0xffffef03, 0xfff29300, 0xffe50e83, 0xff00a1e9, 0xff009e41 };

// Light buttons on the dark panels.
inline constexpr juce::uint32 LightButtonColour = 0xffbbbbbb;
inline constexpr juce::uint32 LightButtonOnColour = 0xff444444;
inline constexpr juce::uint32 LightButtonTextColour = 0xff222222;
inline constexpr juce::uint32 BrightButtonColour = 0xffe2e2e2;

// Lanes
inline constexpr juce::uint32 LaneMarkerColour = 0xff707070; // a program-change marker's button

// Speaker masks
inline constexpr juce::uint32 SpeakerMaskClearColour = 0x00cccccc;      // nothing drawn; the band label hidden
inline constexpr juce::uint32 SpeakerMaskLabelColour = 0xffcccccc;      // the band label while pressed
inline constexpr juce::uint32 SpeakerMaskRestColour = 0x88cccccc;       // a plain mask at rest, edge and fill
inline constexpr juce::uint32 SpeakerMaskEdgeColour = 0xffffa900;       // a plain mask's edge, hovered or pressed
inline constexpr juce::uint32 SpeakerMaskHoverFillColour = 0x88ffa900;
inline constexpr juce::uint32 SpeakerMaskPressFillColour = 0x33ffa900;
inline constexpr juce::uint32 SpeakerMaskCoverOnlyColour = 0x00ffa900;  // a speaker's mask: its cover picture alone
} // namespace Riffolo
