#include "tools/images/ImageAreas.h"

// The toolkit's own pictures, loaded by name through the resource loader (no catalogue group).
void AddToolkitImages (ImageEntries& entries)
{
    {
        ImageEntry e;
        e.name = "CommonButtonToggle"; // normal, over, pressed × off, on
        e.kind = ImageKind::ButtonStrip;
        e.width = 16;
        e.height = 16;
        e.rows = 2;
        entries.push_back (e);
    }
    {
        ImageEntry e;
        e.name = "BackgroundFooter";
        e.kind = ImageKind::Background;
        e.width = 400;
        e.height = 40;
        entries.push_back (e);
    }
    for (auto [name, glyph] : { std::pair { "DialogIconInfo", ImageGlyph::Info }, std::pair { "DialogIconWarning", ImageGlyph::Warning } })
    {
        ImageEntry e;
        e.name = name;
        e.kind = ImageKind::Icon;
        e.width = 32;
        e.height = 32;
        e.glyph = glyph;
        entries.push_back (e);
    }

    // Cursors over draggable modules and markers, and while dragging them (hot spots set by the views).
    for (auto [name, glyph] : { std::pair { "MouseCursorDragAvailable", ImageGlyph::Hand }, std::pair { "MouseCursorDragging", ImageGlyph::Grab } })
    {
        ImageEntry e;
        e.name = name;
        e.kind = ImageKind::Cursor;
        e.width = 24;
        e.height = 24;
        e.glyph = glyph;
        entries.push_back (e);
    }
    {
        ImageEntry e;
        e.name = "ExpPedalMeterBack"; // behind the pedal meter's LED rows
        e.kind = ImageKind::MeterBack;
        e.width = 7;
        e.height = 94;
        entries.push_back (e);
    }
}
