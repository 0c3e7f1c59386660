#pragma once

#include "ui/toolkit/CRFTextButton.h"

namespace Riffolo
{
class Marker;

// The lane that owns the markers decides what drags onto them mean.
class MarkerListener
{
public:
    virtual ~MarkerListener() = default;

    virtual bool OnRFMarkerComponentIsInterestedInDragSource (const juce::String&, Marker*, juce::Component*) { return false; }
    virtual void OnRFMarkerComponentItemDragMove (const juce::String&, Marker*, juce::Component*, int, int) {}
    virtual void OnRFMarkerComponentItemDragExit (const juce::String&, Marker*, juce::Component*) {}
    virtual void OnRFMarkerComponentItemDropped (const juce::String&, Marker*, juce::Component*, int, int) {}
};

// A program-change marker on the song timeline: an image button that the user drags along its lane
// (copies with the copy modifier held at the first drag event) and onto which programs from the
// library are dropped. It reports every drag that reaches it to its one listener. A marker whose
// record's Flags has bit 0 or 1 set is locked: it shows no hover for dropped programs. The record is
// read through the toolkit host.
//
// Threads: message thread only.
class Marker : public CRFTextButton, public juce::DragAndDropTarget, public juce::DragAndDropContainer
{
public:
    Marker();
    ~Marker() override;

    // Whether a drag whose first event carries these modifiers copies the marker: Alt, and on Linux
    // Ctrl as well, since most window managers there take Alt+drag to move the window.
    static bool IsCopyDrag (const juce::ModifierKeys& mods) noexcept;
    // The copying gesture as the hints name it ("Ctrl+drag" on Linux).
    static juce::String CopyDragName();

    void SetID (const juce::Uuid& id);
    juce::Uuid GetID() const { return m_ID; }
    bool IsCopying() const noexcept { return m_bCopying; }
    bool IsDragging() const noexcept { return m_bDragging; }
    void SetListener (MarkerListener* listener) noexcept { m_pListener = listener; }

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

private:
    friend struct MarkerTestAccess;

    void setCursorImage (int index);

    MarkerListener* m_pListener = nullptr;
    juce::Uuid m_ID { juce::Uuid::null() };
    bool m_bDragHover = false;
    bool m_bDragging = false;
    bool m_bCopying = false;
    bool m_bLocked = false;
    juce::Image m_aimgCursor[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Marker)
};
} // namespace Riffolo
