// Writes the bundle's shortcut list, "Riffolo Shortcuts.pdf": every menu item of the menu bar
// definition that has a shortcut, under its menu, as one or more A4 pages of plain PDF text.
// Usage: riffolo_shortcut_list <MenuBar.xml> <output.pdf>
#include <juce_core/juce_core.h>

#include <cstdio>
#include <vector>

namespace
{
// One printed row: a heading uses only label, an item has its name in label and its shortcut in
// keys.
struct Line
{
    juce::String label, keys;
    bool heading = false;
};

// The keys as the menu shows them on this system: command and control are both Ctrl here.
juce::String describeKeys (const juce::String& shortcut, const juce::String& modifiers)
{
    // Parts are added in a fixed order whatever the order of the modifier letters, so "SC" with
    // "s" gives "Ctrl+Shift+S". 'C' and 'T' together still give a single Ctrl.
    juce::StringArray parts;
    if (modifiers.containsChar ('C') || modifiers.containsChar ('T'))
        parts.add ("Ctrl");
    if (modifiers.containsChar ('A'))
        parts.add ("Alt");
    if (modifiers.containsChar ('S'))
        parts.add ("Shift");
    // Named keys are capitalised as words, "space" to "Space"; anything else goes to upper case,
    // "f5" to "F5".
    if (shortcut == "space" || shortcut == "return" || shortcut == "left" || shortcut == "right")
        parts.add (shortcut.substring (0, 1).toUpperCase() + shortcut.substring (1));
    else
        parts.add (shortcut.toUpperCase());
    return parts.joinIntoString ("+");
}

// Appends a menu's own items first and then goes into its submenus, so a heading is followed by
// its items even where a submenu stands between them. The path grows on the way down, giving
// headings such as "File > Export".
void collect (const juce::XmlElement& menu, const juce::String& path, std::vector<Line>& lines)
{
    std::vector<Line> items;
    for (auto* child : menu.getChildIterator())
        if (child->hasTagName ("Item") && child->getStringAttribute ("ShortCut").isNotEmpty())
            items.push_back ({ child->getStringAttribute ("Name").replace ("|", " / "),
                               describeKeys (child->getStringAttribute ("ShortCut"), child->getStringAttribute ("Modifier")) });
    // A menu without shortcuts of its own gets no heading, yet its submenus are still searched.
    if (! items.empty())
    {
        lines.push_back ({ path, {}, true });
        lines.insert (lines.end(), items.begin(), items.end());
    }
    for (auto* child : menu.getChildIterator())
        if (child->hasTagName ("Menu"))
            collect (*child, path + " > " + child->getStringAttribute ("Name"), lines);
}

// Text for a PDF string: printable ASCII with the three special characters escaped.
juce::String pdfText (const juce::String& text)
{
    juce::String out;
    for (auto c : text)
    {
        // Without the backslash a bracket in a menu name could end the PDF string early or leave
        // it open.
        if (c == '(' || c == ')' || c == '\\')
            out << '\\';
        out << (c >= 32 && c < 127 ? c : juce::juce_wchar ('?'));
    }
    return out;
}

// Builds the drawing commands of one page. PDF measures y from the bottom edge, so y starts near
// the top of the 842 units and decreases. Every text has its own BT and ET, which makes each Td
// position count from the page's origin and not from the text before.
juce::String pageContent (const std::vector<Line>& lines, size_t first, size_t count, bool withTitle)
{
    juce::String s;
    int y = 790;
    if (withTitle)
    {
        s << "BT /F2 18 Tf 56 " << y << " Td (" << pdfText ("Riffolo Shortcuts") << ") Tj ET\n";
        y -= 36;
    }
    for (size_t i = first; i < first + count; ++i)
    {
        const auto& line = lines[i];
        if (line.heading)
        {
            y -= 8;
            s << "BT /F2 12 Tf 56 " << y << " Td (" << pdfText (line.label) << ") Tj ET\n";
        }
        else
        {
            s << "BT /F1 11 Tf 72 " << y << " Td (" << pdfText (line.label) << ") Tj ET\n";
            s << "BT /F1 11 Tf 340 " << y << " Td (" << pdfText (line.keys) << ") Tj ET\n";
        }
        // A line takes 17 units and a heading 8 more. A first page of 40 lines with five headings
        // has its last line at 790 - 36 - 39 * 17 - 40 = 51; check this sum before raising the
        // lines per page.
        y -= 17;
    }
    return s;
}

bool writePdf (const std::vector<Line>& lines, const juce::File& output)
{
    constexpr size_t kLinesPerPage = 40;
    // Rounds up, so 41 lines take 2 pages, and keeps one page even for an empty list.
    const size_t pages = juce::jmax ((size_t) 1, (lines.size() + kLinesPerPage - 1) / kLinesPerPage);

    // Objects: 1 catalogue, 2 page tree, 3 and 4 fonts, then a page and its content per page.
    std::vector<juce::String> objects;
    // An object's number is its place in this vector plus one, and the references are written as
    // fixed numbers, so the order of the push_back calls matters. Page p is object 5 + 2p and its
    // content 6 + 2p.
    objects.push_back ("<< /Type /Catalog /Pages 2 0 R >>");
    juce::String kids;
    for (size_t p = 0; p < pages; ++p)
        kids << (int) (5 + 2 * p) << " 0 R ";
    objects.push_back ("<< /Type /Pages /Kids [" + kids.trimEnd() + "] /Count " + juce::String ((int) pages) + " >>");
    objects.push_back ("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objects.push_back ("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    for (size_t p = 0; p < pages; ++p)
    {
        const size_t first = p * kLinesPerPage;
        // The inner minimum keeps the unsigned subtraction from wrapping below zero when first
        // lies past the end. With 41 lines the second page starts at 40 and gets 1 line.
        const auto content = pageContent (lines, first, juce::jmin (kLinesPerPage, lines.size() - juce::jmin (first, lines.size())), p == 0);
        objects.push_back ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents "
                           + juce::String ((int) (6 + 2 * p)) + " 0 R >>");
        // The length must be the exact byte count of the content, without the line break after
        // "stream".
        objects.push_back ("<< /Length " + juce::String ((int) content.getNumBytesAsUTF8()) + " >>\nstream\n" + content + "endstream");
    }

    juce::MemoryOutputStream pdf;
    pdf << "%PDF-1.4\n";
    std::vector<juce::int64> offsets;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // The position is taken before the object is written, as the cross-reference table must
        // point at its first byte. The first is 9, the length of the header line.
        offsets.push_back (pdf.getPosition());
        pdf << (int) (i + 1) << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    const auto xref = pdf.getPosition();
    // The count includes object 0, the head of the free list, hence the plus one. Each entry has
    // to be exactly 20 bytes long, which is why offsets are padded to 10 digits and a space stands
    // before the line break.
    pdf << "xref\n0 " << (int) (objects.size() + 1) << "\n0000000000 65535 f \n";
    for (const auto offset : offsets)
        pdf << juce::String (offset).paddedLeft ('0', 10) << " 00000 n \n";
    pdf << "trailer\n<< /Size " << (int) (objects.size() + 1) << " /Root 1 0 R >>\nstartxref\n" << juce::String (xref) << "\n%%EOF\n";

    // Creates the target folder if needed, since writing the file would fail without it.
    output.getParentDirectory().createDirectory();
    return output.replaceWithData (pdf.getData(), pdf.getDataSize());
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: riffolo_shortcut_list <MenuBar.xml> <output.pdf>\n");
        return 2;
    }
    // The bundle's own menu definition, not outside input.
    const auto menuBar = juce::parseXML (juce::File (juce::String::fromUTF8 (argv[1])));
    if (menuBar == nullptr)
    {
        std::fprintf (stderr, "riffolo_shortcut_list: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Line> lines;
    // Only menus directly below the root start here; collect reaches the nested ones itself and
    // would otherwise list them twice.
    for (auto* menu : menuBar->getChildWithTagNameIterator ("Menu"))
        collect (*menu, menu->getStringAttribute ("Name"), lines);
    // The command manager adds this one itself; it has no item of the definition on this system.
    lines.push_back ({ "Riffolo", {}, true });
    lines.push_back ({ "Preferences", "Ctrl+," });

    if (! writePdf (lines, juce::File (juce::String::fromUTF8 (argv[2]))))
    {
        std::fprintf (stderr, "riffolo_shortcut_list: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
