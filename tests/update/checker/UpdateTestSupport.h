/*
 * Helpers shared by the update tests: they place and write the version file, record launches and
 * build feed text. The output of item() is joined and passed to feed(), whose result is parsed
 * directly or served over HTTP.
 */
#pragma once

#include "base/CHVLLauncher.h"
#include "base/CHVLPath.h"

#include <juce_core/juce_core.h>

namespace riffolo::test
{
// The version file of the test's private home, removed before and after each use.
inline juce::File versionFile()
{
    return juce::File (CHVLPath::GetApplicationDataPath (true, false, "Pexa", "Version.xml"));
}

// The attributes are pasted in unescaped, so they must already be valid XML.
inline void writeVersionFile (const juce::String& attributes)
{
    versionFile().getParentDirectory().createDirectory();
    versionFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version " + attributes + "/>\n");
}

// Every launch lands here instead of starting a program.
struct RecordingLauncher
{
    // The hook keeps a pointer to this object and there is one hook for the program, so recorders
    // should not overlap: the first one destroyed clears it for both.
    RecordingLauncher()
    {
        CHVLLauncher::SetHookForTests ([this] (const juce::String& program, const juce::StringArray& args) {
            programs.add (program);
            arguments.add (args.joinIntoString ("|"));
            return true;
        });
    }
    ~RecordingLauncher() { CHVLLauncher::SetHookForTests ({}); }

    juce::StringArray programs;
    juce::StringArray arguments; // each launch's arguments joined by "|"
};

// An RSS 2.0 feed of the given items.
inline juce::String feed (const juce::String& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<rss version=\"2.0\">"
           "<channel><title>Releases</title><link>https://example.org</link><description>All</description>"
           + items + "</channel></rss>";
}

// Values are not escaped, and extra needs its own leading blank to stand apart from the tag name.
inline juce::String item (const juce::String& title, const juce::String& category, const juce::String& version,
                          const juce::String& url = "https://example.org/file.zip", const juce::String& length = "10",
                          const juce::String& extra = {})
{
    return "<item" + extra + "><title>" + title + "</title><category>" + category
           + "</category><pubDate>2026-12-01 10:00:00</pubDate><description lang=\"en\">About " + title
           + "</description><enclosure url=\"" + url + "\" length=\"" + length + "\" sparkle:version=\"" + version
           + "\"/></item>";
}
} // namespace riffolo::test
