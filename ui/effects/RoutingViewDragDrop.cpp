// Dragging a module to another place in the chain, and the fading highlight of where it would go.
#include "ui/effects/RoutingView.h"

#include "engine/CRFEffectManager.h"
#include "ui/effects/RoutingViewModules.h"

using namespace RoutingViewModules;

// Filters the drag events, since isInterestedInDragSource accepts every source. The result is the
// module's index, or -1 when the source is not one of the module pictures or its module is not
// shown; the drag handlers do nothing on -1.
int RoutingView::sourceModule (const SourceDetails& details) const
{
    auto* component = details.sourceComponent.get();
    for (int k = 0; k < kNumModules; ++k)
        if (component == m_apModules[k])
            return isShown (k) ? k : -1;
    return -1;
}

// Only sets the starting state: direction 0 fades in, any other value fades out. guiIdle100 does
// the stepping.
void RoutingView::startFade (int direction, float from)
{
    m_iFadeDirection = direction;
    m_fHighlightAlpha = from;
    m_bFading = true;
}

// The dragged module, its label and the selection frame shown again, the highlight fading out.
void RoutingView::endDrag (int source)
{
    startFade (1, kHighlightAlpha);
    m_apModules[source]->SetTooltipVisible (true);
    m_apModules[source]->setVisible (true);
    m_apModelLabels[source]->setVisible (true);
    m_pSelectedGroup->setVisible (true);
}

void RoutingView::itemDragEnter (const SourceDetails& details)
{
    const int source = sourceModule (details);
    if (source < 0)
        return;
    m_apModules[source]->SetTooltipVisible (false);
    m_iHighlightModule = source;
    startFade (0, 0.0f);
    m_bUpperHalf = details.localPosition.y < getHeight() * 0.5;
}

// The chain and the connection change live while the pointer moves, so itemDropped has no order
// left to apply and itemDragExit does not undo it.
void RoutingView::itemDragMove (const SourceDetails& details)
{
    const int source = sourceModule (details);
    if (source < 0)
        return;
    const int x = details.localPosition.x, y = details.localPosition.y;
    for (int k = 0; k < kNumModules; ++k)
    {
        if (! isShown (k))
            continue;
        // Both edges are excluded, so a pointer exactly on a border matches no module and leaves
        // the order alone.
        const auto& area = m_aRoutingAreas[(size_t) k];
        if (! (area.getX() < x && x < area.getRight()))
            continue;

        // 1 means leftwards, 2 rightwards; an unchanged x counts as 2.
        m_iDragDirection = x < m_ptLastDrag.x ? 1 : 2;
        int from = m_pEffectManager->GetChainByModule (source);
        int to = m_pEffectManager->GetChainByModule (k);
        // Onto the amplifier from the right means after it, so nothing lands between it and its cabinet.
        if (m_iDragDirection == 1 && k == kAmp)
            ++to;
        if (from == to)
            m_iLastChainFrom = m_iLastChainTo = -1;
        // Example: a move reported as 3 to 4 leaves the source at 4 with its neighbour at 3,
        // perhaps still under the pointer. Then from is 4 and to is 3, the exact reverse, and
        // without this return the two would swap on each move event. The return also skips the
        // connection step below.
        if (m_iDragDirection == m_iLastDragDirection && m_iLastChainTo == from && m_iLastChainFrom == to)
        {
            // The slot just vacated: no swap back while the pointer keeps its direction.
            m_ptLastDrag = { x, y };
            m_iLastDragDirection = m_iDragDirection;
            return;
        }
        m_ptLastDrag = { x, y };
        m_iLastDragDirection = m_iDragDirection;
        int changedFrom = -1, changedTo = -1;
        if (m_pEffectManager->ChangeChain (source, to, changedFrom, changedTo, true, true))
        {
            m_iLastChainFrom = changedFrom;
            m_iLastChainTo = changedTo;
        }
        break;
    }

    if (m_pEffectManager->CanModuleDisconnect (source))
    {
        // With a height of 195 the half is 97: y from 0 to 97 disconnects, while 98 and below, or
        // a negative y, connects.
        if (y < 0 || y > getHeight() / 2)
        {
            m_pEffectManager->ConnectModule (source, false);
            m_bUpperHalf = false;
        }
        else
        {
            m_pEffectManager->DisconnectModule (source, false);
            m_bUpperHalf = true;
        }
        m_Poster.Post (kCommandRepaint);
    }
}

void RoutingView::itemDragExit (const SourceDetails& details)
{
    const int source = sourceModule (details);
    if (source < 0)
        return;
    endDrag (source);
    m_Poster.Post (kCommandRefresh);
}

void RoutingView::itemDropped (const SourceDetails& details)
{
    const int source = sourceModule (details);
    if (source < 0)
        return;
    endDrag (source);
    // Otherwise the remembered swap could block the first move of the next drag.
    m_iLastChainFrom = m_iLastChainTo = -1;
    auto* button = m_apModules[source];
    // Dropped at (300, 80) after being grabbed at (20, 30), the picture's corner goes to (280,
    // 50).
    button->setTopLeftPosition (details.localPosition - juce::Point<int> (button->m_iGrabX, button->m_iGrabY));
    m_Poster.Post (kCommandRefresh);
}

void RoutingView::guiIdle100()
{
    if (! m_bFading)
        return;
    if (m_iFadeDirection == 0)
    {
        m_fHighlightAlpha += 0.01f;
        if (m_fHighlightAlpha >= kHighlightAlpha)
        {
            m_fHighlightAlpha = kHighlightAlpha;
            m_bFading = false;
        }
    }
    else
    {
        m_fHighlightAlpha -= 0.01f;
        // The highlighted module is forgotten only once the fade-out is over, as it is needed
        // while the highlight is still visible.
        if (m_fHighlightAlpha < 0.0f)
        {
            m_iHighlightModule = -1;
            m_fHighlightAlpha = 0.0f;
            m_bFading = false;
        }
    }
    // Also posted on the final step, so that the end value gets drawn.
    m_Poster.Post (kCommandRepaint);
}
