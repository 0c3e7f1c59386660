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

// Makes a fresh home folder the program's HOME (no XDG folder leads out of it), points the program
// at the build's bundle unless RIFFOLO_RESOURCE_DIR already names one, ignores X errors and lets no
// application instance be created; the caller deletes the folder when done.
juce::File EnterPrivateHome();

// Empty when the bundle the program reads holds the texts, the menus, the pictures' table and the
// library's template; else what is missing and where it was looked for.
juce::String BundleProblem();
} // namespace riffolo::bench
