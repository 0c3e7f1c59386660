#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The one way this system starts another program or hands a URL, folder or file to the desktop.
// Everything goes as an argument vector through posix_spawn, never through a shell, so no text from
// a file or the network can turn into a command. Started programs are detached: standard streams on
// /dev/null, a session of their own, reaped in the background. Any thread.
class CHVLLauncher
{
public:
    // Starts an executable file with the given arguments (argv[0] is the program's path).
    static bool Start (const juce::File& program, const juce::StringArray& arguments);

    // Hands an http or https address to the desktop's browser; anything else is refused.
    static bool OpenURL (const juce::URL& url);

    // Opens a folder in the file manager, or a file with its application (xdg-open, one argument).
    static bool OpenFolder (const juce::File& folder);
    static bool OpenFile (const juce::File& file);

    // Tests see every launch here instead; the hook's answer is the launch's result. An empty
    // function restores real launching.
    using Hook = std::function<bool (const juce::String& program, const juce::StringArray& arguments)>;
    static void SetHookForTests (Hook hook);

    static bool IsWebAddress (const juce::String& text);
};
