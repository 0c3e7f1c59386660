/*
 * Loads the two drag cursor pictures once and hands the matching one to the component it was built
 * for, with the normal cursor as the way back.
 */
#include "ui/extraction/MouseCursorState.h"

#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
MouseCursorState::MouseCursorState (juce::Component* component) : m_pComponent (component)
{
    m_aImages[kDragAvailable] = Picture::Load ("MouseCursorDragAvailable");
    m_aImages[kDragging] = Picture::Load ("MouseCursorDragging");
}

void MouseCursorState::setMouseState (SelectState state)
{
    if (m_pComponent == nullptr)
        return;
    if (state == kNone)
    {
        m_pComponent->setMouseCursor (juce::MouseCursor::NormalCursor);
        return;
    }
    if (state != kDragAvailable && state != kDragging)
        return;
    // A picture that failed to load leaves the cursor as it was. Otherwise half the width and half
    // the height become the hot spot, so the pointer acts at the picture's centre.
    const auto& image = m_aImages[state];
    if (image.isNull())
        return;
    // The cursor picture carries kScale pixels per point.
    m_pComponent->setMouseCursor (juce::MouseCursor (juce::ScaledImage (image, (double) Picture::kScale),
                                                     { Picture::Width (image) / 2, Picture::Height (image) / 2 }));
}
} // namespace Riffolo
