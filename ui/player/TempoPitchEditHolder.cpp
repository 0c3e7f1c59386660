/*
 * Lets the user change the player's tempo and pitch through three buttons and an editable value.
 * The base class builds the widgets and routes clicks, label edits and song changes to virtual
 * methods, while the tempo and pitch classes convert between the shown unit and the player's
 * ratio. The ratio itself lives in the player: a change is written there first, then update reads
 * it back to light a button and fill the label. An editor needs initialize after construction and
 * before use.
 */
#include "ui/player/TempoPitchEditHolder.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/PostedMessage.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
namespace
{
// The label's text as an integer: leading blanks and a sign, then the digits ("95%" gives 95).
int leadingInteger (const juce::String& text)
{
    return text.trimStart().getIntValue();
}

// A value as the editors show it: whole numbers without a fraction, others to two places.
juce::String valueText (double value)
{
    // The tolerance hides floating-point noise, so 109.9999999 shows as 110, while 97.5 shows as
    // 97.50.
    if (std::abs (value - std::round (value)) < 1e-6)
        return juce::String ((int) std::round (value));
    return juce::String (value, 2, false);
}
} // namespace

TempoPitchEditHolder::TempoPitchEditHolder() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

TempoPitchEditHolder::~TempoPitchEditHolder() = default;

// Kept out of the constructor because it calls virtual methods that only the derived classes
// implement, such as customize and getButtonImage.
void TempoPitchEditHolder::initialize()
{
    if (m_pPlayer != nullptr)
    {
        m_pPlayer->setPitchChangeEnabled (true);
        m_pPlayer->setTempoChangeEnabled (true);
    }
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    for (int i = 0; i < kNumButtons; ++i)
    {
        auto* button = m_apButtons.add (new CRFTextButton());
        addAndMakeVisible (button);
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        button->addListener (this);
        button->SetImage (Picture::Load (getButtonImage (i)), 2);
    }

    m_pValueLabel = std::make_unique<DragValueEditLabel> (juce::String());
    addAndMakeVisible (*m_pValueLabel);
    m_pValueLabel->setFont (FontManager::menuLabel());
    m_pValueLabel->setJustificationType (juce::Justification::centred);
    m_pValueLabel->setEditable (true, false, false);
    // Narrow side borders leave the 38-pixel well room for a value with its unit.
    m_pValueLabel->setBorderSize ({ 1, 2, 1, 2 });
    const juce::Colour text (TextColour), selected (SelectedColour);
    m_pValueLabel->setColour (juce::Label::textColourId, text);
    m_pValueLabel->setColour (juce::TextEditor::textColourId, text);
    m_pValueLabel->setColour (juce::TextEditor::focusedOutlineColourId, selected);
    m_pValueLabel->setColour (juce::TextEditor::highlightColourId, selected.withAlpha (0.5f));
    m_pValueLabel->setColour (juce::TextEditor::highlightedTextColourId, text);
    m_pValueLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
    m_pValueLabel->setColour (juce::CaretComponent::caretColourId, selected);
    m_pValueLabel->setRange (getValueMin(), getValueMax(), getValueInterval(), getValueInterval());
    m_pValueLabel->addListener (this);

    customize();
    updateButtons();
    updateValue();
    // The width of 134 is kept by TempoPitchView, which replaces the height with its own.
    setSize (134, 1);

    m_listening.add (m_pPlayer, this);
}

void TempoPitchEditHolder::update()
{
    updateButtons();
    updateValue();
}

void TempoPitchEditHolder::resized()
{
    // Before initialize there are neither buttons nor a label to place.
    if (m_apButtons.isEmpty())
        return;
    const int h = getHeight();
    const int top = (h - m_apButtons[0]->getHeight()) / 2;
    int x = 2;
    for (auto* button : m_apButtons)
    {
        button->setTopLeftPosition (x, top);
        x += button->getWidth();
    }
    const int fontHeight = juce::roundToInt (m_pValueLabel->getFont().getHeight());
    m_pValueLabel->setBounds (x - 2 + 8, (h - fontHeight) / 2 - 7, 38, 25);
}

void TempoPitchEditHolder::buttonClicked (juce::Button* button)
{
    // The cast pointer is only compared with the stored ones; an unknown button gives -1 and falls
    // to the default.
    switch (m_apButtons.indexOf (static_cast<CRFTextButton*> (button)))
    {
        case kDown: minusButtonClicked (button); break;
        case kZero: zeroButtonClicked (button); break;
        case kUp: plusButtonClicked (button); break;
        default: break;
    }
}

void TempoPitchEditHolder::labelTextChanged (juce::Label* label)
{
    if (label == m_pValueLabel.get())
        valueLabelChanged (label);
}

// postMessage takes ownership of the new message.
void TempoPitchEditHolder::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*)
{
    // The remembered ratio is forgotten on the message thread, with the refresh.
    postMessage (new CHVLMessage (0, 0, 0, this));
}

void TempoPitchEditHolder::handleMessage (const juce::Message& message)
{
    if (! IsPostedTo (message, this))
        return;
    // The message carries no ratio. The two updates read the player when it arrives, so several
    // song changes in a row do no more than repeat the same refresh.
    songChanged();
    updateButtons();
    updateValue();
}

// The comparison with 1 is exact. It can work because the neutral settings give exactly 1.0: 100 *
// 0.01 for tempo and 2 to the power 0 for pitch.
void TempoPitchEditHolder::highlightFor (double ratio)
{
    const int lit = ratio > 1.0 ? kUp : ratio < 1.0 ? kDown : kZero;
    for (int i = 0; i < m_apButtons.size(); ++i)
        m_apButtons[i]->SetState (i == lit ? 1 : 0);
}

// From 1.2 the first call stores 1.2 and returns 1, and a call at 1 then returns 1.2. Only this
// method stores a ratio, so reaching 1 with the step buttons leaves the older one remembered. With
// nothing stored yet, 1 stays 1.
double TempoPitchEditHolder::toggledRatio (double ratio)
{
    if (ratio != 1.0)
    {
        m_dRememberedRatio = ratio;
        return 1.0;
    }
    return m_dRememberedRatio;
}

// --- Tempo ---

int TempoEditHolder::StepDown (int v)
{
    // The division drops the last digit, which is already a step down unless that digit is 0: 95
    // gives 90, and 100 gives 90.
    int t = (v / 10) * 10;
    if (v % 10 == 0)
        t -= 10;
    // At the lower end 50 first becomes 40 and is then lifted back to 50.
    return juce::jlimit (50, 150, t);
}

// 95 gives 100, 100 gives 110, and 150 stays 150.
int TempoEditHolder::StepUp (int v) { return juce::jlimit (50, 150, (v / 10) * 10 + 10); }

// The label is refilled from the player, not from percent, so without a player it returns to 100%.
void TempoEditHolder::setPercent (double percent)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->SetTempoRatio (percent * 0.01);
    update();
}

// Steps start from the shown text with any fraction dropped: "97.50%" is read as 97 and goes down
// to 90 or up to 100.
void TempoEditHolder::minusButtonClicked (juce::Button*) { setPercent (StepDown (leadingInteger (m_pValueLabel->getText()))); }
void TempoEditHolder::plusButtonClicked (juce::Button*) { setPercent (StepUp (leadingInteger (m_pValueLabel->getText()))); }

void TempoEditHolder::zeroButtonClicked (juce::Button*)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->SetTempoRatio (toggledRatio (m_pPlayer->GetTempoRatio()));
    update();
}

void TempoEditHolder::valueLabelChanged (juce::Label* label)
{
    // Typed fractions are kept, and a trailing unit is ignored. Text without a leading number
    // reads as 0 and so becomes 50.
    setPercent (juce::jlimit (50.0, 150.0, label->getText().getDoubleValue()));
}

void TempoEditHolder::updateButtons() { highlightFor (m_pPlayer != nullptr ? m_pPlayer->GetTempoRatio() : 1.0); }

void TempoEditHolder::updateValue()
{
    double x = (m_pPlayer != nullptr ? m_pPlayer->GetTempoRatio() : 1.0) * 100.0;
    // 1.1 * 100 comes out as 110.00000000000001; rounding here gives the label's numeric value the
    // same whole number as its text.
    if (std::abs (x - std::round (x)) < 1e-6)
        x = std::round (x);
    m_pValueLabel->setValue (x, false);
    m_pValueLabel->setText (valueText (x) + "%", false);
}

// The indices must follow kDown, kZero and kUp, because initialize asks for the pictures in that
// order.
juce::String TempoEditHolder::getButtonImage (int index)
{
    switch (index)
    {
        case 0: return "TempoButtonMinus";
        case 1: return "TempoButtonZero";
        case 2: return "TempoButtonPlus";
        default: return "Invalid";
    }
}

// --- Pitch ---

int PitchEditHolder::StepDown (int v)
{
    // floor to a hundred, then one further when already on one
    int t = (int) std::floor (v / 100.0) * 100;
    // floor has already gone below v unless v was a multiple of 100: 150 gives 100, 200 gives 100.
    // For -150 it gives -200, where integer division would round up to -100.
    if (t == v)
        t -= 100;
    return juce::jlimit (-500, 500, t);
}

// The mirror image of StepDown: 150 gives 200, -50 gives 0, 200 gives 300, and 500 is held at 500.
int PitchEditHolder::StepUp (int v)
{
    int t = (int) std::ceil (v / 100.0) * 100;
    if (t == v)
        t += 100;
    return juce::jlimit (-500, 500, t);
}

// An octave is 1200 cents and doubles the frequency, so 500 cents give about 1.335 and -500 about
// 0.749.
double PitchEditHolder::CentsToRatio (double cents) { return std::pow (2.0, cents / 1200.0); }

void PitchEditHolder::setCents (double cents)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->SetPitchRatio (CentsToRatio (cents));
    update();
}

void PitchEditHolder::minusButtonClicked (juce::Button*) { setCents (StepDown (leadingInteger (m_pValueLabel->getText()))); }
void PitchEditHolder::plusButtonClicked (juce::Button*) { setCents (StepUp (leadingInteger (m_pValueLabel->getText()))); }

void PitchEditHolder::zeroButtonClicked (juce::Button*)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->SetPitchRatio (toggledRatio (m_pPlayer->GetPitchRatio()));
    update();
}

void PitchEditHolder::valueLabelChanged (juce::Label* label)
{
    // Unlike in the tempo editor, text without a leading number reads as 0 cents here, which is
    // inside the range and resets the pitch.
    setCents (juce::jlimit (-500.0, 500.0, label->getText().getDoubleValue()));
}

void PitchEditHolder::updateButtons() { highlightFor (m_pPlayer != nullptr ? m_pPlayer->GetPitchRatio() : 1.0); }

void PitchEditHolder::updateValue()
{
    const double ratio = m_pPlayer != nullptr ? m_pPlayer->GetPitchRatio() : 1.0;
    // The inverse of CentsToRatio: a ratio of about 1.1225 gives 200. It needs a ratio above 0,
    // which CentsToRatio always yields.
    double c = std::log2 (ratio) * 1200.0;
    // Ratios made from whole cents come back as whole cents.
    if (std::abs (c - std::round (c)) < 1e-6)
        c = std::round (c);
    m_pValueLabel->setValue (c, false);
    m_pValueLabel->setText (PitchText (c), false);
}

// Negative numbers bring their own sign. updateValue rounds near-whole values first, since a tiny
// positive remainder would otherwise show as "+0¢".
juce::String PitchEditHolder::PitchText (double cents)
{
    // The unit goes with the number, so that nobody reads cents as semitones.
    return (cents > 0.0 ? "+" : "") + valueText (cents) + juce::String::fromUTF8 ("\xc2\xa2");
}

juce::String PitchEditHolder::getButtonImage (int index)
{
    switch (index)
    {
        case 0: return "PitchButtonFlat";
        case 1: return "TempoButtonZero";
        case 2: return "PitchButtonSharp";
        default: return "Invalid";
    }
}

// The result still needs initialize. TempoPitchView uses the same numbers as positions of its
// selectors and editors, so the two must stay in step.
TempoPitchEditHolder* TempoPitchEditHolderFactory::createTempoPitch (int kind)
{
    switch (kind)
    {
        case 0: return new TempoEditHolder();
        case 1: return new PitchEditHolder();
        default: return nullptr;
    }
}
} // namespace Riffolo
