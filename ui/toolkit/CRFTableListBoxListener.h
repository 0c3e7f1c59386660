#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CRFTableListBox;

// What a library table reports to its list view; positions are in the table's own coordinates, the
// description is the drag's description as text and the source is null when it no longer exists.
class CRFTableListBoxListener
{
public:
    virtual ~CRFTableListBoxListener() = default;

    virtual void OnRFTableListBoxFocusGained (CRFTableListBox*) {}
    virtual void OnRFTableListBoxFocusLost (CRFTableListBox*) {}
    virtual bool OnRFTableListBoxIsInterestedInFileDrag (CRFTableListBox*, const juce::StringArray&) { return false; }
    virtual void OnRFTableListBoxFilesDropped (CRFTableListBox*, const juce::StringArray&, int, int) {}
    virtual void OnRFTableListBoxItemDragMove (CRFTableListBox*, const juce::String&, juce::Component*, int, int) {}
    virtual void OnRFTableListBoxItemDragExit (CRFTableListBox*, const juce::String&, juce::Component*) {}
    virtual void OnRFTableListBoxItemDropped (CRFTableListBox*, const juce::String&, juce::Component*, int, int) {}
};
