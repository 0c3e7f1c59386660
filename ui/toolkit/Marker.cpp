/*
 * A button painted from a picture strip that is both a drag source and a drop target. Dragging it
 * starts a framework drag that carries its name, as a copy if the modifier is held at the start.
 * Drags from elsewhere are offered to m_pListener, which decides whether they are of interest and
 * receives the moves, exits and drops; the marker itself handles just the hover highlight.
 */
#include "ui/toolkit/Marker.h"

#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
Marker::Marker()
{
    setWantsKeyboardFocus (true);
    m_aimgCursor[0] = Riffolo::Picture::Load ("MouseCursorDragAvailable");
    m_aimgCursor[1] = Riffolo::Picture::Load ("MouseCursorDragging");
    setCursorImage (0);
}

Marker::~Marker() = default;

bool Marker::IsCopyDrag (const juce::ModifierKeys& mods) noexcept
{
#if JUCE_LINUX || JUCE_BSD
    return mods.isAltDown() || mods.isCtrlDown();
#else
    return mods.isAltDown();
#endif
}

// Keep this in step with IsCopyDrag: the modifier named must be one it accepts on the same
// platform. On Linux and BSD Alt works as well as the Ctrl named here.
juce::String Marker::CopyDragName()
{
#if JUCE_LINUX || JUCE_BSD
    return "Ctrl+drag";
#else
    return "Alt+drag";
#endif
}

// Index 0 is the resting cursor and 1 the dragging one; the index is not checked. A picture that
// did not load leaves the current cursor in place.
void Marker::setCursorImage (int index)
{
    if (m_aimgCursor[index].isValid())
        setMouseCursor (Riffolo::Picture::Cursor (m_aimgCursor[index], 4, 0));
}

void Marker::SetID (const juce::Uuid& id)
{
    m_ID = id;
    int flags = 0;
    auto* host = ToolkitHost::Get();
    // Either of the two lowest bits locks the marker: flags of 5 lock it, flags of 4 do not.
    // Without a host, or when the host does not find the id, it counts as unlocked.
    m_bLocked = host != nullptr && host->FindMarkerFlags (id, flags) && (flags & 0x3) != 0;
}

void Marker::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    // Besides a strip that did not load, this keeps a state count of zero away from the division
    // below.
    if (! m_imgStrip.isValid() || m_iNumStates <= 0)
    {
        juce::TextButton::paintButton (g, isMouseOver, isButtonDown);
        return;
    }

    const int column = isButtonDown ? 2 : (isMouseOver ? 1 : 0);
    const int row = GetShownRow();
    // The strip has three columns (normal, hover, pressed) and one row per state. A 90 by 80 strip
    // with 4 states has cells of 30 by 20, so hovering in row 2 draws the cell at x 30, y 40.
    const int cellW = Riffolo::Picture::Width (m_imgStrip) / 3;
    const int cellH = Riffolo::Picture::Height (m_imgStrip) / m_iNumStates;
    if (! isEnabled())
        g.setOpacity (0.5f);
    Riffolo::Picture::DrawPart (g, m_imgStrip, { column * cellW, row * cellH, cellW, cellH }, getLocalBounds());
}

void Marker::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);
    setCursorImage (1);
}

void Marker::mouseDrag (const juce::MouseEvent& e)
{
    juce::Button::mouseDrag (e);
    // Drag events keep coming while the mouse moves; the flag lets the first one start the drag,
    // and mouseExit clears it.
    if (m_bDragging || e.mods.isRightButtonDown())
        return;

    m_bDragging = true;
    setCursorImage (1);
    // Only the copy modifier at the first drag event makes the drag a copy.
    if (IsCopyDrag (e.mods))
        m_bCopying = true;

    // Drop targets receive the name as the drag's description. Without a drag container among the
    // parents no drag starts.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        container->startDragging (getName(), this, juce::ScaledImage(), false, nullptr, nullptr);
}

void Marker::mouseUp (const juce::MouseEvent& e)
{
    juce::Button::mouseUp (e);
    setCursorImage (0);
}

void Marker::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    setCursorImage (0);
    m_bDragging = false;
    m_bCopying = false;
}

bool Marker::isInterestedInDragSource (const SourceDetails& details)
{
    return m_pListener != nullptr
           && m_pListener->OnRFMarkerComponentIsInterestedInDragSource (details.description.toString(), this, details.sourceComponent.get());
}

void Marker::itemDragEnter (const SourceDetails& details)
{
    const auto document = CHVLXml::Parse (details.description.toString());
    if (document == nullptr || ! document->hasTagName ("LibraryItems"))
        return;

    const auto* item = document->getFirstChildElement();
    if (item == nullptr)
        return;

    const auto type = item->getStringAttribute ("Type");
    // The first element alone decides the highlight, whatever follows it. The lock suppresses just
    // this highlight; moves and drops are still reported to the listener.
    if (! m_bLocked && (type == "Effect" || type == "PSR"))
    {
        m_bDragHover = true;
        repaint();
    }
}

void Marker::itemDragMove (const SourceDetails& details)
{
    if (m_pListener != nullptr)
        m_pListener->OnRFMarkerComponentItemDragMove (details.description.toString(), this, details.sourceComponent.get(),
                                                      details.localPosition.x, details.localPosition.y);
}

void Marker::itemDragExit (const SourceDetails& details)
{
    if (m_pListener != nullptr)
        m_pListener->OnRFMarkerComponentItemDragExit (details.description.toString(), this, details.sourceComponent.get());
    m_bDragHover = false;
    repaint();
}

void Marker::itemDropped (const SourceDetails& details)
{
    // The marker is used again after this call, so the listener must not delete it while handling
    // the drop.
    if (m_pListener != nullptr)
        m_pListener->OnRFMarkerComponentItemDropped (details.description.toString(), this, details.sourceComponent.get(),
                                                     details.localPosition.x, details.localPosition.y);
    m_bDragHover = false;
    repaint();
}
} // namespace Riffolo
