/*
 * Builds four tab buttons and four panes once and shows the pane of m_iTab below the button strip.
 * A click and setTab() both store the tab and end in refresh(), which fits the view's height to
 * the chosen pane. That size change calls resized(), which calls refresh() again; the second pass
 * asks for the same size, so it ends there.
 */
#include "ui/main/PreferencesView.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/preferences/PreferencesGeneral.h"
#include "ui/preferences/PreferencesHardware.h"
#include "ui/preferences/PreferencesHardwareZevuvo.h"
#include "ui/preferences/PreferencesRecording.h"
#include "ui/preferences/PreferencesRiffoloOnline.h"
#include "ui/toolkit/RFPicture.h"

const PreferencesView::TabAttribute PreferencesView::m_tabAttributes[kNumTabs] {
    { "Preferences_Tab_General", "PrefsTabButtonGeneral", 120 },
    { "Preferences_Tab_Hardware", "PrefsTabButtonHardware", 120 },
    { "Preferences_Tab_Recording", "PrefsTabButtonRec", 120 },
    { "Preferences_Tab_RiffoloNET", "PrefsTabButtonNetwork", 120 },
};

PreferencesView::PreferencesView (int tab) : m_iTab (ClampTab (tab))
{
    m_panes[0] = std::make_unique<Riffolo::PreferencesGeneral>();
    auto* devices = CRFAudioDeviceManager::GetInstance();
    // The other pane is used only when the audio device manager exists but its GetDeviceManager()
    // returns null.
    if (devices == nullptr || devices->GetDeviceManager() != nullptr)
        m_panes[1] = std::make_unique<PreferencesHardware>();
    else
        m_panes[1] = std::make_unique<PreferencesHardwareZevuvo>();
    m_panes[2] = std::make_unique<PreferencesRecording>();
    m_panes[3] = std::make_unique<PreferencesRiffoloOnline>();

    for (int i = 0; i < kNumTabs; ++i)
    {
        auto& button = m_buttons[(size_t) i];
        button = std::make_unique<CRFTabButtonComponent>();
        addAndMakeVisible (*button);
        button->setExplicitFocusOrder (1);
        button->m_imgIcon = Riffolo::Picture::Load (m_tabAttributes[i].imageName);
        button->m_pCaption->setText (Riffolo::PrefsText (m_tabAttributes[i].labelKey), false);
        button->m_pListener = this;

        addChildComponent (*m_panes[(size_t) i]);
    }
    if (auto* hardware = dynamic_cast<PreferencesHardware*> (m_panes[1].get()))
        hardware->setParent (this);

    m_imgHeader = Riffolo::Picture::Load ("BackgroundPreferencesHeader");
    // Comes last because it triggers resized(), which uses all buttons and panes. The height of 70
    // is replaced at once by refresh().
    setSize (620, 70);
}

PreferencesView::~PreferencesView()
{
    // The buttons hold a plain pointer to this view, so it is cleared before they are destroyed.
    for (auto& button : m_buttons)
        button->m_pListener = nullptr;
}

void PreferencesView::setTab (int tab)
{
    m_iTab = ClampTab (tab);
    refresh();
}

// After refresh() this is the visible pane's height: a strip of 69 and a pane of 400 make a view
// of 469, which gives 400.
int PreferencesView::getContentHeight() const { return getHeight() - m_buttons[(size_t) m_iTab]->getHeight(); }

void PreferencesView::refresh()
{
    const int strip = m_buttons[0]->getHeight();
    for (int i = 0; i < kNumTabs; ++i)
    {
        auto& button = *m_buttons[(size_t) i];
        button.m_bSelected = i == m_iTab;
        button.repaint();
        // Called directly, since a change of m_bSelected alone does not alter the bounds and JUCE
        // would not call it.
        button.resized();
        auto& pane = *m_panes[(size_t) i];
        pane.setBounds (0, strip, getWidth(), pane.getHeight());
        pane.setVisible (i == m_iTab);
    }
    setSize (getWidth(), strip + m_panes[(size_t) m_iTab]->getHeight());
}

void PreferencesView::OnRFTabButtonComponentClicked (CRFTabButtonComponent* button)
{
    for (int i = 0; i < kNumTabs; ++i)
        if (m_buttons[(size_t) i].get() == button)
        {
            m_iTab = i;
            refresh();
            return;
        }
}

void PreferencesView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Riffolo::BackgroundColour));
    if (m_imgHeader.isValid())
        Riffolo::Picture::DrawInto (g, m_imgHeader, { getWidth(), m_buttons[0]->getHeight() });
}

void PreferencesView::resized()
{
    int x = 0;
    for (int i = 0; i < kNumTabs; ++i)
    {
        m_buttons[(size_t) i]->setBounds (x, 0, m_tabAttributes[i].width, 69);
        // Neighbours share their border column.
        x += m_tabAttributes[i].width - 1;
    }
    // Has to follow the loop, because refresh() takes the strip height from the first button's new
    // bounds.
    refresh();
}
