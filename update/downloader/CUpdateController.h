#pragma once

#include "update/downloader/CMainWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CLookAndFeel;

// The update downloader's start-up, alerts and shut-down, apart from the application object so tests
// can drive them. Start reads the feed and either shows the update list or quits (with an alert in
// verbose mode). The owner supplies how to quit and how alerts are shown. Message thread only.
class CUpdateController
{
public:
    struct Host
    {
        std::function<void()> quit;
        // A blocking message box of the key pair's "_Title" and "_Message" texts, extra text appended.
        std::function<void (const juce::String& keyPair, const juce::String& extra)> alert;
        std::function<void()> bringToFront;
    };

    explicit CUpdateController (Host host);
    // Deletes the window, then releases the data source, resources, fonts and the version file.
    ~CUpdateController();

    // False when the program should quit (quit has then been asked for already).
    bool Start (const juce::String& commandLine);

    CMainWindow* getMainWindow() { return m_pMainWindow.get(); }
    CLookAndFeel* getLookAndFeel() { return m_pLookAndFeel.get(); }

    // The message of the finished alert: every item that did not arrive, one per line.
    static juce::String FailedItemsText (const juce::StringArray& failedItems);

    // Blocking alert with the look-and-feel's texts; the default Host::alert.
    static void ShowMessageBox (const juce::String& keyPair, const juce::String& extra);

private:
    void alert (const juce::String& keyPair, const juce::String& extra = {});
    void quit();
    void downloadFinished (const juce::File& folder, const juce::StringArray& failedItems);

    Host m_host;
    std::unique_ptr<CLookAndFeel> m_pLookAndFeel;
    std::unique_ptr<CMainWindow> m_pMainWindow;
    bool m_bCreatedSingletons = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CUpdateController)
};
