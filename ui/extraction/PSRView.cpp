/*
 * Stacks the toolbar above the edit view and lays both out again when a message posted to this
 * view arrives. The order of the child array is the order from top to bottom.
 */
#include "ui/extraction/PSRView.h"

#include "ui/toolkit/PostedMessage.h"
#include "engine/CRFEffectManager.h"
#include "ui/extraction/PSREditView.h"
#include "ui/extraction/PSRToolbarView.h"

namespace Riffolo
{
PSRView::PSRView() : juce::Component (juce::String()), m_pEffects (CRFEffectManager::GetInstance()) {}

PSRView::~PSRView()
{
    // Ends the effect manager's notifications before the children are deleted.
    m_listening.removeAll();
    // Taking from the end deletes the edit view before the toolbar, the reverse of creation.
    while (! m_apViews.isEmpty())
        m_apViews.removeLast();
}

void PSRView::initialize()
{
    auto* toolbar = new PSRToolbarView();
    auto* edit = new PSREditView();
    toolbar->initialize();
    edit->initialize();
    m_apViews.add (toolbar);
    m_apViews.add (edit);
    for (auto* view : m_apViews)
        addAndMakeVisible (view);
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_listening.add (m_pEffects, this);
    // Comes after the children are in the array, because the size change calls resized(), which
    // places them.
    setSize (770, 440);
}

void PSRView::paint (juce::Graphics& g)
{
    // The children cover the view; on a scaled screen their edges may leave part of a pixel row, which
    // then shows this ground.
    g.fillAll (juce::Colours::black);
}

void PSRView::resized()
{
    int y = 0;
    for (auto* view : m_apViews)
    {
        // The height is the child's own, so each child needs its height before this runs; only the
        // width follows the view.
        view->setBounds (0, y, getWidth(), view->getHeight());
        y += view->getHeight();
    }
}

void PSRView::handleMessage (const juce::Message& message)
{
    if (Riffolo::IsPostedTo (message, this))
    {
        repaint();
        resized();
        update();
    }
}
} // namespace Riffolo
