/*
 * Builds the three child views in customize(), lays them out in resized() and passes the task
 * dispatcher on to them. Only children that exist get the dispatcher, so setDispatcher() must come
 * after customize() to reach them.
 */
#include "ui/player/PlayerView.h"

#include "ui/player/FooterView.h"
#include "ui/player/SongStatusView.h"
#include "ui/player/TimelineView.h"

namespace Riffolo
{
PlayerView::PlayerView() = default;

PlayerView::~PlayerView()
{
    // Children go before the members they may reach through their parent.
    removeAllChildren();
    m_pFooter.reset();
    m_pTimeline.reset();
    m_pSongStatus.reset();
}

void PlayerView::setDispatcher (TaskDispatcher* dispatcher)
{
    TaskFirer::setDispatcher (dispatcher);
    if (m_pFooter != nullptr)
        m_pFooter->setDispatcher (dispatcher);
    if (m_pSongStatus != nullptr)
        m_pSongStatus->setDispatcher (dispatcher);
    if (m_pTimeline != nullptr)
        m_pTimeline->setDispatcher (dispatcher);
}

void PlayerView::customize()
{
    m_pSongStatus = std::make_unique<SongStatusView>();
    m_pTimeline = std::make_unique<TimelineView>();
    m_pFooter = std::make_unique<FooterView>();
    for (TemplateView* view : { (TemplateView*) m_pSongStatus.get(), (TemplateView*) m_pTimeline.get(), (TemplateView*) m_pFooter.get() })
    {
        view->initialize();
        addAndMakeVisible (view);
    }
}

void PlayerView::resized()
{
    // The children are created together, so a missing footer means customize() has not run and
    // there is nothing to lay out.
    if (m_pFooter == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    const int f = m_pFooter->getHeight();
    const int s = m_pSongStatus->getWidth();
    // The footer keeps its height and the column its width; the timeline takes the rest. At 970 x
    // 200, a footer 40 high and a column 200 wide leave it 770 x 160.
    m_pSongStatus->setBounds (0, 0, s, h - f);
    m_pTimeline->setBounds (s, 0, w - s, h - f);
    m_pFooter->setBounds (0, h - f, w, f);
}
} // namespace Riffolo
