/*
 * Shows whether a user is logged in, with a button that opens the login dialog and a link to the
 * registration page. The pane listens to one user object, chosen at construction, and judges the
 * state through IsLoggedIn(). A successful login and a status update both post a refresh message,
 * which handleMessage() answers. The labels are components that refresh() shows or hides, while
 * the check mark is painted, so a change of state needs both refresh() and a repaint.
 */
#include "ui/preferences/PreferencesRiffoloOnline.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLMessage.h"
#include "online/RiffoloOnlineAPI.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
// A link that opens its address through the launcher, never by the framework's own means.
class LauncherLink : public juce::HyperlinkButton
{
public:
    // An address that isn't http or https goes nowhere, since OpenLink() drops it.
    void clicked() override { Riffolo::PreferencesHost::OpenLink (getURL()); }
};

Riffolo::User* currentUser()
{
    auto* api = Riffolo::RiffoloOnlineAPI::get();
    return api != nullptr ? api->getUser() : nullptr;
}
} // namespace

// A user passed in takes precedence over the online service's current one. If both are null, the
// pane still works and shows the logged-out state.
PreferencesRiffoloOnline::PreferencesRiffoloOnline (Riffolo::User* user)
    : m_pUser (user != nullptr ? user : currentUser())
{
    setName ("RFPreferencesRiffoloNetPane");
    m_imgCheckMark = Riffolo::Picture::Load ("PrefsCheckMarkLoggedIn");
    m_imgBackground = Riffolo::Picture::Load ("BackgroundLoginStatus");

    auto makeLabel = [this] (const char* name, juce::Colour colour, juce::Justification justification) {
        auto label = std::make_unique<CRFLabel> (name, juce::String());
        label->setJustificationType (justification);
        label->setColour (juce::Label::textColourId, colour);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        label->setEditable (false, false, false);
        addAndMakeVisible (*label);
        return label;
    };
    m_pClickLogIn = makeLabel ("LabelClickLogIn", juce::Colour (Riffolo::LightPanelHintColour), juce::Justification::centred);
    m_pUserName = makeLabel ("LabelUserName", juce::Colour (Riffolo::LightPanelTextColour), juce::Justification::centredRight);
    m_pYourUserName = makeLabel ("LabelYourUserName", juce::Colour (Riffolo::LightPanelTextColour), juce::Justification::centredLeft);
    m_pDontHaveAccount = makeLabel ("LabelDontHaveAccount", juce::Colour (Riffolo::TextColour),
                                    juce::Justification::centredLeft);

    m_pLogin = std::make_unique<CRFTextButton> ("ButtonLogin");
    m_pLogin->setColour (juce::TextButton::buttonColourId, juce::Colour (Riffolo::BrightButtonColour));
    m_pLogin->setColour (juce::TextButton::textColourOffId, juce::Colour (Riffolo::LightButtonTextColour));
    m_pLogin->addListener (this);
    addAndMakeVisible (*m_pLogin);

    m_pRegistration = std::make_unique<LauncherLink>();
    m_pRegistration->setColour (juce::HyperlinkButton::textColourId, juce::Colour (Riffolo::SelectedColour));
    addAndMakeVisible (*m_pRegistration);

    init();
    // Comes after init() and the creation of the controls: resized() places them, and the
    // refresh() at its end picks the labels for the current state.
    setSize (610, 180);
    if (m_pUser != nullptr)
        m_pUser->AddListener (this);
}

PreferencesRiffoloOnline::~PreferencesRiffoloOnline()
{
    if (m_pUser != nullptr)
        m_pUser->RemoveListener (this);
}

void PreferencesRiffoloOnline::init()
{
    const auto font = FontManager::preferences();
    for (auto* label : { m_pClickLogIn.get(), m_pUserName.get(), m_pYourUserName.get(), m_pDontHaveAccount.get() })
        label->setFont (font);
    m_pClickLogIn->setText (Riffolo::PrefsText ("Preferences_RiffoloNET_ClickLoginButtonIfYouHaveAccount"), false);
    m_pUserName->setText (Riffolo::PrefsText ("Preferences_RiffoloNET_UserName") + " : ", false);
    m_pDontHaveAccount->setText (Riffolo::PrefsText ("Preferences_RiffoloNET_DontHaveRiffoloAccount"), false);
    m_pLogin->setButtonText (Riffolo::PrefsText ("Common_Action_Login"));
    m_pRegistration->setButtonText (Riffolo::PrefsText ("Common_Action_UserRegistration"));
    m_pRegistration->setFont (font, false, juce::Justification::centredLeft);
    m_pRegistration->setURL (juce::URL (Riffolo::PrefsText ("URL_RiffoloOnline_UserRegistrationPage")));
}

bool PreferencesRiffoloOnline::IsLoggedIn() const
{
    // The null test must come first, as the other two call into the user. A valid user with an
    // empty name counts as logged out.
    return m_pUser != nullptr && m_pUser->isValid() && m_pUser->getUsername().isNotEmpty();
}

void PreferencesRiffoloOnline::refresh()
{
    const bool loggedIn = IsLoggedIn();
    // The prompt and the two name labels share the same area, starting at x = 32, y = 30, so one
    // set has to be hidden whenever the other shows.
    m_pUserName->setVisible (loggedIn);
    m_pYourUserName->setVisible (loggedIn);
    m_pClickLogIn->setVisible (! loggedIn);
    m_pYourUserName->setText (loggedIn ? m_pUser->getUsername() : juce::String(), false);
}

void PreferencesRiffoloOnline::paint (juce::Graphics& g)
{
    const float right = (float) getWidth() - 15.0f;
    const juce::uint32 lines[] { Riffolo::GrooveDarkColour, Riffolo::GrooveMiddleColour, Riffolo::GrooveLightColour };
    // Three adjacent rows, 77 to 79, form one groove between the login area and the registration
    // controls.
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (juce::Colour (lines[i]));
        g.drawHorizontalLine (77 + i, 15.0f, right);
    }
    if (m_imgBackground.isValid())
        Riffolo::Picture::Draw (g, m_imgBackground, 24, 25);
    // Drawn after the background so that it stays on top. It starts at x = 373, clear of the name
    // label, which ends at 136 + 216 = 352.
    if (IsLoggedIn() && m_imgCheckMark.isValid())
        Riffolo::Picture::DrawInto (g, m_imgCheckMark, { 373, 31, 21, 21 });
}

void PreferencesRiffoloOnline::resized()
{
    m_pClickLogIn->setBounds (32, 30, 368, 24);
    m_pUserName->setBounds (32, 30, 104, 24);
    m_pYourUserName->setBounds (136, 30, 216, 24);
    m_pLogin->setBounds (414, 27, 112, 28);
    m_pDontHaveAccount->setBounds (24, 96, 376, 24);
    m_pRegistration->setBounds (27, 120, 224, 28);
    refresh();
}

void PreferencesRiffoloOnline::buttonClicked (juce::Button* button)
{
    if (button != m_pLogin.get())
        return;
    // Without a host there is no dialog to show, and the click does nothing.
    auto* host = Riffolo::PreferencesHost::Get();
    // 1 (closed) and 2 (a login dialog is open elsewhere) leave the pane as it is.
    if (host != nullptr && host->showLogin() == 0)
        postMessage (new CHVLMessage (kRefreshMessage, 0, 0, this));
}

// Posting keeps the work out of the user's notification and moves it to the message thread,
// whichever thread calls this.
void PreferencesRiffoloOnline::UserStatusUpdated (Riffolo::User*)
{
    postMessage (new CHVLMessage (kRefreshMessage, 0, 0, this));
}

void PreferencesRiffoloOnline::handleMessage (const juce::Message& message)
{
    auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    // The pointer sent along must be this pane as well, so a refresh carrying another object is
    // ignored.
    if (posted == nullptr || posted->m_iID != kRefreshMessage || posted->m_pParam != this)
        return;
    // Needed for the check mark, which belongs to paint(). The call only marks the area for
    // redrawing, so the drawing itself follows after refresh() has set the labels.
    repaint();
    refresh();
}
