#include "ui/effects/ItemInfoOpener.h"

namespace Riffolo
{
// The dialog lives in ui/iteminfo; until it is built in there is none to open.
std::unique_ptr<juce::Component> CreateItemInfo (CRFItemData*, int, int, const juce::Uuid&, std::function<void()>)
{
    return nullptr;
}

bool IsItemInfoAvailable()
{
    return false;
}
} // namespace Riffolo
