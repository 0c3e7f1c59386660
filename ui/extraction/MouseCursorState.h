#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Switches a component's cursor between the normal one and the two drag cursors of the bundle.
// Message thread only.
class MouseCursorState
{
public:
    enum SelectState
    {
        kNone = 0,
        kDragAvailable = 1,
        kDragging = 2
    };

    explicit MouseCursorState (juce::Component* component);

    void setMouseState (SelectState state);

    // The cursor picture of a state (null for kNone or when it failed to load).
    const juce::Image& getImage (SelectState state) const noexcept { return m_aImages[(size_t) juce::jlimit (0, 2, (int) state)]; }

private:
    juce::Component* m_pComponent;
    juce::Image m_aImages[3];
};
} // namespace Riffolo
