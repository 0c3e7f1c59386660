#pragma once

#include "update/downloader/CDownloadJob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CRssDataSource;

// The downloader window's content: the update table with a tick box per row, the selected item's
// description, the message and the Download and Quit buttons, and the Download action (a folder on
// the desktop, the modal progress window, then the owner's finished callback). Message thread only.
class CBasePane : public juce::Component, public juce::Button::Listener, public juce::TableListBoxModel
{
public:
    enum ColumnId { kInstall = 1, kName, kVersion, kSize, kRelease };
    static constexpr int kMaxFolderAttempts = 50;

    explicit CBasePane (const juce::Rectangle<int>& bounds);
    ~CBasePane() override;

    // After a download that was not cancelled: the folder and the items that did not arrive whole.
    std::function<void (const juce::File& folder, const juce::StringArray& failedItems)> onDownloadFinished;
    // No folder could be made on the desktop.
    std::function<void()> onNoFolder;
    std::function<void()> onQuit;
    // Tests replace the network.
    CDownloadJob::Opener opener;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void refreshButtons();

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void selectedRowsChanged (int lastRowSelected) override;

    // The text a column shows for a row (column 1 shows none).
    juce::String getCellText (int rowNumber, int columnId);
    // An enclosure length in bytes as the Size column shows it: MB of 1024000 bytes, or the localised
    // "unknown" when the feed gives no length.
    static juce::String SizeText (const juce::String& length);
    // The download folder: desktop/"Nimbra Update", else its "-1", "-3", ... variants; invalid when
    // none of them can be made.
    static juce::File MakeDownloadFolder (const juce::File& desktop);

    juce::TableListBox& getTable() { return *m_pTable; }
    juce::TextEditor& getDescription() { return *m_pDescription; }
    juce::TextButton& getDownloadButton() { return *m_pDownload; }
    juce::TextButton& getQuitButton() { return *m_pQuit; }
    juce::Label& getLabel() { return *m_pLabel; }

private:
    void download();

    std::unique_ptr<juce::TableListBox> m_pTable;
    std::unique_ptr<juce::TextEditor> m_pDescription;
    std::unique_ptr<juce::TextButton> m_pDownload;
    std::unique_ptr<juce::TextButton> m_pQuit;
    std::unique_ptr<juce::Label> m_pLabel;
    CRssDataSource* m_pDataSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CBasePane)
};
