#include "ui/effects/CatalogPanes.h"

namespace Riffolo
{
// The catalog panes live in ui/effects/catalog; until they are built in no kind has one.
std::unique_ptr<juce::Component> CreateCatalogPane (int)
{
    return nullptr;
}
} // namespace Riffolo
