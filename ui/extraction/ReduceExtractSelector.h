#pragma once

#include "ui/extraction/ImageToggle.h"

namespace Riffolo
{
// The reduce/extract switch: "Value" 0 shows the extract picture, 1 the reduce picture. A press
// asks the mediator to toggle; the new mode comes back as "Value".
class ReduceExtractSelector : public ImageToggle
{
public:
    ReduceExtractSelector();
};
} // namespace Riffolo
