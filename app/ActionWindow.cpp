#include "app/ActionWindow.h"

#include "app/ActionHost.h"

namespace Riffolo
{
void ActionWindow::minimise() { m_pHost.toggleMinimised(); }
void ActionWindow::zoom() { m_pHost.toggleZoomed(); }
void ActionWindow::welcomeToRiffolo() { m_pHost.setWelcomeToRiffoloShown (true, true); }
void ActionWindow::pedalSettings() { m_pHost.togglePedalPaneShown(); }
} // namespace Riffolo
