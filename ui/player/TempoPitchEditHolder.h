#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/core/DragValueEditLabel.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFAudioPlayerManager;

namespace Riffolo
{
// One editor of the tempo and pitch view: down, zero and up buttons and a value label. The zero
// button toggles between ratio 1 and the last other ratio, which a song change forgets.
//
// Threads: OnRFAudioPlayerManagerSongChanged may come from the player thread and only posts (the
// song change is handled in the posted message); everything else on the message thread.
class TempoPitchEditHolder : public juce::Component,
                             public juce::MessageListener,
                             public juce::Button::Listener,
                             public juce::Label::Listener,
                             public CRFAudioPlayerManagerListener
{
public:
    enum { kDown = 0, kZero = 1, kUp = 2, kNumButtons = 3 };

    TempoPitchEditHolder();
    ~TempoPitchEditHolder() override;

    virtual void customize() = 0;
    virtual void minusButtonClicked (juce::Button*) = 0;
    virtual void zeroButtonClicked (juce::Button*) = 0;
    virtual void plusButtonClicked (juce::Button*) = 0;
    virtual void valueLabelChanged (juce::Label*) = 0;
    virtual void updateButtons() = 0;
    virtual void updateValue() = 0;
    virtual juce::String getButtonImage (int) { return {}; }
    virtual void songChanged() = 0;
    virtual double getValueMin() { return 0.0; }
    virtual double getValueMax() { return 0.0; }
    virtual double getValueInterval() { return 0.0; }

    void initialize();
    void update();

    CRFTextButton& getButton (int index) { return *m_apButtons[index]; }

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;
    void handleMessage (const juce::Message&) override;
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;

protected:
    // Highlights the button for the ratio: up above 1, down below, zero at 1.
    void highlightFor (double ratio);
    // Zero: back to 1 from another ratio, or to the remembered one from 1.
    double toggledRatio (double ratio);

    CRFAudioPlayerManager* m_pPlayer = nullptr;
    juce::OwnedArray<CRFTextButton> m_apButtons;
    std::unique_ptr<DragValueEditLabel> m_pValueLabel;
    double m_dRememberedRatio = 1.0;
    ListenerRegistrations m_listening;

    friend struct TempoPitchEditHolderTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoPitchEditHolder)
};

// Tempo in percent of the song's own, 50 to 150, in steps of ten.
class TempoEditHolder : public TempoPitchEditHolder
{
public:
    void customize() override { m_dRememberedRatio = 1.0; }
    void minusButtonClicked (juce::Button*) override;
    void zeroButtonClicked (juce::Button*) override;
    void plusButtonClicked (juce::Button*) override;
    void valueLabelChanged (juce::Label*) override;
    void updateButtons() override;
    void updateValue() override;
    juce::String getButtonImage (int index) override;
    void songChanged() override { m_dRememberedRatio = 1.0; }
    double getValueMin() override { return 50.0; }
    double getValueMax() override { return 150.0; }
    double getValueInterval() override { return 1.0; }

    // The next multiple of ten below or above the shown percentage, limited to 50-150.
    static int StepDown (int percent);
    static int StepUp (int percent);

private:
    void setPercent (double percent);
};

// Pitch in cents, -500 to +500, in steps of a semitone.
class PitchEditHolder : public TempoPitchEditHolder
{
public:
    void customize() override { m_dRememberedRatio = 1.0; }
    void minusButtonClicked (juce::Button*) override;
    void zeroButtonClicked (juce::Button*) override;
    void plusButtonClicked (juce::Button*) override;
    void valueLabelChanged (juce::Label*) override;
    void updateButtons() override;
    void updateValue() override;
    juce::String getButtonImage (int index) override;
    void songChanged() override { m_dRememberedRatio = 1.0; }
    double getValueMin() override { return -500.0; }
    double getValueMax() override { return 500.0; }
    double getValueInterval() override { return 1.0; }

    // The nearest multiple of a hundred strictly below or above, limited to -500..500.
    static int StepDown (int cents);
    static int StepUp (int cents);
    static double CentsToRatio (double cents);
    // The value label's text for a pitch in cents, with the cent sign: "+200¢", "0¢", "-50¢".
    static juce::String PitchText (double cents);

private:
    void setCents (double cents);
};

class TempoPitchEditHolderFactory
{
public:
    // 0 tempo, 1 pitch, null otherwise; the caller owns the editor.
    static TempoPitchEditHolder* createTempoPitch (int kind);
};
} // namespace Riffolo
