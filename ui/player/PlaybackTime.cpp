/*
 * Shows the player's position as a time that can be edited to seek. guiIdle20() brings the
 * position into the label through update(), and labelTextChanged() sends an edited value the other
 * way. A new song posts a command message that sets the label's range. The label is opaque except
 * during editing, when the view draws a frame around it. customize() creates the label, which
 * update() and the event handlers then use without a null check.
 */
#include "ui/player/PlaybackTime.h"

#include "app/RFCommon.h"
#include "ui/player/BackgroundSize.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/TimeConverter.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
namespace
{
// The time, repainted every tick while a song plays: opaque, it draws the view's background behind
// its text itself, so that no view under it is painted again for the digits. While its editor is
// open it is not, and the view's editing frame shows around it.
class TimeLabel : public DragValueEditLabel
{
public:
    explicit TimeLabel (TemplateView& owner) : m_owner (owner) { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        if (isOpaque())
        {
            juce::Graphics::ScopedSaveState state (g);
            // The label sits at (3, 8) in the view, so moving the origin by (-3, -8) lines the
            // background up with what the view paints around it. The saved state ends with this
            // block, so the text is drawn from the label's own origin. The owner has to be the
            // label's direct parent for this to match.
            g.setOrigin (-getPosition());
            m_owner.paintBackground (g);
        }
        DragValueEditLabel::paint (g);
    }

private:
    TemplateView& m_owner;
};
} // namespace

PlaybackTime::PlaybackTime() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

PlaybackTime::~PlaybackTime()
{
    // The label outlives this body, so the pointer is cleared to stop it calling a view already
    // being destroyed. There is no label if customize() never ran.
    if (m_pTimeLabel != nullptr)
        m_pTimeLabel->m_pListener = nullptr;
}

int PlaybackTime::getDefaultWidth() { return BackgroundWidth (*this); }
int PlaybackTime::getDefaultHeight() { return BackgroundHeight (*this); }

void PlaybackTime::customize()
{
    m_pTimeLabel = std::make_unique<TimeLabel> (*this);
    addAndMakeVisible (*m_pTimeLabel);
    m_pTimeLabel->setFont (FontManager::playbackTime());
    // One click opens the editor; losing the focus keeps what was typed instead of discarding it.
    m_pTimeLabel->setEditable (true, false, false);
    m_pTimeLabel->setJustificationType (juce::Justification::topLeft);

    const juce::Colour text (TextColour), selected (SelectedColour);
    m_pTimeLabel->setColour (juce::Label::textColourId, text);
    m_pTimeLabel->setColour (juce::TextEditor::textColourId, text);
    m_pTimeLabel->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    m_pTimeLabel->setColour (juce::TextEditor::highlightColourId, selected.withAlpha (0.25f));
    m_pTimeLabel->setColour (juce::TextEditor::highlightedTextColourId, text);
    m_pTimeLabel->setColour (juce::CaretComponent::caretColourId, text);
    m_pTimeLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_pTimeLabel->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);

    m_pTimeLabel->timeMode (true);
    // An empty range until the song's length is known; kRangeMessage replaces it.
    m_pTimeLabel->setRange (0.0, 0.0, 0.0, 0.0);
    m_pTimeLabel->m_pListener = this;
    m_pTimeLabel->addListener (this);

    m_listening.add (m_pPlayer, this);
    m_listening.add (GuiManager::GetInstance(), this);
    // A song opened before this view existed (the one restored at start) gets its range too.
    if (m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (false))
        OnRFAudioPlayerManagerSongChanged (m_pPlayer);
}

void PlaybackTime::staticPlacement()
{
    // Wide enough for a time under an hour at full width; longer ones are narrowed to fit.
    const auto text = m_pTimeLabel->getFont().getStringWidthFloat (DefaultTime);
    const int w = (int) std::ceil (text) + m_pTimeLabel->getBorderSize().getLeftAndRight() + 1;
    m_pTimeLabel->setBounds (3, 8, w, 26);
}

// While a song is loaded an open editor is left alone, so the running position can't overwrite
// what is being typed.
void PlaybackTime::update()
{
    const bool loaded = m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (false);
    if (! loaded)
    {
        m_pTimeLabel->setText (DefaultTime, false);
    }
    else if (! m_pTimeLabel->isBeingEdited())
    {
        const double p = m_pPlayer->GetCurPositionAsSecond();
        const auto text = TimeConverter::ConvertSecondToTimeString2 (p, 3);
        m_pTimeLabel->setValue (p, false, text);
        m_pTimeLabel->setText (text, false);
    }
    m_pTimeLabel->setEnabled (loaded);
}

void PlaybackTime::paintChildren (juce::Graphics& g)
{
    if (! m_pTimeLabel->isBeingEdited())
        return;
    g.setColour (juce::Colour (SelectedColour).withAlpha (0.8f));
    g.drawRoundedRectangle (2.0f, 2.0f, (float) getWidth() - 4.0f, (float) getHeight() - 4.0f, 2.0f, 3.0f);
}

void PlaybackTime::commandMessageReceived (int number)
{
    // Runs later from the message queue and reads the length then: a song of 185.25 s gives a
    // range of 0 to 185.25.
    if (number == kRangeMessage && m_pPlayer != nullptr)
        m_pTimeLabel->setRange (0.0, m_pPlayer->GetTotalTimeAsSecond(), 0.001, 0.001);
}

void PlaybackTime::labelTextChanged (juce::Label* label)
{
    if (label != m_pTimeLabel.get() || m_pPlayer == nullptr)
        return;
    m_pPlayer->SetCurPositionBySecond (m_pTimeLabel->getValue());
    // Converting to seconds and back rewrites the typed text in the format update() uses.
    const double s = TimeConverter::ConvertTimeStringToSecond (m_pTimeLabel->getText());
    m_pTimeLabel->setText (TimeConverter::ConvertSecondToTimeString2 (s, 3), false);
}

void PlaybackTime::textEditEntered()
{
    m_pTimeLabel->setOpaque (false);
    repaint();
}

void PlaybackTime::textEditExit()
{
    // Undoes textEditEntered(), so the label fills its own background again. The repaint covers
    // the whole view to remove the frame paintChildren() drew.
    m_pTimeLabel->setOpaque (true);
    repaint();
}

void PlaybackTime::guiIdle20()
{
    // update() itself checks only for an open editor; without this test the player's position
    // would replace the dragged value at the next tick.
    if (! m_pTimeLabel->isDragging())
        update();
}

void PlaybackTime::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*)
{
    postCommandMessage (kRangeMessage);
    invokeUpdateByMessage();
}

void PlaybackTime::OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int)
{
    invokeUpdateByMessage();
}
} // namespace Riffolo
