/*
 * Creates the item information dialog as a component that is its own owner, so that its exit call
 * ends in the caller's onClose. A null item gives no dialog.
 */
#include "ui/effects/ItemInfoOpener.h"

#include "ui/iteminfo/ItemInfo.h"

namespace
{
// The dialog as its own owner: done, it calls the opener back, which deletes it later.
class OpenerItemInfo : public ItemInfo, private ItemInfoOwner
{
public:
    OpenerItemInfo (CRFItemData* item, int ownerKind, int action, const juce::Uuid& listId, std::function<void()> onClose)
        : ItemInfo (item, ownerKind, action, listId), m_onClose (std::move (onClose))
    {
        // Set once the base is built, this routes the dialog's exit call to exitItemInfo below.
        owner = this;
    }

private:
    void exitItemInfo() override
    {
        if (m_onClose)
            m_onClose();
    }

    std::function<void()> m_onClose;
};
} // namespace

namespace Riffolo
{
std::unique_ptr<juce::Component> CreateItemInfo (CRFItemData* item, int ownerKind, int action, const juce::Uuid& listId,
                                                 std::function<void()> onClose)
{
    if (item == nullptr)
        return nullptr;
    return std::make_unique<OpenerItemInfo> (item, ownerKind, action, listId, std::move (onClose));
}

bool IsItemInfoAvailable()
{
    return true;
}
} // namespace Riffolo
