#pragma once

#include "ui/toolkit/CRFTextButton.h"

// A module of the routing view: a button that paints its module picture in several looks (pointer
// over, pressed, bypassed, connected or turned aside when disconnected, toggled) and that the user
// drags to reorder the chain. It is itself the drag-and-drop container of its own drags' images;
// drags start in the nearest container above its parent.
//
// Threads: message thread only.
class CRFFXModule : public juce::DragAndDropContainer, public CRFTextButton
{
public:
    static constexpr int kMargin = 20;
    static constexpr float kDisconnectedAngle = 5.5292034f;

    explicit CRFFXModule (bool shadow = true);
    ~CRFFXModule() override;

    // A null image changes nothing; otherwise the name, the picture and its two overlays, and with
    // resize the size (picture plus the margin on every side).
    void SetImage (const juce::Image& image, const juce::String& name, bool resize);
    // Index 0: over a draggable module; 1: pressed and dragging. Other indices and null images are ignored.
    void SetMouseCursorImage (int index, const juce::Image& image);
    void Connect();
    void Disconnect();
    bool IsConnected() const noexcept { return m_bConnected; }
    bool IsDragging() const noexcept { return m_bDragging; }
    int GetDrawWidth() const noexcept { return m_iDrawWidth; }

    virtual void SetImageComplex (const juce::Image&) {}
    virtual void EnableBypass (bool bypass) { m_bBypass = bypass; }
    virtual void PaintComplex (juce::Graphics&) {}
    virtual void ResizedComplex() {}

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::String m_sImageName;
    bool m_bDraggable = true;
    int m_iGrabX = 0;
    int m_iGrabY = 0;

private:
    friend struct CRFFXModuleTestAccess;

    void PaintButtonNormal (juce::Graphics&);
    void PaintButtonOver (juce::Graphics&);
    void PaintButtonDown (juce::Graphics&);
    void paintWithOverlay (juce::Graphics&, const juce::Image& overlay, const juce::Image& tilted);
    void PaintButtonDisabled (juce::Graphics&);
    void drawUpright (juce::Graphics&, const juce::Image&);
    void drawTilted (juce::Graphics&, const juce::Image&);
    void setCursorImage (int index, juce::Point<int> hotSpot);

    juce::Image m_imgModule;
    juce::Image m_imgHover;
    juce::Image m_imgPress;
    juce::Image m_aimgCursor[2];
    int m_iDrawWidth = 0;
    int m_iDrawHeight = 0;
    juce::DropShadowEffect m_shadow;
    bool m_bDragging = false;
    bool m_bBypass = false;
    bool m_bConnected = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFFXModule)
};
