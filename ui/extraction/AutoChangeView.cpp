/*
 * Builds the two program lanes, places them in the strip and passes refreshes on to them. The
 * lanes exist only after customize, so layout and update do nothing before it.
 */
#include "ui/extraction/AutoChangeView.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "ui/core/AutoChangeViewFactory.h"
#include "ui/core/GuiManager.h"
#include "ui/extraction/AutoChangeEffect.h"
#include "ui/extraction/AutoChangePSR.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
AutoChangeView::AutoChangeView()
    : m_pPlayer (CRFAudioPlayerManager::GetInstance()), m_pViews (GuiManager::GetInstance())
{
    setName ("AutoChangeView");
}

AutoChangeView::~AutoChangeView()
{
    // Events stop before the lanes are destroyed, so none can reach a half-torn-down strip.
    m_listening.removeAll();
    m_pPSR.reset();
    m_pEffect.reset();
}

void AutoChangeView::InstallInTimeline()
{
    SetAutoChangeViewMaker ([] { return std::make_unique<AutoChangeView>(); });
}

void AutoChangeView::customize()
{
    m_pEffect = std::make_unique<AutoChangeEffect>();
    m_pPSR = std::make_unique<AutoChangePSR>();
    addAndMakeVisible (*m_pEffect);
    addAndMakeVisible (*m_pPSR);
    m_pEffect->initialize();
    m_pPSR->initialize();
    // Registered last, when both lanes are ready for a refresh.
    m_listening.add (m_pPlayer, this);
    m_listening.add (m_pViews, this);
}

void AutoChangeView::resized()
{
    // One check covers both lanes, as customize creates them together.
    if (m_pEffect == nullptr)
        return;
    // In a strip 100 high the effect lane covers rows 46 to 64 and the other 66 to 84.
    m_pEffect->setBounds (EffectLaneBounds (getWidth(), getHeight()));
    m_pPSR->setBounds (PSRLaneBounds (getWidth(), getHeight()));
}

void AutoChangeView::update()
{
    if (m_pEffect == nullptr)
        return;
    m_pEffect->refresh();
    m_pPSR->refresh();
}

int AutoChangeView::getDefaultWidth()
{
    return getBackgroundImage().isValid() ? Picture::Width (getBackgroundImage()) : 1;
}

int AutoChangeView::getDefaultHeight()
{
    return getBackgroundImage().isValid() ? Picture::Height (getBackgroundImage()) : 1;
}
} // namespace Riffolo
