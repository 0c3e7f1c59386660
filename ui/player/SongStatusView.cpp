/*
 * Stacks four child views in a column and rearranges them as the size changes. customize creates
 * them, resized picks an arrangement from the height left above the tempo and pitch view and
 * places each child, and paintChildren reads that stored arrangement to decide how the faint copy
 * of the cover is drawn beside the real one. The mirror image is held apart from the children, so
 * it can be set before or after they exist.
 */
#include "ui/player/SongStatusView.h"

#include "base/CHVLResource.h"
#include "ui/player/ArtworkView.h"
#include "ui/player/SongInfoView.h"
#include "ui/player/TempoPitchView.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
SongStatusView::SongStatusView()
{
    m_imgMirror = Picture::Load ("ArtworkCommon");
    m_iMirrorScale = Picture::kScale;
}

SongStatusView::~SongStatusView()
{
    removeAllChildren();
    m_pTempoPitch.reset();
    m_pSongInfo.reset();
    m_pArtwork.reset();
    m_pBlank.reset();
}

// For w = 200, a up to 149 gives 0, 150 to 299 gives 1, and 300 or more gives 2. Arrangement 1
// makes the cover a - 100 points wide, so at least 50 and less than w.
int SongStatusView::ArrangementFor (int a, int w) noexcept
{
    if (a <= 149)
        return 0;
    return a < w + 100 ? 1 : 2;
}

void SongStatusView::setDispatcher (TaskDispatcher* dispatcher)
{
    TaskFirer::setDispatcher (dispatcher);
    if (m_pSongInfo != nullptr)
        m_pSongInfo->setDispatcher (dispatcher);
}

void SongStatusView::setMirrorArtworkImage (juce::Image image, int pixelsPerPoint)
{
    m_imgMirror = image;
    // paintChildren divides by this scale, so it must be at least 1 and must change together with
    // the image.
    m_iMirrorScale = juce::jmax (1, pixelsPerPoint);
    refresh (false);
}

void SongStatusView::customize()
{
    m_pBlank = std::make_unique<BlankView>();
    m_pArtwork = std::make_unique<ArtworkView>();
    m_pSongInfo = std::make_unique<SongInfoView>();
    m_pTempoPitch = std::make_unique<TempoPitchView>();
    for (TemplateView* view : { m_pBlank.get(), (TemplateView*) m_pArtwork.get(), (TemplateView*) m_pSongInfo.get(),
                                (TemplateView*) m_pTempoPitch.get() })
    {
        view->initialize();
        addAndMakeVisible (view);
    }
}

void SongStatusView::resized()
{
    // customize creates this view last, so finding it means the other three exist too.
    if (m_pTempoPitch == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    const int tw = m_pTempoPitch->getWidth(), th = m_pTempoPitch->getHeight();
    const int a = h - th;
    m_iArrangement = ArrangementFor (a, w);

    switch (m_iArrangement)
    {
        case 0:
            m_pSongInfo->setLayoutType (0, true);
            m_pArtwork->setSize (90, 90);
            m_pBlank->setBounds (0, 90, tw, h - 90 - th);
            m_pBlank->setVisible (false);
            m_pArtwork->setBounds (0, 0, 90, 90);
            m_pSongInfo->setBounds (90, 0, w - 90, a);
            break;
        case 1:
            m_pSongInfo->setLayoutType (1, true);
            m_pBlank->setBounds (0, 0, 0, 0);
            m_pArtwork->setBounds ((w - a) / 2 + 50, 0, a - 100, a - 100);
            m_pSongInfo->setBounds (0, a - 100, tw, 100);
            break;
        default:
        {
            m_pSongInfo->setLayoutType (1, true);
            const int s = (int) (tw / juce::Desktop::getInstance().getGlobalScaleFactor());
            m_pBlank->setBounds (0, tw, tw, h - 2 * th);
            m_pArtwork->setBounds (0, 0, s, s);
            m_pSongInfo->setBounds (0, s, s, h - s - th);
            break;
        }
    }
    m_pTempoPitch->setBounds (0, h - th, tw, th);
}

void SongStatusView::paintChildren (juce::Graphics& g)
{
    if (! m_imgMirror.isValid() || m_pArtwork == nullptr)
        return;
    const int mw = m_imgMirror.getWidth(), mh = m_imgMirror.getHeight();
    g.setOpacity (kMirrorOpacity);
    if (m_iArrangement == 0)
    {
        const float scale = 90.0f / (float) mw;
        // The half turn about the centre of a square picture brings its bottom row to the top, and
        // the shift by 90 puts that row directly below the 90-point cover, like a reflection.
        const auto turn = juce::AffineTransform::rotation (juce::MathConstants<float>::pi, mw / 2.0f, mw / 2.0f)
                              .scaled (scale)
                              .translated (0.0f, 90.0f);
        g.drawImageTransformed (m_imgMirror, turn);
    }
    else if (m_iArrangement == 1)
    {
        const int w = getWidth(), aw = m_pArtwork->getWidth(), ah = m_pArtwork->getHeight();
        if (w - aw < 2)
            return;
        // Columns of the mirror in its points.
        const int k = m_iMirrorScale, mp = mw / k;
        // With w = 200, aw = 150, k = 2 and a mirror 300 pixels wide, d is 25: the left strip
        // takes source columns 250 to 299 and the right one 0 to 51.
        const int d = (w - aw) / 2;
        g.drawImage (m_imgMirror, d >= mp ? d - mp : 0, 0, d, ah, (mp - d) * k, 0, d * k, mh);
        // The extra point covers the remainder when w - aw is odd: 49 halves to 24, which leaves
        // 25 on the right.
        g.drawImage (m_imgMirror, d + aw, 0, d + 1, ah, 0, 0, (d + 1) * k, mh);
    }
}
} // namespace Riffolo
