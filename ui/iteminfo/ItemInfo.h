#pragma once

#include "ui/core/GuiManager.h"
#include "ui/iteminfo/ItemInfoBase.h"
#include "ui/toolkit/CRFModalBasePane.h"

#include <memory>

class CRFLabel;
class CRFTextButton;
class ItemInfoContent;

// The item information dialog of a song, an effect program or a part-extraction program: icon,
// "name by author" line, the information and free-form views, and OK ("Save", "Upload") and
// Cancel. Shown in a modal pane over the main pane; it tells its owner when it is done, and the
// owner deletes it and the pane. Message thread only.
class ItemInfo : public juce::Component,
                 public ItemInfoBase,
                 public juce::Button::Listener,
                 public GuiManager::ItemInfoPane
{
public:
    ItemInfo (CRFItemData* item, int ownerKind, int action, const juce::Uuid& listID);
    ~ItemInfo() override;

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void apply() override;
    void onSetItem() override;
    void onSetApplyEnabled (bool) override {}

    void setItemName (const juce::String& name);
    // Tells the owner the dialog is done; the owner may delete the dialog at once.
    void exit() override;

    // The view told by exit(); set by the opener right after creating the dialog.
    ItemInfoOwner* owner = nullptr;

    // The dialog and the pane that hosts it, as an opener keeps them.
    struct Opened
    {
        std::unique_ptr<CRFModalBasePane> pane;
        ItemInfo* dialog = nullptr;
    };
    // Opens the dialog of an item over the main pane (with the null list ID, so the process-wide
    // managers serve); nothing without an item or a main pane.
    static Opened open (CRFItemData* item, int ownerKind, int action, ItemInfoOwner* owner, juce::Component* opener);

private:
    void initialize (int ownerKind, int action, const juce::Uuid& listID);

    juce::ImageComponent m_icon;
    std::unique_ptr<CRFLabel> m_pNameLabel;
    std::unique_ptr<CRFLabel> m_pByLabel;
    std::unique_ptr<CRFLabel> m_pAuthorLabel;
    std::unique_ptr<ItemInfoContent> m_pContent;
    std::unique_ptr<CRFTextButton> m_pOK;
    std::unique_ptr<CRFTextButton> m_pCancel;

    friend struct ItemInfoTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemInfo)
};
