/*
 * Builds one speaker from a picture, two masks and two labels, and connects the masks and labels
 * to the mediator. The face is described once and then cut into an upper and a lower area along
 * one shared line, so the two meet without a gap. The labels are owned here but lent to the masks
 * and the mediator as raw pointers, which the destructor takes back first.
 */
#include "ui/extraction/SpeakerView.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/SpeakerLayout.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// The component name matters, since text fields are looked up by it. Editing is off for single and
// double clicks, so the label only displays.
std::unique_ptr<juce::Label> makeLabel (const juce::String& name)
{
    auto label = std::make_unique<juce::Label> (name, "label text");
    label->setFont (juce::Font (15.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentWhite);
    label->setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    return label;
}
} // namespace

SpeakerView::SpeakerView (bool left) : m_bLeft (left)
{
    const juce::String side = left ? "L" : "R";
    m_pHiLabel = makeLabel ("TextEditSpeakerMask" + side + "FreqHi");
    m_pLoLabel = makeLabel ("TextEditSpeakerMask" + side + "FreqLo");
    // Added hidden and before the masks, so the labels lie beneath them in the z-order.
    addChildComponent (*m_pHiLabel);
    addChildComponent (*m_pLoLabel);
    m_pUpper = std::make_unique<MaskedSpeaker>();
    m_pLower = std::make_unique<MaskedSpeaker>();
    addAndMakeVisible (*m_pUpper);
    addAndMakeVisible (*m_pLower);
    m_imgSpeaker = Picture::Load (left ? "psr_001_speackerL" : "psr_002_speackerR");

    MaskedSpeaker::AreaInfo face;
    using namespace SpeakerLayout;
    // Mirroring turns x 44 into 193 - 44 = 149 and 191 into 2, so on the right speaker leftX is
    // greater than rightX. The names follow the left speaker, and the heights stay the same
    // because the mirror is horizontal.
    face.leftX = left ? kFaceLeftX : Mirrored (kFaceLeftX);
    face.leftTopY = kFaceLeftTopY;
    face.leftBottomY = kFaceLeftBottomY;
    face.rightX = left ? kFaceRightX : Mirrored (kFaceRightX);
    face.rightBottomY = kFaceRightBottomY;
    face.rightTopY = kFaceRightTopY;
    face.lowerBound = 0.0f;
    face.upperBound = 1.0f;
    const juce::uint32 labels[3] { SpeakerMaskClearColour, SpeakerMaskClearColour, SpeakerMaskLabelColour };
    const juce::uint32 outlines[3] { SpeakerMaskClearColour, SpeakerMaskCoverOnlyColour, SpeakerMaskCoverOnlyColour };
    // Outline and fill share one colour at each index, while the label colour changes only at
    // index 2.
    for (int s = 0; s < 3; ++s)
    {
        face.labelColour[s] = labels[s];
        face.outlineColour[s] = outlines[s];
        face.fillColour[s] = outlines[s];
    }
    face.imageName[0] = {};
    face.imageName[1] = "SpeakerCover_" + side;
    face.imageName[2] = "SpeakerCover_" + side + "-Clear";

    // The lower area keeps the face's bottom and takes the split line as its top, y 142 at leftX
    // and 123 at rightX; the upper area takes the same line as its bottom.
    auto lower = face;
    lower.leftTopY = kSplitLeftY;
    lower.rightTopY = kSplitRightY;
    lower.type = 1;
    auto upper = face;
    upper.leftBottomY = kSplitLeftY;
    upper.rightBottomY = kSplitRightY;
    upper.type = 0;
    m_pUpper->setAreaInfo (upper);
    m_pLower->setAreaInfo (lower);
    m_pUpper->setLabel (m_pHiLabel.get());
    m_pLower->setLabel (m_pLoLabel.get());
    // Comes last because it calls resized(), which uses the labels and masks unchecked.
    setSize (kWidth, kHeight);
}

SpeakerView::~SpeakerView()
{
    // The mediator is called here, so it must still exist when a view that points at it is
    // destroyed.
    if (m_pMediator != nullptr)
    {
        m_pMediator->removeLabelComponent (m_pHiLabel.get());
        m_pMediator->removeLabelComponent (m_pLoLabel.get());
    }
    m_pUpper->setLabel (nullptr);
    m_pLower->setLabel (nullptr);
}

// With null the view only forgets the mediator: nothing is registered, and the destructor then
// skips the label removal.
void SpeakerView::setMediator (PSRMediator* mediator)
{
    if (mediator != nullptr)
    {
        const PSRMediator::RegistInfo rows[] {
            { m_bLeft ? PSRMediator::kModuleLeftSpeakerLo : PSRMediator::kModuleRightSpeakerLo, m_pLower.get() },
            { m_bLeft ? PSRMediator::kModuleLeftSpeakerHi : PSRMediator::kModuleRightSpeakerHi, m_pUpper.get() },
        };
        mediator->registerColleagues (rows, 2);
        mediator->addLabelComponent (m_pHiLabel.get());
        mediator->addLabelComponent (m_pLoLabel.get());
    }
    m_pMediator = mediator;
}

void SpeakerView::paint (juce::Graphics& g)
{
    Picture::DrawInto (g, m_imgSpeaker, { 0, 0, SpeakerLayout::kWidth, SpeakerLayout::kHeight });
}

void SpeakerView::resized()
{
    // Keeps the labels close to mirror images: x 80 to 152 on the left speaker, 40 to 112 on the
    // right.
    const int x = m_bLeft ? 80 : 40;
    m_pHiLabel->setBounds (x, 24, 72, 24);
    m_pLoLabel->setBounds (x, 224, 72, 24);
    // Both masks span the whole speaker because their areas are given in speaker points, not
    // relative to their own band.
    m_pUpper->setBounds (0, 0, SpeakerLayout::kWidth, SpeakerLayout::kHeight);
    m_pLower->setBounds (0, 0, SpeakerLayout::kWidth, SpeakerLayout::kHeight);
}
} // namespace Riffolo
