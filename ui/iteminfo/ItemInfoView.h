#pragma once

#include "ui/iteminfo/ItemInfoBase.h"
#include "ui/toolkit/CHvtComponentListener.h"

#include <memory>

class CRFTextEditor;

// The form of an item's information: name, song, artist, guitarist, album and comment. Confirming
// writes the edited fields into the item and then, by the action, edits the information, saves as
// or uploads; each kind of item provides those three. Message thread only.
class ItemInfoView : public juce::Component,
                     public ItemInfoDisplayBase,
                     public CHvtComponentListener,
                     public juce::TextEditor::Listener
{
public:
    enum Field
    {
        kName,
        kSongName,
        kArtist,
        kGuitarist,
        kAlbum,
        kPart,
        kBPM,
        kComment,
        kNumFields
    };

    ItemInfoView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId);
    ~ItemInfoView() override;

    void apply() override;
    void onSetItem() override;
    virtual void update() {}
    void doEditorRefresh (CRFItemData* target) override;
    void doButtonRefresh (CRFItemData*) override {}
    void OnHvtComponentEditorTextChanged (CHvtComponent*) override;
    void OnHvtComponentEditorReturnKeyPressed (CHvtComponent*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override {}
    void textEditorEscapeKeyPressed (juce::TextEditor&) override {}
    void textEditorFocusLost (juce::TextEditor& editor) override { editor.repaint(); }
    virtual void editInfo() = 0;
    virtual void saveAs() = 0;
    virtual void upload() = 0;
    virtual void uploadFromLibrary() = 0;
    virtual void uploadFromEditBuffer() = 0;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    CRFTextEditor& getEditor (Field field) const { return *m_apEditors[(size_t) field]; }

protected:
    void Initialize (CRFItemData* item);
    bool isSong() const;

private:
    juce::Component* m_pParent;
    juce::Image m_imgBackground;
    juce::SharedResourcePointer<juce::LookAndFeel_V2> m_lookAndFeel;
    std::unique_ptr<CRFTextEditor> m_apEditors[kNumFields];
    // Fields the user typed into since the last refresh: only these may empty an attribute.
    bool m_abEdited[kNumFields] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemInfoView)
};
