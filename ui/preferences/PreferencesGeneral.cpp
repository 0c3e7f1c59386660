/*
 * Builds the general preferences page and keeps its controls in step with the stored settings.
 * Knob mode and hints go through PreferencesHost, while the web address lives in the Preferences
 * store; either may be absent. A user's change is written first, then update() reads all the
 * settings back, so the controls show what was really kept. Changes in the store reach the page
 * through attributeChanged, which posts a message, and handleMessage then runs the same update().
 */
#include "ui/preferences/PreferencesGeneral.h"

#include "app/Preferences.h"
#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLMessage.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/FontManager.h"

namespace Riffolo
{
namespace
{
// Without a preferences store the address reads as empty.
juce::String storedAddress()
{
    auto* prefs = Preferences::GetInstance();
    return prefs != nullptr ? prefs->GetStringAttribute (PrefsWebsiteSection, {}, PrefsWebsiteURL, {}) : juce::String();
}

// Stores the text unchecked: labelTextChanged tests typed text before calling, and ResetAddress
// passes an address it has built. Without a store the call does nothing.
void storeAddress (const juce::String& address)
{
    if (auto* prefs = Preferences::GetInstance())
        prefs->SetAttribute (PrefsWebsiteSection, {}, PrefsWebsiteURL, address);
}
} // namespace

PreferencesGeneral::PreferencesGeneral()
{
    setName ("PreferencesGeneral");
    initialize();
}

// The store is fetched again because it may be gone by now, and the listener is removed only if
// initialize() had registered it.
PreferencesGeneral::~PreferencesGeneral()
{
    if (auto* prefs = Preferences::GetInstance(); prefs != nullptr && m_bListening)
        prefs->RemoveListener (this);
}

void PreferencesGeneral::initialize()
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    // Adding the label as a child does not hand it over: the returned pointer still owns it and
    // must be kept in a member.
    auto makeLeftLabel = [this] (const char* key) {
        auto label = std::make_unique<CRFLabel> (juce::String(), PrefsText (key));
        label->setFont (FontManager::preferences());
        label->setJustificationType (juce::Justification::centredRight);
        label->setColour (juce::Label::textColourId, juce::Colour (TextColour));
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        label->setEditable (false, false, false);
        addAndMakeVisible (*label);
        return label;
    };
    m_pKnobModeLabel = makeLeftLabel ("Preferences_General_BasicOperation_KnobMode");
    m_pTabSearchLabel = makeLeftLabel ("Preferences_General_BasicOperation_TabSearch");

    m_pKnobMode = std::make_unique<CRFComboBox>();
    m_pKnobMode->m_Font = FontManager::preferences();
    m_pKnobMode->setJustificationType (juce::Justification::centredLeft);
    m_pKnobMode->setEditableText (false);
    m_pKnobMode->setColour (juce::ComboBox::textColourId, juce::Colour (TextColour));
    // Item ids start at 1 because a combo box uses 0 for no selection. The rest of the class works
    // with the zero-based index, so mode 0 is this first entry.
    m_pKnobMode->addItem (PrefsText ("Menu_Preferences_General_BasicOperation_KnobMode_Linear"), 1);
    m_pKnobMode->addItem (PrefsText ("Menu_Preferences_General_BasicOperation_KnobMode_Rorary"), 2);
    m_pKnobMode->addListener (this);
    addAndMakeVisible (*m_pKnobMode);

    m_pAddress = std::make_unique<CRFLabel>();
    m_pAddress->setFont (FontManager::defaultFont (12.0f));
    m_pAddress->setJustificationType (juce::Justification::centredLeft);
    m_pAddress->setEditable (true, false, false);
    m_pAddress->setColour (juce::Label::backgroundColourId, juce::Colours::white);
    m_pAddress->setColour (juce::Label::textColourId, juce::Colours::black);
    m_pAddress->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    m_pAddress->setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    m_pAddress->setColour (juce::TextEditor::highlightColourId, juce::Colour (SelectedColour).withAlpha (0.7f));
    m_pAddress->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (SelectedColour));
    m_pAddress->addListener (this);
    addAndMakeVisible (*m_pAddress);

    m_pReset = std::make_unique<CRFTextButton> (juce::String(),
                                                PrefsText ("Preferences_General_BasicOperation_InitializeURL"));
    m_pReset->addListener (this);
    addAndMakeVisible (*m_pReset);

    m_pHints = std::make_unique<CRFToggleButton>();
    m_pHints->m_Font = FontManager::preferences();
    m_pHints->setButtonText (PrefsText ("Preferences_General_View_ShowHints"));
    m_pHints->setColour (juce::ToggleButton::textColourId, juce::Colour (TextColour));
    m_pHints->addListener (this);
    addAndMakeVisible (*m_pHints);

    // Follows the creation of every control, since update() uses them without null checks. The
    // same goes for setSize(), which calls resized().
    update();
    setSize (610, 190);
    if (auto* prefs = Preferences::GetInstance())
    {
        // Registered last, so no change notice arrives while the page is half built.
        prefs->AddListener (this);
        m_bListening = true;
    }
}

// Touches components, so it belongs on the message thread. The combo box and the toggle are set
// without notification, as their handlers call update() themselves and would otherwise be entered
// again. With no host the page shows mode 0 and hints switched on.
void PreferencesGeneral::update()
{
    auto* host = PreferencesHost::Get();
    const int mode = host != nullptr ? host->getKnobMode() : 0;
    // The box has two entries, so an out-of-range mode is shown as the nearest one: 5 selects the
    // second.
    m_pKnobMode->setSelectedItemIndex (juce::jlimit (0, 1, mode), juce::dontSendNotification);
    m_pAddress->setText (storedAddress(), false);
    m_pHints->setToggleState (host == nullptr || host->isTooltipEnabled(), juce::dontSendNotification);
}

// The caption column fits the wider caption but has a minimum: text 150 wide still gives a = 170 +
// 10 = 180, which puts the controls at b = 185.
void PreferencesGeneral::resized()
{
    const auto font = m_pTabSearchLabel->getFont();
    const int widest = juce::roundToIntAccurate (juce::jmax (font.getStringWidthFloat (m_pKnobModeLabel->getText()),
                                                             font.getStringWidthFloat (m_pTabSearchLabel->getText())));
    const int a = juce::jmax (widest, 170) + 10;
    m_pKnobModeLabel->setBounds (0, 24, a, 24);
    m_pTabSearchLabel->setBounds (0, 70, a, 24);
    const int x0 = m_pKnobModeLabel->getX();
    const int b = x0 + a + 5;
    m_pKnobMode->setBounds (b, 22, 170, 28);
    m_pAddress->setBounds (b, 70, 422, 24);
    m_pReset->setBounds (b, 100, 170, 28);
    m_pHints->setBounds (x0 + a, 141, 180, 24);
}

// Matches by prefix, so "de-AT" finds the "de" row. English matches only with its region: "en-US"
// finds no row and, like any unlisted language, returns an empty path.
juce::String PreferencesGeneral::LanguagePath (const juce::String& displayLanguage)
{
    static const char* const table[][2] { { "ja", "/ja/" }, { "es", "/es/" }, { "en-CA", "/en-xa/" }, { "de", "/de/" } };
    for (const auto& row : table)
        if (displayLanguage.startsWith (row[0]))
            return row[1];
    return {};
}

void PreferencesGeneral::ResetAddress (const juce::String& displayLanguage)
{
    // The site's address without parameters; a language path replaces its trailing slash.
    const auto site = juce::URL (PrefsWebsiteURLDefault).toString (false);
    const auto path = LanguagePath (displayLanguage);
    // The table's paths bring their own leading slash, so trailing ones are trimmed first to leave
    // exactly one at the join.
    storeAddress (path.isEmpty() ? site : site.trimCharactersAtEnd ("/") + path);
    update();
}

// The selected index is the knob mode itself, 0 or 1. Reading back afterwards returns the box to
// mode 0 when there is no host to take the change.
void PreferencesGeneral::comboBoxChanged (juce::ComboBox* box)
{
    if (box != m_pKnobMode.get())
        return;
    if (auto* host = PreferencesHost::Get())
        host->setKnobMode (box->getSelectedItemIndex());
    update();
}

void PreferencesGeneral::buttonClicked (juce::Button* button)
{
    if (button == m_pReset.get())
        ResetAddress (juce::SystemStats::getDisplayLanguage());
    else if (button == m_pHints.get())
    {
        // The button has already toggled when this is called, so its state is the new value.
        if (auto* host = PreferencesHost::Get())
            host->setTooltipEnabled (button->getToggleState());
        update();
    }
}

// Rejected text never reaches the store. The closing update() runs in both cases, and also
// replaces accepted text with its trimmed, stored form.
void PreferencesGeneral::labelTextChanged (juce::Label* label)
{
    if (label != m_pAddress.get())
        return;
    // Only a web address is kept; anything else brings the stored one back.
    const auto text = label->getText().trim();
    if (CHVLLauncher::IsWebAddress (text))
        storeAddress (text);
    update();
}

// The arguments are ignored, so a change to any attribute refreshes the whole page. The posted
// message is owned by the message queue and must not be deleted here.
void PreferencesGeneral::attributeChanged (const juce::String&, const juce::String&, const juce::String&)
{
    // Any thread, under the store's lock: only post.
    postMessage (new CHVLMessage (kUpdateMessage, 0, 0, nullptr));
}

// Runs on the message thread, where components may be changed. Messages of another type or id are
// ignored, and several queued updates merely read the same settings again.
void PreferencesGeneral::handleMessage (const juce::Message& message)
{
    if (auto* posted = dynamic_cast<const CHVLMessage*> (&message); posted != nullptr && posted->m_iID == kUpdateMessage)
        update();
}
} // namespace Riffolo
