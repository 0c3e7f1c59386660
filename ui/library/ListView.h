#pragma once

#include "library/CRFLibraryListener.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class CRFComboBox;
class CRFLibraryManager;
class CRFTextButton;
class GuiManager;

namespace Riffolo
{
class ListSearchBox;
class ListTemplate;

// The framed library panel: tabs for the local programs, the online library and the music
// library, a close button, the search box, the online order, and one table for the library's
// selected list, replaced whenever the selection changes. Message thread; a selection change
// notified elsewhere arrives as a posted message.
class ListView : public juce::Component,
                 public juce::MessageListener,
                 public juce::Button::Listener,
                 public juce::ComboBox::Listener,
                 public GuiManagerListener,
                 public CRFLibraryListener
{
public:
    // The frame's pictures: the plain ones, or the grey set.
    enum GrayColour { kDefaultColour = 0, kGrayColour = 1 };
    enum Tab { kTabLocal, kTabOnline, kTabITunes, kNumTabs };
    static constexpr int kUpdateMessage = 0x1233210;
    static constexpr int kTimelineTravelY = 408;

    ListView();
    ~ListView() override;

    void initialize();
    void initialize (GrayColour colour);
    void update();
    bool isiTunes() const;
    bool isRivEza() const;

    ListTemplate* GetList() const noexcept { return m_pList.get(); }
    CRFTextButton& GetTab (Tab tab) const noexcept { return *m_apTabs[(size_t) tab]; }
    CRFTextButton& GetCloseButton() const noexcept { return *m_pClose; }

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void editorChanged() override;
    void OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*) override;
    void handleMessage (const juce::Message&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    friend struct ListViewTestAccess;

    juce::Rectangle<int> listBounds() const;
    void selectLocalList();
    void updateTabVisibility();
    void selectStoredOrder();

    CRFLibraryManager* m_pLibraryManager;
    GuiManager* m_pGuiManager;
    std::unique_ptr<ListTemplate> m_pList;
    std::unique_ptr<ListSearchBox> m_pSearchBox;
    std::array<juce::Image, 8> m_aFrame;
    std::array<std::unique_ptr<CRFTextButton>, kNumTabs> m_apTabs;
    std::unique_ptr<CRFTextButton> m_pClose;
    std::unique_ptr<CRFComboBox> m_pOrder;
    bool m_bRegistered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListView)
};
} // namespace Riffolo
