#pragma once

#include "library/cd/CRFAudioCDRead.h"
#include "library/cd/CRFCDRipper.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTableListBox.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <array>
#include <functional>
#include <memory>

class CRFAudioSuspension;

// The modal pane that imports tracks of an audio CD: it watches for a disc on the 200-ms tick,
// lists the disc's audio tracks with a check box per row (one at a time), names them from the
// known-disc tables, rips the checked track on its own thread behind a progress window and imports
// it into the library.
//
// Threads: everything on the message thread except run and the ripper's progress calls, which
// run on the ripping thread; the reader is used by one of them at a time (the message thread
// leaves it alone while the thread runs).
class CRFCDImporterPane : public juce::Component,
                          public GuiManagerListener,
                          public juce::ThreadWithProgressWindow,
                          public CRFTableListBoxModel,
                          public juce::Button::Listener,
                          public juce::MessageListener,
                          private CRFCDRipper::Progress
{
public:
    enum State { kNoDisc = 0, kDiscReady = 1, kRipping = 2, kFinished = 3 };
    static constexpr int kTrackStartedMessage = 0x11223345;
    static constexpr int kPercentMessage = 0x11223344;
    static constexpr int kImportCountdownTicks = 10;

    CRFCDImporterPane();
    ~CRFCDImporterPane() override;

    // Called when the pane asks to be hidden (Cancel, Close, completion); the owner deletes it.
    std::function<void()> onClose;

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}

    // GuiManagerListener
    void guiIdle200() override;
    void OnRFGuiRefresh (int request) override;

    // The ripping thread.
    void run() override;

    // Table model
    int getNumRows() override { return (int) m_vChecked.size(); }
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;

    void buttonClicked (juce::Button*) override;
    void handleMessage (const juce::Message&) override;

    bool IsKaraokeDiscInserted (int disc);
    juce::String GetAttributeNameForColumnId (int id);
    juce::String GetListItemNameForTrack (int id);

    // The one checked row is row; -1 clears every check.
    void SetCheckedRow (int row);
    void ButtonClickedImport();

    int GetState() const noexcept { return m_nState; }
    juce::TableListBox& GetTable() noexcept { return m_table; }
    CRFTextButton& GetCancelButton() noexcept { return m_buttonCancel; }

    // Puts a number into a text at its first asterisk, dropping the first "***".
    static juce::String InsertNumber (const juce::String& text, int number);

protected:
    // The pane's alerts; tests answer them without a modal loop.
    virtual void ShowAlert (const juce::String& title, const juce::String& message);

private:
    friend struct CRFCDImporterPaneTestAccess;

    class CRFCheckBoxComponent;

    // Ripper progress, on the ripping thread.
    bool ShouldStop() override { return threadShouldExit(); }
    void Wait (int ms) override { wait (ms); }
    void TrackStarted (int trackNumber) override;
    void PercentChanged (int trackNumber, int percent) override;
    void TrackFinished (int trackNumber, bool ok) override;

    void SetState (int state);
    void Refresh();
    void RefreshButtons();
    void RefreshImportStateLabel();
    void RefreshTableBoxList();
    void RebuildHeader();
    const juce::XmlElement* CurrentColumns();
    bool OpenDisc();
    void BuildRows();
    void ImportStep();
    void Complete();
    void Close();
    void StopRipping();
    juce::String Text (const char* key) const;

    int m_nState = kNoDisc;
    std::unique_ptr<CRFAudioCDRead> m_pReader;
    std::vector<bool> m_vChecked;
    std::atomic<bool> m_bTableBuilt { false };
    std::array<bool, 2> m_abKnownDisc { false, false };
    bool m_bKnownChecked = false;
    juce::String m_sDiscName;
    std::unique_ptr<juce::XmlElement> m_pLayoutXml;
    juce::XmlElement* m_pDataXml = nullptr;
    juce::XmlElement* m_pColumnsXml = nullptr;
    juce::XmlElement* m_pColumnsExXml = nullptr;
    juce::Image m_imgCheckBox;
    juce::Image m_imgBackground;
    juce::Font m_fontCell;

    CRFLabel m_labelImportState { "LabelImportState" };
    CRFLabel m_labelCDName { "LabelCDName" };
    CRFTextButton m_buttonCancel { "ButtonCancel" };
    CRFTextButton m_buttonImport { "ButtonImport" };
    CRFTextButton m_buttonSelectAll { "ButtonSelectAll" };
    CRFTextButton m_buttonDeselectAll { "ButtonDeselectAll" };
    CRFTextButton m_buttonEject { "ButtonEject" };
    CRFTextButton m_buttonClose { "ButtonClose" };
    juce::TableListBox m_table { "TableListBox", this };
    CRFSlider m_sliderPercent { "SliderPercent" };

    CRFCDRipper m_ripper;
    std::unique_ptr<CRFAudioSuspension> m_pSilence;
    std::atomic<int> m_nImportCountdown { 0 };
    ScopedGuiManagerRegistration m_registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFCDImporterPane)
};
