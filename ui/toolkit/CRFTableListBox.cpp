/*
 * Passes drags and focus changes over a table to its listeners and scrolls the table while a drag
 * rests near its top or bottom. Entering starts the drag state, moves choose a scroll direction
 * from the pointer's height, and the 200-ms tick carries the scrolling out, because a resting
 * pointer need not send moves. Exits and drops clear the state through endDragOver, after any
 * listeners have been told.
 */
#include "ui/toolkit/CRFTableListBox.h"

#include "ui/toolkit/RFColours.h"
CRFTableListBox::CRFTableListBox (const juce::String& name, juce::TableListBoxModel* model)
    : juce::TableListBox (name, model)
{
    m_registration.Register (this);
    setAutoSizeMenuOptionShown (false);
}

CRFTableListBox::~CRFTableListBox()
{
    // Ends the registration while the table is still whole, before its members and bases are
    // destroyed.
    m_registration.Reset();
}

// Converts the scroll position, a share from 0 to 1, into hidden pixels above the view. With 100
// rows of 20, a header of 20 and a height of 420, 1600 pixels are out of view, so a position of
// 0.5 gives 800. The cast is needed because getNumRows is not const; nothing is modified.
int CRFTableListBox::GetVerticalPositionInPixels() const
{
    auto& self = const_cast<CRFTableListBox&> (*this);
    return (int) ((double) (self.getNumRows() * getRowHeight() - getHeight() + getHeaderHeight()) * self.getVerticalPosition());
}

// Takes coordinates relative to the table. The right and bottom limits are exclusive, and a scroll
// bar takes space away only while it is visible: at a width of 300 with a bar of 18, the last x
// inside is 281.
bool CRFTableListBox::IsInsideOfList (int x, int y, bool excludeScrollBars, bool excludeHeader) const
{
    auto& self = const_cast<CRFTableListBox&> (*this);
    const auto& vertical = self.getVerticalScrollBar();
    const auto& horizontal = self.getHorizontalScrollBar();
    const int w = excludeScrollBars && vertical.isVisible() ? vertical.getWidth() : 0;
    const int h = excludeScrollBars && horizontal.isVisible() ? horizontal.getHeight() : 0;
    const int top = excludeHeader ? getHeaderHeight() : 0;
    return x >= 0 && x < getWidth() - w && y >= top && y < getHeight() - h;
}

void CRFTableListBox::startDragOver()
{
    m_bDragOver = true;
    // Zero means outside both zones, so even a drag that enters right inside one begins with the
    // full delay.
    m_dScrollStep = 0.0;
    RequireRepaint();
    RequireChangeMouseCursor (juce::MouseCursor::CopyingCursor, false);
}

void CRFTableListBox::endDragOver()
{
    m_bDragOver = false;
    m_dScrollStep = 0.0;
    RequireRepaint();
    RequireChangeMouseCursor (juce::MouseCursor::NormalCursor, false);
}

// The sign of the step records the current zone: negative for the top, positive for the bottom,
// zero for neither. With a header of 20, rows of 20 and a height of 300, the top zone is y 20 to
// 39 and the bottom one starts at 281. Over the header nothing scrolls.
void CRFTableListBox::evaluateScrollZones (int y)
{
    const int rows = getNumRows();
    const int header = getHeaderHeight();
    const int rowHeight = getRowHeight();

    // An empty table has nothing to scroll, and the step below divides by the row count.
    if (rows <= 0)
    {
        m_dScrollStep = 0.0;
        return;
    }

    // Entering a zone, or switching zones, restarts the delay; staying in one does not.
    if (y >= header && y < header + rowHeight)
    {
        if (m_dScrollStep >= 0.0)
        {
            m_dScrollDelay = kScrollDelay;
            // A share of the scroll range and not a row height: 40 rows give 0.025 per tick.
            m_dScrollStep = -1.0 / rows;
        }
    }
    else if (y > getHeight() - rowHeight)
    {
        if (m_dScrollStep <= 0.0)
        {
            m_dScrollDelay = kScrollDelay;
            m_dScrollStep = 1.0 / rows;
        }
    }
    else
    {
        m_dScrollStep = 0.0;
    }
}

bool CRFTableListBox::isInterestedInDragSource (const SourceDetails&)
{
    return true;
}

void CRFTableListBox::itemDragEnter (const SourceDetails&)
{
    startDragOver();
}

void CRFTableListBox::itemDragMove (const SourceDetails& details)
{
    const auto description = details.description.toString();
    const auto position = details.localPosition;
    CallListeners ([&] (CRFTableListBoxListener& l) {
        l.OnRFTableListBoxItemDragMove (this, description, details.sourceComponent.get(), position.x, position.y);
    });
    // Done after the listeners have run, so rows they add or remove count in the new step.
    evaluateScrollZones (position.y);
}

void CRFTableListBox::itemDragExit (const SourceDetails& details)
{
    const auto description = details.description.toString();
    CallListeners ([&] (CRFTableListBoxListener& l) { l.OnRFTableListBoxItemDragExit (this, description, details.sourceComponent.get()); });
    endDragOver();
}

void CRFTableListBox::itemDropped (const SourceDetails& details)
{
    const auto description = details.description.toString();
    const auto position = details.localPosition;
    CallListeners ([&] (CRFTableListBoxListener& l) {
        l.OnRFTableListBoxItemDropped (this, description, details.sourceComponent.get(), position.x, position.y);
    });
    endDragOver();
}

bool CRFTableListBox::isInterestedInFileDrag (const juce::StringArray& files)
{
    // The listeners are asked, but the table takes every file drag.
    CallListeners ([&] (CRFTableListBoxListener& l) { l.OnRFTableListBoxIsInterestedInFileDrag (this, files); });
    return true;
}

void CRFTableListBox::fileDragEnter (const juce::StringArray&, int, int)
{
    startDragOver();
}

// Moves of a file drag only steer the scrolling; unlike item drags, they are not reported to the
// listeners.
void CRFTableListBox::fileDragMove (const juce::StringArray&, int, int y)
{
    evaluateScrollZones (y);
}

void CRFTableListBox::fileDragExit (const juce::StringArray&)
{
    endDragOver();
}

void CRFTableListBox::filesDropped (const juce::StringArray& files, int x, int y)
{
    CallListeners ([&] (CRFTableListBoxListener& l) { l.OnRFTableListBoxFilesDropped (this, files, x, y); });
    endDragOver();
}

void CRFTableListBox::guiIdle200()
{
    if (! m_bDragOver)
        return;

    // The tick that uses up the delay does not scroll yet. At an idle interval of 20, 25 ticks
    // bring 500 to 0 and the 26th makes the first step. Without a host nothing is subtracted, so
    // scrolling doesn't start.
    if (m_dScrollDelay > 0.0)
    {
        auto* host = ToolkitHost::Get();
        m_dScrollDelay -= host != nullptr ? host->GetIdleInterval() : 0;
        return;
    }

    const double p = getVerticalPosition();
    // The last step may aim slightly past 0 or 1; the list box keeps the view within its content.
    if ((p > 0.0 && m_dScrollStep < 0.0) || (p < 1.0 && m_dScrollStep > 0.0))
        setVerticalPosition (p + m_dScrollStep);
}

// Drawn over the children because the rows would otherwise cover the frame.
void CRFTableListBox::paintOverChildren (juce::Graphics& g)
{
    if (! m_bDragOver)
        return;
    g.setColour (juce::Colours::white);
    g.drawRect (getLocalBounds(), 3);
}

void CRFTableListBox::focusGained (FocusChangeType)
{
    CallListeners ([this] (CRFTableListBoxListener& l) { l.OnRFTableListBoxFocusGained (this); });
}

void CRFTableListBox::focusLost (FocusChangeType)
{
    CallListeners ([this] (CRFTableListBoxListener& l) { l.OnRFTableListBoxFocusLost (this); });
}

// Row number and selection are ignored, so all rows get the same ground. The fill must come first
// as it covers the whole cell area; the shadow fades to nothing at x = 5, exactly where its
// rectangle ends.
void CRFTableListBoxModel::paintRowBackground (juce::Graphics& g, int, int width, int height, bool)
{
    g.fillAll (juce::Colour (Riffolo::ListGroundColour));
    g.setColour (juce::Colour (Riffolo::RowLineColour));
    g.drawVerticalLine (width - 1, 0.0f, (float) height);
    g.setGradientFill (juce::ColourGradient (juce::Colour (Riffolo::EdgeShadowColour), 0.0f, 0.0f, juce::Colours::transparentBlack, 5.0f, 0.0f, false));
    g.fillRect (0, 0, 5, height);
}
