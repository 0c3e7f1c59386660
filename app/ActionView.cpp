#include "app/ActionView.h"

#include "app/ActionHost.h"

namespace Riffolo
{
void ActionView::effect() { m_pHost.setEditor (0); }
void ActionView::psr() { m_pHost.setEditor (1); }
void ActionView::zoomIn() { m_pHost.setThumbnailZoomFactor (m_pHost.getThumbnailZoomFactor() + kZoomStep); }
void ActionView::zoomOut() { m_pHost.setThumbnailZoomFactor (m_pHost.getThumbnailZoomFactor() - kZoomStep); }

void ActionView::zoomLoop()
{
    m_pHost.setThumbnailStartEndTime (m_pHost.GetABStartPositionAsSecond(), m_pHost.GetABEndPositionAsSecond());
}

void ActionView::fullScreen() { m_pHost.toggleKioskFullScreen(); }
} // namespace Riffolo
