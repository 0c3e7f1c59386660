#pragma once

#include "ui/player/FileImageComponent.h"

namespace Tessaro
{
// Asks an image box whether it would take a drag of artwork files.
struct FileImageComponentTestAccess
{
    static bool acceptsArtworkDrag (const FileImageComponent& c, const juce::StringArray& files)
    {
        return c.isAcceptableArtworkDrag (files);
    }
};
} // namespace Tessaro
