/*
 * Shows a drum player in the sidebar and passes clicks back to it. The controls are made in
 * customize, which also registers the view as a listener; from then on stateChanged asks for a
 * refresh, and update reads the pattern name and level again. Clicks go straight to the player and
 * change nothing on screen themselves. The player pointer may be null, in which case the controls
 * still appear but the buttons do nothing.
 */
#include "ui/sidebar/DrumPlayerView.h"

#include "audio/loop/DrumPlayer.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/toolkit/RFPicture.h"

using namespace Riffolo;

DrumPlayerView::DrumPlayerView (DrumPlayer* drums, CRFEffectManager* effects)
    : SidebarTemplateView (effects), m_pDrumPlayer (drums != nullptr ? drums : DrumPlayer::getInstance())
{
}

DrumPlayerView::~DrumPlayerView()
{
    // The flag is set just when customize has registered the view, so a view destroyed before that
    // removes nothing.
    if (m_bListening && m_pDrumPlayer != nullptr)
        m_pDrumPlayer->removeListener (this);
}

void DrumPlayerView::customize()
{
    m_pLevelSlider = std::make_unique<CRFSlider>();
    SidebarStyles::StyleSlider (*m_pLevelSlider, *this);
    // The attachment is built on the slider, and the header declares it after the slider, so it is
    // destroyed first. Keep that order.
    m_pLevel = std::make_unique<ParameterAttachment> (
        *m_pLevelSlider,
        ParameterHandle (effects(), CRFEffectManager::kUnit5chMixer,
                         CRFEffectManager::MixerParam (CRFEffectManager::kMixerDrums, CMixerVstBase::kVolume)),
        ParameterAttachment::Options { ParameterAttachment::Range::kSnapped });
    m_pLevel->applyRange();

    m_pPatternButton = std::make_unique<CRFTextButton>();
    addAndMakeVisible (*m_pPatternButton);
    m_pPatternButton->setWantsKeyboardFocus (false);
    m_pPatternButton->SetImage (Picture::Load ("DrumPlayerButtonRhythm"), 1);
    m_pPatternButton->SetJustificationType (juce::Justification::centredLeft);
    // The text starts after the pad drawn at the button's left.
    m_pPatternButton->offsetTextPosition ({ 24, 0 });
    m_pPatternButton->addListener (this);

    if (m_pDrumPlayer != nullptr)
    {
        m_pDrumPlayer->addListener (this);
        m_bListening = true;
    }
}

void DrumPlayerView::resized()
{
    SidebarTemplateView::resized();
    // A resize can come before customize has made the controls, and then there is nothing to
    // place.
    if (m_pLevelSlider == nullptr)
        return;
    m_pLevelSlider->setBounds (56, 68, 129, 15);
    m_pPatternButton->setTopLeftPosition (56, 41);
}

void DrumPlayerView::update()
{
    SidebarTemplateView::update();
    if (m_pLevelSlider == nullptr)
        return;
    m_pLevel->show();
    m_pPatternButton->setButtonText (m_pDrumPlayer != nullptr ? m_pDrumPlayer->getSelectedPatternName() : juce::String());
}

void DrumPlayerView::updatePowerButton()
{
    if (m_pPowerButton != nullptr)
        m_pPowerButton->SetState (m_pDrumPlayer != nullptr && m_pDrumPlayer->isPlaying() ? 1 : 0);
}

void DrumPlayerView::powerButtonClicked (juce::Button*)
{
    if (m_pDrumPlayer == nullptr)
        return;
    // The player's notice shows the new state.
    if (m_pDrumPlayer->isPlaying())
        m_pDrumPlayer->stop();
    else
        m_pDrumPlayer->play();
}

void DrumPlayerView::buttonClicked (juce::Button* button)
{
    if (button != m_pPatternButton.get())
    {
        SidebarTemplateView::buttonClicked (button);
        return;
    }
    if (m_pDrumPlayer == nullptr)
        return;
    const juce::PopupMenu menu (m_pDrumPlayer->getMenu());
    // The menu's result is the chosen item's id; 0 means that it was dismissed, and the current
    // pattern then stays.
    const int id = SidebarStyles::ShowMenu (menu, juce::PopupMenu::Options()
                                                      .withTargetComponent (m_pPatternButton.get())
                                                      .withMousePosition()
                                                      .withMinimumNumColumns (4)
                                                      .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards));
    // Whether the player is running is asked after the menu has closed, so a start or stop while
    // it was open is taken into account.
    if (id > 0)
        m_pDrumPlayer->setSong (id, m_pDrumPlayer->isPlaying(), true);
}
