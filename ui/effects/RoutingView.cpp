/*
 * Draws the chain of effect modules as a row of picture buttons, each with a model label and with
 * power and catalog buttons that appear under the mouse. Events store what they bring and post a
 * command; the refresh then reads the current program, loads pictures, shares out the width and
 * moves the children. UpdateModules must run first, since the labels, the buttons and the group
 * frame are placed by the areas and the selected module's position that it computes. Clicks go the
 * other way, to the effect manager and the GUI manager. The amplifier and the cabinet appear as
 * one module.
 */
#include "ui/effects/RoutingView.h"

#include "app/RFCommon.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/TimeConverter.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/MenuRunner.h"
#include "ui/effects/RoutingViewModules.h"
#include "ui/toolkit/CRFImageComponents.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

using namespace RoutingViewModules;

namespace
{
// These modules offer no choice of model, so they get no arrow, catalog button or model menu.
bool isSingleModel (int module)
{
    return module == kGain || module == kNoiseReduction;
}

// Indexed by module number; amplifier and cabinet share a text because they are shown as one.
const char* const kModuleHints[RoutingView::kNumModules] {
    "Hint_Routing_Module_Gain",      "Hint_Routing_Module_PedalFx1",       "Hint_Routing_Module_PedalFx2",
    "Hint_Routing_Module_AmpCabinet", "Hint_Routing_Module_AmpCabinet",    "Hint_Routing_Module_NoiseReduction",
    "Hint_Routing_Module_Modulation", "Hint_Routing_Module_Delay",         "Hint_Routing_Module_Reverb",
};
// Indexed like the table above; null marks a module whose label gets no hint and has its tooltip
// turned off.
const char* const kModelNameHints[RoutingView::kNumModules] {
    nullptr, "Hint_Routing_ModelName_PedalFx1", "Hint_Routing_ModelName_PedalFx2", "Hint_Routing_ModelName_AmpCabinet",
    "Hint_Routing_ModelName_AmpCabinet", nullptr, "Hint_Routing_ModelName_Modulation", "Hint_Routing_ModelName_Delay",
    "Hint_Routing_ModelName_Reverb",
};

} // namespace

RoutingView::RoutingView()
    : juce::Component ("RFFXRoutingPane"),
      m_pResource (CHVLResource::GetInstance()),
      m_pGuiManager (GuiManager::GetInstance()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_pImageManager (CRFImageManager::GetInstance())
{
    // -1 means that no bypass change is waiting; UpdateModules puts it back when it takes a value.
    for (auto& pending : m_aiPendingBypass)
        pending.store (-1);
}

RoutingView::~RoutingView()
{
    m_listening.removeAll();
    uninitialize();
}

void RoutingView::uninitialize()
{
    // Running animations still move the children, so they are stopped first, without jumping to
    // their end positions.
    m_Animator.cancelAllAnimations (false);
    m_apModelLabels.clear();
    m_apModules.clear();
    m_pSelectedGroup.reset();
}

void RoutingView::initialize()
{
    setOpaque (false);
    m_imgPower = Riffolo::Picture::Load ("ButtonRoutingPower");
    m_imgCatalog = Riffolo::Picture::Load ("ButtonRoutingCatalog");
    m_imgCursorAvailable = Riffolo::Picture::Load ("MouseCursorDragAvailable");
    m_imgCursorDragging = Riffolo::Picture::Load ("MouseCursorDragging");
    m_Background = Riffolo::Picture::Load ("BackgroundRouting");

    m_pSelectedGroup = std::make_unique<CRFGroup> ("SelectedModule", "");
    addAndMakeVisible (*m_pSelectedGroup);
    m_pSelectedGroup->setTextLabelPosition (juce::Justification::centred);
    m_pSelectedGroup->setColour (juce::GroupComponent::outlineColourId, juce::Colour (Riffolo::GroupOutlineColour));
    m_pSelectedGroup->setColour (juce::GroupComponent::textColourId, juce::Colour (Riffolo::GroupTextColour));
    m_pSelectedGroup->setWantsKeyboardFocus (false);
    m_pSelectedGroup->setMouseClickGrabsKeyboardFocus (false);
    // The frame spans the slot of the selected module and must not keep clicks and mouse moves
    // there from the view.
    m_pSelectedGroup->setInterceptsMouseClicks (false, false);

    for (int k = 0; k < kNumModules; ++k)
    {
        auto* module = m_apModules.add (new CRFFXModule (false));
        addAndMakeVisible (module);
        module->setTopLeftPosition (0, 0);
        module->setVisible (m_pEffectManager == nullptr || ! m_pEffectManager->HasModuleDependentModule (k));
        module->m_bDelayBeforeShowing = true;
        // Amplifier and cabinet stay in place; every other module can be dragged and shows it by
        // its cursor.
        if (k != kAmp && k != kCabinet)
        {
            module->SetMouseCursorImage (0, m_imgCursorAvailable);
            module->SetMouseCursorImage (1, m_imgCursorDragging);
            if (m_imgCursorAvailable.isValid())
                module->setMouseCursor (Riffolo::Picture::Cursor (m_imgCursorAvailable, 0, 0));
            module->m_bDraggable = true;
        }
        else
            module->m_bDraggable = false;
        module->addListener (this);
        module->addMouseListener (this, false);

        auto* label = m_apModelLabels.add (new CRFFXModelLabel ("LabelModel", "Nothing..."));
        addAndMakeVisible (label);
        label->setFont (FontManager::routingModelName());
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setWantsKeyboardFocus (false);
        label->m_bDelayBeforeShowing = true;
        label->addMouseListener (this, false);
        label->m_bShowArrow = ! isSingleModel (k);
        if (! isSingleModel (k))
        {
            label->ChangeColourWhileMouseOver (true, juce::Colours::white);
        }
        if (k == kCabinet)
            label->setVisible (false);

        for (auto* array : { &m_apPowerButtons, &m_apCatalogButtons })
        {
            auto* button = array->add (new CRFTextButton());
            addChildComponent (button);
            const auto& image = array == &m_apPowerButtons ? m_imgPower : m_imgCatalog;
            if (image.isValid())
                button->SetImage (image, 2);
            else
            {
                button->setButtonText (array == &m_apPowerButtons ? "I/O" : "...");
                button->setSize (22, 16);
            }
            button->setWantsKeyboardFocus (false);
            button->addListener (this);
            button->addMouseListener (this, false);
        }
    }

    setWantsKeyboardFocus (false);
    m_listening.add (m_pGuiManager, this);
    m_listening.add (m_pEffectManager, this);
    setSize (kWidth, kHeight);
    // setSize calls resized only when the size changes, so the first layout is asked for
    // explicitly.
    resized();
}

// --- events ---

void RoutingView::post (bool fastAnimation)
{
    // Read by the Refresh that the command leads to, so of several posts before it the last one
    // decides.
    m_bFastAnimation = fastAnimation;
    m_Poster.Post (kCommandRefresh);
}

void RoutingView::setBypass (int module, int bypass)
{
    // Stored before the post, so that the refresh finds it. Two changes to a module before that
    // refresh leave just the later one; a module out of range only causes a refresh.
    if (module >= 0 && module < kNumModules)
        m_aiPendingBypass[(size_t) module].store (bypass);
    post (false);
}

void RoutingView::OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int)
{
    post (true);
}

void RoutingView::handleCommandMessage (int command)
{
    if (command == kCommandRefresh)
        Refresh (true);
    else if (command == kCommandRepaint)
        repaint();
}

// --- layout ---

bool RoutingView::isShown (int module) const
{
    // Modules that fail this keep an empty area and take no part in the layout.
    return m_pEffectManager->CanModuleOrder (module) && ! m_pEffectManager->HasModuleDependentModule (module);
}

bool RoutingView::countsAsConnected (int module) const
{
    const auto& modules = m_pEffectManager->GetCurrentGuitarProgram().modules;
    // The amplifier's slot stands for both, so it counts as connected while either of the two is.
    return modules[(size_t) module].connected || (module == kAmp && modules[kCabinet].connected);
}

void RoutingView::CalcRoutingArea()
{
    // Cleared first, because an empty area is how the other methods see that a module has no slot.
    for (auto& area : m_aRoutingAreas)
        area = {};
    if (m_pEffectManager == nullptr || m_apModules.isEmpty())
        return;

    const int W = getWidth(), H = getHeight();
    int n = 0, sum = 0;
    for (int k = 0; k < kNumModules; ++k)
        if (isShown (k))
        {
            ++n;
            sum += m_apModules[k]->getWidth();
        }
    if (n == 0)
        return;

    // Each slot gets a share of the width in proportion to its button, capped at 180 or 140, and
    // what the caps cut off is then spread evenly over all slots. With W 600, an amplifier 120
    // wide and three modules 60 wide, the shares are 240 and 120; the amplifier is cut to 180, and
    // the 60 left over give 15 to each, so 195 and 135.
    int excess = 0;
    for (int k = 0; k < kNumModules; ++k)
    {
        if (! isShown (k))
            continue;
        // Without any button width yet the strip is shared equally.
        const int w = sum > 0 ? (int) ((double) m_apModules[k]->getWidth() * W / (double) sum) : W / n;
        const int cap = k == kAmp ? 180 : 140;
        auto& area = m_aRoutingAreas[(size_t) k];
        if (w > cap)
        {
            area.setWidth (cap);
            excess += w - cap;
        }
        else
            area.setWidth (w);
        area.setY (0);
        area.setHeight (H);
    }
    // A slot may pass its cap here. Rounding down can leave a few pixels unused at the right end.
    for (int k = 0; k < kNumModules; ++k)
        if (isShown (k))
            m_aRoutingAreas[(size_t) k].setWidth (m_aRoutingAreas[(size_t) k].getWidth() + excess / n);

    // Widths do not depend on the order; only the left edges follow the program's order. In the
    // example, an amplifier in first place puts the next slots at 195, 330 and 465.
    int x = 0;
    for (int position = 0; position < kNumModules; ++position)
    {
        const int module = m_pEffectManager->GetCurrentGuitarProgram().order[(size_t) position];
        if (module < 0 || module >= kNumModules || ! isShown (module))
            continue;
        m_aRoutingAreas[(size_t) module].setX (x);
        x += m_aRoutingAreas[(size_t) module].getWidth();
    }
}

juce::Point<int> RoutingView::GetModulePosition (int module) const
{
    const int H = getHeight();
    const auto& area = m_aRoutingAreas[(size_t) module];
    // A module that is off sits H / 3 - 6 pixels higher than one that is on, so 44 with H 150.
    const int lift = countsAsConnected (module) ? 0 : 6 - H / 3;
    int tallest = 0;
    for (auto* button : m_apModules)
        tallest = juce::jmax (tallest, button->getHeight());
    const double half = H * 0.5;
    // Connected modules share one bottom edge, set by the tallest button. With H 150 and a tallest
    // of 60, the offset is 7 and the bottom edge 129, so a button 50 high starts at 79 and one 60
    // high at 69. A tallest of 90 exceeds the half of 75 and gives -15, which keeps the bottom
    // edge at 137, 13 pixels above the end.
    const int offset = tallest > half ? (int) half - tallest : (int) ((half - tallest) * 0.5);
    const auto* button = m_apModules[module];
    return { area.getX() + (int) ((area.getWidth() - button->getWidth()) * 0.5),
             (tallest - button->getHeight()) + (int) half + offset + lift - 13 };
}

juce::Point<int> RoutingView::GetLabelModelPosition (int module) const
{
    const int H = getHeight();
    const auto& area = m_aRoutingAreas[(size_t) module];
    // The same lift as for the module, so that name and picture move together.
    const int lift = countsAsConnected (module) ? 0 : 6 - H / 3;
    const auto* label = m_apModelLabels[module];
    return { area.getX() + (int) ((area.getWidth() - label->getWidth()) * 0.5), lift + (H - label->getHeight()) - 13 };
}

juce::Rectangle<int> RoutingView::GetGroupRectangle (int module) const
{
    const auto& area = m_aRoutingAreas[(size_t) module];
    const auto* label = m_apModelLabels[module];
    // Uses the y that UpdateModules stored, so it is valid only after that has run. A y of 69 and
    // a label 20 high put the frame at 71.
    const int width = juce::jmax (area.getWidth(), label->getWidth()) + (module == kAmp ? 5 : 0);
    return { area.getX(), m_iSelectedModuleY + 22 - label->getHeight(), width, m_apModules[module]->getHeight() - 2 };
}

// Brings pictures, bypass and texts in line with the program and then works out the layout. With
// immediate the buttons jump to their places; otherwise they stay put and Refresh animates them
// afterwards.
void RoutingView::UpdateModules (bool immediate)
{
    auto* effects = m_pEffectManager;
    const auto& program = effects->GetCurrentGuitarProgram();
    for (int k = 0; k < kNumModules; ++k)
    {
        auto* button = m_apModules[k];
        const int model = program.modules[(size_t) k].model;
        if (k == kAmp)
        {
            const int cabinet = program.modules[kCabinet].model;
            // A known pair of amplifier and cabinet has one picture of its own; any other pair is
            // put together from the two single pictures. The image name serves as the key, so a
            // picture is loaded only when it differs from the one shown.
            if (effects->IsAmpCabCombination (model, cabinet))
            {
                const auto name = effects->GetAmpCabCombiModuleImageName (effects->GetAmpCabCombination (model, cabinet));
                if (name != button->m_sImageName && m_pImageManager != nullptr)
                    button->SetImage (m_pImageManager->GetImage (CRFImageManager::kGroupCombinations, name), name, true);
            }
            else
            {
                const auto ampName = effects->GetModelImageStompName (kAmp, model, false);
                const auto cabName = effects->GetModelImageStompName (kCabinet, cabinet, false);
                if (ampName + cabName != button->m_sImageName && m_pImageManager != nullptr)
                {
                    CRFCombiImageComponent combination (m_pImageManager->GetImage (CRFImageManager::GroupOfModule (kAmp), ampName),
                                                        m_pImageManager->GetImage (CRFImageManager::GroupOfModule (kCabinet), cabName));
                    // With nothing to draw, the button keeps its picture and its old name, so the
                    // next update tries again.
                    if (combination.getWidth() > 0 && combination.getHeight() > 0)
                        button->SetImage (combination.createComponentSnapshot (combination.getLocalBounds(), true,
                                                                               (float) Riffolo::Picture::kScale),
                                          ampName + cabName, true);
                }
            }
        }
        else
        {
            const auto name = effects->GetModelImageStompName (k, model, false);
            if (name != button->m_sImageName && m_pImageManager != nullptr)
                button->SetImage (m_pImageManager->GetImage (CRFImageManager::GroupOfModule (k), name), name, true);
        }

        if (countsAsConnected (k))
            button->Connect();
        else
            button->Disconnect();
        // Taking the value and putting back -1 in one step means that a change stored meanwhile is
        // not lost and none is applied twice. 1 switches bypass on, 0 off.
        if (const int bypass = m_aiPendingBypass[(size_t) k].exchange (-1); bypass >= 0)
            button->EnableBypass (bypass == 1);

        button->SetHint (CHVLResource::Text (kModuleHints[k]));
        if (k != kAmp)
        {
            button->SetTooltipOffset (-button->GetDrawWidth(), 5);
            button->setTooltip (effects->GetModuleFullName (k) + " : " + effects->GetModelFullName (k, -1, false).toUpperCase());
        }
    }

    // Only now, as the new pictures may have changed the button widths that the shares depend on.
    CalcRoutingArea();
    for (int k = 0; k < kNumModules; ++k)
        if (immediate)
            m_apModules[k]->setBounds (juce::Rectangle<int> (m_apModules[k]->getWidth(), m_apModules[k]->getHeight())
                                           .withPosition (GetModulePosition (k)));
    // Taken from the target position, not from the button, which may still be on its way there;
    // GetGroupRectangle builds on it.
    m_iSelectedModuleY = GetModulePosition (program.selectedModule).y;
    AnimateSignalArrows (immediate);
    updateShadows();
}

void RoutingView::UpdateLabelModels (bool immediate)
{
    auto* effects = m_pEffectManager;
    const auto& program = effects->GetCurrentGuitarProgram();
    for (int k = 0; k < kNumModules; ++k)
    {
        auto* label = m_apModelLabels[k];
        const int model = program.modules[(size_t) k].model;
        const auto& area = m_aRoutingAreas[(size_t) k];
        const auto font = label->getFont();
        auto text = effects->GetModelAbbrName (k, model, false).toUpperCase();
        // Labels with an arrow get 30 pixels beyond the text instead of 10, the amplifier's 35.
        int extra = isSingleModel (k) ? 10 : 30;
        if (k == kAmp)
        {
            // The pair by the amplifier's short name alone when both names do not fit the slot.
            const auto pair = text + " / " + effects->GetModelFullName (kCabinet, program.modules[kCabinet].model, false).toUpperCase();
            if (area.isEmpty() || label->GetContentWidth (font, pair) <= (float) (area.getWidth() - 2 * kLabelGap))
                text = pair;
            extra += 5;
        }
        label->setText (text, true);
        // Never wider than the slot, so that a click always opens the menu of the label it lands on.
        int width = (int) std::ceil (font.getStringWidthFloat (text)) + extra;
        if (! area.isEmpty())
            width = juce::jmin (width, area.getWidth());
        // Sized before it is placed, since GetLabelModelPosition centres it by its width.
        label->setSize (width, (int) font.getHeight() + 4);
        if (k == kCabinet)
            label->setVisible (false);

        if (kModelNameHints[k] != nullptr)
            label->SetHint (CHVLResource::Text (kModelNameHints[k]));
        else
            label->SetTooltipVisible (false);

        auto tip = effects->GetModuleFullName (k) + " : " + effects->GetModelFullName (k, -1, false).toUpperCase();
        if (k == kAmp)
            tip << "\n" << effects->GetModuleFullName (kCabinet) << " : "
                << effects->GetModelFullName (kCabinet, -1, false).toUpperCase();
        if (! isSingleModel (k))
            label->setTooltip (tip);
        if (immediate)
            label->setTopLeftPosition (GetLabelModelPosition (k));
    }
}

void RoutingView::updateButtons()
{
    const auto& program = m_pEffectManager->GetCurrentGuitarProgram();
    for (int k = 0; k < kNumModules; ++k)
    {
        const auto& area = m_aRoutingAreas[(size_t) k];
        auto* power = m_apPowerButtons[k];
        auto* catalog = m_apCatalogButtons[k];
        // A lone power button sits near the middle; a pair is set apart around it. With a slot 135
        // wide at 0 and buttons 22 wide, power lands at 44 and catalog at 70, which leaves a gap
        // of 4.
        const int shift = isSingleModel (k) ? 1 : -12;
        power->setTopLeftPosition (area.getX() + (area.getWidth() - power->getWidth()) / 2 + shift, 7);
        catalog->setTopLeftPosition (area.getX() + (area.getWidth() - catalog->getWidth()) / 2 + 14, 7);
        power->SetState (program.modules[(size_t) k].connected ? 1 : 0);
        catalog->SetState (m_pGuiManager != nullptr && m_pGuiManager->isCatalogShown (k) ? 1 : 0);
        power->setVisible (power == m_pHoveredPowerButton);
        catalog->setVisible (catalog == m_pHoveredCatalogButton && ! isSingleModel (k));
    }
}

void RoutingView::Refresh (bool animated)
{
    repaint();
    if (! animated)
    {
        resized();
        return;
    }
    UpdateModules (false);
    UpdateLabelModels (false);
    updateButtons();
    CalcRoutingArea();
    AnimateModules (false);
    AnimateLabelModels (false);
    const int selected = m_pEffectManager->GetCurrentGuitarProgram().selectedModule;
    // If the selected module cannot be selected, the frame stays where it was. After post (true)
    // the frame jumps; otherwise it takes m_iAnimationMs to get there.
    if (m_pEffectManager->IsModuleSelectable (selected))
        moveTo (*m_pSelectedGroup, GetGroupRectangle (selected), m_bFastAnimation ? 0 : m_iAnimationMs);
    AnimateSignalArrows (false);
}

void RoutingView::resized()
{
    if (m_pEffectManager == nullptr || m_apModules.isEmpty())
        return;
    UpdateModules (true);
    UpdateLabelModels (true);
    const int selected = m_pEffectManager->GetCurrentGuitarProgram().selectedModule;
    if (m_pEffectManager->IsModuleSelectable (selected))
        moveTo (*m_pSelectedGroup, GetGroupRectangle (selected), 0);
    updateButtons();
}

// --- mouse ---

int RoutingView::moduleOfComponent (const juce::Component* component) const
{
    for (int k = 0; k < kNumModules; ++k)
        if (component == m_apModules[k] || component == m_apModelLabels[k] || component == m_apPowerButtons[k]
            || component == m_apCatalogButtons[k])
            return k;
    return -1;
}

void RoutingView::setHovered (int module)
{
    // The old pair is hidden before the pointers change, as they are the only record of what is
    // showing. -1 leaves nothing hovered.
    if (m_pHoveredPowerButton != nullptr)
        m_pHoveredPowerButton->setVisible (false);
    if (m_pHoveredCatalogButton != nullptr)
        m_pHoveredCatalogButton->setVisible (false);
    m_iHoveredModule = module;
    m_pHoveredPowerButton = module >= 0 ? m_apPowerButtons[module] : nullptr;
    m_pHoveredCatalogButton = module >= 0 && ! isSingleModel (module) ? m_apCatalogButtons[module] : nullptr;
    if (m_pHoveredPowerButton != nullptr)
        m_pHoveredPowerButton->setVisible (true);
    if (m_pHoveredCatalogButton != nullptr)
        m_pHoveredCatalogButton->setVisible (true);
}

void RoutingView::mouseMove (const juce::MouseEvent& e)
{
    // Moves over a child arrive here with the child as event component; only over bare background
    // do the slot areas decide.
    if (const int k = moduleOfComponent (e.eventComponent); k >= 0)
    {
        if (k != m_iHoveredModule)
            setHovered (k);
        return;
    }
    if (e.eventComponent != this)
        return;
    for (int k = 0; k < kNumModules; ++k)
        if (m_aRoutingAreas[(size_t) k].contains (e.getPosition()))
        {
            if (k != m_iHoveredModule)
                setHovered (k);
            return;
        }
}

void RoutingView::mouseExit (const juce::MouseEvent&)
{
    // This also runs when the mouse passes between the view and one of its children. Clearing the
    // index makes the next mouseMove see a change and show the buttons of the module under it
    // again.
    m_iHoveredModule = -1;
    m_pHoveredPowerButton = nullptr;
    m_pHoveredCatalogButton = nullptr;
    for (int k = 0; k < kNumModules; ++k)
    {
        m_apPowerButtons[k]->setVisible (false);
        m_apCatalogButtons[k]->setVisible (false);
    }
}

void RoutingView::mouseDown (const juce::MouseEvent& e)
{
    // The modules whose label opens a model menu; 0 and 5, which have no entry among the model
    // name hints, and 4 are left out.
    for (int k : { 1, 2, 3, 6, 7, 8 })
        if (e.eventComponent == m_apModelLabels[k])
        {
            MouseDownLabelModel (e, k);
            return;
        }
}

juce::PopupMenu RoutingView::BuildModelMenu (int module) const
{
    auto* effects = m_pEffectManager;
    const auto& program = effects->GetCurrentGuitarProgram();
    juce::PopupMenu menu;
    if (module == kAmp)
    {
        menu.addSectionHeader ("AMP & CABINET Combination");
        menu.addSeparator();
        const int current = effects->GetAmpCabCombination (program.modules[kAmp].model, program.modules[kCabinet].model);
        // Ids are the index plus 1, because 0 means dismissed; ApplyModelMenuResult takes the 1
        // off again.
        for (int i = 0; i < 20; ++i)
            menu.addItem (i + 1, effects->GetAmpCabCombiName (i).toUpperCase(), true, i == current);
        return menu;
    }
    menu.addSectionHeader (effects->GetModuleFullName (module).toUpperCase());
    menu.addSeparator();
    for (int i = 0; i < effects->GetNumModels (module); ++i)
    {
        // The id comes from the model and not from its place in the menu: if ConvertModelOrder
        // puts model 4 first, that item gets id 5, and the result 5 selects model 4.
        const int model = effects->ConvertModelOrder (module, i);
        menu.addItem (model + 1, effects->GetModelFullName (module, model, false).toUpperCase(), true,
                      model == program.modules[(size_t) module].model);
    }
    return menu;
}

void RoutingView::ApplyModelMenuResult (int module, int result)
{
    if (result <= 0)
        return;
    if (module == kAmp)
    {
        // -1 stays in place if the call fills in nothing, and then neither model is changed.
        int amp = -1, cabinet = -1;
        m_pEffectManager->GetAmpCabCombination (result - 1, amp, cabinet);
        if (amp < 0 || cabinet < 0)
            return;
        m_pEffectManager->SetSelectedModel (amp, kAmp, true, true, false, true, false);
        m_pEffectManager->SetSelectedModel (cabinet, kCabinet, true, true, false, true, false);
        return;
    }
    m_pEffectManager->SetSelectedModel (result - 1, module, true, true, false, true, false);
}

void RoutingView::MouseDownLabelModel (const juce::MouseEvent&, int module)
{
    // Done before the menu opens, so the module is selected even when the menu is dismissed.
    m_pEffectManager->SetSelectedModule (module, true);
    const int result = Riffolo::MenuRunner::Show (BuildModelMenu (module), m_apModelLabels[module]);
    ApplyModelMenuResult (module, result);
}

void RoutingView::buttonClicked (juce::Button* button)
{
    auto* effects = m_pEffectManager;
    const auto& program = effects->GetCurrentGuitarProgram();
    for (int k = 0; k < kNumModules; ++k)
    {
        if (button == m_apModules[k])
        {
            if (! effects->IsModuleSelectable (k))
                return;
            // An open catalog follows the click to the kind of the clicked module.
            if (m_pGuiManager != nullptr && m_pGuiManager->isCatalogShown())
                m_pGuiManager->setCatalogShown (Riffolo::IndexConverter::convertModuleToCatalog (k), false);
            if (k != program.selectedModule)
                effects->SetSelectedModule (k, true);
            return;
        }
        if (button == m_apPowerButtons[k])
        {
            const int module = k == kCabinet ? kAmp : k;
            effects->SetSelectedModule (module, true);
            // Read once before the calls, so that both get the same treatment: with the amplifier
            // on and the cabinet off, both end up off.
            const bool connected = program.modules[(size_t) module].connected;
            if (module == kAmp)
            {
                // The amplifier's switch takes the cabinet with it.
                if (connected)
                {
                    effects->DisconnectModule (kAmp, false);
                    effects->DisconnectModule (kCabinet, false);
                }
                else
                {
                    effects->ConnectModule (kAmp, false);
                    effects->ConnectModule (kCabinet, false);
                }
                return;
            }
            if (connected)
                effects->DisconnectModule (module, false);
            else
                effects->ConnectModule (module, false);
            Refresh (true);
            return;
        }
        if (button == m_apCatalogButtons[k])
        {
            // A negative kind means that the module has no catalog, so nothing happens, not even a
            // selection.
            const int kind = Riffolo::IndexConverter::convertModuleToCatalog (k);
            if (kind < 0 || m_pGuiManager == nullptr)
                return;
            const bool show = ! m_pGuiManager->isCatalogShown (k);
            m_pGuiManager->setCatalogShown (kind, show);
            m_apCatalogButtons[k]->SetState (show ? 1 : 0);
            if (k != program.selectedModule)
                effects->SetSelectedModule (k, true);
            return;
        }
    }
}
