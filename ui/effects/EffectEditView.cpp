/*
 * Switches one area between the module edit panel and a catalog pane by changing their visibility.
 * Effect and catalog events only post a CHVLMessage, and handleMessage tells the two apart by the
 * pointer the message carries. A catalog message closes the open pane and may open another, while
 * an effect message leads to a rate-limited refresh that reads the current program anew.
 * initialize has to run before either is handled, since it builds the panel, the panes and the
 * proxy.
 */
#include "ui/effects/EffectEditView.h"

#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/CatalogPanes.h"
#include "ui/effects/TiledBackground.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

// --- EffectEditPanelView ---

EffectEditPanelView::EffectEditPanelView() : juce::Component (juce::String())
{
    // Creates the weak reference on the constructing thread, so that a later postMessage finds it
    // ready.
    juce::WeakReference<juce::MessageListener> prime (this);
}

void EffectEditPanelView::initialize()
{
    m_pBodyPane = new CRFFXEffectBodyPane();
    // The array owns the body pane; m_pBodyPane is only a shortcut to it and must not be deleted.
    m_apChildren.add (m_pBodyPane);
    for (auto* child : m_apChildren)
        addAndMakeVisible (child);
    m_pBodyPane->initialize();
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    for (auto* child : m_apChildren)
        child->setVisible (true);
    takeSizeOfFirstVisibleChild();
}

void EffectEditPanelView::takeSizeOfFirstVisibleChild()
{
    for (auto* child : m_apChildren)
        if (child->isVisible())
        {
            if (getWidth() != child->getWidth() || getHeight() != child->getHeight())
                setSize (child->getWidth(), child->getHeight());
            return;
        }
}

void EffectEditPanelView::refresh()
{
    m_pBodyPane->RepaintAndRefresh();
    for (auto* child : m_apChildren)
        child->setVisible (true);
    takeSizeOfFirstVisibleChild();
    repaint();
    // setSize calls resized only when the size changes, so the child is placed explicitly here.
    resized();
}

void EffectEditPanelView::resized()
{
    for (auto* child : m_apChildren)
        if (child->isVisible())
        {
            child->setTopLeftPosition (0, 0);
            return;
        }
}

void EffectEditPanelView::handleMessage (const juce::Message& message)
{
    if (auto* posted = dynamic_cast<const CHVLMessage*> (&message); posted != nullptr && posted->m_iID == kMessageTakeSize)
        takeSizeOfFirstVisibleChild();
}

namespace Riffolo
{
// --- EffectEditView ---

EffectEditView::EffectEditView()
    : juce::Component (juce::String()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_pGuiManager (GuiManager::GetInstance()),
      m_pResource (CHVLResource::GetInstance())
{
    juce::WeakReference<juce::MessageListener> prime (this);
}

EffectEditView::~EffectEditView()
{
    // Silence the sources before their targets go: first the timer, then the catalog events, then
    // the delegate calls. The proxy goes last and takes itself off the effect manager in its
    // destructor.
    stopTimer();
    m_listening.removeAll();
    if (m_pProxy != nullptr)
        m_pProxy->delegate = nullptr;
    m_pPanelView.reset();
    for (auto& pane : m_apCatalogPanes)
        pane.reset();
    m_pProxy.reset();
}

void EffectEditView::initialize()
{
    // Events may reach the proxy once it is registered, but it drops them until its delegate is
    // set below, when the panel and panes exist.
    m_pProxy = std::make_unique<EffectManagerListenerProxy> (m_pEffectManager);
    if (m_pEffectManager != nullptr)
        m_pEffectManager->AddListener (m_pProxy.get());
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    if (m_pResource != nullptr)
        m_Background = Riffolo::Picture::Load ("BackgroundEffectEdit");

    m_pPanelView = std::make_unique<EffectEditPanelView>();
    addAndMakeVisible (*m_pPanelView);
    m_pPanelView->initialize();

    for (int kind = 0; kind < kNumCatalogs; ++kind)
        m_apCatalogPanes[(size_t) kind] = CreateCatalogPane (kind);
    for (auto& pane : m_apCatalogPanes)
        if (pane != nullptr)
        {
            addAndMakeVisible (*pane);
            pane->setVisible (false);
        }

    m_listening.add (m_pGuiManager, this);
    m_pProxy->delegate = this;
    setSize (kWidth, kHeight);
}

void EffectEditView::catalogChanged (int kind, bool shown)
{
    // The GuiManager pointer marks this as a catalog message; a refresh message carries the view
    // itself instead.
    postMessage (new CHVLMessage (kind, shown ? 1 : 0, 0, m_pGuiManager));
}

void EffectEditView::updateRequired (CRFEffectManager*)
{
    // One refresh reads everything, so one queued message covers any burst of events.
    if (! m_bRefreshQueued.exchange (true))
        postMessage (new CHVLMessage (0, 0, 0, this));
}

void EffectEditView::closePane()
{
    m_pCurrentPane = nullptr;
    m_pPanelView->setVisible (true);
    for (auto& pane : m_apCatalogPanes)
        if (pane != nullptr)
            pane->setVisible (false);
}

void EffectEditView::showPane (int kind)
{
    // An unknown kind or a missing pane changes nothing, so after closePane the edit panel stays
    // visible.
    if (kind < 0 || kind >= kNumCatalogs || m_apCatalogPanes[(size_t) kind] == nullptr)
        return;
    m_pPanelView->setVisible (false);
    m_pCurrentPane = m_apCatalogPanes[(size_t) kind].get();
    m_pCurrentPane->setVisible (true);
}

void EffectEditView::handleMessage (const juce::Message& message)
{
    auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    if (posted != nullptr && posted->m_pParam == m_pGuiManager && m_pGuiManager != nullptr)
    {
        if (m_pCurrentPane != nullptr)
            closePane();
        if (posted->m_iParam1 > 0)
            showPane (posted->m_iID);
    }
    else if (posted != nullptr && posted->m_pParam == this)
    {
        // With the last refresh at 1000 ms, a message at 1020 ms gives a wait of 30 and starts the
        // timer, while one at 1060 ms gives -10 and refreshes at once. The queued flag stays set
        // during the wait, so further events post nothing.
        const double wait = m_dLastRefresh + kMinRefreshIntervalMs - juce::Time::getMillisecondCounterHiRes();
        if (wait > 0.0)
            startTimer (juce::jmax (1, (int) std::ceil (wait)));
        else
            refreshForEffects();
        return;
    }
    repaint();
    resized();
}

void EffectEditView::timerCallback()
{
    // A JUCE timer repeats until stopped, and one delayed refresh is enough.
    stopTimer();
    refreshForEffects();
}

void EffectEditView::refreshForEffects()
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    m_dLastRefresh = started;
    // Cleared before the program is read, so an event arriving during the refresh queues another
    // one instead of being lost.
    m_bRefreshQueued = false;
    ++m_iRefreshes;
    if (m_pCurrentPane != nullptr)
    {
        closePane();
        int kind = -1;
        // An open catalog follows the selected module: module 2 gives kind 1 and module 8 gives
        // kind 7. A module without a case leaves -1, which returns to the edit panel.
        switch (m_pEffectManager->GetCurrentGuitarProgram().selectedModule)
        {
            case 1: kind = 0; break;
            case 2: kind = 1; break;
            case 3:
            {
                // Module 3 can have any of the kinds 2 to 4, so the catalog the GuiManager reports
                // decides.
                const int shown = m_pGuiManager != nullptr ? m_pGuiManager->getCatalogShown() : -1;
                kind = (shown == 2 || shown == 3 || shown == 4) ? shown : -1;
                break;
            }
            case 6: kind = 5; break;
            case 7: kind = 6; break;
            case 8: kind = 7; break;
            default: break;
        }
        showPane (kind);
    }
    m_pPanelView->refresh();
    repaint();
    resized();
    m_dRefreshMs += juce::Time::getMillisecondCounterHiRes() - started;
}

void EffectEditView::resized()
{
    // A catalog pane is centred both ways; the edit panel is centred horizontally and sits on the
    // bottom edge.
    if (m_pCurrentPane != nullptr)
        m_pCurrentPane->setTopLeftPosition ((getWidth() - m_pCurrentPane->getWidth()) / 2,
                                            (getHeight() - m_pCurrentPane->getHeight()) / 2);
    else if (m_pPanelView != nullptr)
        m_pPanelView->setTopLeftPosition ((getWidth() - m_pPanelView->getWidth()) / 2, getHeight() - m_pPanelView->getHeight());
}

void EffectEditView::paint (juce::Graphics& g)
{
    TileHorizontally (g, m_Background, getWidth(), getHeight());
}

// --- SeparatorView ---

void SeparatorView::initialize()
{
    m_Background = Riffolo::Picture::Load ("BackgroundEffectSeparator");
    setSize (770, 5);
}

void SeparatorView::paint (juce::Graphics& g)
{
    if (m_Background.isValid())
        TileHorizontally (g, m_Background, getWidth(), getHeight());
    else
        g.fillAll (juce::Colour (Riffolo::EditorGroundColour));
}
} // namespace Riffolo
