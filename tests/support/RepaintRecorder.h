#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace riffolo::test
{
// Collects the areas a component and its children mark for repainting, in the component's own
// coordinates, as they are asked for (no display or message loop needed). Painting goes on as
// before. Installed on a component for the recorder's lifetime.
class RepaintRecorder
{
public:
    explicit RepaintRecorder (juce::Component& component) : m_component (component)
    {
        m_component.setCachedComponentImage (new Image (*this));
    }
    ~RepaintRecorder() { m_component.setCachedComponentImage (nullptr); }

    void clear() { m_areas.clear(); }
    const juce::RectangleList<int>& areas() const noexcept { return m_areas; }
    bool isEmpty() const noexcept { return m_areas.isEmpty(); }
    // The dirty areas that fall inside a child (any depth), in the recorder's coordinates.
    juce::RectangleList<int> within (juce::Component& child) const
    {
        juce::RectangleList<int> inside (m_areas);
        inside.clipTo (m_component.getLocalArea (&child, child.getLocalBounds()));
        return inside;
    }
    // A child's area (any depth) in the recorder's coordinates.
    juce::Rectangle<int> boundsOf (juce::Component& child) const { return m_component.getLocalArea (&child, child.getLocalBounds()); }

private:
    struct Image : juce::CachedComponentImage
    {
        explicit Image (RepaintRecorder& owner) : m_owner (owner) {}
        void paint (juce::Graphics& g) override { m_owner.m_component.paintEntireComponent (g, false); }
        bool invalidateAll() override
        {
            m_owner.m_areas.add (m_owner.m_component.getLocalBounds());
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            m_owner.m_areas.add (area);
            return true;
        }
        void releaseResources() override {}
        RepaintRecorder& m_owner;
    };

    juce::Component& m_component;
    juce::RectangleList<int> m_areas;

    JUCE_DECLARE_NON_COPYABLE (RepaintRecorder)
};
} // namespace riffolo::test
