#pragma once

#include "ui/core/View.h"
#include "ui/effects/CRFFXEffectBodyPane.h"
#include "ui/effects/EffectManagerListenerProxy.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

class CHVLResource;
class CRFEffectManager;
class GuiManager;

// Holds the body pane and takes its size. Message thread only.
class EffectEditPanelView : public juce::Component, public juce::MessageListener
{
public:
    static constexpr int kMessageTakeSize = 19083797;

    EffectEditPanelView();
    void initialize();
    void refresh();
    void resized() override;
    void handleMessage (const juce::Message&) override;

    CRFFXEffectBodyPane* GetBodyPane() const { return m_pBodyPane; }

private:
    void takeSizeOfFirstVisibleChild();

    juce::OwnedArray<juce::Component> m_apChildren;
    CRFFXEffectBodyPane* m_pBodyPane = nullptr;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectEditPanelView)
};

namespace Riffolo
{
// The area under the toolbar: the edit panel of the selected module or one of the eight model
// catalogs, after the view manager's catalog state and the selected module.
//
// Threads: message thread; the effect and catalog events only post (one refresh queued at most).
class EffectEditView : public juce::Component,
                       public View,
                       public juce::MessageListener,
                       public EffectManagerListenerProxy::Delegate,
                       public GuiManagerListener,
                       private juce::Timer
{
public:
    // Refreshes follow each other at least this far apart; a stream of pedal events then costs the
    // message thread little and the panel still follows within a frame or two.
    static constexpr int kMinRefreshIntervalMs = 50;

    static constexpr int kWidth = 770;
    static constexpr int kHeight = 215;
    static constexpr int kNumCatalogs = 8;

    EffectEditView();
    ~EffectEditView() override;

    void initialize() override;
    void handleMessage (const juce::Message&) override;
    void updateRequired (CRFEffectManager*) override;
    void catalogChanged (int kind, bool shown) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    EffectEditPanelView* GetPanelView() const { return m_pPanelView.get(); }
    EffectManagerListenerProxy* GetProxy() const { return m_pProxy.get(); }
    // How many refreshes the effect events have led to.
    int GetNumRefreshes() const noexcept { return m_iRefreshes; }
    // Message-thread time those refreshes took, in milliseconds.
    double GetRefreshMilliseconds() const noexcept { return m_dRefreshMs; }
    bool IsRefreshQueued() const noexcept { return m_bRefreshQueued.load(); }

private:
    friend struct EffectEditViewTestAccess; // tests reach the children and state

    void timerCallback() override;
    void refreshForEffects();
    void closePane();
    void showPane (int kind);

    CRFEffectManager* m_pEffectManager;
    GuiManager* m_pGuiManager;
    CHVLResource* m_pResource;
    juce::Image m_Background;
    std::unique_ptr<EffectEditPanelView> m_pPanelView;
    std::array<std::unique_ptr<juce::Component>, kNumCatalogs> m_apCatalogPanes;
    juce::Component* m_pCurrentPane = nullptr;
    std::unique_ptr<EffectManagerListenerProxy> m_pProxy;
    std::atomic<bool> m_bRefreshQueued { false };
    int m_iRefreshes = 0;
    double m_dRefreshMs = 0.0;
    double m_dLastRefresh = 0.0;

    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectEditView)
};

// The strip between the edit view and the routing view.
class SeparatorView : public juce::Component, public View
{
public:
    SeparatorView() : juce::Component (juce::String()) {}
    void initialize() override;
    void paint (juce::Graphics&) override;

private:
    juce::Image m_Background;
};
} // namespace Riffolo
