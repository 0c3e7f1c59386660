#pragma once

#include "app/ActionBase.h"

namespace Riffolo
{
// The editor, waveform zoom and full-screen commands.
class ActionView : public ActionBase
{
public:
    static constexpr double kZoomStep = 0.1;

    void effect();
    void psr();
    void zoomIn();
    void zoomOut();
    void zoomLoop();
    void fullScreen();
};
} // namespace Riffolo
