#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CRFItemData;

namespace Riffolo
{
// The item information dialog as the toolbars open it: for an item, an owner kind (1 toolbar), an
// action (1 save as, 2 upload) and a list ID. The dialog calls onClose when the user is done; the
// opener deletes it later, never inside that call. Null when the dialog is not built in.
std::unique_ptr<juce::Component> CreateItemInfo (CRFItemData* item, int ownerKind, int action, const juce::Uuid& listId,
                                                 std::function<void()> onClose);
// Whether CreateItemInfo can make a dialog; the toolbars disable save as and upload otherwise.
bool IsItemInfoAvailable();
} // namespace Riffolo
