#pragma once

#include "app/TaskFirer.h"
#include "library/CRFSearchListener.h"
#include "ui/toolkit/TransparentBlackSheet.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The main window's content: header on top, sidebar tools on the left, the editor on the right and
// the song player below; the darkening sheet behind temporary views, which the view manager places
// on this pane. It also turns upload results into alerts and keeps audio processing enabled.
// Threads: OnRFUploadFinished from any thread (it only posts); everything else on the message thread.
class CRFMainPane : public juce::Component,
                    public juce::MessageListener,
                    public juce::DragAndDropContainer,
                    public GuiManagerListener,
                    public CRFSearchListener,
                    public Riffolo::TaskFirer
{
public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kOverlayFadeMs = 1000;

    // Upload results as message numbers.
    static constexpr int kUploadOK = 287454020;
    static constexpr int kUploadUnauthorized = 287454021;
    static constexpr int kUploadServerNotFound = 287454022;
    static constexpr int kUploadBadRequest = 287454023;

    CRFMainPane();
    ~CRFMainPane() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void setDispatcher (Riffolo::TaskDispatcher* dispatcher) override;
    void handleMessage (const juce::Message& message) override;
    void guiIdle200() override;
    // The drag image is a window of its own; the X server does not always expose what it covered.
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&) override;

    // The search manager's report of an ended upload, with its HTTP status (0: no answer).
    void OnRFUploadFinished (CRFSearchManager* manager, int status) override;
    // The message an upload status gives: 201, 401 and 400 their own; every other status, 0 and 5xx
    // included, the connection problem.
    static int GetUploadMessage (int status) noexcept;

    void initialize();
    void refresh();
    void setOverlayShown (bool shown);

    void ShowAlertDialogUploadOK();
    void ShowAlertDialogUploadUnauthorized();
    void ShowAlertDialogUploadSeverNotFound();
    void ShowAlertDialogUploadBadRequest();

    juce::Component* GetHeaderView() const { return m_apViews[0]; }
    juce::Component* GetSidebarView() const { return m_apViews[1]; }
    juce::Component* GetEditorView() const { return m_apViews[2]; }
    juce::Component* GetPlayerView() const { return m_apViews[3]; }

private:
    friend struct CRFMainPaneTestAccess;

    juce::OwnedArray<juce::Component> m_apViews;
    TransparentBlackSheet m_sheet;
    bool m_bOverlayShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFMainPane)
};
