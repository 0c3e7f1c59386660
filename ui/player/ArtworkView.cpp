/*
 * Finds the loaded song's file through the player and the library and gives its path to an image
 * box, which loads the cover by itself and reports back through fileImageComponentChanged, from
 * where the picture goes to the parent status view.
 */
#include "ui/player/ArtworkView.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFSongData.h"
#include "ui/player/SongStatusView.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
ArtworkView::ArtworkView() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

ArtworkView::~ArtworkView()
{
    // Ends the box's loading thread and pending update before the other members go.
    m_pImage.reset();
}

void ArtworkView::customize()
{
    m_pImage = std::make_unique<Tessaro::FileImageComponent>();
    m_pImage->AddListener (this);
    addAndMakeVisible (*m_pImage);
    m_listening.add (m_pPlayer, this);
}

void ArtworkView::update()
{
    if (m_pPlayer == nullptr || m_pPlayer->isSongEmpty (false))
    {
        // An empty path brings back the placeholder, here and in the mirror.
        m_pImage->setFilePath ({});
        return;
    }
    auto* library = CRFLibraryManager::GetInstance();
    auto* item = library != nullptr ? library->GetItem (m_pPlayer->GetSongID(), {}, nullptr, true) : nullptr;
    auto* original = item != nullptr ? item->GetOriginal (true) : nullptr;
    if (auto* song = dynamic_cast<CRFSongData*> (original))
        m_pImage->setFilePath (song->GetPath());
}

void ArtworkView::resized()
{
    if (m_pImage != nullptr)
        m_pImage->setBounds (getLocalBounds());
}

void ArtworkView::paintOverChildren (juce::Graphics& g)
{
    // Drawn over the children because the image box fills the whole view and would hide it.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRect (getLocalBounds(), 3);
}

void ArtworkView::fileImageComponentChanged (juce::Image image)
{
    if (auto* status = dynamic_cast<SongStatusView*> (getParentComponent()))
        // Until a cover is shown the box hands out its bundle placeholder.
        status->setMirrorArtworkImage (image, getImageBox().isShowingPicture() ? 1 : Picture::kScale);
}
} // namespace Riffolo
