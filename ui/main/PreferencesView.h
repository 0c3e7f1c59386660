#pragma once

#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/CRFTabButtonComponent.h"

#include <array>
#include <memory>

// The preferences window's content: four tab buttons over four panes, of which the selected one
// shows. Its height is the tab strip's plus the selected pane's. Message thread only.
class PreferencesView : public juce::Component,
                        public CRFTabButtonComponentListener,
                        public Riffolo::PreferencesPaneParent
{
public:
    static constexpr int kNumTabs = 4;
    struct TabAttribute
    {
        const char* labelKey;
        const char* imageName;
        int width;
    };
    static const TabAttribute m_tabAttributes[kNumTabs];

    explicit PreferencesView (int tab);
    ~PreferencesView() override;

    void setTab (int tab);
    int getTab() const noexcept { return m_iTab; }
    int getContentHeight() const;
    void refresh() override;

    void OnRFTabButtonComponentClicked (CRFTabButtonComponent* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Component* GetPane (int tab) const { return m_panes[(size_t) tab].get(); }
    CRFTabButtonComponent* GetTabButton (int tab) const { return m_buttons[(size_t) tab].get(); }

    static int ClampTab (int tab) noexcept { return juce::jlimit (0, kNumTabs - 1, tab); }

private:
    int m_iTab = 0;
    std::array<std::unique_ptr<juce::Component>, kNumTabs> m_panes;
    std::array<std::unique_ptr<CRFTabButtonComponent>, kNumTabs> m_buttons;
    juce::Image m_imgHeader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesView)
};
