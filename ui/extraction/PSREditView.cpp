/*
 * Stacks the edit field and a mask over a painted background and keeps the field centred when the
 * width changes. initialize() loads the pictures and creates the children; until then resized()
 * has nothing to place.
 */
#include "ui/extraction/PSREditView.h"

#include "ui/extraction/PSREditField.h"
#include "ui/extraction/PSROnOffMask.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
PSREditView::PSREditView() = default;

PSREditView::~PSREditView()
{
    m_pMask.reset();
    m_pField.reset();
}

void PSREditView::initialize()
{
    // Being opaque, the view must paint its whole area itself, hence the black fill at the start
    // of paint().
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_imgBackground = Picture::Load ("psr_000_BackgroundImage");
    m_imgSide = Picture::Load ("psr_000_BackgroundSide");
    m_pMask.reset();
    m_pField.reset();
    m_pField = std::make_unique<PSREditField>();
    m_pMask = std::make_unique<PSROnOffMask>();
    addAndMakeVisible (*m_pField);
    addAndMakeVisible (*m_pMask);
    setSize (770, 415);
}

void PSREditView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    const int iw = Picture::Width (m_imgBackground);
    // With a picture 770 wide and a view of 1000, left is 500 - 385 = 115 and each side gets a
    // strip of 115. A view of 600 instead shows the picture's middle, cut from 85 on.
    if (getWidth() > iw)
    {
        // The wall and the lower strip go on beside the stage.
        const int left = getWidth() / 2 - iw / 2;
        Picture::DrawTiled (g, m_imgSide, { 0, 0, left, 415 });
        Picture::DrawTiled (g, m_imgSide, { left + iw, 0, getWidth() - left - iw, 415 });
        Picture::DrawPart (g, m_imgBackground, { 0, 0, iw, 415 }, { left, 0, iw, 415 });
    }
    else
        Picture::DrawPart (g, m_imgBackground, { iw / 2 - getWidth() / 2, 0, getWidth(), 415 }, { 0, 0, getWidth(), 415 });
}

void PSREditView::resized()
{
    // The offset may be negative: a field of 842 in a view of 770 starts at 385 - 421 = -36, so
    // both ends are cut equally.
    if (m_pField != nullptr)
        m_pField->setTopLeftPosition (getWidth() / 2 - m_pField->getWidth() / 2, 0);
    if (m_pMask != nullptr)
        m_pMask->setBounds (getLocalBounds());
}
} // namespace Riffolo
