/*
 * Stacks four child views from the top down and keeps them laid out as effects change. initialize
 * creates, initializes and only then sizes them, because resized stacks the views by the heights
 * they already have. Effect events do no work themselves: they post a message to this object, and
 * handleMessage repaints and stacks the views again.
 */
#include "ui/effects/EffectView.h"

#include "base/CHVLMessage.h"
#include "ui/toolkit/PostedMessage.h"
#include "engine/CRFEffectManager.h"
#include "ui/effects/EffectEditView.h"
#include "ui/effects/EffectToolbarView.h"
#include "ui/effects/RoutingView.h"

namespace Riffolo
{
EffectView::EffectView() : juce::Component (juce::String()), m_pEffectManager (CRFEffectManager::GetInstance())
{
    // JUCE creates a listener's shared weak pointer on first use, without a lock; made here, it
    // already exists when an event first posts.
    juce::WeakReference<juce::MessageListener> prime (this);
}

EffectView::~EffectView()
{
    m_listening.removeAll();
    for (int i = m_apViews.size(); --i >= 0;)
        m_apViews.remove (i);
}

void EffectView::initialize()
{
    auto* toolbar = new EffectToolbarView();
    auto* edit = new EffectEditView();
    auto* separator = new SeparatorView();
    auto* routing = new RoutingView();
    for (juce::Component* view : { static_cast<juce::Component*> (toolbar), static_cast<juce::Component*> (edit),
                                   static_cast<juce::Component*> (separator), static_cast<juce::Component*> (routing) })
    {
        // The order counts: it is the stacking order, and GetEditView and GetRoutingView pick
        // indexes 1 and 3.
        m_apViews.add (view);
        addAndMakeVisible (view);
    }
    toolbar->initialize();
    edit->initialize();
    separator->initialize();
    routing->initialize();

    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_listening.add (m_pEffectManager, this);
    setSize (kWidth, kHeight);
}

void EffectView::resized()
{
    int y = 0;
    for (auto* view : m_apViews)
    {
        view->setBounds (0, y, getWidth(), view->getHeight());
        y += view->getHeight();
    }
}

void EffectView::OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int)
{
    postMessage (new CHVLMessage (0, 0, 0, this));
}

void EffectView::OnRFEffectGuitarProgramChanged (CRFEffectManager*)
{
    postMessage (new CHVLMessage (0, 0, 0, this));
}

void EffectView::handleMessage (const juce::Message& message)
{
    if (Riffolo::IsPostedTo (message, this))
    {
        repaint();
        resized();
        update();
    }
}

// Null before initialize, as OwnedArray returns null for an index out of range.
EffectEditView* EffectView::GetEditView() const { return dynamic_cast<EffectEditView*> (m_apViews[1]); }
RoutingView* EffectView::GetRoutingView() const { return dynamic_cast<RoutingView*> (m_apViews[3]); }
} // namespace Riffolo
