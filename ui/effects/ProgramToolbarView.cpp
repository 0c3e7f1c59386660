/*
 * Ties a toolbar to one kind of program through a pointer to a tagRFSeqData member: the same
 * pointer decides which song entries matter and which of the two IDs a new entry at the current
 * playing position gets, the other staying null.
 */
#include "ui/effects/ProgramToolbarView.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFItemData.h"

namespace Riffolo
{
juce::Uuid ProgramToolbarView::getProgramOriginalID()
{
    auto* data = getData();
    return data != nullptr ? data->GetOriginalID() : juce::Uuid::null();
}

bool ProgramToolbarView::isInterested (const tagRFSeqData* marker)
{
    return marker != nullptr && marker->*m_programID != juce::Uuid::null();
}

void ProgramToolbarView::addSeqData (CRFItemData* item)
{
    const auto id = item->GetID();
    const bool effect = m_programID == &tagRFSeqData::EffectID;
    m_pPlayerManager->AddSeqData (m_pPlayerManager->GetCurPositionAsSecond(), effect ? id : juce::Uuid::null(),
                                  effect ? juce::Uuid::null() : id, 0, 0, false, true);
}
} // namespace Riffolo
