#pragma once

#include "ui/core/DialogPresenter.h"

namespace riffolo::bench
{
// Answers every dialog with its dismiss result.
class NoAlerts : public Riffolo::DialogPresenter
{
public:
    int Present (Riffolo::DialogRequest& request) override { return request.dismissResult; }
};

// Makes a fresh home folder the program's HOME, ignores X errors and lets no application instance be
// created; the caller deletes the folder when done.
juce::File EnterPrivateHome();
} // namespace riffolo::bench
