#pragma once

#include "ui/iteminfo/ItemInfoView.h"

class CRFTextButton;
class CRFTextEditor;

// The item's free description in one large field.
class ItemInfoFreeformView : public juce::Component, public ItemInfoBase, public juce::TextEditor::Listener
{
public:
    ItemInfoFreeformView (CRFItemData* item, int owner, int action, const juce::Uuid& instanceId);
    ~ItemInfoFreeformView() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void apply() override;
    void onSetItem() override;
    void onSetApplyEnabled (bool) override {}
    // Escape leaves the dialog without applying.
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    CRFTextEditor& getEditor() const { return *m_pEditor; }

private:
    // The item's attribute; with the flag, an empty one is taken from the song that plays.
    void refreshEditor (juce::TextEditor& editor, const juce::String& attribute, bool fromSong);
    bool writeAttribute (juce::TextEditor& editor, const juce::String& attribute);

    juce::Image m_imgBackground;
    juce::SharedResourcePointer<juce::LookAndFeel_V2> m_lookAndFeel;
    std::unique_ptr<CRFTextEditor> m_pEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemInfoFreeformView)
};

// The dialog's body: the typed view of the item's kind and the free-form view on top of each other,
// switched by the "Free Form" button; the view manager remembers which was shown last.
class ItemInfoContent : public juce::Component, public ItemInfoBase, public juce::Button::Listener
{
public:
    ItemInfoContent (CRFItemData* item, int owner, int action, const juce::Uuid& instanceId);
    ~ItemInfoContent() override;

    void initialize();
    void resized() override;
    void apply() override;
    void onSetItem() override;
    void onSetApplyEnabled (bool) override {}
    void buttonClicked (juce::Button*) override;

private:
    void show (int choice);

    std::unique_ptr<ItemInfoView> m_pInfoView;
    std::unique_ptr<ItemInfoFreeformView> m_pFreeformView;
    std::unique_ptr<CRFTextButton> m_pToggle;

    friend struct ItemInfoContentTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemInfoContent)
};
