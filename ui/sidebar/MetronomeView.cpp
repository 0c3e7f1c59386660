/*
 * Puts the metronome unit's parameters on screen and writes the user's clicks, typing and menu
 * choices back to them. The selectors store no choice of their own: they work the selected entry
 * out from the parameters when asked. A step, a tap, an accent click or a typed tempo writes its
 * parameters first and then calls update(), which reads them back into the controls. Those
 * controls exist only once customize() has run. The beat set to return to when the accent comes
 * back on is kept with the effect manager's metronome settings.
 */
#include "ui/sidebar/MetronomeView.h"

#include "effects/extraction/CDWFXMetronomeVst.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/sidebar/ToolEffects.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

using namespace Riffolo;

namespace
{
using Metronome = CDWFXMetronomeVst;

ParameterHandle metronome (CRFEffectManager& e, int p)
{
    return { e, MetronomeView::kUnit, p };
}

int intParam (CRFEffectManager& e, int p)
{
    return (int) metronome (e, p).value();
}

SidebarTemplateSelector::NameSet textOnly (const char* text)
{
    return { text, text, {}, {}, {} };
}
} // namespace

// Pairs of beat and rhythm values, in the order of the selector's texts: index 9, (3, 1), is "6 /
// 8". The first number is above 0 throughout this table and 0 throughout m_beatSets2, so the
// stored beat alone tells which table applies.
const MetronomeView::BeatSet MetronomeView::m_beatSets[11] {
    { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 }, { 8, 0 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 },
};
const MetronomeView::BeatSet MetronomeView::m_beatSets2[3] { { 0, 0 }, { 0, 1 }, { 0, 4 } };

MetronomeView::BeatSet MetronomeView::getBeatSet (int index, CRFEffectManager* effects)
{
    // The table follows the beat stored now: index 9 gives (3, 1) while the beat is not 0 and (-1,
    // -1) while it is 0, as the plain table ends at index 2.
    if (intParam (*ToolEffects (effects), Metronome::kBeat) != 0)
        return juce::isPositiveAndBelow (index, 11) ? m_beatSets[index] : BeatSet { -1, -1 };
    return juce::isPositiveAndBelow (index, 3) ? m_beatSets2[index] : BeatSet { -1, -1 };
}

double MetronomeView::StepTempo (double tempo, bool up, double minimum, double maximum)
{
    // With an offset of 0.5 some whole tempos would stay stuck, since 120.5 rounds to the even
    // 120. With 0.51, 120 goes up to 121 and down to 119, and 120.4 goes to 121 or 120.
    const double v = std::nearbyint (up ? tempo + 0.51 : tempo - 0.51);
    return v < minimum ? minimum : juce::jmin (v, maximum);
}

// ---------------------------------------------------------------------------------------------

MetronomeBeatSelector::MetronomeBeatSelector (CRFEffectManager* effects) : SidebarTemplateSelector (effects)
{
    // These texts must keep the order of m_beatSets, and the plain ones that of m_beatSets2,
    // because one index picks both the name and the pair of values.
    for (const char* text : { "2 / 4", "3 / 4", "4 / 4", "5 / 4", "6 / 4", "7 / 4", "8 / 4", "2 / 8", "4 / 8", "6 / 8", "8 / 8" })
        m_accented.add (textOnly (text));
    for (const char* text : { "4", "8", "16" })
        m_plain.add (textOnly (text));
    setNames (m_accented);
}

int MetronomeBeatSelector::getNumItems()
{
    // These counts must match the sizes of the two tables, as getSelectedItem() searches this many
    // entries.
    return intParam (effects(), Metronome::kBeat) != 0 ? 11 : 3;
}

int MetronomeBeatSelector::getSelectedItem()
{
    const MetronomeView::BeatSet current { intParam (effects(), Metronome::kBeat), intParam (effects(), Metronome::kRhythm) };
    const int n = getNumItems();
    // A match also switches the name list, so the texts follow the accent. With (0, 4) stored, the
    // plain texts are set and 2 is returned, the entry "16". A pair found in neither table gives
    // -1 and leaves the names as they were.
    for (int i = 0; i < n; ++i)
        if (MetronomeView::getBeatSet (i, &effects()) == current)
        {
            setNames (current.first != 0 ? m_accented : m_plain);
            return i;
        }
    return -1;
}

void MetronomeBeatSelector::newItemSelected (int menuId)
{
    // Menu ids start at 1; an id of 0 becomes index -1, gets (-1, -1) and changes nothing. The
    // pair is looked up before any write, since getBeatSet() picks its table by the beat that is
    // about to change.
    const auto set = MetronomeView::getBeatSet (menuId - 1, &effects());
    if (set.first < 0)
        return;
    metronome (effects(), Metronome::kBeat).set (set.first);
    metronome (effects(), Metronome::kRhythm).set (set.second);
}

// ---------------------------------------------------------------------------------------------

MetronomeSoundSelector::MetronomeSoundSelector (CRFEffectManager* effects) : SidebarTemplateSelector (effects)
{
    juce::Array<NameSet> sounds;
    for (const auto& n : std::initializer_list<NameSet> {
        { "Click", "Click", "ComboBoxMetronomeClick", "MenuIconMetronomeClick", "MenuIconMetronomeClickBlack" },
        { "Side Stick", "Side Stick", "ComboBoxMetronomeSideStick", "MenuIconMetronomeSideStick", "MenuIconMetronomeSideStickBlack" },
        { "Cowbell", "Cowbell", "ComboBoxMetronomeCowbell", "MenuIconMetronomeCowbell", "MenuIconMetronomeCowbellBlack" },
        { "Hi-Hat", "Hi-Hat", "ComboBoxMetronomeHiHat", "MenuIconMetronomeHiHat", "MenuIconMetronomeHiHatBlack" } })
        sounds.add (n);
    setNames (sounds);
}

int MetronomeSoundSelector::getSelectedItem()
{
    // Each sound has two neighbouring instrument numbers, the even one for the accent. Halving and
    // cutting off the fraction gives the index, so 4 and 5 both mean 2, the cowbell.
    return (int) (metronome (effects(), Metronome::kAccentInst).value() * 0.5);
}

void MetronomeSoundSelector::newItemSelected (int menuId)
{
    // Menu id 3 puts 4 on the accent and 5 on the rhythm instruments. The loop relies on the
    // parameter ids from kRhythm1stInst to kRhythm4thInst being consecutive.
    metronome (effects(), Metronome::kAccentInst).set (2 * menuId - 2);
    for (int p = Metronome::kRhythm1stInst; p <= Metronome::kRhythm4thInst; ++p)
        metronome (effects(), p).set (2 * menuId - 1);
}

// ---------------------------------------------------------------------------------------------

MetronomeView::MetronomeView (CRFEffectManager* effects, TapTempo::Clock clock)
    : SidebarTemplateView (effects), m_clock (std::move (clock))
{
}

MetronomeView::~MetronomeView() = default;

double MetronomeView::param (int p) const
{
    return metronome (effects(), p).value();
}

void MetronomeView::setParam (int p, double value)
{
    metronome (effects(), p).set (value);
}

void MetronomeView::customize()
{
    // Each attachment is handed its control, so the control is built first. The class also
    // declares it first, which means the attachment is destroyed before the control it refers to.
    auto& e = effects();
    m_pTempoField = std::make_unique<DragValueEditLabel>();
    SidebarStyles::StyleValueField (*m_pTempoField, *this, this);
    // Dragged in whole beats per minute; the view shows the tempo's text its own way.
    m_pTempo = std::make_unique<ParameterAttachment> (*m_pTempoField, metronome (e, Metronome::kTempo), 1.0);
    m_pTempo->applyRange();

    m_pUpButton = std::make_unique<CRFTextButton>();
    m_pDownButton = std::make_unique<CRFTextButton>();
    SidebarStyles::StyleStepButtons (*m_pUpButton, *m_pDownButton, *this, this);
    SidebarStyles::ApplyToolCursor ({ this, m_pTempoField.get(), m_pUpButton.get(), m_pDownButton.get() });

    m_pTapButton = std::make_unique<CRFTextButton>();
    addAndMakeVisible (*m_pTapButton);
    m_pTapButton->setWantsKeyboardFocus (false);
    m_pTapButton->SetImage (Picture::Load ("MetronomeButtonTap"), 1);
    m_pTapButton->addListener (this);

    m_pLevelSlider = std::make_unique<CRFSlider>();
    SidebarStyles::StyleSlider (*m_pLevelSlider, *this);
    m_pLevel = std::make_unique<ParameterAttachment> (*m_pLevelSlider, metronome (e, Metronome::kOutputLevel),
                                                      ParameterAttachment::Options { ParameterAttachment::Range::kSnapped });
    m_pLevel->applyRange();

    m_pAccentButton = std::make_unique<CRFTextButton>();
    addAndMakeVisible (*m_pAccentButton);
    m_pAccentButton->setWantsKeyboardFocus (false);
    m_pAccentButton->setColour (juce::TextButton::buttonColourId, juce::Colour (Riffolo::LightButtonColour));
    m_pAccentButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Riffolo::LightButtonOnColour));
    m_pAccentButton->SetImage (Picture::Load ("MetronomeButtonAccent"), 2);
    m_pAccentButton->addListener (this);

    m_pTapTempo = std::make_unique<TapTempo> (m_clock);

    m_pBeatSelector = std::make_unique<MetronomeBeatSelector> (&e);
    addAndMakeVisible (*m_pBeatSelector);
    m_pBeatSelector->initialize();
    m_pSoundSelector = std::make_unique<MetronomeSoundSelector> (&e);
    addAndMakeVisible (*m_pSoundSelector);
    m_pSoundSelector->initialize();
}

void MetronomeView::resized()
{
    SidebarTemplateView::resized();
    // A resize can come before customize() has built the controls; the tempo field is tested for
    // all of them.
    if (m_pTempoField == nullptr)
        return;
    m_pTempoField->setBounds (SidebarLayout::Metronome::kTempoField.toRectangle());
    m_pUpButton->setTopLeftPosition (116, 46);
    m_pDownButton->setTopLeftPosition (116, 54);
    m_pTapButton->setTopLeftPosition (138, 43);
    m_pAccentButton->setTopLeftPosition (138, 66);
    m_pLevelSlider->setBounds (56, 90, 129, 15);
    m_pBeatSelector->setBounds (SidebarLayout::Metronome::kBeatSelector.toRectangle());
    m_pSoundSelector->setBounds (56, 110, 127, 20);
    update();
}

void MetronomeView::update()
{
    SidebarTemplateView::update();
    if (m_pTempoField == nullptr)
        return;
    const double tempo = param (Metronome::kTempo);
    auto text = metronome (effects(), Metronome::kTempo).text();
    // The value decides, not the length of the text: at 99.9 the last character goes, at 100 the
    // text stays whole.
    if (tempo < 100.0)
        text = text.dropLastCharacters (1);
    m_pTempoField->setText (text, false);
    m_pTempoField->setValue (tempo, false);
    m_pLevel->show();
    m_pBeatSelector->update();
    // accentClicked() reads this state to tell which way to switch, so it has to follow the beat
    // parameter.
    m_pAccentButton->SetState ((int) param (Metronome::kBeat) > 0 ? 1 : 0);
}

void MetronomeView::buttonClicked (juce::Button* button)
{
    const auto tempo = metronome (effects(), Metronome::kTempo);
    if (button == m_pUpButton.get() || button == m_pDownButton.get())
    {
        // The step starts from the parameter's tempo, not from the field's text, and the tap tempo
        // is then reset to the same new value.
        const double v = StepTempo (tempo.value(), button == m_pUpButton.get(), tempo.minimum(), tempo.maximum());
        setParam (Metronome::kTempo, v);
        m_pTapTempo->Reset ((float) v);
        update();
    }
    else if (button == m_pTapButton.get())
    {
        // The tap is registered before the tempo is read, so this click counts towards the result.
        // The clamp keeps very fast or slow tapping inside the parameter's range.
        m_pTapTempo->Tap();
        setParam (Metronome::kTempo, tempo.clamp (m_pTapTempo->GetTempo()));
        update();
    }
    else if (button == m_pAccentButton.get())
    {
        accentClicked();
        update();
    }
    else
    {
        SidebarTemplateView::buttonClicked (button);
    }
}

void MetronomeView::accentClicked()
{
    const int i = m_pBeatSelector->getSelectedItem();
    // A beat set from outside both tables has no entry to go by: nothing changes.
    if (i < 0)
        return;
    auto& kept = effects().GetMetronomeSettings();
    const int index = juce::jlimit (0, 10, i);
    if (m_pAccentButton->GetState() == 1)
    {
        // Switching off remembers the pair but zeroes only the beat: from "6 / 8", (3, 1) is
        // remembered and (0, 1) remains, which the plain table shows as "8".
        kept.rememberedBeat = m_beatSets[index].first;
        kept.rememberedRhythm = m_beatSets[index].second;
        setParam (Metronome::kBeat, 0);
    }
    else if (kept.rememberedBeat >= 0 && kept.rememberedRhythm >= 0)
    {
        // The remembered pair comes back whole, replacing a rhythm picked while the accent was
        // off. Both numbers then return to -1, which marks that nothing is remembered.
        setParam (Metronome::kBeat, kept.rememberedBeat);
        setParam (Metronome::kRhythm, kept.rememberedRhythm);
        kept.rememberedBeat = kept.rememberedRhythm = -1;
    }
    else
    {
        // With nothing remembered, the position in the plain table picks the beat and the rhythm
        // stays: from "8", index 1 gives beat 3, so (3, 1) or "6 / 8".
        setParam (Metronome::kBeat, m_beatSets[index].first);
    }
}

void MetronomeView::labelTextChanged (juce::Label* label)
{
    // Text that does not start with a number reads as 0, and the clamp below then brings it into
    // the tempo's range.
    if (label != m_pTempoField.get())
        return;
    // The 0.01 goes on before the clamp, so the value sent stays in the range.
    const double v = metronome (effects(), Metronome::kTempo).clamp (label->getText().getFloatValue() + 0.01);
    setParam (Metronome::kTempo, v);
    m_pTapTempo->Reset ((float) v);
    update();
}

void MetronomeView::editorShown (juce::Label* label, juce::TextEditor& editor)
{
    SidebarStyles::StyleInlineEditor (*label, editor);
}

void MetronomeView::powerButtonClicked (juce::Button* button)
{
    SidebarStyles::TogglePowerButton (button, [this] (bool wasOn) { setParam (Metronome::kStartSwitch, wasOn ? 0 : 1); });
}

void MetronomeView::updatePowerButton()
{
    if (m_pPowerButton != nullptr)
        m_pPowerButton->SetState ((int) param (Metronome::kStartSwitch));
}

void MetronomeView::OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int p, int, double, double)
{
    // Of the parameter changes reported here, only this unit's start switch asks for a refresh.
    if (unit == kUnit && p == Metronome::kStartSwitch)
        refresh (true);
}
