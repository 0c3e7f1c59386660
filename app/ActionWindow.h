#pragma once

#include "app/ActionBase.h"

namespace Riffolo
{
// The main window and the welcome and pedal settings views.
class ActionWindow : public ActionBase
{
public:
    void minimise();
    void zoom();
    void welcomeToRiffolo();
    void pedalSettings();
};
} // namespace Riffolo
