/*
 * Declares the callbacks through which the library store reports changes of its tree, its
 * selection and its saving. Each has an empty body, so a listener overrides just those it needs.
 * The manager comes first in every call, followed by the node or identifier concerned where there
 * is one.
 */
#pragma once

#include <juce_core/juce_core.h>

class CRFLibraryManager;
class CRFListData;
class CRFItemData;

// Changes of the library tree. Called on the thread that made the change, inside the store's lock.
class CRFLibraryListener
{
public:
    virtual ~CRFLibraryListener() = default;

    virtual void OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*) {}
    virtual void OnRFLibraryChanged (CRFLibraryManager*) {}
    virtual void OnRFLibraryLibraryChanged (CRFLibraryManager*, CRFListData*) {}
    virtual void OnRFLibraryLibraryAdded (CRFLibraryManager*, CRFListData*) {}
    virtual void OnRFLibraryLibraryRemoved (CRFLibraryManager*, CRFListData*) {}
    virtual void OnRFLibraryItemAdded (CRFLibraryManager*, CRFListData*, CRFItemData*) {}
    virtual void OnRFLibraryItemRemoved (CRFLibraryManager*, CRFListData*, CRFItemData*) {}
    virtual void OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData*) {}
    // The list is null when the active source list has been cleared.
    virtual void OnRFLibraryActiveSourceListChanged (CRFLibraryManager*, CRFListData*) {}
    virtual void OnRFLibraryItemRequiredToShow (CRFLibraryManager*, const juce::Uuid&) {}
    virtual void OnRFLibraryAboutToSave (CRFLibraryManager*) {}
};
