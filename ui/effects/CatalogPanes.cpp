/*
 * Gets a catalog pane from the base pane's factory, initialises it and only then enables its store
 * settings.
 */
#include "ui/effects/CatalogPanes.h"

#include "ui/effects/catalog/CRFCatalogBasePane.h"

namespace Riffolo
{
std::unique_ptr<juce::Component> CreateCatalogPane (int kind)
{
    auto pane = CRFCatalogBasePane::createForKind (kind);
    if (pane != nullptr)
    {
        pane->init();
        pane->setStoreSettingsEnabled (true);
    }
    return pane;
}
} // namespace Riffolo
