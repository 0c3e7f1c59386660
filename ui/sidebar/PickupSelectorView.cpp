/*
 * Shows the pickup unit's type as a face picture, with its power button and tone slider around it.
 * A menu choice writes the type parameter at once. Engine events go the other way: they post a
 * command message, and its handler reads the state as it is by then. The outer view owns the type
 * selector and updates it together with the power button and the slider. Both constructors call
 * setSize() only after building their children, because it runs resized() and so update() straight
 * away.
 */
#include "ui/sidebar/PickupSelectorView.h"

#include "app/RFCommon.h"
#include "effects/utility/CDWFXPickupVst.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarLayout.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/sidebar/ToolEffects.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

using namespace Riffolo;

// The index of an entry is the value of the type parameter, so reordering the entries would show
// and set the wrong type.
const PickupTypeSelector::Names PickupTypeSelector::m_names[4] {
    { "Humbucker > Single", "Hum > Single", "ComboBoxPickupSingle", "MenuIconPickupSingle", "MenuIconPickupSingleBlack" },
    { "Single > Humbucker", "Single > Hum", "ComboBoxPickupHumbacker", "MenuIconPickupHumbacker", "MenuIconPickupHumbackerBlack" },
    { "Half Tone", "Half Tone", "ComboBoxPickupHalfTone", "MenuIconPickupHalfTone", "MenuIconPickupHalfToneBlack" },
    { "Phase Out", "Phase Out", "ComboBoxPickupPhaseOut", "MenuIconPickupPhaseOut", "MenuIconPickupPhaseOutBlack" },
};

// m_type is built from *m_pEffectManager, so the class must go on declaring the pointer before the
// handle.
PickupTypeSelector::PickupTypeSelector (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (Riffolo::ToolEffects (effects)),
      m_type (*m_pEffectManager, CRFEffectManager::kUnitPickup, CDWFXPickupVst::kType)
{
    setWantsKeyboardFocus (true);
    // The cap of 4 keeps m_names[t] inside its table, whatever count the parameter reports; a
    // smaller count shortens the faces and the menu alike.
    const int types = juce::jlimit (0, 4, m_type.numItems());
    for (int t = 0; t < types; ++t)
        m_faces.add (Picture::Load (m_names[t].faceImage));

    m_pLabel = std::make_unique<CRFLabel>();
    SidebarStyles::StyleSelectorLabel (*m_pLabel, *this, FontManager::sidebarSelectedMenuItem(), juce::Justification::centredLeft);
    // The label's text is still kept up to date, but the face alone shows the type.
    m_pLabel->setVisible (false);

    createPopupMenu();
    setSize (127, 16);
    m_listening.add (m_pEffectManager, this);
}

PickupTypeSelector::~PickupTypeSelector() = default;

int PickupTypeSelector::getType() const
{
    return (int) m_type.value();
}

void PickupTypeSelector::createPopupMenu()
{
    m_menu.clear();
    // One entry is made per face, so the faces must be added first. Ids start at 1 because a menu
    // closed without a choice returns 0.
    for (int t = 0; t < m_faces.size(); ++t)
        m_menu.addItem (t + 1, m_names[t].menuText, true, false);
}

const juce::Image* PickupTypeSelector::getShownFace() const
{
    // A type without a face, or a face whose picture is null, gives nullptr and paint() draws
    // nothing. The pointer leads into m_faces, which is filled only in the constructor.
    const int type = getType();
    if (! juce::isPositiveAndBelow (type, m_faces.size()) || m_faces.getReference (type).isNull())
        return nullptr;
    return &m_faces.getReference (type);
}

void PickupTypeSelector::paint (juce::Graphics& g)
{
    if (const auto* face = getShownFace())
        Picture::Draw (g, *face, 0, 0);
}

void PickupTypeSelector::resized()
{
    update();
}

void PickupTypeSelector::update()
{
    // At a height of 20, p is 13 and the label's top is 10 - 6 + 2 = 6.
    const int p = proportionOfHeight (0.6667f);
    m_pLabel->setBounds (24, getHeight() / 2 - p / 2 + 2, 100, p);
    const int type = getType();
    m_pLabel->setText (juce::isPositiveAndBelow (type, 4) ? m_names[type].labelText : "", false);
}

void PickupTypeSelector::mouseDown (const juce::MouseEvent&)
{
    const int id = SidebarStyles::ShowMenu (m_menu, juce::PopupMenu::Options().withTargetComponent (this));
    if (id <= 0)
        return;
    // Menu id 3 sets type 2. The type is written before the repaint, because paint() looks it up
    // again.
    m_type.set (id - 1);
    repaint();
    m_pLabel->setText (m_names[juce::jlimit (0, 3, id - 1)].labelText, false);
}

void PickupTypeSelector::handleCommandMessage (int)
{
    // Reads the type when the message arrives, not the one the event carried, so several quick
    // changes end on the current type.
    m_pLabel->setText (m_type.text(), false);
    repaint();
}

// ---------------------------------------------------------------------------------------------

PickupSelectorView::PickupSelectorView (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (Riffolo::ToolEffects (effects))
{
    setWantsKeyboardFocus (false);
    m_pPowerButton = std::make_unique<CRFTextButton>();
    SidebarStyles::StylePowerButton (*m_pPowerButton, *this, this);
    m_pToneSlider = std::make_unique<CRFSlider>();
    SidebarStyles::StyleSlider (*m_pToneSlider, *this);
    m_pTone = std::make_unique<ParameterAttachment> (*m_pToneSlider,
                                                     ParameterHandle (*m_pEffectManager, CRFEffectManager::kUnitPickup, CDWFXPickupVst::kTone),
                                                     ParameterAttachment::Options { ParameterAttachment::Range::kSnapped });
    m_pTone->applyRange();
    m_pTypeSelector = std::make_unique<PickupTypeSelector> (m_pEffectManager);
    addAndMakeVisible (*m_pTypeSelector);
    m_pTypeSelector->setWantsKeyboardFocus (false);
    setSize (SidebarLayout::kWidth, SidebarLayout::kPickupHeight);
    m_listening.add (m_pEffectManager, this);
    // Type and tone changed anywhere (a program, a pedal, another view) show on the next message.
    m_pTone->followEngine ([this] { update(); }, ParameterAttachment::Follow::kWholeUnit);
}

PickupSelectorView::~PickupSelectorView() = default;

void PickupSelectorView::resized()
{
    m_pPowerButton->setTopLeftPosition (11, 13);
    m_pToneSlider->setBounds (56, 68, 129, 15);
    m_pTypeSelector->setBounds (56, 44, 127, 20);
    update();
}

void PickupSelectorView::update()
{
    // The button shows the reverse of the bypass: a bypassed pickup is state 0.
    m_pPowerButton->SetState (m_pEffectManager->IsPickupBypassed() ? 0 : 1);
    m_pTone->show();
    m_pTypeSelector->update();
    m_pTypeSelector->repaint();
}

void PickupSelectorView::buttonClicked (juce::Button* button)
{
    if (button != m_pPowerButton.get())
        return;
    // The manager's state picks the direction, not the button's, so a button that is behind cannot
    // send the click the wrong way. The new state is shown at once, without waiting for the posted
    // event.
    if (m_pEffectManager->IsPickupBypassed())
    {
        m_pEffectManager->DisablePickupBypass (false);
        m_pPowerButton->SetState (1);
    }
    else
    {
        m_pEffectManager->EnablePickupBypass (false);
        m_pPowerButton->SetState (0);
    }
}
