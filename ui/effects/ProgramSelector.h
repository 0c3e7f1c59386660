#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "engine/CRFEffectListener.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class CRFEffectManager;
class CRFItemData;
class CRFLibraryManager;
class CRFListData;
class GuiManager;

namespace Riffolo
{
// The name box of a program toolbar: the current program's name coloured by whether its processing
// runs, previous and next, a menu of the library's programs of the kind, the program list and the
// online search, and a short flash when the program changes. The kind is left to the subclasses.
//
// Threads: message thread; the listener events only post.
class ProgramSelector : public juce::Component,
                        public juce::MessageListener,
                        public juce::Button::Listener,
                        public CRFEffectListener,
                        public GuiManagerListener,
                        public CRFAudioPlayerManagerListener
{
public:
    static constexpr int kMessageRefresh = 0x1233210;
    static constexpr int kMessageProgramChanged = 0x46192800;
    static constexpr int kFirstMenuId = 100001;
    static constexpr const char* kMasterFolderID = "f073fb1f90c9214aa6466a5a26af966a";
    static constexpr const char* kOnlineListID = "6d17071a6f66a08b1577c4c2d345f6ff";

    ProgramSelector();
    ~ProgramSelector() override;

    virtual void initialize();
    virtual void refresh();
    void handleMessage (const juce::Message&) override;
    void buttonClicked (juce::Button*) override;
    void OnRFEffectProgramInfoUpdated (CRFEffectManager*) override { post (kMessageRefresh); }
    void programListChanged() override { post (kMessageRefresh); }
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { post (kMessageRefresh); }

    virtual void showMenu();
    virtual void prevProgram() = 0;
    virtual void nextProgram() = 0;
    virtual CRFItemData* getData() = 0;
    virtual juce::String getProgramName() = 0;
    virtual juce::Colour getNameColour() = 0;
    virtual bool isValidType (CRFItemData*) = 0;

    // The menu of the library's programs of the kind and the item IDs behind its ids.
    juce::PopupMenu BuildMenu (std::vector<juce::Uuid>& lookup);
    // Makes the item the menu result stands for current; nothing for 0 or an unknown id.
    void ApplyMenuResult (int result, const std::vector<juce::Uuid>& lookup);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    CRFLabel* GetNameLabel() const { return m_pNameLabel.get(); }
    CRFTextButton* GetSearchButton() const { return m_pSearchButton.get(); }

protected:
    void post (int message);
    // The item's display name, empty without an item.
    static juce::String nameOf (CRFItemData* item);
    // The Type values the kind takes from the menu and how it makes an item current.
    virtual bool acceptsType (const juce::String& type) const = 0;
    virtual void setProgram (CRFItemData* item) = 0;
    void setChildrenEnabled (bool enabled);

    CRFEffectManager* m_pEffectManager;
    GuiManager* m_pGuiManager;
    CRFLibraryManager* m_pLibraryManager;

private:
    friend struct ProgramSelectorTestAccess; // tests reach the children and state

    void flash();
    int addItems (juce::PopupMenu& menu, CRFListData* list, std::vector<juce::Uuid>& lookup, const juce::Uuid& current,
                  int nextId, bool skipAutoChange);
    int createSubMenu (juce::PopupMenu* parent, CRFListData* folder, std::vector<juce::Uuid>& lookup,
                       const juce::Uuid& current, int nextId);

    juce::Image m_Background;
    juce::LookAndFeel_V2 m_FlashLook;
    std::unique_ptr<CRFTextButton> m_pFlash;
    std::unique_ptr<CRFLabel> m_pNameLabel;
    std::unique_ptr<CRFTextButton> m_pListButton, m_pSearchButton, m_pUpButton, m_pDownButton;
    int m_iFlashes = 0;
    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramSelector)
};

class EffectProgramSelector : public ProgramSelector
{
public:
    void prevProgram() override;
    void nextProgram() override;
    CRFItemData* getData() override;
    juce::String getProgramName() override;
    juce::Colour getNameColour() override;
    bool isValidType (CRFItemData*) override;
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { post (kMessageProgramChanged); }

protected:
    bool acceptsType (const juce::String& type) const override;
    void setProgram (CRFItemData* item) override;
};

class PSRProgramSelector : public ProgramSelector
{
public:
    void refresh() override;
    void prevProgram() override;
    void nextProgram() override;
    CRFItemData* getData() override;
    juce::String getProgramName() override;
    juce::Colour getNameColour() override;
    bool isValidType (CRFItemData*) override;
    void OnRFEffectPSRProgramChanged (CRFEffectManager*) override { post (kMessageProgramChanged); }
    void OnRFEffectVuskPassed (CRFEffectManager*) override { post (kMessageRefresh); }
    void OnRFEffectVuskBypassed (CRFEffectManager*) override { post (kMessageRefresh); }

protected:
    bool acceptsType (const juce::String& type) const override;
    void setProgram (CRFItemData* item) override;
};
} // namespace Riffolo
