#pragma once

#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

namespace Riffolo
{
class MovableObject;

// An invisible layer that makes registered controls draggable inside their areas. It owns one
// MovableObject per registration, not the controls. Limits are in the field's coordinates, which
// coincide with those of the controls' parent (the field sits at its origin). Message thread.
class MovableField : public juce::Component
{
public:
    struct RegisterInfo
    {
        juce::Component* control;
        int left, right, top, bottom;
    };
    class MoveListener
    {
    public:
        virtual ~MoveListener() = default;
        virtual void valueChanged (int id, double& value) = 0;
    };

    MovableField();
    ~MovableField() override;

    void registerInfo (RegisterInfo& info);
    void registerInfos (RegisterInfo* infos, int count);
    PSRColleague* getColleague (int index) const;
    MovableObject* getObject (int index) const;

    // Places every control at its object's position.
    void updated();

    void paint (juce::Graphics&) override {}
    void resized() override { updated(); }
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> control;
        std::unique_ptr<MovableObject> object;
        int grabX = -1, grabY = -1;
    };

    // The entry of a registered control that an event was first delivered to, or -1.
    int entryOf (const juce::MouseEvent&) const;

    std::vector<Entry> m_entries;
    std::map<juce::Component*, int> m_index;
    int m_iDragEntry = -1;

    friend struct MovableFieldTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovableField)
};
// The position of one draggable control and its limits, as a colleague of the mediator:
// 0 "PosX", 1 "MinX", 2 "MaxX", 3 "PosY", 4 "MinY", 5 "MaxY". A drag is reported; what moves
// the control is the position the mediator sets back.
class MovableObject : public PSRParameterColleague, public MovableField::MoveListener
{
public:
    MovableObject (MovableField* field, int minX, int maxX, int minY, int maxY);

    void setParameter (int index, double& value) override;
    // Reports a drag step to the mediator.
    void valueChanged (int id, double& value) override;
    int getNumParameter() override { return 6; }
    const ParameterDescription* getParameterDescription (int index) override;

    bool isDragging() const noexcept { return m_bDragging; }
    void setDragging (bool dragging) noexcept { m_bDragging = dragging; }

private:
    ParameterDescription m_aDescriptions[6];
    MovableField* m_pField;
    bool m_bDragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovableObject)
};

} // namespace Riffolo
