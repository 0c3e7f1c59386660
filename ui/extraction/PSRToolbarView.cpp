/*
 * Routes the toolbar's program and power requests to the effect manager and decides which buttons
 * work. Program and bypass state are read from the manager when they are needed, so nothing here
 * has to be kept in step with it. update() lets the base class set the buttons first and then
 * narrows the result by whether a song is loaded.
 */
#include "ui/extraction/PSRToolbarView.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/tagRFSeqData.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFPSRData.h"

namespace Riffolo
{
void PSRToolbarView::setProgram (CRFItemData* item)
{
    m_pEffectManager->SetPSRProgram (item, true);
}

CRFItemData* PSRToolbarView::getProgram()
{
    return m_pEffectManager->GetPSRProgram (true);
}

CRFItemData* PSRToolbarView::getProgramWithoutNewID()
{
    return m_pEffectManager->GetPSRProgram (false);
}

CRFItemData* PSRToolbarView::getData()
{
    // Null when there is no current item or it is not a CRFPSRData, so the result must be checked.
    return dynamic_cast<CRFPSRData*> (m_pEffectManager->GetCurrentPSRProgramItem());
}

bool PSRToolbarView::compareType (CRFItemData* item)
{
    return item != nullptr && item->IsPSR();
}

void PSRToolbarView::programPower()
{
    if (m_pEffectManager->IsPSRBypassed())
        m_pEffectManager->DisablePSRBypass (false);
    else
        m_pEffectManager->EnablePSRBypass (false);
}

void PSRToolbarView::updatePower()
{
    GetPowerButton()->SetState (m_pEffectManager->IsPSRBypassed() ? 0 : 1);
}

void PSRToolbarView::update()
{
    ToolbarView::update();
    if (GetPowerButton() == nullptr)
        return;
    const bool song = m_pPlayerManager != nullptr && ! m_pPlayerManager->isSongEmpty (false);
    for (int i = 0; i < kNumButtons; ++i)
        if (auto* button = GetButton (i))
        {
            // The base sets these on every update and leaves off what cannot work (no dialog, say).
            const bool setByBase = i != kAudition && i != kAuditionRiff;
            // A loaded song can keep a base-set button on but cannot turn on one the base left
            // off. The two audition buttons follow the song alone; testing their own last state
            // would keep them off for good after one update without a song.
            button->setEnabled (song && (! setByBase || button->isEnabled()));
        }
    GetButton (kAudition)->setVisible (false);
    GetButton (kAuditionRiff)->setVisible (false);
    GetPowerButton()->setEnabled (song);
    GetProgramSelector()->setEnabled (song);
}
} // namespace Riffolo
