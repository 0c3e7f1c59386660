#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFEffectManager;

// The small drop-down of the tools: the current choice as a label and, where the table names one,
// a face picture; a click opens a menu of every choice (ids from 1, never ticked). Subclasses say
// how many items there are, which one is current and what a choice does.
//
// Threads: message thread only.
class SidebarTemplateSelector : public juce::Component, public juce::MessageListener, public CRFEffectListener
{
public:
    struct NameSet
    {
        juce::String menuText;
        juce::String labelText;
        juce::String faceImage;
        juce::String menuIcon;
        juce::String menuIconDark;
    };

    explicit SidebarTemplateSelector (CRFEffectManager* effects = nullptr);
    ~SidebarTemplateSelector() override;

    void initialize();
    void update();
    void setLabelVisible (bool visible);
    void setNames (const juce::Array<NameSet>& names);
    juce::PopupMenu createPopupMenu();

    virtual void customize() {}
    virtual int getSelectedItem() = 0;
    virtual int getNumItems() = 0;
    // menuId is the chosen item's index + 1.
    virtual void newItemSelected (int menuId) = 0;

    void handleMessage (const juce::Message&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

protected:
    CRFEffectManager& effects() const noexcept { return *m_pEffectManager; }

    std::unique_ptr<CRFLabel> m_pLabel;
    juce::Array<juce::Image> m_faces;
    juce::Array<NameSet> m_names;
    CRFEffectManager* m_pEffectManager;
    juce::PopupMenu m_menu;

private:
    void loadFaces();

    bool m_bFacesLoaded = false;
    ListenerRegistrations m_listening;

    // The face the next paint draws; null when none.
    const juce::Image* getShownFace();

    friend struct SidebarTemplateSelectorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidebarTemplateSelector)
};
