/*
 * Builds the header strip, lays it out and keeps its controls in step with the effect manager, the
 * GUI manager and the preferences. Construction only loads two pictures and binds the beam
 * parameters; initialize makes the children and registers for events, and until then resized and
 * update return at once. Events from the effect manager are posted as command messages, and
 * handleCommandMessage either moves the linked pan or redraws, lays out and updates the whole
 * strip. The pan link itself is stored in the preferences, not here, so update and the message
 * handler read it afresh.
 */
#include "ui/sidebar/HeaderView.h"

#include "app/Preferences.h"
#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "engine/CRFAudioDeviceManager.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/sidebar/ToolEffects.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
constexpr const char* kPrefsSection = "PSRHelper";
constexpr const char* kPrefsParam = "Settings";
constexpr const char* kPrefsPanLink = "PanLink";

juce::String text (const char* key)
{
    return CHVLResource::Text (key);
}

int centred (int childHeight)
{
    return (HeaderView::kHeight - childHeight) / 2;
}
} // namespace

// The direction is scaled from -2..2 to 0..1, and beam types 3 and 2 turn its distance from the
// middle into a quadratic shift to the right or left. With type 3, direction 0.2 gives l = 0.1, m
// = 0.487, s = 0.181 and p = 0.681, so the pan is 87; type 2 at -0.2 gives 40. Directions on the
// other side of the middle give l = 0 and leave the pan centred, as do other beam types.
int HeaderView::PanForDirection (double direction, int beamType)
{
    const float g = (float) ((direction + 2.0) * 0.25);
    double p = 0.5;
    if (beamType == 3 || beamType == 2)
    {
        const double l = juce::jlimit (0.0, 1.0, beamType == 3 ? 2.0 * ((double) g - 0.5) : 2.0 * ((1.0 - (double) g) - 0.5));
        const double m = l * 3.3333332538604736 * 1.4600000381469727;
        const double s = ((double) (float) (m * m) + (double) (float) m) * 0.25;
        p = beamType == 3 ? 0.5 + s : 0.5 - s;
    }
    // The small subtraction makes the exact centre, 0.5 * 128 = 64, come out as 63. The limit is
    // needed because p leaves 0..1 early: with type 3 the pan is already 127 from a direction of
    // about 0.41.
    return juce::jlimit (0, 127, (int) (p * 128.0 - 0.00390625));
}

bool HeaderView::IsPanLinked()
{
    auto* preferences = Preferences::GetInstance();
    // With no preferences object or no stored value, the pan counts as not linked.
    return preferences != nullptr && preferences->GetBoolAttribute (kPrefsSection, kPrefsParam, kPrefsPanLink, false);
}

// The two beam handles dereference m_pEffectManager, so it must stay declared before them in the
// class.
HeaderView::HeaderView (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (Riffolo::ToolEffects (effects)),
      m_beamType (*m_pEffectManager, CRFEffectManager::kUnitGuitarCanceler, CGuitarCanceler::kBeamType),
      m_beamDirection (*m_pEffectManager, CRFEffectManager::kUnitGuitarCanceler, CGuitarCanceler::kBeamDirection)
{
    m_imgBackground = Picture::Load ("BackgroundHeader");
    m_imgLabelMusic = Picture::Load ("LabelMusic");
}

HeaderView::~HeaderView() = default;

void HeaderView::initialize()
{
    setWantsKeyboardFocus (false);
    m_pGuitarHolder = std::make_unique<LevelMeterHolderGuitar> (m_pEffectManager);
    m_pMasterHolder = std::make_unique<LevelMeterHolderMaster> (m_pEffectManager);
    // The casts give the two holders a common type, which the braced list needs.
    for (auto* holder : { (LevelMeterHolderBase*) m_pGuitarHolder.get(), (LevelMeterHolderBase*) m_pMasterHolder.get() })
    {
        // The holder gets its size here, and the positions worked out later depend on that size.
        holder->initialize();
        addAndMakeVisible (*holder);
    }

    // Makes one picture button with this view as its listener. A null tip leaves it without a
    // tooltip.
    auto makeButton = [this] (std::unique_ptr<CRFTextButton>& button, const char* image, int rows, const char* tip) {
        button = std::make_unique<CRFTextButton>();
        button->SetImage (Picture::Load (image), rows);
        button->setWantsKeyboardFocus (false);
        if (tip != nullptr)
            button->setTooltip (text (tip));
        button->addListener (this);
        addAndMakeVisible (*button);
    };
    makeButton (m_pEffectButton, "EditorButtonEffect", 2, nullptr);
    makeButton (m_pExtractionButton, "EditorButtonPSR", 2, nullptr);

    const auto mixer = [this] (int channel, int kind) {
        return ParameterHandle (*m_pEffectManager, CRFEffectManager::kUnit5chMixer, CRFEffectManager::MixerParam (channel, kind));
    };
    m_pPanKnob = std::make_unique<CRFKnob>();
    m_pPan = std::make_unique<ParameterAttachment> (*m_pPanKnob, mixer (CRFEffectManager::kMixerGuitar, CMixerVstBase::kPan));
    m_pPan->applyRange();
    m_pPanKnob->m_bCentreOrigin = true;
    m_imgPan = Picture::Load ("KnobHeaderPan");
    m_imgPanLinked = Picture::Load ("KnobHeaderPanLinked");

    m_pMusicKnob = std::make_unique<CRFKnob>();
    m_pMusicKnob->SetImage (Picture::Load ("KnobHeaderLevel"), LevelMeterHolderBase::kKnobFrames);
    m_pMusic = std::make_unique<ParameterAttachment> (*m_pMusicKnob, mixer (CRFEffectManager::kMixerMusic, CMixerVstBase::kVolume),
                                                      ParameterAttachment::Options { ParameterAttachment::Range::kFineLevel });
    m_pMusic->applyRange();
    // These are the settings for velocity dragging, which the user can switch to by holding ctrl,
    // alt or command.
    m_pMusicKnob->setVelocityModeParameters (2.0, 3, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    m_pMusicKnob->m_bDragGuide = true;
    for (auto* knob : { m_pPanKnob.get(), m_pMusicKnob.get() })
    {
        knob->setSize (30, 30);
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob->setWantsKeyboardFocus (false);
        addAndMakeVisible (*knob);
    }

    makeButton (m_pLinkButton, "ButtonPSRLink", 2, "PSRLink");
    makeButton (m_pPanicButton, "HeaderButtonPanic", 1, "Panic");

    // Registration waits until the children exist, since the callbacks lead to code that uses
    // them.
    m_registration.Register (this);
    m_listening.add (m_pEffectManager, this);
    // This must come before setSize, whose call to resized would otherwise return without placing
    // the centre and right-hand controls.
    m_bInitialized = true;

    setSize (kWidth, kHeight);
    // The guitar group hangs from the left edge and does not depend on the width, so it is placed
    // once here and resized leaves it alone.
    m_pGuitarHolder->setTopLeftPosition (11, centred (m_pGuitarHolder->getHeight()));
    m_pPanKnob->setTopLeftPosition (m_pGuitarHolder->getRight() - 5, centred (m_pPanKnob->getHeight()));
    m_pLinkButton->setTopLeftPosition (m_pPanKnob->getRight() + 5, centred (m_pLinkButton->getHeight()));
    update();
}

void HeaderView::resized()
{
    if (! m_bInitialized)
        return;
    const int w = getWidth();
    const int effectWidth = m_pEffectButton->getWidth();
    // The editor buttons stand on either side of the middle with 8 pixels between them if equally
    // wide: at a width of 970 the effect button ends at 481 and the other starts at 489.
    m_pEffectButton->setTopLeftPosition (w / 2 - 4 - effectWidth, centred (m_pEffectButton->getHeight()));
    m_pExtractionButton->setTopLeftPosition (w / 2 + 4 + effectWidth - m_pExtractionButton->getWidth(),
                                             centred (m_pExtractionButton->getHeight()));
    // The right-hand group is placed from the edge inwards, so the master holder goes first and
    // the music knob and panic button follow from its position.
    m_pMasterHolder->setTopLeftPosition (w - m_pMasterHolder->getWidth() - 10, centred (m_pMasterHolder->getHeight()));
    m_pMusicKnob->setTopLeftPosition (m_pMasterHolder->getX() - m_pMusicKnob->getWidth() - 13, centred (m_pMusicKnob->getHeight()));
    m_pPanicButton->setTopLeftPosition (m_pMasterHolder->getX() + 154, centred (m_pPanicButton->getHeight()));
}

void HeaderView::paint (juce::Graphics& g)
{
    if (m_imgBackground.isValid())
        Picture::DrawInto (g, m_imgBackground, getLocalBounds());
    // The label ends 2 pixels left of the music knob, which resized puts 13 pixels before the
    // master holder. Change the 15 here together with that 13.
    if (m_bInitialized && m_imgLabelMusic.isValid())
        Picture::Draw (g, m_imgLabelMusic, m_pMasterHolder->getX() - Picture::Width (m_imgLabelMusic) - m_pMusicKnob->getWidth() - 15,
                       centred (Picture::Height (m_imgLabelMusic)));
}

void HeaderView::showKnob (ParameterAttachment& attachment, CRFKnob& knob)
{
    attachment.show();
    knob.setSliderStyle ((juce::Slider::SliderStyle) KnobModeStyle());
}

void HeaderView::update()
{
    if (! m_bInitialized)
        return;
    // Both switches are cleared first, so at most one is lit, and an editor number other than 0 or
    // 1 lights neither. Without a GUI manager the effect switch is lit.
    m_pEffectButton->SetState (0);
    m_pExtractionButton->SetState (0);
    const int editor = GuiManager::GetInstance() != nullptr ? GuiManager::GetInstance()->getEditor() : 0;
    if (editor == 0)
        m_pEffectButton->SetState (1);
    else if (editor == 1)
        m_pExtractionButton->SetState (1);

    m_pGuitarHolder->refresh();
    m_pMasterHolder->refresh();

    const bool linked = IsPanLinked();
    m_pLinkButton->SetState (linked ? 1 : 0);
    // The linked pan is set before the knob is shown below, so that the knob picks up the new
    // value in the same pass.
    if (linked)
        applyPanLink (m_beamDirection.value());

    showKnob (*m_pPan, *m_pPanKnob);
    m_pPanKnob->setColour (juce::Slider::rotarySliderFillColourId,
                           linked ? juce::Colour (Riffolo::SelectedColour) : juce::Colours::white);
    m_pPanKnob->SetImage (linked ? m_imgPanLinked : m_imgPan, LevelMeterHolderBase::kKnobFrames);
    showKnob (*m_pMusic, *m_pMusicKnob);
}

void HeaderView::applyPanLink (double direction)
{
    m_pPan->setValue (PanForDirection (direction, (int) m_beamType.value()));
}

void HeaderView::OnRFEffectPSRDirectionChanged (CRFEffectManager*, double direction)
{
    // The direction is stored before the message is posted, so the handler finds this value or a
    // later one. The field is atomic because the two sides may run on different threads.
    m_dPendingDirection = direction;
    postCommandMessage (kDirectionMessage);
}

void HeaderView::OnRFEffectPSRCurveChanged (CRFEffectManager*, double)
{
    postCommandMessage (kCurveMessage);
}

void HeaderView::handleCommandMessage (int id)
{
    if (id == kDirectionMessage || id == kCurveMessage)
    {
        // The link is checked on delivery, not when posting, so a message still waiting when the
        // user unlinks the pan does not move it.
        if (IsPanLinked())
            applyPanLink (id == kDirectionMessage ? m_dPendingDirection.load()
                                                  : m_beamDirection.value());
        return;
    }
    // Other ids, such as kRefreshMessage after a program change, refresh the whole strip.
    repaint();
    resized();
    update();
}

void HeaderView::buttonClicked (juce::Button* button)
{
    auto* views = GuiManager::GetInstance();
    if (button == m_pEffectButton.get())
    {
        if (views != nullptr)
            views->setEditor (0);
    }
    else if (button == m_pExtractionButton.get())
    {
        if (views != nullptr)
            views->setEditor (1);
    }
    else if (button == m_pLinkButton.get())
    {
        // The button's state was set from the preference by the last update, so it tells which way
        // to switch.
        const bool wasOn = m_pLinkButton->GetState() != 0;
        if (auto* preferences = Preferences::GetInstance())
            preferences->SetAttribute (kPrefsSection, kPrefsParam, kPrefsPanLink, wasOn ? 0 : 1);
        // Unlinking puts the pan back to its initial value instead of leaving it where the beam
        // had moved it. Linking needs no such step, because update applies the beam's pan.
        if (wasOn)
            m_pPan->handle().set (m_pPan->handle().initial());
        update();
    }
    else if (button == m_pPanicButton.get())
    {
        if (auto* devices = CRFAudioDeviceManager::GetInstance())
            devices->panic();
    }
}
} // namespace Riffolo
