#pragma once

#include "online/RiffoloUser.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"

#include <memory>

// The online account tab: whether the user is logged in and as whom, the login dialog, and the
// registration page. The user's status may change on any thread; the pane then only posts itself
// a message and refreshes when the message thread delivers it. Message thread only, except
// UserStatusUpdated.
class PreferencesRiffoloOnline : public juce::Component,
                                 public Riffolo::UserListener,
                                 public juce::Button::Listener,
                                 public juce::MessageListener
{
public:
    static constexpr int kRefreshMessage = 0x1233215;

    // The online service's current user unless one is given.
    explicit PreferencesRiffoloOnline (Riffolo::User* user = nullptr);
    ~PreferencesRiffoloOnline() override;

    void init();
    void paint (juce::Graphics& g) override;
    void resized() override;
    void refresh();
    bool IsLoggedIn() const;

    void buttonClicked (juce::Button* button) override;
    void UserStatusUpdated (Riffolo::User* user) override;
    void handleMessage (const juce::Message& message) override;

private:
    friend struct PreferencesRiffoloOnlineTestAccess;

    Riffolo::User* m_pUser = nullptr;
    juce::Image m_imgCheckMark, m_imgBackground;
    std::unique_ptr<CRFLabel> m_pClickLogIn, m_pUserName, m_pYourUserName, m_pDontHaveAccount;
    std::unique_ptr<CRFTextButton> m_pLogin;
    std::unique_ptr<juce::HyperlinkButton> m_pRegistration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesRiffoloOnline)
};
