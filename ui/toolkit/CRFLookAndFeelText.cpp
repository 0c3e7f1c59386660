// Alert boxes, the tooltip and table headers.
#include "ui/toolkit/CRFLookAndFeel.h"

#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

// Paints background, icon, text and frame in that order. The icon's size decides how far the text
// moves right and which height it is centred on, so the icon has to be loaded before the text is
// placed.
void CRFLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                   juce::TextLayout& textLayout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));

    const auto type = alert.getAlertType();
    bool iconDrawn = false;
    // These starting values hold when the footer art is there but the icon does not load. The text
    // then begins 10 pixels to the right, at the top of its area.
    int shiftX = 10;
    int centreY = 0;

    // The icon is drawn only beside the footer art; with the footer missing the text keeps its area.
    if (m_imgFooter.isValid() && type != juce::MessageBoxIconType::NoIcon && m_pResource != nullptr)
    {
        // Types other than a warning, questions included, share the info icon.
        const auto icon = Riffolo::Picture::Load (type == juce::MessageBoxIconType::WarningIcon ? "DialogIconWarning"
                                                                                                 : "DialogIconInfo");
        if (icon.isValid())
        {
            Riffolo::Picture::Draw (g, icon, 10, 10);
            // A 48 by 48 icon at (10, 10) gives a shift of 58 and a centre of 34. A text 40 high
            // then starts 14 below the area's top; one 100 high would start 16 above it and is
            // held at the top.
            shiftX = Riffolo::Picture::Width (icon) + 10;
            centreY = Riffolo::Picture::Height (icon) / 2 + 10;
        }
        iconDrawn = true;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    g.setOpacity (1.0f);

    // Text beside the icon is centred on it, but never starts above its area (a tall title and
    // message would lose their top).
    if (iconDrawn)
        textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + shiftX,
                                                  juce::jmax (textArea.getY(), textArea.getY() + centreY
                                                                                   - juce::roundToInt (textLayout.getHeight()) / 2),
                                                  textArea.getWidth() - shiftX, textArea.getHeight())
                                .toFloat());
    else
        textLayout.draw (g, textArea.toFloat());

    // The frame comes last so that neither icon nor text can cover it.
    DrawMenuFrame (g, alert.getWidth(), alert.getHeight());
}

// Lays the tip out once just to measure it, then adds 28 to the width and 30 to the height as
// margin. A layout of 100 by 17 gives a tooltip of 128 by 47.
juce::Rectangle<int> CRFLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                       juce::Rectangle<int> parentArea)
{
    juce::AttributedString text;
    text.setJustification (juce::Justification::centredLeft);
    text.append (tipText, FontManager::defaultFont (14.0f), juce::Colours::black);

    juce::TextLayout layout;
    // Tips wider than 360 wrap, so long ones grow in height instead of width.
    layout.createLayout (text, 360.0f);

    return { screenPos.x + parentArea.getX(), screenPos.y + parentArea.getY(), (int) (layout.getWidth() + 28.0f),
             (int) (layout.getHeight() + 30.0f) };
}

// Paints the border over the black ground and then the text in the border's colour, centred both
// ways in the whole tooltip.
void CRFLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (Riffolo::SelectedColour));
    g.drawRect (0, 0, width, height, 2);

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, juce::Font (14.0f, juce::Font::bold), juce::Colour (Riffolo::SelectedColour));

    juce::TextLayout layout;
    // Balancing evens out the wrapped lines, so a long tip does not end in one short word on a
    // line of its own.
    layout.createLayoutWithBalancedLineLengths (s, 400.0f);
    layout.draw (g, { 0.0f, 0.0f, (float) width, (float) height });
}

// The framework paints this before the columns, which lay their state colours, line and title over
// it.
void CRFLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent&)
{
    g.fillAll (juce::Colour (Riffolo::ListGroundColour));
}

// Works from the right edge inwards: a sorted column places its arrow there first, and the arrow's
// left side then limits the title. The column flags alone decide whether there is an arrow and
// which way it points.
void CRFLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& columnName, int,
                                            int width, int height, bool isMouseOver, bool isMouseDown, int columnFlags)
{
    const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const bool backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;
    const bool sorted = forwards || backwards;

    // A sorted column always has a ground colour of its own and takes the hover colour on top of
    // it. An unsorted one shows at most one colour, with pressing taking precedence over hovering.
    if (sorted)
    {
        g.fillAll (juce::Colour (isMouseDown ? Riffolo::HeaderPressVeilColour : Riffolo::HeaderSortedVeilColour));
        if (isMouseOver)
            g.fillAll (juce::Colour (Riffolo::HeaderHoverVeilColour));
    }
    else if (isMouseDown)
    {
        g.fillAll (juce::Colour (Riffolo::HeaderPressVeilColour));
    }
    else if (isMouseOver)
    {
        g.fillAll (juce::Colour (Riffolo::HeaderHoverVeilColour));
    }

    // Columns wider than 19 give up one pixel at the right; narrower ones keep their full width
    // for the title.
    const int rightEdge = width > 19 ? width - 1 : width;
    int rightLimit = rightEdge;

    g.setColour (juce::Colour (Riffolo::HeaderLineColour));
    g.drawRect (3, height - 1, width - 6, 1, 1);

    if (sorted)
    {
        const float h = (float) height;
        const float s = h * 0.45f;
        // Swapping t between a third and two thirds of the height turns the arrow over. At h = 20,
        // forwards gives a tip at y 7.6 over a base at 14.4, so it points up; backwards exchanges
        // the two.
        const float t = forwards ? h * 0.33f : h * 0.67f;
        // At width 100 and height 20 the side s is 9, so the arrow starts at 99 - 11.25 = 87.75
        // and leaves a gap of a quarter of its size at the right. The title then has to end at 87.
        const float x0 = (float) rightEdge - 1.25f * s;
        juce::Path arrow;
        arrow.addTriangle (x0, h - t + 1.0f, x0 + 0.5f * s, t + 1.0f, x0 + s, h - t + 1.0f);
        g.setColour (juce::Colour (Riffolo::SortArrowColour));
        g.fillPath (arrow);
        rightLimit = (int) x0;
    }

    // A column with this name, in any letter case, gets no title but still has its ground, line
    // and arrow.
    if (! columnName.equalsIgnoreCase ("UseIcon"))
    {
        g.setColour (juce::Colour (Riffolo::TextColour));
        g.setFont (FontManager::listHeader());
        g.drawFittedText (columnName, 4, 2, rightLimit - 4, height, juce::Justification::centredLeft, 1);
    }
}

// --- File dialogs ---

juce::AttributedString CRFLookAndFeel::createFileChooserHeaderText (const juce::String& title, const juce::String& instructions)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    const auto colour = findColour (juce::FileChooserDialogBox::titleTextColourId);
    // Title and instructions form one string with two fonts and one colour. The blank line between
    // them is added with the instructions, so a title alone is not pushed off centre.
    s.append (title, FontManager::alertTitle(), colour);
    if (instructions.isNotEmpty())
        s.append ("\n\n" + instructions, FontManager::alertMessage(), colour);
    return s;
}

void CRFLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&, const juce::String& filename,
                                         juce::Image* icon, const juce::String& fileSizeDescription,
                                         const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected, int,
                                         juce::DirectoryContentsDisplayComponent& dcc)
{
    // The display interface is not itself a component, so it is cast across to reach colours set
    // on the list. If the cast gives null, the look-and-feel's own colours serve.
    auto* list = dynamic_cast<juce::Component*> (&dcc);
    const auto colourOf = [this, list] (int id) { return list != nullptr ? list->findColour (id) : findColour (id); };

    if (isItemSelected)
        g.fillAll (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));

    // Names start at 32, after an icon area 28 wide with a margin of 2 on each side.
    const int x = 32;
    const auto iconArea = juce::Rectangle<int> (2, 2, x - 4, height - 4);
    // Small icons keep their size and are centred; larger ones are scaled down to fit.
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
    // The file's own icon has priority. Without a valid one the row falls back to the folder or
    // document drawing made below.
    if (icon != nullptr && icon->isValid())
        g.drawImageWithin (*icon, iconArea.getX(), iconArea.getY(), iconArea.getWidth(), iconArea.getHeight(), placement, false);
    else if (auto* d = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
        d->drawWithin (g, iconArea.toFloat(), placement, 1.0f);

    const auto textColour = colourOf (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                                     : juce::DirectoryContentsDisplayComponent::textColourId);
    g.setColour (textColour);
    g.setFont ((float) height * 0.7f);

    // Rows up to 450 wide, and folders at any width, give the name the whole row and leave out
    // size and date.
    if (width <= 450 || isDirectory)
    {
        g.drawFittedText (filename, x, 0, width - x, height, juce::Justification::centredLeft, 1);
        return;
    }

    // At width 600 the name runs from 32 to 420, the size from 420 to 472 and the date from 480 to
    // 592. The 8 pixels taken off the size and the date keep them apart from each other and from
    // the edge.
    const int sizeX = juce::roundToInt ((float) width * 0.7f);
    const int dateX = juce::roundToInt ((float) width * 0.8f);
    g.drawFittedText (filename, x, 0, sizeX - x, height, juce::Justification::centredLeft, 1);

    // Size and date are secondary, but set as the library lists' cells are: readable on the dark list.
    g.setFont (FontManager::listCell());
    g.setColour (isItemSelected ? textColour : juce::Colour (Riffolo::AnnotationColour));
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
}

// Returns a new button that the caller takes ownership of, as the framework expects from this
// method.
juce::Button* CRFLookAndFeel::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // The line runs from the bottom (50, 100) to the top (50, 0), so the arrow points up, with a
    // shaft 40 thick and a head 100 wide and 50 long.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath image;
    image.setFill (juce::Colour (Riffolo::TextColour));
    image.setPath (arrow);
    // The button keeps its own copy of the drawable, so the local image may go out of scope.
    button->setImages (&image);
    return button;
}

namespace
{
// Joins the points in the order given. Unclosed paths serve as detail lines, which would otherwise
// gain a stroke back to their start.
juce::Path polyline (std::initializer_list<juce::Point<float>> points, bool closed)
{
    juce::Path path;
    bool first = true;
    for (const auto& p : points)
    {
        if (first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
        first = false;
    }
    if (closed)
        path.closeSubPath();
    return path;
}

// A list icon in the interface's colours, lit from the top left: a body with a gentle gradient and a
// darker edge, on a 100 × 100 design square.
std::unique_ptr<juce::Drawable> listIcon (const juce::Path& shape, juce::Colour top, juce::Colour bottom, const juce::Path& detail)
{
    auto group = std::make_unique<juce::DrawableComposite>();

    auto body = std::make_unique<juce::DrawablePath>();
    body->setPath (shape);
    const auto bounds = shape.getBounds();
    // Both gradient points share the same x, so the colour changes straight down over the shape's
    // own height; for the folder that is from y 22 to 84.
    body->setFill (juce::FillType (juce::ColourGradient (top, bounds.getX(), bounds.getY(), bottom, bounds.getX(), bounds.getBottom(), false)));
    body->setStrokeFill (juce::Colour (0xff1e1e1e));
    body->setStrokeType (juce::PathStrokeType (3.0f));
    // The composite deletes its children, so ownership passes to it here. The body is added before
    // the lines so that they are drawn over it.
    group->addAndMakeVisible (body.release());

    auto lines = std::make_unique<juce::DrawablePath>();
    lines->setPath (detail);
    // A drawable path is filled with black by default, which would blacken the area spanned by the
    // open lines.
    lines->setFill (juce::Colours::transparentBlack);
    lines->setStrokeFill (juce::Colour (0x66000000));
    lines->setStrokeType (juce::PathStrokeType (3.0f));
    group->addAndMakeVisible (lines.release());

    // Takes the composite's area from its children, so it has to follow both additions; drawWithin
    // scales by this area.
    group->resetBoundingBoxToContentArea();
    return group;
}
} // namespace

// Built on first use and kept for later rows. The look-and-feel owns the image, so callers must
// not delete the pointer or hold it beyond the look-and-feel's life.
const juce::Drawable* CRFLookAndFeel::getDefaultFolderImage()
{
    if (m_pFolderImage == nullptr)
        m_pFolderImage = listIcon (polyline ({ { 8, 22 }, { 38, 22 }, { 46, 30 }, { 92, 30 }, { 92, 84 }, { 8, 84 } }, true)
                                       .createPathWithRoundedCorners (4.0f),
                                   juce::Colour (0xffc8a060), juce::Colour (0xff9a7436), polyline ({ { 8, 40 }, { 92, 40 } }, false));
    return m_pFolderImage.get();
}

// Cached and owned like the folder image. The outline cuts off the top right corner, and the three
// detail points draw the fold along that cut.
const juce::Drawable* CRFLookAndFeel::getDefaultDocumentFileImage()
{
    if (m_pDocumentImage == nullptr)
        m_pDocumentImage = listIcon (polyline ({ { 22, 8 }, { 62, 8 }, { 80, 26 }, { 80, 92 }, { 22, 92 } }, true),
                                     juce::Colour (0xffe2e2e2), juce::Colour (0xffb4b4b4),
                                     polyline ({ { 62, 8 }, { 62, 26 }, { 80, 26 } }, false));
    return m_pDocumentImage.get();
}
