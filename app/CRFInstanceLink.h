#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// One running Riffolo per user: the first process to take the lock file of the instance folder is
// the primary and listens on a local socket beside it; a later process hands its command line to the
// primary over that socket and quits. The folder is the user's data folder (a test's private HOME
// gives it a private one), or $RIFFOLO_INSTANCE_DIR when set. The lock goes with the process, so a
// crashed primary leaves nothing behind.
class CRFInstanceLink
{
public:
    // Told on the listening thread; the receiver posts on to the message thread.
    using Receiver = std::function<void (const juce::String& commandLine)>;

    enum class Role
    {
        primary,   // this process holds the lock and listens
        handedOn,  // another process holds it and took the command line
        noAnswer,  // another process holds it and did not answer in time
        failed     // the folder or the lock could not be made (the program starts anyway)
    };

    // Takes the lock of the folder, or hands the command line to its holder.
    CRFInstanceLink (const juce::File& folder, const juce::String& commandLine, Receiver receiver, int answerTimeoutMs = 5000);
    ~CRFInstanceLink();

    Role GetRole() const noexcept { return m_role; }
    const juce::File& GetFolder() const noexcept { return m_folder; }
    // The folder the program uses: $RIFFOLO_INSTANCE_DIR, else the user's data folder.
    static juce::File DefaultFolder();
    // What the program prints when it is not the primary; empty for the primary.
    juce::String DescribeRole() const;

private:
    class Listener;

    bool takeLock();
    Role handOn (const juce::String& commandLine, int timeoutMs);

    juce::File m_folder;
    Role m_role = Role::failed;
    int m_iLockFd = -1;
    std::unique_ptr<Listener> m_pListener;

    JUCE_DECLARE_NON_COPYABLE (CRFInstanceLink)
};
