#pragma once

namespace Riffolo
{
// Once the desktop's animations are over, every window of ours draws itself again. Under a window
// manager the X server does not always expose what a vanished drag image, tip or fade proxy
// covered, and its last pixels would stay on screen.
//
// Threads: message thread only.
void RepaintWindowsWhenStill();
} // namespace Riffolo
