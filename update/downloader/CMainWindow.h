#pragma once

#include "update/downloader/CBasePane.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The downloader's one window: 540 × 560, centred, resizable up to twice that, holding one pane.
// Added to the desktop when made, shown later. Message thread only.
class CMainWindow : public juce::DocumentWindow
{
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 560;

    explicit CMainWindow (const juce::String& name);

    CBasePane& getPane() { return *m_pPane; }
    std::function<void()> onClose;

    void closeButtonPressed() override;

private:
    CBasePane* m_pPane = nullptr; // owned as the content component

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CMainWindow)
};
