/*
 * Creates both editors once, keeps them at the same origin and switches between them by visibility
 * alone. initialize() has to run before update(), which indexes the array filled there; after
 * that, editor changes and posted messages lead back to update().
 */
#include "ui/main/EditorView.h"

#include "ui/toolkit/PostedMessage.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/EffectView.h"
#include "ui/extraction/PSRView.h"

namespace Riffolo
{
EditorView::EditorView() : juce::Component (juce::String()) {}

EditorView::~EditorView()
{
    if (auto* views = GuiManager::GetInstance())
        views->RemoveListener (this);
}

void EditorView::initialize()
{
    auto* effects = new EffectView();
    auto* psr = new PSRView();
    // The order is fixed: the index in m_apViews is the editor number in update() and the index
    // used by both accessors.
    m_apViews.add (effects);
    m_apViews.add (psr);
    for (auto* view : m_apViews)
        addAndMakeVisible (view);
    effects->initialize();
    psr->initialize();
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    update();
    if (auto* views = GuiManager::GetInstance())
        views->AddListener (this);
    setSize (kWidth, kHeight);
}

void EditorView::update()
{
    for (auto* view : m_apViews)
        view->setVisible (false);
    // Without a view manager the effect editor is shown; a value such as 2 leaves both hidden.
    const int editor = GuiManager::GetInstance() != nullptr ? GuiManager::GetInstance()->getEditor() : 0;
    if (editor == 0 || editor == 1)
        m_apViews[editor]->setVisible (true);
}

void EditorView::resized()
{
    for (auto* view : m_apViews)
        view->setBounds (0, 0, getWidth(), view->getHeight());
}

void EditorView::handleMessage (const juce::Message& message)
{
    if (Riffolo::IsPostedTo (message, this))
    {
        repaint();
        resized();
        update();
    }
}
} // namespace Riffolo
