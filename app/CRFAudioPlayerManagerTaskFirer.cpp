#include "app/CRFAudioPlayerManagerTaskFirer.h"

CRFAudioPlayerManagerTaskFirer::~CRFAudioPlayerManagerTaskFirer() = default;

void CRFAudioPlayerManagerTaskFirer::setStateIDs()
{
    // The song player registers the firer as its listener here once it exists.
    m_iSongChanged = getStateIdByName (kSongChanged);
    m_iSongStopped = getStateIdByName (kSongStopped);
    m_iDidStandby = getStateIdByName (kDidStandby);
    m_iDidStop = getStateIdByName (kDidStop);
    m_iDidStart = getStateIdByName (kDidStart);
    m_iDidPause = getStateIdByName (kDidPause);
}

void CRFAudioPlayerManagerTaskFirer::post (int id)
{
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
