/*
 * Starts detached processes from an argument vector. The public methods check their input and hand
 * it to spawn, which passes it to the installed hook or else to posix_spawn. Folders, files and
 * web addresses become the one argument of xdg-open, which is looked up in PATH. A true result
 * from a real launch means that the process started, not that it did its work.
 */
#include "base/CHVLLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
// The lock and the hook are function-local statics, built on first use, so they do not depend on
// the order of static initialisation.
std::mutex& hookLock()
{
    static std::mutex lock;
    return lock;
}

CHVLLauncher::Hook& hook()
{
    static CHVLLauncher::Hook installed;
    return installed;
}

bool spawn (const juce::String& program, const juce::StringArray& arguments, bool searchPath)
{
    {
        // The hook runs with this lock held and the mutex is not recursive, so a hook must not
        // launch anything or call SetHookForTests.
        std::lock_guard<std::mutex> guard (hookLock());
        if (hook())
            return hook() (program, arguments);
    }

    std::vector<std::string> storage;
    storage.push_back (program.toStdString());
    for (const auto& argument : arguments)
        storage.push_back (argument.toStdString());
    // Pointers are taken only once storage is complete; a later push_back could move the strings
    // and leave argv dangling.
    std::vector<char*> argv;
    for (auto& text : storage)
        argv.push_back (text.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    // A session of its own detaches the child from this program's controlling terminal, so a
    // Ctrl-C there does not reach it.
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

    pid_t child = 0;
    const int result = searchPath ? posix_spawnp (&child, argv[0], &actions, &attributes, argv.data(), environ)
                                  : posix_spawn (&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    if (result != 0)
        return false;

    // Nobody waits for the started program; this only keeps it from lingering as a zombie.
    std::thread ([child] { ::waitpid (child, nullptr, 0); }).detach();
    return true;
}
} // namespace

bool CHVLLauncher::Start (const juce::File& program, const juce::StringArray& arguments)
{
    // Checked before the hook is asked, so a test must name an existing file too.
    if (! program.existsAsFile())
        return false;
    return spawn (program.getFullPathName(), arguments, false);
}

bool CHVLLauncher::IsWebAddress (const juce::String& text)
{
    const juce::URL url (text);
    const auto scheme = url.getScheme().toLowerCase();
    return (scheme == "http" || scheme == "https") && url.getDomain().isNotEmpty()
           && ! text.containsAnyOf (" \t\r\n\"'\\<>");
}

bool CHVLLauncher::OpenURL (const juce::URL& url)
{
    // The address is checked in the same form, parameters included, that is then passed on.
    const auto text = url.toString (true);
    if (! IsWebAddress (text))
        return false;
    return spawn ("xdg-open", juce::StringArray (text), true);
}

bool CHVLLauncher::OpenFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;
    return spawn ("xdg-open", juce::StringArray (folder.getFullPathName()), true);
}

bool CHVLLauncher::OpenFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    return spawn ("xdg-open", juce::StringArray (file.getFullPathName()), true);
}

void CHVLLauncher::SetHookForTests (Hook newHook)
{
    std::lock_guard<std::mutex> guard (hookLock());
    hook() = std::move (newHook);
}
