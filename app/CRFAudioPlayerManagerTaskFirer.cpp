/*
 * Links the song player to the workflow: setStateIDs subscribes to the player and looks up one id
 * for each event name, the listener callbacks choose among those ids, and post passes the choice
 * to stateUpdatedByIdFromOtherThread. The destructor ends the subscription.
 */
#include "app/CRFAudioPlayerManagerTaskFirer.h"

#include "audio/player/CRFAudioPlayerManager.h"

// No callback can reach the firer once it has left the player's list.
CRFAudioPlayerManagerTaskFirer::~CRFAudioPlayerManagerTaskFirer()
{
    if (auto* player = CRFAudioPlayerManager::GetInstance(); player != nullptr && m_bRegistered)
        player->RemoveListener (this);
}

void CRFAudioPlayerManagerTaskFirer::setStateIDs()
{
    // The flag keeps a second call from adding the listener twice. Without a player it stays
    // false, so a later call can still subscribe.
    if (auto* player = CRFAudioPlayerManager::GetInstance(); player != nullptr && ! m_bRegistered)
    {
        player->AddListener (this);
        m_bRegistered = true;
    }
    m_iSongChanged = getStateIdByName (kSongChanged);
    m_iSongStopped = getStateIdByName (kSongStopped);
    m_iDidStandby = getStateIdByName (kDidStandby);
    m_iDidStop = getStateIdByName (kDidStop);
    m_iDidStart = getStateIdByName (kDidStart);
    m_iDidPause = getStateIdByName (kDidPause);
}

void CRFAudioPlayerManagerTaskFirer::post (int id)
{
    // The ids start at -1, so an event whose name has not been looked up posts nothing.
    if (id >= 0)
        stateUpdatedByIdFromOtherThread ({ id });
}

void CRFAudioPlayerManagerTaskFirer::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*)
{
    post (m_iSongChanged);
}

void CRFAudioPlayerManagerTaskFirer::songStopped (CRFAudioPlayerManager*)
{
    post (m_iSongStopped);
}

void CRFAudioPlayerManagerTaskFirer::OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int status)
{
    switch (status)
    {
        case 0: post (m_iDidStop); break;
        case 1: post (m_iDidStandby); break;
        case 2: post (m_iDidStart); break;
        case 3: post (m_iDidPause); break;
        default: break;
    }
}

Riffolo::TaskFirer* createCRFAudioPlayerManagerTaskFirer()
{
    return new CRFAudioPlayerManagerTaskFirer();
}
