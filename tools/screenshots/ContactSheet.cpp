// Joins the test suite's screenshots into one contact sheet:
//   riffolo_contact_sheet <screenshot folder>
// Each picture at scale 1 sits beside its copy at the larger scale, under its name, in name order;
// the sheet is written as all.png in the same folder.
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>

namespace
{
constexpr int kMargin = 16;
constexpr int kCaption = 22;
constexpr int kPairsPerRow = 2;
// Limits each single picture, not the pair: a full pair can be 1400 + 16 + 1400 = 2816 pixels
// wide.
constexpr int kMaxCellWidth = 1400;

// Either image stays invalid, with a width and height of 0, when the folder holds only the other
// one.
struct Pair
{
    juce::Image one, scaled;
};

// Shrinks only what would not fit a cell.
juce::Image fitted (const juce::Image& image)
{
    if (! image.isValid() || image.getWidth() <= kMaxCellWidth)
        return image;
    // Multiplies before dividing to keep the proportion in whole numbers: 2000 x 1000 becomes 1400
    // x 700. A very flat picture could round to a height of 0, hence the minimum of 1 below.
    const int height = image.getHeight() * kMaxCellWidth / image.getWidth();
    return image.rescaled (kMaxCellWidth, juce::jmax (1, height), juce::Graphics::highResamplingQuality);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: riffolo_contact_sheet <screenshot folder>\n";
        return 2;
    }
    // Has to live until the end of main, since images, fonts and drawing below rely on JUCE being
    // initialised.
    juce::ScopedJuceInitialiser_GUI gui;
    // A relative argument is resolved against the working directory; an absolute path is taken as
    // it is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    // The sorted map gives the name order and, walked twice below, the same index for the same
    // pair in measuring and in drawing.
    std::map<juce::String, Pair> pairs;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.png"))
    {
        const auto stem = file.getFileNameWithoutExtension();
        // Leaves out the sheet of an earlier run, which lies in the same folder.
        if (stem == "all")
            continue;
        const auto image = juce::ImageFileFormat::loadFrom (file);
        if (! image.isValid())
            continue;
        const int at = stem.lastIndexOfChar ('@');
        auto& pair = pairs[at < 0 ? stem : stem.substring (0, at)];
        (at < 0 ? pair.one : pair.scaled) = fitted (image);
    }
    if (pairs.empty())
    {
        std::cerr << "riffolo_contact_sheet: no screenshots in " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Column widths and row heights of the grid of pairs.
    std::vector<int> columnWidths (kPairsPerRow, 0);
    // Measured in a pass of its own, because the sheet's size must be known before the image can
    // be created.
    std::vector<int> rowHeights;
    int index = 0;
    for (const auto& [name, pair] : pairs)
    {
        const int column = index % kPairsPerRow;
        // Opens a new row at every second pair, so rowHeights.back() is the current row and an odd
        // last pair still gets one.
        if (column == 0)
            rowHeights.push_back (0);
        const int width = pair.one.getWidth() + (pair.scaled.isValid() ? kMargin + pair.scaled.getWidth() : 0);
        columnWidths[(size_t) column] = juce::jmax (columnWidths[(size_t) column], width);
        rowHeights.back() = juce::jmax (rowHeights.back(), kCaption + juce::jmax (pair.one.getHeight(), pair.scaled.getHeight()));
        ++index;
    }
    // Starts with the leading margin; each column and row then adds the margin that follows it.
    int sheetWidth = kMargin, sheetHeight = kMargin;
    for (int width : columnWidths)
        sheetWidth += width + kMargin;
    for (int height : rowHeights)
        sheetHeight += height + kMargin;

    juce::Image sheet (juce::Image::RGB, sheetWidth, sheetHeight, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff161616));
    g.setFont (juce::Font (15.0f));
    index = 0;
    int y = kMargin;
    for (const auto& [name, pair] : pairs)
    {
        const int column = index % kPairsPerRow;
        const int row = index / kPairsPerRow;
        int x = kMargin;
        for (int c = 0; c < column; ++c)
            x += columnWidths[(size_t) c] + kMargin;
        // Moves down only at the start of a row, by the height of the row just finished: pair 2 is
        // column 0 of row 1 and adds rowHeights[0].
        if (column == 0 && row > 0)
            y += rowHeights[(size_t) row - 1] + kMargin;
        g.setColour (juce::Colour (0xffcccccc));
        // The text box is 4 pixels lower than the caption's height, which leaves a gap above the
        // picture.
        g.drawText (name + (pair.scaled.isValid() ? "   (1 and 1.405)" : "   (1)"), x, y, columnWidths[(size_t) column], kCaption - 4,
                    juce::Justification::bottomLeft);
        g.drawImageAt (pair.one, x, y + kCaption);
        if (pair.scaled.isValid())
            g.drawImageAt (pair.scaled, x + pair.one.getWidth() + kMargin, y + kCaption);
        ++index;
    }

    const auto out = folder.getChildFile ("all.png");
    // A FileOutputStream on an existing file continues at its end, so an old sheet has to go first
    // or the new picture would land behind it.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet, stream))
    {
        std::cerr << "riffolo_contact_sheet: cannot write " << out.getFullPathName() << "\n";
        return 1;
    }
    std::cout << out.getFullPathName() << ": " << pairs.size() << " screenshots\n";
    return 0;
}
