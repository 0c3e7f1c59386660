#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CRFEffectManager;
class CRFItemData;
class CRFLibraryManager;

// The view that opened an item information dialog; told when the dialog is done, it deletes the
// dialog and its pane.
class ItemInfoOwner
{
public:
    virtual ~ItemInfoOwner() = default;
    virtual void exitItemInfo() = 0;
};

// The common part of the item information panes: the item (one reference held), whether it is the
// program or song in use (owner 1) or a library item (0), and what confirming does (action 0 edit
// the information, 1 save as, 2 upload). Message thread only.
class ItemInfoBase
{
public:
    enum Action
    {
        kActionInfo = 0,
        kActionSaveAs = 1,
        kActionUpload = 2
    };

    // The null instance id serves the process-wide effect and library managers, as does any other
    // while no other instances are registered.
    ItemInfoBase (CRFItemData* item, int owner, int action, const juce::Uuid& instanceId);
    virtual ~ItemInfoBase();

    virtual void apply() = 0;
    virtual void onSetItem() = 0;
    virtual void onSetApplyEnabled (bool enabled) = 0;

    CRFItemData* getItem() const noexcept { return m_pItem; }
    // Stores the item (no reference taken) and runs onSetItem.
    void setItem (CRFItemData* item);
    void setApplyEnabled (bool enabled) { onSetApplyEnabled (enabled); }
    int getOwner() const noexcept { return m_iOwner; }
    int getAction() const noexcept { return m_iAction; }

    // The logged-in user's name; empty when nobody is logged in.
    static juce::String getUserName();
    // Sets an empty Author to the logged-in user's name; a set Author, or no user, leaves it as it is.
    static void stampAuthor (juce::XmlElement* xml);
    // Uploads go out under the logged-in user's name; without a user the Author stays as it is.
    static void signUpload (juce::XmlElement* xml);
    // The text for a one-line row or field: each run of line breaks, tabs and other control
    // characters becomes one blank, and the ends are trimmed.
    static juce::String oneLine (const juce::String& text);

protected:
    CRFEffectManager* m_pEffectManager = nullptr;
    CRFLibraryManager* m_pLibraryManager = nullptr;

private:
    juce::Uuid m_uuidInstance;
    CRFItemData* m_pItem = nullptr;
    int m_iOwner;
    int m_iAction;

    JUCE_DECLARE_NON_COPYABLE (ItemInfoBase)
};

// The base of the panes that show an item's attributes in editors.
class ItemInfoDisplayBase : public ItemInfoBase
{
public:
    using ItemInfoBase::ItemInfoBase;

    virtual void doEditorRefresh (CRFItemData* target) = 0;
    virtual void doButtonRefresh (CRFItemData* target) = 0;

    void apply() override {}
    void onSetItem() override {}
    void onSetApplyEnabled (bool) override {}

    // Writes the editor's text into the attribute when they differ; true when it did.
    bool writeAttribute (juce::TextEditor& editor, const juce::String& attribute);
    // The item whose information the editors show: the pane's own, or the library song of the song
    // that plays when a program without song information is being saved or uploaded (may be null).
    CRFItemData* getTargetItemData() const;
    bool isCurrentInformationAlmostBlank (CRFItemData* item) const;
    void refreshEditors() { doEditorRefresh (getTargetItemData()); }
    void refreshLabels() { doEditorRefresh (getTargetItemData()); }
    void refreshButtons() { doButtonRefresh (getTargetItemData()); }
    static void refreshEditor (juce::TextEditor& editor, const juce::String& attribute, CRFItemData* item);
};
