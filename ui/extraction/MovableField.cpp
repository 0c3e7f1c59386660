/*
 * Turns mouse drags on registered controls into position reports and places the controls at
 * whatever position comes back. A press records where the control was grabbed, each drag step
 * limits the new corner in screen coordinates and sends it through the control's object to the
 * mediator, and the control then takes the position stored in that object. Outside a drag, a
 * position set on an object makes the field place its controls again. The dragging flag decides
 * which of the two paths moves a control.
 */
#include "ui/extraction/MovableField.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSRPlaceholderDescription.h"

namespace Riffolo
{
MovableObject::MovableObject (MovableField* field, int minX, int maxX, int minY, int maxY) : m_pField (field)
{
    // The values pass through float, as the positions of components do.
    auto f = [] (int v) { return (double) (float) v; };
    const ParameterDescription table[6] {
        { "PosX", f (minX), f (maxX), f (minX + maxX / 2) },
        { "MinX", f (minX), f (maxX), f (minX) },
        { "MaxX", f (minX), f (maxX), f (maxX) },
        { "PosY", f (minY), f (maxY), f (minY + maxY / 2) },
        { "MinY", f (minY), f (maxY), f (minY) },
        { "MaxY", f (minY), f (maxY), f (maxY) },
    };
    m_parameters.addParameterDescriptions (table, 6);
    // The object keeps its own copy of the descriptions because setParameter narrows or widens the
    // position limits later. getParameterDescription hands out this copy, so mouseDrag sees the
    // current limits.
    for (int i = 0; i < 6; ++i)
        m_aDescriptions[i] = *m_parameters.getParameterDescription (i);
}

void MovableObject::setParameter (int index, double& value)
{
    // The value is stored first, as the cases below read it back from the store and updated()
    // reads the position from there.
    m_parameters.setParameter (index, value);
    switch (index)
    {
        // During a drag the field is not told, because mouseDrag places the dragged control itself
        // once both coordinates have been reported.
        case 0:
        case 3:
            if (m_pField != nullptr && ! m_bDragging)
                m_pField->updated();
            break;
        // Changing a limit changes the range allowed to the next drag step. It does not move the
        // control here.
        case 1: m_aDescriptions[0].minimum = m_parameters.getParameter (1); break;
        case 2: m_aDescriptions[0].maximum = m_parameters.getParameter (2); break;
        case 4: m_aDescriptions[3].minimum = m_parameters.getParameter (4); break;
        case 5: m_aDescriptions[3].maximum = m_parameters.getParameter (5); break;
        default: break;
    }
}

void MovableObject::valueChanged (int id, double& value)
{
    // With no mediator the step is dropped. The stored position then stays as it was, and
    // mouseDrag puts the control back on it.
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, id, value);
}

const IParameter::ParameterDescription* MovableObject::getParameterDescription (int index)
{
    return index >= 0 && index < 6 ? &m_aDescriptions[index] : PSRPlaceholderDescription();
}

// --- MovableField -----------------------------------------------------------------------------

MovableField::MovableField() : juce::Component ("MovableField")
{
    setSize (240, 64);
}

MovableField::~MovableField()
{
    // Controls are not owned and may have gone first, in which case the safe pointer is null.
    // Those still alive must lose this listener before the field disappears.
    for (auto& entry : m_entries)
        if (entry.control != nullptr)
            entry.control->removeMouseListener (this);
}

void MovableField::registerInfo (RegisterInfo& info)
{
    auto* c = info.control;
    if (c == nullptr)
        return;

    // Computes the range of the control's top left corner, not of its whole body. From 0 to 100
    // with a size of 20 the corner may run from 0 to 80. A control of size 120 does not fit, so it
    // is centred at 50 - 60 = -10 and both limits become -10, which pins it there.
    auto extent = [] (int low, int high, int size, int& minimum, int& maximum) {
        const int range = high - low;
        minimum = size < range ? low : (low + high) / 2 - size / 2;
        maximum = minimum + juce::jmax (0, range - size);
    };
    int minX, maxX, minY, maxY;
    extent (info.left, info.right, c->getWidth(), minX, maxX);
    extent (info.top, info.bottom, c->getHeight(), minY, maxY);

    // Removing the listener first leaves it attached once when a control is registered again. The
    // flag true also delivers events of nested children, but entryOf accepts only components that
    // were registered themselves.
    c->removeMouseListener (this);
    c->addMouseListener (this, true);
    // The index is taken before the entry is added, so it is the position the entry is about to
    // get. Entries are not removed, which keeps these indices valid.
    m_index[c] = (int) m_entries.size();
    m_entries.push_back ({ juce::Component::SafePointer<juce::Component> (c), std::make_unique<MovableObject> (this, minX, maxX, minY, maxY), -1, -1 });
}

void MovableField::registerInfos (RegisterInfo* infos, int count)
{
    for (int i = 0; i < count; ++i)
        registerInfo (infos[i]);
}

MovableObject* MovableField::getObject (int index) const
{
    return index >= 0 && index < (int) m_entries.size() ? m_entries[(size_t) index].object.get() : nullptr;
}

PSRColleague* MovableField::getColleague (int index) const
{
    return getObject (index);
}

void MovableField::updated()
{
    // Places all controls, not just the one whose position changed. Deleted controls are skipped,
    // and fractions are cut off by the conversion to int.
    for (auto& entry : m_entries)
        if (entry.control != nullptr && entry.object != nullptr)
            entry.control->setTopLeftPosition ((int) entry.object->getParameter (0), (int) entry.object->getParameter (3));
}

int MovableField::entryOf (const juce::MouseEvent& e) const
{
    // originalComponent is where the event first happened, while eventComponent could be the
    // registered parent of a nested child.
    const auto it = m_index.find (e.originalComponent);
    return it != m_index.end() ? it->second : -1;
}

void MovableField::mouseDown (const juce::MouseEvent& e)
{
    const int entry = entryOf (e);
    if (entry < 0)
        return;
    m_iDragEntry = entry;
    auto& en = m_entries[(size_t) entry];
    if (en.control == nullptr)
        return;
    // The grab offset is measured inside the control, so that the drag can subtract it and the
    // control does not jump its corner to the pointer.
    const auto inControl = e.getEventRelativeTo (en.control).getPosition();
    en.grabX = inControl.x;
    en.grabY = inControl.y;
    en.object->setDragging (true);
}

void MovableField::mouseDrag (const juce::MouseEvent& e)
{
    if (entryOf (e) < 0 || m_iDragEntry < 0 || m_iDragEntry >= (int) m_entries.size())
        return;
    auto& en = m_entries[(size_t) m_iDragEntry];
    auto* object = en.object.get();
    auto* control = en.control.getComponent();
    if (control == nullptr)
        return;

    // Screen coordinates do not shift when the control moves under the mouse, so the result does
    // not depend on the previous step.
    const auto g = e.getEventRelativeTo (control).getScreenPosition();
    const auto* dx = object->getParameterDescription (0);
    const auto* dy = object->getParameterDescription (3);
    // The width is maximum minus minimum, which makes getRight() the greatest allowed corner
    // itself. With limits 0 to 80 and the field at screen x 300 the area spans 300 to 380. A
    // pointer at 400 grabbed at 5 gives 395, is limited to 380 and becomes 80 again in the parent.
    const juce::Rectangle<int> local ((int) dx->minimum, (int) dy->minimum, (int) dx->maximum - (int) dx->minimum,
                                      (int) dy->maximum - (int) dy->minimum);
    const auto area = localAreaToGlobal (local);

    const int x = juce::jlimit (area.getX(), area.getRight(), g.x - en.grabX);
    const int y = juce::jlimit (area.getY(), area.getBottom(), g.y - en.grabY);
    juce::Point<int> corner (x, y);
    if (auto* parent = control->getParentComponent())
        corner = parent->getLocalPoint (nullptr, corner);

    // Both coordinates are reported before the control is placed, so it moves once per step and
    // not first sideways and then down.
    double px = (double) corner.x, py = (double) corner.y;
    object->valueChanged (0, px);
    object->valueChanged (3, py);

    // Reads the object and not px and py, so a position the mediator changed or refused is the one
    // shown.
    if (object->isDragging())
        control->setTopLeftPosition ((int) object->getParameter (0), (int) object->getParameter (3));
    if (auto* parent = control->getParentComponent())
        parent->repaint();
}

void MovableField::mouseUp (const juce::MouseEvent& e)
{
    if (entryOf (e) < 0 || m_iDragEntry < 0 || m_iDragEntry >= (int) m_entries.size())
        return;
    // From here on, positions set on the object reach the control through updated() again.
    m_entries[(size_t) m_iDragEntry].object->setDragging (false);
}
} // namespace Riffolo
