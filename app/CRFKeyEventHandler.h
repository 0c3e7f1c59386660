#pragma once

#include "app/CRFKeyEventHandlerListener.h"
#include "app/TaskFirer.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The windows' one reaction to Escape and Ctrl+W: close the topmost temporary view, the pedal
// settings pane or the preferences window. Every window passes the key presses it gets here.
// Message thread only.
class CRFKeyEventHandler : public CHVLSingleton<CRFKeyEventHandler>,
                           public CHVLListenerOwner<CRFKeyEventHandlerListener>,
                           public Riffolo::TaskFirer
{
public:
    static constexpr const char* kCloseWindowEvent = "CRFKeyEventHandler::closeWindow";

    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    // True when the key closed something; other keys are left to the caller.
    bool processKeyEvent (const juce::KeyPress& key, juce::Component* component);
    // Fires the close event, then closes the first thing open in the chain's order.
    bool closeWindow (juce::Component* component);

    // Escape with any modifiers, or W with the command modifier (Ctrl on this platform).
    static bool IsCloseKey (const juce::KeyPress& key);

private:
    friend class CHVLSingleton<CRFKeyEventHandler>;
    CRFKeyEventHandler() = default;
    ~CRFKeyEventHandler() override = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFKeyEventHandler)
};
