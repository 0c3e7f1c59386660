#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <string>

// One running Riffolo per user: the first process to take the lock file of the instance folder is
// the primary and listens on a local socket beside it; a later process hands its files to the
// primary over that socket, hears what became of them and quits. The folder is the user's data
// folder (a test's private HOME gives it a private one), or $RIFFOLO_INSTANCE_DIR when set. It must
// be the user's own and writable by nobody else, and the lock, the socket and the peer at the other
// end must be the user's too; otherwise the program runs without handing on. The lock goes with the
// process, so a crashed primary leaves nothing in the way.
//
// Both directions carry one frame: a count of items and each item with its length in bytes, so no
// name (with quotes, blanks or newlines) can be split wrongly; every item is UTF-8.
class CRFInstanceLink
{
public:
    // What the primary made of a later start's files.
    struct Reply
    {
        // It was busy (still starting, or a question was open): it opens them once it is free.
        bool queued = false;
        // Files it could not open (not there, not a song or a Riv Eza file it could read).
        juce::StringArray notOpened;
    };
    // Told on a connection's thread with a later start's absolute file names; the receiver hands
    // them to the message thread and answers what became of them.
    using Receiver = std::function<Reply (const juce::StringArray& files)>;

    enum class Role
    {
        primary,   // this process holds the lock (and listens, unless the socket could not be made)
        handedOn,  // another process holds it and took the files
        noAnswer,  // another process holds it and did not answer in time, or cannot listen
        failed     // the folder or the lock cannot be used safely (the program starts without handing on)
    };

    // Takes the lock of the folder, or hands the files to its holder.
    CRFInstanceLink (const juce::File& folder, const juce::StringArray& files, Receiver receiver, int answerTimeoutMs = 5000);
    ~CRFInstanceLink();

    Role GetRole() const noexcept { return m_role; }
    const juce::File& GetFolder() const noexcept { return m_folder; }
    // The primary's answer after handedOn.
    const Reply& GetReply() const noexcept { return m_reply; }
    // The folder the program uses: $RIFFOLO_INSTANCE_DIR, else the user's data folder.
    static juce::File DefaultFolder();
    // What the program prints when it is not the primary, or why the primary does not listen;
    // empty for a primary that listens.
    juce::String DescribeRole() const;

    // The program's arguments as absolute file names, taken against the working folder; an argument
    // that is not UTF-8 cannot name a file the program can open and goes to `refused` as it came.
    static juce::StringArray FilesOfArguments (int argc, const char* const argv[], const juce::File& workingFolder,
                                               juce::StringArray& refused);

    // The frame: "<count>\n" then "<length>:<bytes>" per item.
    enum class Parse
    {
        complete,
        incomplete,  // more bytes are needed
        invalid      // not a frame, over the limits, or an item that is not UTF-8 or holds a NUL
    };
    static constexpr size_t kMaxFrameBytes = 64 * 1024;
    static constexpr int kMaxItems = 4096;
    static std::string EncodeFrame (const juce::StringArray& items);
    // Reads one frame from the start of the bytes; `used` gets its length when complete.
    static Parse ParseFrame (const char* data, size_t size, juce::StringArray& items, size_t* used = nullptr);

private:
    class Listener;

    bool openFolder();
    bool takeLock();
    void listen (Receiver receiver);
    void setStatus (const juce::String& status);
    Role handOn (const juce::StringArray& files, int timeoutMs);

    juce::File m_folder;
    Role m_role = Role::failed;
    juce::String m_sReason;
    Reply m_reply;
    int m_iFolderFd = -1;
    int m_iLockFd = -1;
    // The socket this primary made, to remove it at the end and nothing else.
    unsigned long long m_uSocketInode = 0;
    std::unique_ptr<Listener> m_pListener;

    JUCE_DECLARE_NON_COPYABLE (CRFInstanceLink)
};
