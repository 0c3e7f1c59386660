#pragma once

#include <juce_core/juce_core.h>

// The update checker's whole work, apart from the application object so tests can drive it.
// "<product> verbose" starts the downloader at once; "<product> <anything else>" reads the feed and
// starts the downloader only when it offers something newer. Any other command line does nothing.
// Message thread; Run blocks on the feed request.
class CUpdateChecker
{
public:
    // downloader: the executable started with the product name and "verbose".
    explicit CUpdateChecker (const juce::File& downloader);
    // Releases what Run created: the data source, the resources, then the version file (which
    // writes it back only when it was missing).
    ~CUpdateChecker();

    // True when the downloader was started.
    bool Run (const juce::String& commandLine);
    // Two words, the first a valid product name: what Run and the downloader act on.
    static bool IsValidCommandLine (const juce::String& commandLine);
    // What the programs print, with a non-zero exit, for any other command line.
    static constexpr const char* kCheckerUsage = "usage: nimbraupdate <product> silent|verbose";
    static constexpr const char* kDownloaderUsage = "usage: \"Nimbra Update\" <product> verbose";
    bool openGUIApp (const juce::String& product);

    // The downloader beside this program's own executable.
    static juce::File GetDownloaderExecutable();
    // The checker where the install layout puts it beside the main program: <bin>/../lib/riffolo.
    static juce::File GetCheckerExecutableBeside (const juce::File& mainProgram);
    static bool LaunchChecker (const juce::File& checker, const juce::String& product, bool verbose);

    static constexpr const char* kCheckerName = "nimbraupdate";
    static constexpr const char* kDownloaderName = "Nimbra Update";

private:
    juce::File m_fDownloader;
    bool m_bCreatedSingletons = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CUpdateChecker)
};
