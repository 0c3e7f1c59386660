#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/core/View.h"
#include "ui/effects/CommandPoster.h"
#include "ui/toolkit/CRFFXModelLabel.h"
#include "ui/toolkit/CRFFXModule.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"
#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

class CHVLResource;
class CRFEffectManager;
class CRFImageManager;
class GuiManager;

// The frame behind the selected module of the routing view.
class CRFGroup : public juce::GroupComponent, public TooltipCustomizer
{
public:
    CRFGroup (const juce::String& name, const juce::String& text);
    void paint (juce::Graphics&) override;
    juce::Component* GetComponentForTooltip() override { return this; }

private:
    juce::String m_sUnused;
};

// The guitar chain as a row of module pictures on a cable, in the program's order: click to select,
// power button to switch, drag sideways to reorder and up or down to switch, the model label's popup
// to choose a model, the catalog button to open the module's catalog. Everything shown is read from
// the effect manager.
//
// Threads: message thread. The effect events may come from any thread and only post a refresh; the
// on/off look of a module is applied in that refresh.
class RoutingView : public juce::Component,
                    public Riffolo::View,
                    public juce::DragAndDropTarget,
                    public juce::DragAndDropContainer,
                    public juce::Button::Listener,
                    public GuiManagerListener,
                    public CRFEffectListener
{
public:
    static constexpr int kNumModules = 9;
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 195;
    // Clear pixels between a model label's text and the edges of its slot.
    static constexpr int kLabelGap = 2;
    static constexpr int kCommandRefresh = 0;
    static constexpr int kCommandRepaint = 2;
    static constexpr float kHighlightAlpha = 0.13f;

    RoutingView();
    ~RoutingView() override;

    void initialize() override;
    void uninitialize();

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    void buttonClicked (juce::Button*) override;
    void guiIdle100() override;
    void catalogChanged (int, bool) override { Refresh (true); }

    void OnRFEffectModuleOrderChanged (CRFEffectManager*, int) override { post (false); }
    void OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int) override;
    void OnRFEffectSelectedModelChanged (CRFEffectManager*, int, int) override { post (false); }
    void OnRFEffectModuleConnected (CRFEffectManager*, int) override { post (false); }
    void OnRFEffectModuleDisconnected (CRFEffectManager*, int) override { post (false); }
    void OnRFEffectModulePassed (CRFEffectManager*, int module) override { setBypass (module, 0); }
    void OnRFEffectModuleBypassed (CRFEffectManager*, int module) override { setBypass (module, 1); }
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { post (false); }
    void OnRFEffectGuitarProgramChangedByComparison (CRFEffectManager*) override { post (false); }
    void OnRFEffectCompareStarted (CRFEffectManager*) override { post (false); }
    void OnRFEffectCompareStopped (CRFEffectManager*) override { post (false); }
    void OnRFEffectParamEditStarted (CRFEffectManager*) override { post (false); }
    void OnRFEffectParamEditStopped (CRFEffectManager*) override { post (false); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void handleCommandMessage (int command) override;

    void Refresh (bool animated);

    // Layout, readable by tests and benchmarks.
    void CalcRoutingArea();
    juce::Point<int> GetModulePosition (int module) const;
    juce::Point<int> GetLabelModelPosition (int module) const;
    juce::Rectangle<int> GetGroupRectangle (int module) const;
    void SetAnimationEnabled (bool enabled) noexcept { m_bAnimate = enabled; }

    // The popup's items for a module's label (id, text, ticked), as MouseDownLabelModel builds them.
    juce::PopupMenu BuildModelMenu (int module) const;
    // Applies a popup result for a module.
    void ApplyModelMenuResult (int module, int result);

private:
    friend struct RoutingViewTestAccess; // tests reach the children and state

    void post (bool fastAnimation);
    void setBypass (int module, int bypass);
    bool countsAsConnected (int module) const;
    bool isShown (int module) const;
    int moduleOfComponent (const juce::Component*) const;
    int sourceModule (const SourceDetails&) const;
    void UpdateModules (bool immediate);
    void UpdateLabelModels (bool immediate);
    void updateButtons();
    void AnimateModules (bool immediate);
    void AnimateLabelModels (bool immediate);
    void AnimateSignalArrows (bool immediate);
    void MouseDownLabelModel (const juce::MouseEvent&, int module);
    void PaintSignalCables (juce::Graphics&);
    void PaintSignalArrows (juce::Graphics&);
    void updateShadows();
    void paintShadows (juce::Graphics&);
    void setHovered (int module);
    void startFade (int direction, float from);
    void endDrag (int source);
    void moveTo (juce::Component&, juce::Rectangle<int>, int ms);

    CHVLResource* m_pResource;
    GuiManager* m_pGuiManager;
    CRFEffectManager* m_pEffectManager;
    CRFImageManager* m_pImageManager;

    juce::OwnedArray<CRFFXModule> m_apModules;
    juce::OwnedArray<CRFFXModelLabel> m_apModelLabels;
    juce::OwnedArray<CRFTextButton> m_apPowerButtons;
    juce::OwnedArray<CRFTextButton> m_apCatalogButtons;
    CRFTextButton* m_pHoveredPowerButton = nullptr;
    CRFTextButton* m_pHoveredCatalogButton = nullptr;
    std::unique_ptr<CRFGroup> m_pSelectedGroup;
    juce::ComponentAnimator m_Animator;
    int m_iAnimationMs = 450;
    float m_fStartSpeed = 0.2f;
    float m_fEndSpeed = 0.8f;
    std::atomic<bool> m_bFastAnimation { false };
    bool m_bAnimate = true;
    std::array<juce::Rectangle<int>, kNumModules> m_aRoutingAreas {};
    std::array<juce::Path, kNumModules> m_aArrowPaths {};
    int m_iSelectedModuleY = 0;
    int m_iDragDirection = 0;
    juce::Point<int> m_ptLastDrag;
    int m_iLastChainFrom = -1;
    int m_iLastChainTo = -1;
    int m_iLastDragDirection = 0;
    int m_iFadeDirection = -1;
    int m_iHighlightModule = -1;
    float m_fHighlightAlpha = kHighlightAlpha;
    bool m_bFading = false;
    bool m_bUpperHalf = false;
    int m_iHoveredModule = -1;
    // Set by the bypass events on any thread, shown by the next refresh (-1 unchanged).
    std::array<std::atomic<int>, kNumModules> m_aiPendingBypass;
    // The modules' drop shadows, drawn by the view from pictures made once per module look: a
    // shadow effect on each module would blur it again on every paint.
    struct Shadow
    {
        juce::String key;
        juce::Image image;
    };
    std::array<Shadow, kNumModules> m_aShadows;
    juce::Image m_Background;
    juce::Image m_imgPower, m_imgCatalog, m_imgCursorAvailable, m_imgCursorDragging;
    Riffolo::CommandPoster m_Poster { *this };

    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingView)
};
