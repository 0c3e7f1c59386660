#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CHVLResource;
class CRFEffectManager;
class GuiManager;

namespace Riffolo
{
// The model of the selected module: power, name with its menu, previous and next in display order
// and the catalog button. The effect toolbar keeps it built and current but hidden.
//
// Threads: message thread; the events only post.
class EffectModelSelector : public juce::Component,
                            public juce::MessageListener,
                            public juce::Button::Listener,
                            public CRFEffectListener,
                            public GuiManagerListener
{
public:
    static constexpr int kMessageRefresh = 0x01233210;
    static constexpr int kMessageProgramChanged = 0x46192800;

    EffectModelSelector();
    ~EffectModelSelector() override;

    void initialize();
    void refresh();
    void handleMessage (const juce::Message&) override;
    void buttonClicked (juce::Button*) override;
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { post (kMessageProgramChanged); }
    void OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int) override { post (kMessageRefresh); }
    void OnRFEffectSelectedModelChanged (CRFEffectManager*, int, int) override { post (kMessageRefresh); }
    void OnRFEffectModulePassed (CRFEffectManager*, int) override { post (kMessageRefresh); }
    void OnRFEffectModuleBypassed (CRFEffectManager*, int) override { post (kMessageRefresh); }
    void OnRFEffectModuleConnected (CRFEffectManager*, int) override { post (kMessageRefresh); }
    void OnRFEffectModuleDisconnected (CRFEffectManager*, int) override { post (kMessageRefresh); }
    void catalogChanged (int, bool) override { post (kMessageRefresh); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    juce::PopupMenu BuildMenu() const;

private:
    friend struct EffectModelSelectorTestAccess; // tests reach the children and state

    void post (int message);
    int selectedModule() const;

    CHVLResource* m_pResource;
    CRFEffectManager* m_pEffectManager;
    GuiManager* m_pGuiManager;
    juce::Image m_Background;
    std::unique_ptr<juce::LookAndFeel_V2> m_pFlashLook;
    std::unique_ptr<CRFTextButton> m_pPower, m_pCatalog, m_pFlash, m_pPrev, m_pNext;
    std::unique_ptr<CRFLabel> m_pLabel;
    int m_iLeftInset = 0;

    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectModelSelector)
};
} // namespace Riffolo
