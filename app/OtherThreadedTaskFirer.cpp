/*
 * Carries state updates from any thread to the message thread as command messages; a StateId left
 * at -1 is dropped on arrival.
 */
#include "app/OtherThreadedTaskFirer.h"

namespace Riffolo
{
void OtherThreadedTaskFirer::setDispatcher (TaskDispatcher* dispatcher)
{
    TaskFirer::setDispatcher (dispatcher);
    setStateIDs();
}

void OtherThreadedTaskFirer::stateUpdatedByIdFromOtherThread (StateId id)
{
    postCommandMessage (id.id);
}

void OtherThreadedTaskFirer::handleCommandMessage (int commandId)
{
    if (commandId > 0)
        notifyStateUpdatedById (commandId);
}
} // namespace Riffolo
