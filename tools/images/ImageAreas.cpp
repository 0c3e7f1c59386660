/*
 * Builds the full picture list by letting each function in one table append to the same vector, so
 * the table's order is the order of the entries.
 */
#include "tools/images/ImageAreas.h"

namespace
{
// The one list of areas.
const ImageArea kImageAreas[] {
    AddToolkitImages,
    AddEffectImages,
    AddMainWindowImages,
    AddUpdateImages,
    AddCDImportImages,
    AddPlayerImages,
    AddPreferencesImages,
    AddLaneImages,
    AddSidebarImages,
    AddLibraryImages,
    AddOnlineListImages,
    AddPartExtractionImages,
};
} // namespace

ImageEntries CollectImageEntries()
{
    ImageEntries entries;
    for (auto area : kImageAreas)
        area (entries);
    return entries;
}
