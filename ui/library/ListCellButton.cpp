/*
 * Puts a text button inside a table cell and reports its clicks with the cell's row and column.
 * The table sets the public listener, row and column fields; without a listener a click is
 * dropped. The plain cell reports time 0, the set-to-song cell the clamped play position.
 */
#include "ui/library/ListCellButton.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "ui/toolkit/CRFTextButton.h"

namespace Riffolo
{
ListCellButton::ListCellButton() : m_pButton (std::make_unique<CRFTextButton>())
{
    m_pButton->setButtonText ("SET TO SONG");
    m_pButton->setWantsKeyboardFocus (false);
    m_pButton->setMouseClickGrabsKeyboardFocus (false);
    // Reports the click on the press, without waiting for the release.
    m_pButton->setTriggeredOnMouseDown (true);
    m_pButton->offsetTextPosition ({ 0, 1 });
    m_pButton->addListener (this);
    addAndMakeVisible (*m_pButton);
}

ListCellButton::~ListCellButton()
{
    m_pButton->removeListener (this);
}

void ListCellButton::resized()
{
    m_pButton->setBounds (3, 1, getWidth() - 6, getHeight() - 2);
}

void ListCellButton::buttonClicked (juce::Button* button)
{
    if (m_pListener != nullptr)
        m_pListener->OnRFMainListButtonClicked (button, m_iRow, m_iColumnId, 0.0, nullptr);
}

ListCellButtonSetToSong::ListCellButtonSetToSong() : m_pPlayerManager (CRFAudioPlayerManager::GetInstance())
{
    m_pButton->setTooltip (CHVLResource::Text ("Hint_MainList_SetToSongButton"));
}

double ListCellButtonSetToSong::ClampedTime (double position, double length)
{
    // Also catches NaN: it compares false.
    if (! (position >= 0.0))
        return 0.0;
    // A negative or NaN length sets no upper limit. With a length of 180, position 200 gives 180
    // and -3 gives 0.
    return length >= 0.0 ? juce::jmin (position, length) : position;
}

void ListCellButtonSetToSong::buttonClicked (juce::Button* button)
{
    if (m_pListener == nullptr)
        return;
    double time = 0.0;
    // Without a player the time stays 0.
    if (m_pPlayerManager != nullptr)
        time = ClampedTime (m_pPlayerManager->GetCurPositionAsSecond(), m_pPlayerManager->GetTotalTimeAsSecond());
    m_pListener->OnRFMainListButtonClicked (button, m_iRow, m_iColumnId, time, nullptr);
}
} // namespace Riffolo
