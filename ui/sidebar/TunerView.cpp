/*
 * Shows the tuner manager's reading as a note letter, a sharp sign and a row of fading meter
 * segments, and edits the reference pitch. Tuner callbacks carry no data into the view: each one
 * repaints the note area and calls updateMeters, and both read the current state through
 * readTuner. Step buttons and typed text meet in setCalibration, which clamps the value before
 * storing it. customize must have run before any update, because the meter code expects all
 * segments to exist.
 */
#include "ui/sidebar/TunerView.h"

#include "audio/tuner/CRFTunerManager.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/toolkit/RFPicture.h"

using namespace Riffolo;
namespace Layout = SidebarLayout::Tuner;

// Maps twelve semitones to seven letters, a sharp sharing the row of the note below it: note 6
// gives row 3 (F), and IsSharp adds the sign. A note out of range falls back to row 0.
int TunerView::NoteRow (int note) noexcept
{
    static const int rows[12] { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    return juce::isPositiveAndBelow (note, 12) ? rows[note] : 0;
}

bool TunerView::IsSharp (int note) noexcept
{
    return note == 1 || note == 3 || note == 6 || note == 8 || note == 10;
}

// The base class is built first, so m_pEffectManager is already set when m_calibration uses it.
TunerView::TunerView (CRFTunerManager* tuner, CRFEffectManager* effects)
    : SidebarTemplateView (effects),
      m_pTunerManager (tuner != nullptr ? tuner : CRFTunerManager::GetInstance()),
      m_calibration (*m_pEffectManager, kUnit, CRFEffectManager::kTunerCalibration)
{
}

TunerView::~TunerView()
{
    // The listener goes first, so the light cannot call back into a view that is being destroyed.
    // The animator is shared by the whole desktop, so fades still running are cancelled while
    // their components exist.
    if (m_pMeterLight != nullptr)
    {
        m_pMeterLight->removeComponentListener (this);
        juce::Desktop::getInstance().getAnimator().cancelAnimation (m_pMeterLight.get(), false);
    }
    for (auto* segment : m_apSegments)
        juce::Desktop::getInstance().getAnimator().cancelAnimation (segment, false);
}

void TunerView::customize()
{
    m_imgCover = Picture::Load ("TunerMeterCover");
    m_imgNote = Picture::Load ("TunerLedNote");
    m_imgSharp = Picture::Load ("TunerLedSharp");

    for (const auto& info : SidebarLayout::Tuner::kSegments)
    {
        auto* segment = m_apSegments.add (new juce::ImageComponent (juce::String()));
        // Segments start hidden, since updateMeters takes a visible segment to be a lit one.
        addChildComponent (segment);
        segment->setImage (Picture::Load (info.image), juce::RectanglePlacement::stretchToFit);
        segment->setInterceptsMouseClicks (false, false);
    }

    m_pPitchField = std::make_unique<DragValueEditLabel>();
    SidebarStyles::StyleValueField (*m_pPitchField, *this, this);
    // m_pPitch is declared after the field and the calibration handle, so it is destroyed before
    // them.
    m_pPitch = std::make_unique<ParameterAttachment> (*m_pPitchField, m_calibration, m_calibration.interval());
    m_pPitch->applyRange();
    m_pPitchField->m_pListener = this;

    m_pUpButton = std::make_unique<CRFTextButton>();
    m_pDownButton = std::make_unique<CRFTextButton>();
    SidebarStyles::StyleStepButtons (*m_pUpButton, *m_pDownButton, *this, this);
    // The pitch steps on the press instead of the release, and then repeats while the button is
    // held.
    m_pUpButton->setTriggeredOnMouseDown (true);
    m_pDownButton->setTriggeredOnMouseDown (true);

    SidebarStyles::ApplyToolCursor ({ this, m_pPitchField.get(), m_pUpButton.get(), m_pDownButton.get() });

    m_imgLight = Picture::Load ("TunerMeterLed");
    m_pMeterLight = std::make_unique<CRFGeneralImageComponent> (m_imgLight);
    m_pMeterLight->addComponentListener (this);
    m_pMeterLight->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*m_pMeterLight);

    // Registered last, so that a tuner callback finds every segment in place.
    m_listening.add (m_pTunerManager, this);
}

TunerView::Reading TunerView::readTuner() const
{
    if (m_pTunerManager == nullptr)
        return {};
    return { m_pTunerManager->IsDetecting(), m_pTunerManager->GetNote(), m_pTunerManager->GetDisplayedCent() };
}

void TunerView::resized()
{
    SidebarTemplateView::resized();
    // A layout before customize has no children to place.
    if (m_pPitchField == nullptr)
        return;
    m_pPitchField->setBounds (Layout::kPitchField.toRectangle());
    m_pUpButton->setTopLeftPosition (Layout::kStepButtonsX, Layout::kUpButtonY);
    m_pDownButton->setTopLeftPosition (Layout::kStepButtonsX, Layout::kDownButtonY);

    int x = Layout::kSegmentsLeft;
    for (int i = 0; i < kNumSegments; ++i)
    {
        auto* segment = m_apSegments[i];
        const auto& image = segment->getImage();
        segment->setBounds (x + tunerInfo[i].xAdjustment, tunerInfo[i].y, Picture::Width (image), Picture::Height (image));
        // Only the picture width moves x on, so an xAdjustment shifts its own segment and not the
        // ones after it. With pictures 20 wide, the third segment starts at the left edge + 40 +
        // its own adjustment.
        x += Picture::Width (image);
    }

    if (m_pMeterLight != nullptr)
    {
        // The light greets the first layout and fades away; nothing shows it again.
        m_pMeterLight->setBounds (Layout::kLight.x, Layout::kLight.y, Picture::Width (m_imgLight), Picture::Height (m_imgLight));
        juce::Desktop::getInstance().getAnimator().fadeOut (m_pMeterLight.get(), kLightFadeMs);
    }
}

void TunerView::update()
{
    SidebarTemplateView::update();
    if (m_pPitch != nullptr)
        m_pPitch->show();
    updateMeters();
}

void TunerView::updateMeters()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    const auto reading = readTuner();
    if (reading.detecting)
    {
        const float c = reading.cent;
        for (int i = 0; i < kNumSegments; ++i)
        {
            auto* segment = m_apSegments[i];
            // Both ends of the range count. A segment already visible is skipped, so repeated
            // readings do not restart its fade. A reading that fits no range leaves m_iLitSegment
            // as it was, and that segment stays lit.
            if ((float) tunerInfo[i].lowestCent <= c && c <= (float) tunerInfo[i].highestCent && ! segment->isVisible())
            {
                segment->setAlpha (1.0f);
                animator.fadeIn (segment, kFadeInMs);
                m_iLitSegment = i;
                break;
            }
        }
        for (int i = 0; i < kNumSegments; ++i)
            if (i != m_iLitSegment && m_apSegments[i]->isVisible())
            {
                // A segment caught halfway through fading in is raised to full opacity, so its
                // fade out starts from there.
                m_apSegments[i]->setAlpha (1.0f);
                animator.fadeOut (m_apSegments[i], kFadeOutMs);
            }
    }
    else
    {
        for (auto* segment : m_apSegments)
            if (segment->isVisible())
            {
                segment->setAlpha (1.0f);
                animator.fadeOut (segment, kFadeOutMs);
            }
    }
}

void TunerView::paint (juce::Graphics& g)
{
    SidebarTemplateView::paint (g);
    const auto reading = readTuner();
    if (! reading.detecting || m_imgNote.isNull())
        return;
    // The strip holds seven letters of equal height, one below the other, and NoteRow picks the
    // one to draw.
    const int h = Picture::Height (m_imgNote) / 7;
    const int row = NoteRow (reading.note);
    Picture::DrawCell (g, m_imgNote, 0, row, Picture::Width (m_imgNote), h, Layout::kNoteLetter.x, Layout::kNoteLetter.y);
    if (IsSharp (reading.note) && m_imgSharp.isValid())
        Picture::Draw (g, m_imgSharp, Layout::kSharpSign.x, Layout::kSharpSign.y);
}

// JUCE calls this after the children are painted, which puts the cover on top of the segments.
void TunerView::paintOverChildren (juce::Graphics& g)
{
    if (m_imgCover.isValid())
        Picture::Draw (g, m_imgCover, Layout::kCover.x, Layout::kCover.y);
}

void TunerView::setCalibration (double hz)
{
    m_calibration.set (m_calibration.clamp (hz));
}

void TunerView::buttonClicked (juce::Button* button)
{
    if (button == m_pUpButton.get() || button == m_pDownButton.get())
    {
        const double step = m_calibration.interval();
        const double value = m_calibration.value();
        // Starting from the stored value, a step of 1 at 440 gives 441 or 439; at either end of
        // the range the clamp holds the value.
        setCalibration (button == m_pUpButton.get() ? value + step : value - step);
        update();
        return;
    }
    SidebarTemplateView::buttonClicked (button);
}

void TunerView::labelTextChanged (juce::Label* label)
{
    if (label != m_pPitchField.get())
        return;
    // Text that is not a number reads as 0 and is clamped into the range like any other value. The
    // field is then refreshed, as the stored value may differ from what was typed.
    setCalibration (label->getText().getDoubleValue());
    m_pPitch->show();
}

void TunerView::editorShown (juce::Label* label, juce::TextEditor& editor)
{
    SidebarStyles::StyleInlineEditor (*label, editor);
}

void TunerView::powerButtonClicked (juce::Button* button)
{
    // On means not bypassed, so a click on a lit button passes true to bypassTuner;
    // updatePowerButton applies the same inversion when it reads the state.
    SidebarStyles::TogglePowerButton (button, [this] (bool wasOn) { effects().bypassTuner (wasOn); });
}

void TunerView::updatePowerButton()
{
    if (m_pPowerButton != nullptr)
        m_pPowerButton->SetState (effects().IsTunerBypassed() ? 0 : 1);
}

// Only the note letter is painted by the view; the segments repaint themselves as they change.
const juce::Rectangle<int> TunerView::kNoteArea = Layout::kNoteWindow.toRectangle();

void TunerView::OnRFTunerDetectionStarted (CRFTunerManager*)
{
    repaint (kNoteArea);
    updateMeters();
}

// Once the manager reports that it is not detecting, paint leaves the letter out and updateMeters
// fades every visible segment.
void TunerView::OnRFTunerDetectionStopped (CRFTunerManager*)
{
    repaint (kNoteArea);
    updateMeters();
}

void TunerView::OnRFTunerNoteChanged (CRFTunerManager*, int, int)
{
    repaint (kNoteArea);
    updateMeters();
}

// The values passed in are ignored; the meter follows GetDisplayedCent instead.
void TunerView::OnRFTunerCentChanged (CRFTunerManager*, float, float)
{
    repaint (kNoteArea);
    updateMeters();
}

void TunerView::componentVisibilityChanged (juce::Component& component)
{
    // A fade alters the light's opacity, so it is set back to full at each change of visibility.
    if (&component == m_pMeterLight.get())
        m_pMeterLight->setAlpha (1.0f);
}
