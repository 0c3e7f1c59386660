#pragma once

#include "ui/core/GuiManager.h"

// The view manager's pane sizes read from the "View" preferences, its temporary views and the
// views faded out and waiting for their deletion.
struct GuiManagerTestAccess
{
    using TemporaryView = GuiManager::TemporaryView;

    static int fxPaneHeight (GuiManager& g) { return g.m_iFxPaneHeight; }
    static int playerPaneHeight (GuiManager& g) { return g.m_iPlayerPaneHeight; }
    static int viewedComponentOnSide (GuiManager& g) { return g.m_iViewedComponentOnSide; }
    static double libraryRelativeSize (GuiManager& g) { return g.m_dLibraryRelativeSize; }
    static double mainListRelativeSize (GuiManager& g) { return g.m_dMainListRelativeSize; }

    static juce::Component* welcomeView (GuiManager& g) { return g.GetTemporaryView (TemporaryView::Welcome); }
    static juce::Component* aboutView (GuiManager& g) { return g.GetTemporaryView (TemporaryView::About); }
    static juce::Component* recordingCountView (GuiManager& g) { return g.GetTemporaryView (TemporaryView::RecordingCount); }
    static juce::Component* recordingInputView (GuiManager& g) { return g.GetTemporaryView (TemporaryView::RecordingInput); }
    static bool isRecordingCountViewShown (GuiManager& g) { return g.IsTemporaryViewShown (TemporaryView::RecordingCount); }
    static bool isRecordingInputViewShown (GuiManager& g) { return g.IsTemporaryViewShown (TemporaryView::RecordingInput); }
    static bool isPreviewControlViewShown (GuiManager& g) { return g.IsTemporaryViewShown (TemporaryView::PreviewControl); }
    // The take preview panel, kept for the run once made (shown or not).
    static juce::Component* previewController (GuiManager& g) { return g.m_pPreviewController.get(); }

    static int numRetiredViews (GuiManager& g) { return (int) g.m_apRetiredViews.size(); }
};
