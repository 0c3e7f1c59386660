#pragma once

#include "online/RiffoloUser.h"

// Keeps the texts that mark a recording as made here up to date: the application's descriptions,
// set once, and the online user name, set again whenever the account changes (log-in, log-out).
// Threads: Start and Stop on the message thread; UserStatusUpdated on whatever thread ended the
// account check.
class CRFRecordingIdentityLink final : public Riffolo::UserListener
{
public:
    CRFRecordingIdentityLink() = default;
    ~CRFRecordingIdentityLink() override;

    // Listens to the user (null: the user name stays empty).
    void Start (Riffolo::User* user);
    void Stop();

    void UserStatusUpdated (Riffolo::User* user) override;

private:
    Riffolo::User* m_pUser = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFRecordingIdentityLink)
};
