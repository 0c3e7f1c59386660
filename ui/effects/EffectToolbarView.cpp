/*
 * Connects the general program toolbar to the guitar effect programs by forwarding loading,
 * reading and power switching to the effect manager. It also builds a model selector, which stays
 * hidden but is still placed on each resize.
 */
#include "ui/effects/EffectToolbarView.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/tagRFSeqData.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"

namespace Riffolo
{
EffectToolbarView::~EffectToolbarView()
{
    m_pModelSelector.reset();
}

void EffectToolbarView::initialize()
{
    m_pModelSelector = std::make_unique<EffectModelSelector>();
    addAndMakeVisible (*m_pModelSelector);
    m_pModelSelector->initialize();
    m_pModelSelector->setVisible (false);
    // The base part is set up after the selector exists, so a resize it causes can already place
    // the selector.
    ToolbarView::initialize();
}

void EffectToolbarView::resized()
{
    if (m_pModelSelector != nullptr)
        m_pModelSelector->setTopLeftPosition (getWidth() - m_pModelSelector->getWidth() - 7,
                                              (getHeight() - m_pModelSelector->getHeight()) / 2 - 1);
    ToolbarView::resized();
}

void EffectToolbarView::setProgram (CRFItemData* item)
{
    m_pEffectManager->SetGuitarProgram (item, true);
}

CRFItemData* EffectToolbarView::getProgram()
{
    return m_pEffectManager->GetGuitarProgram (true);
}

CRFItemData* EffectToolbarView::getProgramWithoutNewID()
{
    return m_pEffectManager->GetGuitarProgram (false);
}

CRFItemData* EffectToolbarView::getData()
{
    // Null when the current item is not a CRFFXData, so callers have to check.
    return dynamic_cast<CRFFXData*> (m_pEffectManager->GetCurrentGuitarProgramItem());
}

bool EffectToolbarView::compareType (CRFItemData* item)
{
    return item != nullptr && item->IsEffect();
}

void EffectToolbarView::programPower()
{
    // Flips the running state that updatePower shows on the button.
    m_pEffectManager->enableEffectProcess (! m_pEffectManager->isEffectProcessRunning());
}

void EffectToolbarView::updatePower()
{
    GetPowerButton()->SetState (m_pEffectManager->isEffectProcessRunning() ? 1 : 0);
}

} // namespace Riffolo
