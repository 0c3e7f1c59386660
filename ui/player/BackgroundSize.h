#pragma once

#include "ui/core/TemplateView.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
// The default size of a player view that is as large as its background picture: the picture's size
// in points, unscaled; 1 while the picture is missing.
inline int BackgroundWidth (const TemplateView& view)
{
    return view.getBackgroundImage().isValid() ? Picture::Width (view.getBackgroundImage()) : 1;
}

inline int BackgroundHeight (const TemplateView& view)
{
    return view.getBackgroundImage().isValid() ? Picture::Height (view.getBackgroundImage()) : 1;
}
} // namespace Riffolo
