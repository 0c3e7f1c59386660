/*
 * Shows one of two value editors, chosen by a pair of selector buttons. customize creates each
 * selector together with its editor, a click stores the chosen index, and update derives the
 * visible editor, the lit selector and the enabled state from that index and the player. A song
 * change leads to the same update and leaves the choice alone.
 */
#include "ui/player/TempoPitchView.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "ui/player/BackgroundSize.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
TempoPitchView::TempoPitchView() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

TempoPitchView::~TempoPitchView() = default;

int TempoPitchView::getDefaultWidth() { return BackgroundWidth (*this); }
int TempoPitchView::getDefaultHeight() { return BackgroundHeight (*this); }

void TempoPitchView::customize()
{
    const char* images[] { "TempoButton", "PitchButton" };
    for (int i = 0; i < 2; ++i)
    {
        auto* selector = m_apSelectors.add (new CRFTextButton());
        selector->setWantsKeyboardFocus (false);
        selector->setMouseClickGrabsKeyboardFocus (false);
        selector->addListener (this);
        selector->SetImage (Picture::Load (images[i]), 2);
        addAndMakeVisible (selector);

        // Selector i and editor i share an index, which buttonClicked and update rely on. The
        // array takes ownership of the editor.
        auto* editor = m_apEditors.add (TempoPitchEditHolderFactory::createTempoPitch (i));
        editor->initialize();
        addAndMakeVisible (editor);
    }
    m_listening.add (m_pPlayer, this);
}

void TempoPitchView::staticPlacement()
{
    int y = 7;
    for (auto* selector : m_apSelectors)
    {
        selector->setTopLeftPosition (11, y);
        y = selector->getBottom() + 4;
    }
    // Both editors get the same bounds, so update must leave only one visible.
    for (auto* editor : m_apEditors)
        editor->setBounds (60, 1, editor->getWidth(), getHeight());
}

void TempoPitchView::update()
{
    // Without a song the controls stay in view but are disabled.
    const bool loaded = m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (false);
    for (auto* selector : m_apSelectors)
    {
        selector->SetState (0);
        selector->setEnabled (loaded);
    }
    for (auto* editor : m_apEditors)
    {
        editor->setVisible (false);
        editor->setEnabled (loaded);
    }
    const int selected = m_iSelected == 1 ? 1 : 0;
    // Both entries must exist by now, so update may run only after customize.
    m_apSelectors[selected]->SetState (1);
    m_apEditors[selected]->setVisible (true);
}

void TempoPitchView::buttonClicked (juce::Button* button)
{
    const int index = m_apSelectors.indexOf (static_cast<CRFTextButton*> (button));
    if (index >= 0)
        m_iSelected = index;
    update();
}

void TempoPitchView::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) { invokeUpdateByMessage(); }
} // namespace Riffolo
