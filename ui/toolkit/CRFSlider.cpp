/*
 * Draws a slider from up to three images and turns keys and drags into value changes. Painting and
 * the thumb-only repaints share getThumbBounds, so the place invalidated is the place drawn. Each
 * image paint records the enablement and size it used, plus the thumb's place if there is a thumb
 * image; ThumbRepaints compares the next full repaint request with that record and cuts it down
 * when only the thumb moved. Whoever changes the images must call updateThumbRepaints before
 * repaint, because it clears the record and so lets that repaint through whole.
 */
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/RFPicture.h"

// The framework repaints the whole slider whenever its value or range changes. With nothing but a
// thumb on a transparent ground, only the places the thumb left and took differ, so a full repaint
// is narrowed to those two while the slider's size and enablement stay as last painted.
class CRFSlider::ThumbRepaints : public juce::CachedComponentImage
{
public:
    explicit ThumbRepaints (CRFSlider& slider) : m_slider (slider) {}

    // Paints straight through without keeping a bitmap; the class serves only to intercept
    // invalidations.
    void paint (juce::Graphics& g) override { m_slider.paintEntireComponent (g, false); }
    // True lets a partial repaint go on to the window. The two partial repaints made in
    // invalidateAll come back through here, not through invalidateAll, so they neither recurse nor
    // get swallowed.
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    bool invalidateAll() override
    {
        // A change of size or enablement alters more than the thumb's place, so the full repaint
        // goes ahead.
        if (m_slider.m_paintedLook != std::make_tuple (m_slider.isEnabled(), m_slider.getWidth(), m_slider.getHeight()))
            return true;
        const auto thumb = m_slider.getThumbBounds();
        if (thumb != m_slider.m_rcPaintedThumb)
        {
            // The old place is where the last paint drew the thumb, not where the last value put
            // it. Several moves between two paints therefore still erase the thumb that is on the
            // screen.
            m_slider.repaint (m_slider.m_rcPaintedThumb);
            m_slider.repaint (thumb);
        }
        // False drops the full repaint; by now the differing places, if there are any, have been
        // requested on their own.
        return false;
    }

private:
    CRFSlider& m_slider;
};

CRFSlider::CRFSlider (const juce::String& name, const juce::Image& thumb, const juce::Image& track, const juce::Image& fill)
    : CRFValueControl (name),
      m_imgThumb (thumb),
      m_imgTrack (track),
      m_imgFill (fill)
{
    SetSizeByImage();
    updateThumbRepaints();
}

CRFSlider::~CRFSlider() = default;

// Installs or removes the repaint filter to match the present images. The slider owns the
// installed object, so setting another or null deletes it. A track or fill rules the filter out,
// since narrowing to the thumb's places would miss the fill's moving edge.
void CRFSlider::updateThumbRepaints()
{
    const bool thumbOnly = m_imgThumb.isValid() && ! m_imgTrack.isValid() && ! m_imgFill.isValid();
    const bool installed = dynamic_cast<ThumbRepaints*> (getCachedComponentImage()) != nullptr;
    // No component has a width of -1, so the next full repaint can't match this record. A new
    // thumb image of the same size in the same place is thus still redrawn.
    m_paintedLook = { false, -1, -1 };
    if (thumbOnly && ! installed)
        setCachedComponentImage (new ThumbRepaints (*this));
    else if (! thumbOnly && installed)
        setCachedComponentImage (nullptr);
}

// Turns the value into a pixel place along the track image, or along the slider itself when there
// is no track. Styles other than LinearHorizontal and LinearVertical give an empty rectangle, and
// paint then draws no thumb.
juce::Rectangle<int> CRFSlider::getThumbBounds() const
{
    if (! m_imgThumb.isValid())
        return {};
    const double range = getMaximum() - getMinimum();
    // The share of the range covered, from 0 to 1. An empty range counts as 0 and avoids a
    // division by zero.
    const double p = range > 0.0 ? (juce::jlimit (getMinimum(), getMaximum(), getValue()) - getMinimum()) / range : 0.0;
    const bool vertical = getSliderStyle() == juce::Slider::LinearVertical;
    const int trackLength = m_imgTrack.isValid() ? (vertical ? Riffolo::Picture::Height (m_imgTrack) : Riffolo::Picture::Width (m_imgTrack))
                                                 : (vertical ? getHeight() : getWidth());
    const auto thumb = Riffolo::Picture::Bounds (m_imgThumb);
    // The thumb's own width is taken off so that it ends flush with the track: a track of 100 and
    // a thumb of 10 at half the range give 90 * 0.5 = 45.
    if (getSliderStyle() == juce::Slider::LinearHorizontal)
        return thumb.withPosition ((int) ((double) (trackLength - thumb.getWidth()) * p), 0);
    if (vertical)
    {
        // Vertical sliders grow upwards, so the maximum lies at y = 0. With a track of 120, a
        // thumb of 20 and a quarter of the range, travel is 100 and y is 100 - 25 = 75.
        const double travel = (double) (trackLength - thumb.getHeight());
        return thumb.withPosition (m_iThumbX, (int) (travel - p * travel));
    }
    return {};
}

void CRFSlider::SetImage (const juce::Image& thumb, const juce::Image& track, const juce::Image& fill, bool resize)
{
    m_imgThumb = thumb;
    m_imgTrack = track;
    m_imgFill = fill;
    if (resize)
        SetSizeByImage();
    updateThumbRepaints();
    repaint();
}

void CRFSlider::SetSizeByImage()
{
    for (const auto* image : { &m_imgTrack, &m_imgFill, &m_imgThumb })
        if (image->isValid())
        {
            setSize (Riffolo::Picture::Width (*image), Riffolo::Picture::Height (*image));
            return;
        }
}

// The base class stores the composed text first, because both calls after it read it back through
// getTooltip.
void CRFSlider::setTooltip (const juce::String& text)
{
    juce::Slider::setTooltip (ComposeTip (m_sHint, TranslateLinefeed (text)));
    NameForScreenReader (*this, getTooltip());
    UpdateTooltipWithoutTimer (getTooltip());
}

void CRFSlider::paint (juce::Graphics& g)
{
    if (! m_imgThumb.isValid() && ! m_imgTrack.isValid() && ! m_imgFill.isValid())
    {
        juce::Slider::paint (g);
        return;
    }

    const double range = getMaximum() - getMinimum();
    const double p = range > 0.0 ? (juce::jlimit (getMinimum(), getMaximum(), getValue()) - getMinimum()) / range : 0.0;
    const bool enabled = isEnabled();

    g.setOpacity (enabled ? 1.0f : 0.5f);
    if (m_imgTrack.isValid())
        Riffolo::Picture::Draw (g, m_imgTrack, 0, 0);

    if (m_imgFill.isValid())
    {
        // The fill is cut at the value from the left, whatever the slider's style: 200 pixels at a
        // quarter of the range show the first 50. Source and target are the same rectangle, so the
        // picture is cropped and not squeezed.
        const int w = (int) ((double) Riffolo::Picture::Width (m_imgFill) * p);
        const juce::Rectangle<int> filled (w, Riffolo::Picture::Height (m_imgFill));
        g.setOpacity (enabled ? 0.8f : 0.4f);
        Riffolo::Picture::DrawPart (g, m_imgFill, filled, filled);
    }

    if (m_imgThumb.isValid())
    {
        g.setOpacity (enabled ? 1.0f : 0.5f);
        const auto thumb = getThumbBounds();
        if (! thumb.isEmpty())
            Riffolo::Picture::Draw (g, m_imgThumb, thumb.getX(), thumb.getY());
        // Recorded even when empty, so a thumb that is no longer drawn leaves no stale place
        // behind.
        m_rcPaintedThumb = thumb;
    }
    m_paintedLook = { enabled, getWidth(), getHeight() };
}

// Moves the value by delta and stops at the end it moves towards. The value changes at once while
// listeners hear of it later, which is why keyPressed can read the new value straight after the
// call.
void CRFSlider::step (double delta)
{
    const double target = delta > 0.0 ? juce::jmin (getMaximum(), getValue() + delta) : juce::jmax (getMinimum(), getValue() + delta);
    juce::Slider::setValue (target, juce::sendNotificationAsync);
}

bool CRFSlider::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key to the parent components.
    if (! isEnabled() || ! getWantsKeyboardFocus())
        return false;

    const int code = key.getKeyCode();
    const double interval = getInterval();

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        const double delta = code == juce::KeyPress::rightKey ? interval : -interval;
        const double end = delta > 0.0 ? getMaximum() : getMinimum();

        // Repeats single steps until the shown text changes: the tooltip, or the value text when the
        // view updates the tooltip only later (its listeners are told asynchronously).
        for (;;)
        {
            const auto tipBefore = getTooltip();
            const auto textBefore = getTextFromValue (getValue());
            step (delta);
            const bool changed = tipBefore != getTooltip() || textBefore != getTextFromValue (getValue());
            // Ends after one step unless repeating is wanted. The end of the range and an interval
            // of 0 must also stop the loop, since neither can bring a new text. With an interval
            // of 1 and a text that changes every 5 units, one press of Right at 10 runs through 11
            // to 14 and stops at 15.
            if (! m_bStepUntilTextChanges || changed || getValue() == end || interval <= 0.0)
                break;
        }
    }
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        // Up and Down take one larger step and never repeat. Going down, setValue itself holds the
        // value at the minimum.
        const double delta = interval * m_dKeyStepFactor;
        if (code == juce::KeyPress::upKey)
            juce::Slider::setValue (juce::jmin (getMaximum(), getValue() + delta), juce::sendNotificationAsync);
        else
            juce::Slider::setValue (getValue() - delta, juce::sendNotificationAsync);
    }
    else
    {
        setVelocityBasedMode (false);
        return false;
    }

    ShowTipAfterKey();
    return true;
}

// The framework calls this for the slider's own focus as well as for its children's. Only the Tab
// key brings up the tooltip, as there need be no pointer hovering over the slider then.
void CRFSlider::focusOfChildComponentChanged (FocusChangeType cause)
{
    if (cause == focusChangedByTabKey)
        UpdateTooltipWithoutTimer (getTooltip());
    juce::Slider::focusOfChildComponentChanged (cause);
}

void CRFSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Read anew on each drag event, so pressing or releasing Shift in mid-drag switches the mode.
    // The mode must be set before the base class handles the event. Holding Ctrl, Alt or Command
    // swaps the two modes.
    m_bVelocityMode = e.mods.isShiftDown();
    setVelocityBasedMode (m_bVelocityMode);
    setVelocityModeParameters (m_bVelocityMode ? 0.1 : 1.0, m_bVelocityMode ? 2 : 1, 0.0, true,
                               juce::ModifierKeys::ctrlAltCommandModifiers);
    juce::Slider::mouseDrag (e);
    ShowTooltipForciblyIfInterval (true);
}

void CRFSlider::mouseUp (const juce::MouseEvent& e)
{
    m_bVelocityMode = false;
    setVelocityBasedMode (false);
    // A velocity drag lets the pointer travel beyond the screen's edges; that is ended here, with
    // the mode itself, so the next drag starts plain.
    e.source.enableUnboundedMouseMovement (false);
    juce::Slider::mouseUp (e);
}
