/*
 * Draws a small drop-down whose content comes from a name table and whose current item comes from
 * the subclass. A click builds a menu, shows it and passes the chosen id to newItemSelected; the
 * label and face are then read back through getSelectedItem, so the subclass stays the one holder
 * of the choice. initialize must run once after construction, because it calls virtual methods.
 */
#include "ui/sidebar/SidebarTemplateSelector.h"

#include "app/RFCommon.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/sidebar/ToolEffects.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/PostedMessage.h"
#include "ui/toolkit/RFPicture.h"

SidebarTemplateSelector::SidebarTemplateSelector (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (Riffolo::ToolEffects (effects))
{
}

SidebarTemplateSelector::~SidebarTemplateSelector() = default;

void SidebarTemplateSelector::initialize()
{
    setWantsKeyboardFocus (true);
    m_listening.add (m_pEffectManager, this);

    m_pLabel = std::make_unique<CRFLabel>();
    Riffolo::SidebarStyles::StyleSelectorLabel (*m_pLabel, *this, FontManager::menuLabel(), juce::Justification::centred);

    // The label exists by now, so customize may hide it or set the names. setSize comes last
    // because it triggers resized and update, which ask the subclass for its item.
    customize();
    setSize (119, 18);
}

// Call it before the first paint: the faces are loaded from this table once.
void SidebarTemplateSelector::setNames (const juce::Array<NameSet>& names)
{
    m_names = names;
}

void SidebarTemplateSelector::setLabelVisible (bool visible)
{
    if (m_pLabel != nullptr)
        m_pLabel->setVisible (visible);
}

void SidebarTemplateSelector::resized()
{
    if (m_pLabel != nullptr)
    {
        const int h = getHeight();
        // Centres the font height, then lifts the label by 3 pixels: height 18 with a 14 pixel
        // font gives (18 - 14) * 0.5 - 3 = -1.
        const int y = (int) (((float) h - m_pLabel->getFont().getHeight()) * 0.5f - 3.0f);
        m_pLabel->setBounds (0, y, getWidth() - 12, h);
    }
    update();
}

void SidebarTemplateSelector::update()
{
    if (m_pLabel == nullptr)
        return;
    const int item = getSelectedItem();
    m_pLabel->setText (juce::isPositiveAndBelow (item, m_names.size()) ? m_names.getReference (item).labelText : juce::String(),
                       false);
}

void SidebarTemplateSelector::loadFaces()
{
    if (m_bFacesLoaded)
        return;
    m_bFacesLoaded = true;
    const int n = getNumItems();
    for (int i = 0; i < n && i < m_names.size(); ++i)
        if (m_names.getReference (i).faceImage.isNotEmpty())
            m_faces.add (Riffolo::Picture::Load (m_names.getReference (i).faceImage));
}

const juce::Image* SidebarTemplateSelector::getShownFace()
{
    loadFaces();
    const int item = getSelectedItem();
    // An item without a loaded picture yields null, and paint then draws nothing.
    if (m_faces.isEmpty() || ! juce::isPositiveAndBelow (item, m_faces.size()) || m_faces.getReference (item).isNull())
        return nullptr;
    return &m_faces.getReference (item);
}

void SidebarTemplateSelector::paint (juce::Graphics& g)
{
    if (const auto* face = getShownFace())
        Riffolo::Picture::Draw (g, *face, 0, 0);
}

juce::PopupMenu SidebarTemplateSelector::createPopupMenu()
{
    m_menu.clear();
    const int n = getNumItems();
    // Ids start at 1 because 0 means dismissed. An item beyond the name table still gets a row,
    // with blank text.
    for (int i = 0; i < n; ++i)
        m_menu.addItem (i + 1, i < m_names.size() ? m_names.getReference (i).menuText : juce::String(), true, false);
    return m_menu;
}

void SidebarTemplateSelector::mouseDown (const juce::MouseEvent&)
{
    const auto menu = createPopupMenu();
    const int id = Riffolo::SidebarStyles::ShowMenu (menu, juce::PopupMenu::Options().withTargetComponent (this));
    if (id <= 0)
        return;
    // The subclass must store the choice before update reads it back; the third row arrives as id
    // 3, index 2.
    newItemSelected (id);
    repaint();
    update();
}

void SidebarTemplateSelector::handleMessage (const juce::Message& message)
{
    if (! Riffolo::IsPostedTo (message, this))
        return;
    repaint();
    resized();
    update();
}
