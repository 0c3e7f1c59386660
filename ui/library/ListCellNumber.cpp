/*
 * Draws a library row's number with a small state picture, or a coloured letter when the picture
 * did not load. Painting reads the public state, number and selection fields. The idle tick steps
 * the speaker animation and posts a message, whose handler repaints on the message thread. The
 * cells share one set of pictures, made by the first cell and deleted at shut-down.
 */
#include "ui/library/ListCellNumber.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "ui/library/ListCellLabel.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
// Indexed by the picture enum, so the names and the enumerators must keep the same order.
const char* const ListCellNumberImages::sm_asImageName[kNumImages] {
    "ListIconMissing", "ListIconSpeaker0", "ListIconSpeaker1", "ListIconSpeaker2", "ListIconSelectedEffect", "ListIconSelectedPSR",
};

ListCellNumberImages* ListCellNumber::sm_pImages = nullptr;

ListCellNumberImages::ListCellNumberImages()
{
    for (int i = 0; i < kNumImages; ++i)
        m_aImages[i] = Picture::Load (sm_asImageName[i]);
}

ListCellNumberImages::~ListCellNumberImages()
{
    // A cell painted after this falls back to the letter instead of reading deleted pictures.
    if (ListCellNumber::sm_pImages == this)
        ListCellNumber::sm_pImages = nullptr;
}

ListCellNumber::ListCellNumber (juce::Component& owner) : m_owner (owner)
{
    if (sm_pImages == nullptr)
        sm_pImages = new ListCellNumberImages();
    setInterceptsMouseClicks (false, false);
    m_registration.Register (this);
}

ListCellNumber::~ListCellNumber() = default;

void ListCellNumber::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool focusedSelection = m_bSelected && m_owner.hasKeyboardFocus (true);

    // The number keeps clear of 15 pixels at the right: in a 40-pixel column it ends at 25, and in
    // a column under 31 pixels it is dropped.
    if (m_iNumber > 0 && w >= 31)
    {
        g.setColour (juce::Colours::white);
        g.setFont (FontManager::listCell());
        g.drawText (juce::String (m_iNumber), 0, 1, w - 15, h, juce::Justification::centredRight, true);
    }

    int image = -1;
    juce::String letter;
    juce::Colour colour;
    switch (m_iState)
    {
        case kPlayerSong: image = ListCellNumberImages::kSpeaker0 + m_iFrame; letter = "P"; colour = juce::Colours::blue; break;
        case kGuitarProgram: image = ListCellNumberImages::kSelectedEffect; letter = "E"; colour = juce::Colours::red; break;
        case kPSRProgram: image = ListCellNumberImages::kSelectedPSR; letter = "G"; colour = juce::Colours::purple; break;
        case kInvalid: image = ListCellNumberImages::kMissing; letter = "X"; colour = juce::Colours::black; break;
        default: break;
    }
    if (image >= 0)
    {
        const auto& picture = sm_pImages != nullptr ? sm_pImages->m_aImages[image] : juce::Image();
        if (picture.isValid())
        {
            // A picture 32 pixels high gives frames of 16; in a 20-pixel row the frame is drawn 2
            // pixels from the top.
            const int iw = Picture::Width (picture), fh = Picture::Height (picture) / 2;
            Picture::DrawCell (g, picture, 0, focusedSelection ? 1 : 0, iw, fh, w - iw - 2, (h - fh) / 2);
        }
        else
        {
            g.setColour (colour);
            g.drawText (letter, 0, 0, w, h, juce::Justification::centredRight, true);
        }
    }

    ListCellLabel::PaintSeparator (g, w, h);
}

void ListCellNumber::handleMessage (const juce::Message& message)
{
    if (auto* m = dynamic_cast<const CHVLMessage*> (&message))
        if (m->m_iID == kRepaintMessage)
            repaint();
}

void ListCellNumber::guiIdle200()
{
    if (m_iState != kPlayerSong)
        return;
    int frame = 0;
    auto* player = CRFAudioPlayerManager::GetInstance();
    if (player != nullptr && player->GetPlayingStatus() == 2)
    {
        // Ten ticks to a frame: the counter going from 9 to 10 turns frame 0 into 1, and 29 wraps
        // to 0.
        m_iCounter = (m_iCounter + 1) % 30;
        frame = m_iCounter / 10;
    }
    if (frame != m_iFrame)
    {
        m_iFrame = frame;
        postMessage (new CHVLMessage (kRepaintMessage, 0, 0, nullptr));
    }
}
} // namespace Riffolo
