// The song's markers: program-change points and the loop markers, and the sequence player's events.
#include "audio/player/CRFAudioPlayerManager.h"

#include <algorithm>

// Runs on a song change with the manager lock held and the audio thread stopped, once the new
// song's length and full AB range are set. A list without loop markers gets them at the song's
// edges: a 180 s song gets 0 and 180.
void CRFAudioPlayerManager::BuildMarkers (const juce::XmlElement* seq)
{
    m_pSeq.reset();
    m_pSeq = std::make_unique<CRFSeqPlayer> (seq, m_pResolver, GetTotalTimeAsSecond());

    // The loop markers carry the AB range; a list that cannot take one more leaves its bound at
    // the song's edge.
    const juce::Uuid none = juce::Uuid::null();

    if (m_pSeq->GetLoopStartIndex() < 0)
        m_pSeq->AddData (0.0, none, none, 0, tagRFSeqData::kFlagLoopStart, false);

    if (m_pSeq->GetLoopEndIndex() < 0)
        m_pSeq->AddData (GetTotalTimeAsSecond(), none, none, 0, tagRFSeqData::kFlagLoopEnd, false);

    // Looked up again because the adds above may have created the marker; if there is still none,
    // the AB bound keeps its value.
    if (const auto* start = m_pSeq->GetDataByIndex (m_pSeq->GetLoopStartIndex()))
        SetABStartPositionBySecond (start->Time);

    if (const auto* end = m_pSeq->GetDataByIndex (m_pSeq->GetLoopEndIndex()))
        SetABEndPositionBySecond (end->Time, true);

    m_pSeq->SetCurTime (0.0, true);
    // Attached last, so none of the adds and the time reset above reach the manager's handlers;
    // CheckSongChange announces the finished list as a whole.
    m_pSeq->SetListener (this);
}

// Carries an AB bound over to its marker, the opposite direction to OnRFSeqPlayerDataChanged. Any
// flag other than kFlagLoopStart is looked up as the loop end.
void CRFAudioPlayerManager::MoveLoopMarker (int flag, double seconds)
{
    if (m_pSeq == nullptr)
        return;

    const int index = flag == tagRFSeqData::kFlagLoopStart ? m_pSeq->GetLoopStartIndex() : m_pSeq->GetLoopEndIndex();

    // The AB bound is already set: the marker follows it and its change event must not move the
    // bound again (the list keeps its loop markers 0.01 s apart, the bounds may meet).
    const juce::ScopedValueSetter<bool> moving (m_bMovingLoopMarker, true);

    // A marker the list could not take earlier is tried again here. One already at this exact time
    // is left alone, so no change is made for it.
    if (index < 0)
        m_pSeq->AddData (seconds, juce::Uuid::null(), juce::Uuid::null(), 0, flag, false);
    else if (m_pSeq->GetDataByIndex (index)->Time != seconds)
        m_pSeq->ChangeDataTime (index, seconds);
}

// Returns -1 without a sequence player. The time is held within the song: 200 s in a 180 s song
// becomes 180 s.
int CRFAudioPlayerManager::AddSeqData (double time, const juce::Uuid& effectId, const juce::Uuid& vuskId, int vuskOnOff,
                                       int flags, bool selected, bool enableAutoChange)
{
    // The player thread replaces m_pSeq under this lock, so the null check and the use after it
    // must share one hold of it.
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq == nullptr)
        return -1;

    if (enableAutoChange && ! m_bAutoChange)
        EnableAutoChange (true);

    return m_pSeq->AddData (std::clamp (time, 0.0, GetTotalTimeAsSecond()), effectId, vuskId, vuskOnOff, flags, selected);
}

bool CRFAudioPlayerManager::RemoveSeqData (int index)
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr && m_pSeq->RemoveData (index, true);
}

// A loop marker moved here takes the AB range with it, through OnRFSeqPlayerDataChanged.
void CRFAudioPlayerManager::ChangeSeqDataTime (int index, double time)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->ChangeDataTime (index, std::clamp (time, 0.0, GetTotalTimeAsSecond()));
}

void CRFAudioPlayerManager::SetSeqEffectID (int index, const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->SetEffectID (index, id);
}

void CRFAudioPlayerManager::SetSeqVuskID (int index, const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->SetVuskID (index, id);
}

void CRFAudioPlayerManager::SelectSeqData (int index, bool exclusive)
{
    const juce::ScopedLock lock (m_mManagerLock);

    if (m_pSeq != nullptr)
        m_pSeq->SelectData (index, exclusive);
}

// Indexes count the loop markers too, so a count that excludes them is no upper bound for
// GetSeqDataByIndex.
int CRFAudioPlayerManager::GetNumSeqData (bool excludeLoopMarkers) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr ? m_pSeq->GetNumData (excludeLoopMarkers) : 0;
}

int CRFAudioPlayerManager::GetSeqDataIndex (const juce::Uuid& id) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr ? m_pSeq->GetDataIndex (id) : -1;
}

// Hands out a copy, since the list's own entry may go with the next song change once the lock is
// released. On false, marker is left untouched.
bool CRFAudioPlayerManager::GetSeqDataByIndex (int index, tagRFSeqData& marker) const
{
    const juce::ScopedLock lock (m_mManagerLock);
    const auto* found = m_pSeq != nullptr ? m_pSeq->GetDataByIndex (index) : nullptr;

    if (found != nullptr)
        marker = *found;

    return found != nullptr;
}

bool CRFAudioPlayerManager::GetSeqDataByID (const juce::Uuid& id, tagRFSeqData& marker) const
{
    // Held across both steps so the index cannot go stale between lookup and read;
    // GetSeqDataByIndex takes it again, which a JUCE critical section allows on the same thread.
    const juce::ScopedLock lock (m_mManagerLock);
    return m_pSeq != nullptr && GetSeqDataByIndex (m_pSeq->GetDataIndex (id), marker);
}

// Like the other forwarders, passes the manager in place of the sequence player, so listeners read
// markers through the manager's locked getters.
void CRFAudioPlayerManager::OnRFSeqPlayerCurDataIndexChanged (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqCurDataIndexChanged (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerDataAdded (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqDataAdded (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerDataRemoved (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqDataRemoved (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerDataChanged (CRFSeqPlayer* seq, int index, juce::Uuid id)
{
    // A loop marker the user moved moves the AB range with it.
    if (const auto* marker = m_bMovingLoopMarker ? nullptr : seq->GetDataByID (id))
    {
        // Copied before the setters run, so nothing after them depends on the list's entry staying
        // in place.
        const double time = marker->Time;

        // A time equal to the bound means both already agree, and the update stops here.
        if ((marker->Flags & tagRFSeqData::kFlagLoopStart) != 0 && time != GetABStartPositionAsSecond())
        {
            SetABStartPositionBySecond (time);
        }
        else if ((marker->Flags & tagRFSeqData::kFlagLoopEnd) != 0 && time != GetABEndPositionAsSecond())
        {
            // Done before the end moves: with the position at 100 s and the end dragged to 80 s,
            // playback returns to the AB start instead of being left past the new end.
            if (GetCurPositionAsSecond() > time)
                SetCurPositionBySecond (GetABStartPositionAsSecond());

            SetABEndPositionBySecond (time, true);
        }
    }

    // Sent after the AB range has followed, so listeners read the new bounds; it also goes out
    // when MoveLoopMarker caused the change.
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSeqDataChanged (this, index, id); });
}

void CRFAudioPlayerManager::OnRFSeqPlayerSelectedDataChanged (CRFSeqPlayer*, int index, juce::Uuid id)
{
    CallListeners ([&] (CRFAudioPlayerManagerListener& l) { l.OnRFAudioPlayerSelectedSeqDataChanged (this, index, id); });
}

void CRFAudioPlayerManager::AlertItemNotCompatible()
{
    if (m_pWorkflow != nullptr)
        m_pWorkflow->alertItemNotCompatible();
}
