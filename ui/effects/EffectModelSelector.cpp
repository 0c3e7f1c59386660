/*
 * Shows and changes the model of the selected module through a name label with a popup menu, two
 * arrows, a power button and a catalog button. User actions go straight to the effect manager or
 * GuiManager. Changes come back as listener calls that only post a message, and handleMessage then
 * runs refresh, which rereads the whole state. No copy of the module or model is kept here, so
 * each action asks for the current program again. initialize must run once before the controls are
 * used.
 */
#include "ui/effects/EffectModelSelector.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/TimeConverter.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/MenuRunner.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
EffectModelSelector::EffectModelSelector()
    : juce::Component (juce::String()),
      m_pResource (CHVLResource::GetInstance()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_pGuiManager (GuiManager::GetInstance()),
      m_pFlashLook (std::make_unique<juce::LookAndFeel_V2>())
{
    // Makes the weak reference now, so that event threads calling post do not have to create it.
    juce::WeakReference<juce::MessageListener> prime (this);
}

EffectModelSelector::~EffectModelSelector()
{
    // JUCE expects no component to be using a look-and-feel when that is deleted, so the button
    // lets go of it first.
    if (m_pFlash != nullptr)
        m_pFlash->setLookAndFeel (nullptr);
    m_pFlash.reset();
    m_pLabel.reset();
    m_pPrev.reset();
    m_pNext.reset();
    m_pCatalog.reset();
    m_pPower.reset();
}

void EffectModelSelector::post (int message)
{
    postMessage (new CHVLMessage (message, 0, 0, nullptr));
}

int EffectModelSelector::selectedModule() const
{
    return m_pEffectManager->GetCurrentGuitarProgram().selectedModule;
}

void EffectModelSelector::initialize()
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    m_Background = Picture::Load ("BackgroundEffectModel");

    // The picture is a strip with one row for the arrows and two for the buttons that show an on
    // or off state. The given width and height count only when the picture cannot be loaded, which
    // keeps the button usable and the layout valid.
    auto makeButton = [] (const char* image, int rows, int width, int height) {
        auto button = std::make_unique<CRFTextButton>();
        if (auto strip = Picture::Load (image); strip.isValid())
            button->SetImage (strip, rows);
        else
            button->setSize (width, height);
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        return button;
    };

    m_pFlash = std::make_unique<CRFTextButton> ("ButtonFlash", "");
    m_pFlash->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop
                                 | juce::Button::ConnectedOnBottom);
    m_pFlash->setColour (juce::TextButton::buttonColourId, juce::Colour (FlashColour));
    m_pFlash->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    m_pFlash->setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    m_pFlash->setWantsKeyboardFocus (false);
    m_pFlash->setLookAndFeel (m_pFlashLook.get());
    // Added without being shown; handleMessage makes it visible for a moment when the program
    // changes.
    addChildComponent (*m_pFlash);

    m_pLabel = std::make_unique<CRFLabel> ("LabelGuitarProgram", "");
    m_pLabel->setFont (FontManager::programNameLabel().withHorizontalScale (0.9f));
    m_pLabel->setJustificationType (juce::Justification::centredLeft);
    m_pLabel->setEditable (false);
    m_pLabel->setColour (juce::Label::textColourId, juce::Colour (SelectedColour));
    m_pLabel->setWantsKeyboardFocus (false);
    // Clicks on the label would otherwise stay with the label, and mouseDown here opens the menu
    // for them.
    m_pLabel->addMouseListener (this, false);
    addAndMakeVisible (*m_pLabel);

    m_pPrev = makeButton ("CommonButtonUp", 1, 14, 9);
    m_pNext = makeButton ("CommonButtonDown", 1, 14, 9);
    for (auto* button : { m_pPrev.get(), m_pNext.get() })
    {
        button->addListener (this);
        // A held arrow repeats after 500 ms and then every 150 ms.
        button->setRepeatSpeed (500, 150);
        addAndMakeVisible (button);
    }
    m_pCatalog = makeButton ("ToolbarButtonCatalog", 2, 20, 16);
    m_pCatalog->addListener (this);
    addAndMakeVisible (*m_pCatalog);
    m_pPower = makeButton ("ToolbarButtonPower", 2, 20, 16);
    m_pPower->addListener (this);
    addAndMakeVisible (*m_pPower);

    // Room for the power button left of the background picture. With no pictures the button is 20
    // wide, so the inset is 26 and the whole component 226 by 21.
    m_iLeftInset = m_pPower->getWidth() + 6;
    setSize ((m_Background.isValid() ? Picture::Width (m_Background) : 200) + m_iLeftInset,
             m_Background.isValid() ? Picture::Height (m_Background) : 21);
    // Registered last, when all the controls that refresh touches exist.
    m_listening.add (m_pEffectManager, this);
    m_listening.add (m_pGuiManager, this);
}

void EffectModelSelector::resized()
{
    // A resize before initialize finds no controls to place.
    if (m_pLabel == nullptr)
        return;
    const int W = getWidth(), H = getHeight(), L = m_iLeftInset;
    const int wp = m_pPrev->getWidth(), hp = m_pPrev->getHeight();
    m_pPower->setTopLeftPosition (0, (H - m_pPower->getHeight()) / 2);
    m_pFlash->setBounds (L, 0, W - 6, H);
    // The arrows stack without touching, however tall their pictures are.
    const int nextY = (H - hp) / 2 + 4;
    // With no pictures H is 21 and hp 9, so nextY is 10 and the upper arrow moves from 2 to 1,
    // ending exactly where the lower one starts.
    m_pPrev->setTopLeftPosition (W - wp - 6, juce::jmin ((H - hp) / 2 - 4, nextY - hp));
    m_pNext->setBounds (W - wp - 6, nextY, wp, m_pNext->getHeight());
    // A wide power button pushes the catalog button right; it stops short of the arrows, which it
    // would otherwise cover, and the name stops short of it.
    const int catalogX = juce::jmin (W - wp + L - 56, m_pPrev->getX() - m_pCatalog->getWidth() - 2);
    // In the 226 wide case catalogX is the smaller of 182 and 184, and the label, starting at 28,
    // gets a width of 152 and ends at 180. The y limit keeps a tall button from reaching below the
    // bottom edge.
    m_pCatalog->setTopLeftPosition (catalogX, juce::jmin ((H - m_pCatalog->getHeight()) / 2 + 1, H - m_pCatalog->getHeight()));
    m_pLabel->setBounds (L + 2, 2, juce::jmin (W - 58, catalogX - 2 - (L + 2)), H - 2);
    refresh();
}

void EffectModelSelector::paint (juce::Graphics& g)
{
    if (m_Background.isValid())
        Picture::Draw (g, m_Background, m_iLeftInset, 0);
}

void EffectModelSelector::refresh()
{
    if (m_pLabel == nullptr || m_pEffectManager == nullptr)
        return;
    const int module = selectedModule();
    const bool connected = m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].connected;
    m_pPower->SetState (connected ? 1 : 0);
    m_pLabel->setColour (juce::Label::textColourId, juce::Colour (connected ? SelectedColour : TextColour));
    m_pLabel->setText (m_pEffectManager->GetModelFullName (-1, -1, false), false);
    m_pCatalog->SetState (m_pGuiManager != nullptr && m_pGuiManager->isCatalogShown (module) ? 1 : 0);
    // Modules 0 and 5 offer no choice of model; BuildMenu and mouseDown make the same exception,
    // so keep the three in step.
    const bool several = module != 0 && module != 5;
    m_pPrev->setEnabled (several);
    m_pNext->setEnabled (several);
    m_pCatalog->setEnabled (several);
}

juce::PopupMenu EffectModelSelector::BuildMenu() const
{
    juce::PopupMenu menu;
    const int module = selectedModule();
    if (module == 0 || module == 5)
        return menu;
    menu.addSectionHeader (m_pEffectManager->GetModuleFullName (-1).toUpperCase());
    menu.addSeparator();
    const int current = m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].model;
    for (int p = 0; p < m_pEffectManager->GetNumModels (module); ++p)
    {
        // p is the position in display order, and the model number it maps to is what the item
        // stands for. The id is one higher because JUCE reserves 0 for a menu closed without a
        // choice, so model 0 gets id 1.
        const int model = m_pEffectManager->ConvertModelOrder (module, p);
        menu.addItem (model + 1, m_pEffectManager->GetModelFullName (-1, model, false).toUpperCase(), true, model == current);
    }
    return menu;
}

void EffectModelSelector::mouseDown (const juce::MouseEvent& e)
{
    const bool onLabel = e.eventComponent == m_pLabel.get();
    // The event may come from the label, so x is converted to this component's coordinates.
    // Outside the label, only a click on the background between the inset and the catalog button
    // opens the menu.
    const int x = e.getEventRelativeTo (this).getPosition().x;
    if (! onLabel && (e.eventComponent != this || x <= m_iLeftInset || x >= m_pCatalog->getX()))
        return;
    const int module = selectedModule();
    if (module == 0 || module == 5)
        return;
    // Undoes the offset of the item ids: result 1 selects model 0.
    if (const int result = MenuRunner::Show (BuildMenu(), this); result > 0)
        m_pEffectManager->SetSelectedModel (result - 1, -1, true, true, false, true, false);
}

void EffectModelSelector::buttonClicked (juce::Button* button)
{
    const int module = selectedModule();
    const int model = m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].model;
    if (button == m_pPrev.get() || button == m_pNext.get())
    {
        const int next = button == m_pPrev.get() ? m_pEffectManager->GetPrevOrderedModel (module, model)
                                                 : m_pEffectManager->GetNextOrderedModel (module, model);
        // A negative number means there is no model to move to, and the selection stays.
        if (next >= 0)
            m_pEffectManager->SetSelectedModel (next, module, true, true, false, true, true);
    }
    else if (button == m_pPower.get())
    {
        if (m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].connected)
            m_pEffectManager->DisconnectModule (-1, false);
        else
            m_pEffectManager->ConnectModule (-1, false);
    }
    else if (button == m_pCatalog.get() && m_pGuiManager != nullptr)
    {
        const int kind = IndexConverter::convertModuleToCatalog (module);
        // Any open catalog is closed by the button, whichever module it belongs to; opening one
        // needs a module that has a catalog. The button state is set at once rather than waiting
        // for the posted refresh.
        if (m_pGuiManager->isCatalogShown())
        {
            m_pGuiManager->setCatalogShown (kind, false);
            m_pCatalog->SetState (0);
        }
        else if (kind != -1)
        {
            m_pGuiManager->setCatalogShown (kind, true);
            m_pCatalog->SetState (1);
        }
    }
}

void EffectModelSelector::handleMessage (const juce::Message& message)
{
    auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    if (posted == nullptr)
        return;
    refresh();
    if (posted->m_iID == kMessageProgramChanged && m_pFlash != nullptr)
    {
        // fadeOut leaves the button hidden, so every flash has to restore opacity and visibility
        // before it starts.
        m_pFlash->setAlpha (1.0f);
        m_pFlash->setVisible (true);
        juce::Desktop::getInstance().getAnimator().fadeOut (m_pFlash.get(), 250);
    }
}
} // namespace Riffolo
