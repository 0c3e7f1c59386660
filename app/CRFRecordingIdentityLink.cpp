/*
 * Starting registers with the user and fills in the texts at once; later account changes arrive
 * through the same method and rebuild them all. The user is held as a plain pointer, so it must
 * stay alive until Stop or the destructor has unregistered from it.
 */
#include "app/CRFRecordingIdentityLink.h"

#include "app/CRFUtilities.h"
#include "audio/converter/CRFRecordingIdentity.h"

CRFRecordingIdentityLink::~CRFRecordingIdentityLink()
{
    Stop();
}

void CRFRecordingIdentityLink::Start (Riffolo::User* user)
{
    // Leaves the previous user first, so a second Start neither registers twice nor keeps
    // listening to the old account.
    Stop();
    m_pUser = user;
    if (m_pUser != nullptr)
        m_pUser->AddListener (this);
    // Called directly because the texts must be set even with no user and before any account
    // change.
    UserStatusUpdated (m_pUser);
}

void CRFRecordingIdentityLink::Stop()
{
    if (m_pUser != nullptr)
        m_pUser->RemoveListener (this);
    m_pUser = nullptr;
}

void CRFRecordingIdentityLink::UserStatusUpdated (Riffolo::User* user)
{
    CRFRecordingIdentity::Texts texts;
    texts.encodingDevice = CRFUtilities::getApplicationDescription (false);
    texts.album = CRFUtilities::getApplicationDescription (true);
    // A missing or invalid user gives an empty artist, so a log-out removes the earlier name.
    texts.artist = user != nullptr && user->isValid() ? user->getUsername() : juce::String();
    CRFRecordingIdentity::Set (texts);
}
