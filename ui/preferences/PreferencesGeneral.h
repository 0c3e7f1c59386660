#pragma once

#include "app/PreferencesListener.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFToggleButton.h"

#include <memory>

namespace Riffolo
{
// The General tab: how knobs are dragged, whether hints show, and the tab search's web address with
// a reset to the maker's site in the display language. Any change in the preferences store, made on
// any thread, re-reads all three through a message posted to the pane. Message thread only, except
// attributeChanged.
class PreferencesGeneral : public juce::Component,
                           public juce::Label::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public Riffolo::PreferencesListener,
                           public juce::MessageListener
{
public:
    static constexpr int kUpdateMessage = 19083793;

    PreferencesGeneral();
    ~PreferencesGeneral() override;

    void initialize();
    void update();
    void resized() override;

    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;
    void attributeChanged (const juce::String& section, const juce::String& param,
                           const juce::String& attribute) override;
    void handleMessage (const juce::Message& message) override;

    // The maker's site path for a display language ("ja-JP" gives "/ja/"); empty for the others.
    static juce::String LanguagePath (const juce::String& displayLanguage);
    // The reset button's work for a display language.
    void ResetAddress (const juce::String& displayLanguage);

private:
    friend struct PreferencesGeneralTestAccess;

    std::unique_ptr<CRFLabel> m_pKnobModeLabel, m_pTabSearchLabel, m_pAddress;
    std::unique_ptr<CRFComboBox> m_pKnobMode;
    std::unique_ptr<CRFTextButton> m_pReset;
    std::unique_ptr<CRFToggleButton> m_pHints;
    bool m_bListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesGeneral)
};
} // namespace Riffolo
