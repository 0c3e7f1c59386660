/*
 * Loads a library song into the application's player and restores its saved position later,
 * because the seek must wait until the player can take it. SetSong records the song's id, position
 * and a deadline, and timerCallback polls until it can seek or must give up.
 */
#include "app/CRFAppAutoloadPlayer.h"

#include "app/CRFPlayerSongLibrary.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "library/CRFItemData.h"

namespace
{
CRFAudioPlayerManager* player() { return CRFAudioPlayerManager::GetInstance(); }
} // namespace

CRFAppAutoloadPlayer::~CRFAppAutoloadPlayer() { stopTimer(); }

juce::Uuid CRFAppAutoloadPlayer::GetSongID()
{
    const auto song = player() != nullptr ? player()->GetSong() : nullptr;
    return song != nullptr ? song->GetID() : juce::Uuid::null();
}

juce::Uuid CRFAppAutoloadPlayer::GetSongOriginalID()
{
    const auto song = player() != nullptr ? player()->GetSong() : nullptr;
    return song != nullptr ? song->GetOriginalID() : juce::Uuid::null();
}

double CRFAppAutoloadPlayer::GetPosition()
{
    return player() != nullptr && ! player()->isSongEmpty (false) ? player()->GetCurPositionAsSecond() : 0.0;
}

bool CRFAppAutoloadPlayer::SetSong (CRFItemData* item, double position)
{
    auto* p = player();
    if (p == nullptr || item == nullptr)
        return false;
    auto song = CRFPlayerSongLibrary::FindSong (item->GetID(), item->GetOriginalID());
    if (song == nullptr || ! juce::File (song->GetPath()).existsAsFile())
        return false;
    // Read the id before the move below empties the pointer; the timer compares it with the
    // player's current song.
    m_songId = song->GetID();
    if (! p->SetSong (std::move (song), false))
        return false;
    if (position > 0.0)
    {
        m_dPosition = position;
        // The deadline is ten seconds ahead and may wrap past the 32-bit limit: 4294967290 + 10000
        // becomes 9994.
        m_uGiveUpAt = juce::Time::getMillisecondCounter() + 10000;
        startTimer (20);
    }
    return true;
}

void CRFAppAutoloadPlayer::timerCallback()
{
    auto* p = player();
    // The signed difference survives that wrap: at 4294967295 against 9994 it gives -9995, so not
    // yet due. A different song in the player also ends the wait, so the position is not applied
    // to it.
    if (p == nullptr || (juce::int32) (juce::Time::getMillisecondCounter() - m_uGiveUpAt) > 0 || p->GetSongID() != m_songId)
        return stopTimer();
    // Not ready yet: the timer keeps running and tries again 20 ms later.
    if (p->isSongEmpty (true) || p->IsBusy())
        return;
    stopTimer();
    p->SetCurPositionBySecond (m_dPosition);
}
