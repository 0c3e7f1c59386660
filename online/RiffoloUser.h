#pragma once

#include "base/CHVLListenerOwner.h"

namespace Riffolo
{
class User;

class UserListener
{
public:
    virtual ~UserListener() = default;
    // The account's state may have changed; on whatever thread ended the check or the log-out.
    virtual void UserStatusUpdated (User* user) = 0;
};

// The current user of the online service.
class User : public CHVLListenerOwner<UserListener>
{
public:
    virtual bool isValid() const = 0;
    virtual int update (const juce::String& userName, const juce::String& password) = 0;
    virtual void updateAsynchronously (const juce::String& userName, const juce::String& password) = 0;
    virtual void updateAsynchronously() = 0;
    virtual void exit() = 0;
    virtual juce::String getUsername() const = 0;
    virtual juce::String getPassword() const = 0;
};
} // namespace Riffolo
