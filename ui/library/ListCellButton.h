#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFAudioPlayerManager;
class CRFTextButton;

namespace Riffolo
{
// What a table hears from the buttons inside its cells.
class ListCellButtonListener
{
public:
    virtual ~ListCellButtonListener() = default;

    virtual void OnRFMainListButtonClicked (juce::Button*, int /*row*/, int /*column*/, double /*time*/, void* /*data*/) {}
};

// A cell holding one text button that reports its clicks with the cell's row and column.
// Message thread only.
class ListCellButton : public juce::Component, public juce::Button::Listener
{
public:
    ListCellButton();
    ~ListCellButton() override;

    CRFTextButton& GetButton() const noexcept { return *m_pButton; }

    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    ListCellButtonListener* m_pListener = nullptr;
    int m_iRow = 0;
    int m_iColumnId = 0;

protected:
    std::unique_ptr<CRFTextButton> m_pButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellButton)
};

// Puts the row's program on the song's timeline at the play position.
class ListCellButtonSetToSong : public ListCellButton
{
public:
    ListCellButtonSetToSong();

    // The time a program goes to: the play position, 0 before the start, never past the song's end.
    static double ClampedTime (double position, double length);

    void buttonClicked (juce::Button*) override;

private:
    CRFAudioPlayerManager* m_pPlayerManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellButtonSetToSong)
};
} // namespace Riffolo
