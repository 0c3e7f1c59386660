#include "tools/images/ImageAreas.h"

// The toolkit's own pictures, loaded by name through the resource loader (no catalogue group).
void AddToolkitImages (ImageEntries& entries)
{
    AddImageEntry (entries, "CommonButtonToggle", ImageKind::ButtonStrip, 16, 16, 2); // normal, over, pressed × off, on
    AddImageEntry (entries, "BackgroundFooter", ImageKind::Background, 970, 40); // the transport bar's strip; the alert box only asks for it
    for (auto [name, glyph] : { std::pair { "DialogIconInfo", ImageGlyph::Info }, std::pair { "DialogIconWarning", ImageGlyph::Warning } })
        AddImageEntry (entries, name, ImageKind::Icon, 32, 32).glyph = glyph;

    // Cursors over draggable modules and markers, and while dragging them (hot spots set by the views).
    for (auto [name, glyph] : { std::pair { "MouseCursorDragAvailable", ImageGlyph::Hand }, std::pair { "MouseCursorDragging", ImageGlyph::Grab } })
        AddImageEntry (entries, name, ImageKind::Cursor, 24, 24).glyph = glyph;

    AddImageEntry (entries, "ExpPedalMeterBack", ImageKind::MeterBack, 7, 94); // behind the pedal meter's LED rows
}
