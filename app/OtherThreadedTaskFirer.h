#pragma once

#include "app/TaskFirer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// A task firer whose sources call it on any thread: it posts the event id as a command message of
// an invisible component, and the message thread hands it to the dispatcher in posting order. A
// message still queued when the firer is destroyed is not delivered.
class OtherThreadedTaskFirer : public juce::Component, public TaskFirer
{
public:
    struct StateId
    {
        int id = -1;
    };

    // Stores the dispatcher, then resolves the subclass's event ids.
    void setDispatcher (TaskDispatcher* dispatcher) override;
    virtual void setStateIDs() = 0;
    // Any thread; returns at once.
    virtual void stateUpdatedByIdFromOtherThread (StateId id);

    // Message thread: ids of 0 or less are dropped.
    void handleCommandMessage (int commandId) override;
};
} // namespace Riffolo
