/*
 * Builds and runs the transport bar. customize() makes the controls, most of them from a constexpr
 * table, registers for the managers' events and assigns the component ids; resized() places the
 * controls. update() reads the workflow's state groups and the managers and sets pictures and
 * enabled flags from them. A click or a slider move goes the other way, to the workflow,
 * CommandManager or GuiManager, and changes no button itself. customize() has to run before
 * update() and guiIdle200(), which use the controls without a null check.
 */
#include "ui/player/FooterView.h"

#include "app/CommandManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/GuiManager.h"
#include "ui/player/BackgroundSize.h"
#include "ui/player/PlaybackTime.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// One button's fixed data. The id does three jobs: component id, workflow event on a click, and
// key for commandFor().
struct ButtonSpec
{
    const char* id;
    const char* image;
    // Rows in the button's picture: 2 for the buttons that update() switches between state 0 and
    // 1, 1 for those that stay in state 0.
    int rows;
    bool repeats;
    const char* command;
};

constexpr ButtonSpec kPlayPause { "FooterPlayPause", "TransportButtonPlayPause", 2, false, "Play|Pause" };
constexpr ButtonSpec kRewind { "FooterRewind", "TransportButtonREW", 1, true, "Rewind" };
constexpr ButtonSpec kQuickRewind { "FooterQuickRewind", "TransportButtonQuickREW", 1, true, "Quick Rewind" };
constexpr ButtonSpec kForward { "FooterForward", "TransportButtonFF", 1, true, "Forward" };
constexpr ButtonSpec kRecord { "FooterRecording", "TransportButtonRec", 2, false, "Recording" };
constexpr ButtonSpec kStop { "FooterStop", "TransportButtonStop", 1, false, "Stop" };
constexpr ButtonSpec kPsr { "FooterPsrOnOff", "PSRButton", 2, false, "PSR On|PSR Off" };
constexpr ButtonSpec kAutoChange { "FooterAutoChangeOnOff", "AutoChangeButton", 2, false, "Auto Change On|Auto Change Off" };
// commandFor() searches this list, so a button whose spec is left out would still fire its event
// on a click but perform no command.
constexpr const ButtonSpec* kSpecs[] { &kPlayPause, &kRewind, &kQuickRewind, &kForward, &kRecord, &kStop, &kPsr, &kAutoChange };

void centreOn (juce::Component& c, int x, int y) { c.setCentrePosition (x, y); }
} // namespace

FooterView::FooterView()
    : m_pEffects (CRFEffectManager::GetInstance()),
      m_pLibrary (CRFLibraryManager::GetInstance()),
      m_pPlayer (CRFAudioPlayerManager::GetInstance())
{
    m_imgZoomBack = Picture::Load ("BackgroundZoom");
    m_imgSeparator = Picture::Load ("SeparatorFooter");
}

// Defined here because the header only forward-declares PlaybackTime, and unique_ptr needs the
// complete type to delete it. m_listening is declared after the controls, so it is destroyed
// before them.
FooterView::~FooterView() = default;

int FooterView::getDefaultWidth() { return BackgroundWidth (*this); }
int FooterView::getDefaultHeight() { return BackgroundHeight (*this); }

juce::String FooterView::commandFor (const juce::String& componentId)
{
    for (auto* spec : kSpecs)
        if (componentId == spec->id)
            return spec->command;
    return {};
}

// Finds no button by its id until customize() has ended, since the ids are assigned there last.
CRFTextButton* FooterView::getButton (const juce::String& componentId) const
{
    for (auto* button : { m_pPlayPause.get(), m_pRewind.get(), m_pQuickRewind.get(), m_pForward.get(), m_pRecord.get(),
                          m_pStop.get(), m_pPsr.get(), m_pAutoChange.get() })
        if (button != nullptr && button->getComponentID() == componentId)
            return button;
    return nullptr;
}

void FooterView::customize()
{
    m_pTime = std::make_unique<PlaybackTime>();
    addAndMakeVisible (*m_pTime);
    m_pTime->initialize();

    // A held repeating button clicks again after 300 ms, then every 100 ms, speeding up towards 20
    // ms. buttonClicked() runs each time, so the command is performed again.
    const auto makeButton = [this] (const ButtonSpec& spec) {
        auto button = std::make_unique<CRFTextButton>();
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        button->SetImage (Picture::Load (spec.image), spec.rows);
        button->SetState (0);
        // The framework's repeat timer starts at the press: the first repeat comes after the delay.
        if (spec.repeats)
            button->setRepeatSpeed (kRepeatDelayMs, 100, 20);
        else
            button->setRepeatSpeed (0, 0, -1);
        addAndMakeVisible (*button);
        return button;
    };
    m_pPlayPause = makeButton (kPlayPause);
    m_pRewind = makeButton (kRewind);
    m_pQuickRewind = makeButton (kQuickRewind);
    m_pForward = makeButton (kForward);
    m_pRecord = makeButton (kRecord);
    m_pStop = makeButton (kStop);

    m_pZoom = std::make_unique<CRFSlider> ("LevelSliderMusic");
    m_pZoom->SetImage (Picture::Load ("SliderSidebarTop"), Picture::Load ("SliderSongVolumeBack"), {}, true);
    m_pZoom->setRange (0.0, 1.0, 0.0001);
    m_pZoom->setSliderStyle (juce::Slider::LinearHorizontal);
    m_pZoom->setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 16);
    m_pZoom->setVelocityModeParameters (2.0, 3, 0.0, true);
    m_pZoom->SetTooltipOffset (26, -17);
    m_pZoom->SetSizeByImage();
    m_pZoom->m_dKeyStepFactor = 100.0;
    m_pZoom->m_bStepUntilTextChanges = true;
    m_pZoom->addListener (this);
    addAndMakeVisible (*m_pZoom);

    m_pPsr = makeButton (kPsr);
    m_pAutoChange = makeButton (kAutoChange);
    for (auto* button : { m_pPlayPause.get(), m_pRewind.get(), m_pQuickRewind.get(), m_pForward.get(), m_pRecord.get(),
                          m_pStop.get(), m_pPsr.get() })
        button->m_fDisabledOpacity = kDisabledOpacity;

    // Registered once the controls exist, because the refreshes these events ask for lead to
    // update(), which dereferences them.
    m_listening.add (m_pEffects, this);
    m_listening.add (m_pLibrary, this);
    m_listening.add (m_pPlayer, this);
    m_listening.add (GuiManager::GetInstance(), this);
    m_listening.add (CommandManager::GetInstance(), this);

    const std::pair<CRFTextButton*, const ButtonSpec*> ids[] { { m_pPlayPause.get(), &kPlayPause }, { m_pRewind.get(), &kRewind },
        { m_pQuickRewind.get(), &kQuickRewind }, { m_pForward.get(), &kForward }, { m_pRecord.get(), &kRecord },
        { m_pStop.get(), &kStop }, { m_pPsr.get(), &kPsr }, { m_pAutoChange.get(), &kAutoChange } };
    for (auto [button, spec] : ids)
        button->setComponentID (spec->id);
}

void FooterView::update()
{
    const bool playing = isStateGroup ("AnyPlaying");
    const bool recording = isStateGroup ("AnyRecording");
    m_bCounting = isStateGroup ("AnyCounting");

    m_pPlayPause->SetState (playing || recording ? 1 : 0);
    m_pRecord->SetState (recording ? 1 : 0);
    m_pRecord->SetBlink (m_bCounting ? 1 : -1, 500);

    // dontSendNotification keeps this from reaching sliderValueChanged(), which would write the
    // value straight back to GuiManager.
    if (auto* views = GuiManager::GetInstance())
        m_pZoom->setValue (views->getThumbnailZoomFactor(), juce::dontSendNotification);

    const bool loaded = m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (false);

    if (auto* commands = CommandManager::GetInstance())
    {
        // Done before isCommandEnabled() is asked below, so that the Record button follows command
        // states refreshed in this same pass.
        commands->update();
        commands->menuItemsChanged();
    }

    m_pPsr->SetState (m_pEffects != nullptr && ! m_pEffects->IsPSRBypassed() ? 1 : 0);
    m_pAutoChange->SetState (m_pPlayer != nullptr && m_pPlayer->IsAutoChangeEnabled() ? 1 : 0);

    auto* take = m_pPlayer != nullptr ? m_pPlayer->GetRecording() : nullptr;
    const bool previewing = take != nullptr && take->IsPreviewing();
    for (auto* control : { m_pPlayPause.get(), m_pRewind.get(), m_pForward.get(), m_pQuickRewind.get(), m_pPsr.get(),
                           m_pAutoChange.get() })
        control->setEnabled (loaded);
    m_pZoom->setEnabled (loaded);
    m_pStop->setEnabled (loaded || recording || playing);
    // The button follows the menu item; during the count-in it stays live to cancel it.
    auto* commands = CommandManager::GetInstance();
    // Without a CommandManager the fallback refuses one case only: a loaded song whose take is
    // being previewed. With nothing loaded, or no preview, Record stays enabled.
    const bool recordable = commands != nullptr ? commands->isCommandEnabled (commands->getCommandID (commandFor (kRecord.id)))
                                                : ! (loaded && previewing);
    m_pRecord->setEnabled (recordable || m_bCounting);
}

// update() brings both compared values into line with the state groups, so after the refresh the
// test is false again until a group changes.
void FooterView::guiIdle200()
{
    // The count-in and the recording show through the workflow's state groups, which raise no view event.
    if (isStateGroup ("AnyCounting") != m_bCounting
        || (m_pRecord->GetState() == 1) != isStateGroup ("AnyRecording"))
        refresh (false);
}

void FooterView::previewStatusChanged() { refresh (true); }

void FooterView::resized()
{
    // A resize before customize() finds no buttons to place.
    if (m_pPlayPause == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    const int cx = w / 2, cy = h / 2;
    const int p = m_pPlayPause->getWidth(), r = m_pRewind->getWidth(), s = m_pStop->getWidth(), f = m_pForward->getWidth();

    // These are centres, so each offset adds whole button widths plus a gap. In a view 1000 wide
    // with every button 40 wide, Stop is centred on 457, Rewind on 410, Quick Rewind on 362,
    // Forward on 543 and Record on 590, which leaves gaps of 3, 7 and 8 on the left and 3 and 7 on
    // the right.
    centreOn (*m_pPlayPause, cx, cy);
    centreOn (*m_pStop, cx - p - 3, cy);
    centreOn (*m_pRewind, cx - p - s - 10, cy);
    centreOn (*m_pQuickRewind, cx - p - r - s - 18, cy);
    centreOn (*m_pForward, cx + p + 3, cy);
    centreOn (*m_pRecord, cx + p + f + 10, cy);
    m_pZoom->setTopLeftPosition (w - m_pZoom->getWidth() - 33, cy - 7);
    m_pTime->setTopLeftPosition (43, (h - m_pTime->getHeight()) / 2);
    m_pPsr->setTopLeftPosition (215, (h - m_pPsr->getHeight()) / 2);
    // Placed from m_pPsr's right edge, so m_pPsr has to be positioned first.
    m_pAutoChange->setTopLeftPosition (m_pPsr->getRight(), m_pPsr->getY());
}

void FooterView::paintChildren (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight(), cx = w / 2;
    if (m_imgSeparator.isValid())
    {
        const int top = (h - Picture::Height (m_imgSeparator)) / 2;
        Picture::Draw (g, m_imgSeparator, cx - 150, top);
        Picture::Draw (g, m_imgSeparator, cx + 150, top);
    }
    if (m_imgZoomBack.isValid())
        Picture::Draw (g, m_imgZoomBack, w - Picture::Width (m_imgZoomBack) - 17, (h - Picture::Height (m_imgZoomBack)) / 2);
}

// The button's picture is not switched here: it changes when update() next reads the new state. An
// id without a command ends after the event.
void FooterView::buttonClicked (juce::Button* button)
{
    const auto id = button->getComponentID();
    notifyStateUpdated (id);
    const auto command = commandFor (id);
    if (command.isEmpty())
        return;
    if (auto* commands = CommandManager::GetInstance())
        commands->performAction (commands->getCommandID (command));
}

// GuiManager holds the zoom factor and update() copies it back into the slider, so a change made
// elsewhere shows here too.
void FooterView::sliderValueChanged (juce::Slider* slider)
{
    if (slider == m_pZoom.get())
        if (auto* views = GuiManager::GetInstance())
            views->setThumbnailZoomFactor (slider->getValue());
}
} // namespace Riffolo
