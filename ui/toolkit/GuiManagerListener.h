#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// The interface of every view: idle ticks and view-state events, all empty by default, plus three
// deferred requests that the view manager serves on its 20-ms tick through CheckUpdates().
//
// Threads: every event arrives on the message thread. RequireRepaint and RequireRefresh may be
// called from any thread (their flags are atomic); RequireChangeMouseCursor and CheckUpdates belong
// to the message thread.
class GuiManagerListener
{
public:
    GuiManagerListener() = default;
    virtual ~GuiManagerListener() = default;

    virtual void guiIdle20() {}
    virtual void guiIdle50() {}
    virtual void guiIdle100() {}
    virtual void guiIdle200() {}
    virtual void guiIdle500() {}
    virtual void guiIdle5000() {}
    virtual void guiIdle100000() {}
    virtual void knobModeChanged() {}
    virtual void tooltipOnOffChanged() {}
    virtual void viewSizeChanged() {}
    virtual void editorChanged() {}
    virtual void catalogChanged (int /*kind*/, bool /*shown*/) {}
    virtual void aboutViewChanged() {}
    virtual void welcomeViewChanged() {}
    virtual void programListChanged() {}
    virtual void thumbnailZoomChanged() {}
    virtual void thumbnailStartTimeChanged() {}
    virtual void thumbnailSizeChanged() {}
    virtual void previewControllerViewChanged() {}
    virtual void itemInfoViewChanged() {}
    virtual void webBrowserViewChanged() {}
    virtual void OnRFGuiRefresh (int /*request*/) {}

    // The next 20-ms tick repaints the listening component.
    void RequireRepaint() noexcept
    {
        m_bRepaintRequired = true;
        sm_bAnyRequest = true;
    }
    // With immediately, the listening component takes the cursor now; otherwise at the next tick.
    void RequireChangeMouseCursor (const juce::MouseCursor& cursor, bool immediately);
    // The next tick calls OnRFGuiRefresh once with the last request made before it.
    void RequireRefresh (int request) noexcept;

    // Called by the view manager on a 20-ms tick that follows a request, after guiIdle20 has reached
    // every listener.
    void CheckUpdates();
    // Whether any listener made a request since the last call: a tick with none skips the pass of
    // CheckUpdates over every listener.
    static bool TakeAnyRequest() noexcept { return sm_bAnyRequest.exchange (false); }

private:
    inline static std::atomic<bool> sm_bAnyRequest { false };
    std::atomic<bool> m_bRepaintRequired { false };
    bool m_bCursorChangeRequired = false;
    juce::MouseCursor m_RequiredCursor;
    std::atomic<bool> m_bRefreshRequired { false };
    std::atomic<int> m_iRefreshParam { 0 };

    JUCE_DECLARE_NON_COPYABLE (GuiManagerListener)
};
