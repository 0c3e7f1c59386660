#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CHvtComponent;

// The one owner of a toolkit control learns of its events here; every operation does nothing by
// default, and the mouse operations return false (not consumed). True from a mouse operation takes
// the event over completely.
class CHvtComponentListener
{
public:
    virtual ~CHvtComponentListener() = default;

    virtual void OnHvtComponentButtonClicked (CHvtComponent*) {}
    virtual void OnHvtComponentButtonStateChanged (CHvtComponent*) {}
    virtual void OnHvtComponentButtonAction (CHvtComponent*) {}
    virtual void OnHvtComponentValueChanged (CHvtComponent*, double) {}
    virtual void OnHvtComponentValueChangedRelatively (CHvtComponent*, double) {}
    virtual void OnHvtComponentBeginEdit (CHvtComponent*) {}
    virtual void OnHvtComponentEndEdit (CHvtComponent*) {}
    virtual void OnHvtComponentEditorTextChanged (CHvtComponent*) {}
    virtual void OnHvtComponentEditorReturnKeyPressed (CHvtComponent*) {}
    virtual void OnHvtComponentEditorEscapeKeyPressed (CHvtComponent*) {}
    virtual void OnHvtComponentEditorFocusLost (CHvtComponent*) {}
    virtual void OnHvtComponentEditorTextWasEdited (CHvtComponent*) {}
    virtual void OnHvtComponentFocusGained (CHvtComponent*, juce::Component::FocusChangeType) {}
    virtual void OnHvtComponentFocusLost (CHvtComponent*, juce::Component::FocusChangeType) {}
    virtual void OnHvtComponentListBoxSelectedRowsChanged (CHvtComponent*, int) {}
    virtual void OnHvtComponentListBoxSelectedRowsDragged (CHvtComponent*, juce::Image*) {}
    virtual bool OnHvtComponentMouseMove (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseEnter (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseExit (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseDown (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseDrag (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseUp (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseDoubleClick (CHvtComponent*, const juce::MouseEvent&) { return false; }
    virtual bool OnHvtComponentMouseWheelMove (CHvtComponent*, const juce::MouseEvent&, float) { return false; }
};

// A control that reports to exactly one owner, set directly (not owned; null reports nothing).
class CHvtComponent
{
public:
    virtual ~CHvtComponent() = default;

    CHvtComponentListener* m_pListener = nullptr;
};
