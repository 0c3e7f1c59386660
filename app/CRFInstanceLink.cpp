/*
 * Keeps one running instance per folder and lets later starts pass it their files. The constructor
 * opens the folder and tries for an exclusive lock: the winner becomes the primary, binds a Unix
 * socket and serves it through Listener, while a start that finds the lock taken goes to handOn,
 * which sends one frame and waits for one back. EncodeFrame and ParseFrame define the format for
 * both directions. The lock file also carries the primary's status text. The primary keeps its
 * lock descriptor open for life, since closing it gives up the lock.
 */
#include "app/CRFInstanceLink.h"

#include "base/CHVLPath.h"
#include "base/CTextUtil.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
const char* const kLockName = "instance.lock";
const char* const kSocketName = "instance.sock";
// A later start sends its files at once: a connection that stays silent longer is dropped.
constexpr int kReadTimeoutMs = 1000;
// Connections served side by side; more are closed at once.
constexpr int kMaxConnections = 32;
// What the primary writes into its lock file for a later start to read.
const char* const kListening = "listening";
// handOn looks for this prefix and shows the text after it as the reason, so writer and reader
// must use the same words.
const char* const kNotListening = "not listening: ";

// The first item of a frame is one of these words: the request from a later start, or the verdict
// in the reply. File names follow it.
const char* const kRequestOpen = "open";
const char* const kReplyOpened = "opened";
const char* const kReplyQueued = "queued";

juce::String errorText() { return juce::String (std::strerror (errno)); }

// The socket's address: its full path, or the path through the folder's descriptor when the full
// one is longer than an address holds.
bool socketAddress (int folderFd, const juce::File& folder, sockaddr_un& address)
{
    auto path = folder.getChildFile (kSocketName).getFullPathName().toStdString();
    // On Linux sun_path holds 108 bytes with the terminator, so 107 characters still fit and 108
    // take the short form. With descriptor 5 that is /proc/self/fd/5/instance.sock, which works
    // just in this process and while the folder stays open.
    if (path.size() >= sizeof (address.sun_path))
        path = "/proc/self/fd/" + std::to_string (folderFd) + "/" + kSocketName;
    // The zeros also end the path, as the memcpy below copies no terminator.
    std::memset (&address, 0, sizeof (address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof (address.sun_path))
        return false;
    std::memcpy (address.sun_path, path.c_str(), path.size());
    return true;
}

bool writeAll (int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0)
    {
        // MSG_NOSIGNAL makes a closed peer an error return; without it SIGPIPE would by default
        // end the whole program.
        const auto written = ::send (fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // send may take just part of the bytes; the loop goes on with the rest.
        data += written;
        size -= (size_t) written;
    }
    return true;
}

// Reads one frame, or false on a timeout, an error, a closed connection or bytes that are no frame.
bool readFrame (int fd, juce::StringArray& items, int timeoutMs)
{
    // The deadline covers the whole frame and not each read, so a peer that sends byte by byte
    // cannot stretch it. A timeout of zero or less becomes 1 ms.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (1, timeoutMs);
    std::string buffer;
    char chunk[4096];
    for (;;)
    {
        // The buffer is parsed from its start after every chunk; the first pass sees no bytes and
        // asks for more.
        switch (CRFInstanceLink::ParseFrame (buffer.data(), buffer.size(), items))
        {
            case CRFInstanceLink::Parse::complete: return true;
            case CRFInstanceLink::Parse::invalid: return false;
            case CRFInstanceLink::Parse::incomplete: break;
        }
        // The unsigned difference read as signed stays right when the millisecond counter wraps:
        // an end of 5 with the counter at 0xfffffffb leaves 10 ms.
        const auto left = (int) (end - juce::Time::getMillisecondCounter());
        if (left <= 0)
            return false;
        pollfd poller { fd, POLLIN, 0 };
        const int ready = ::poll (&poller, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const auto got = ::recv (fd, chunk, sizeof (chunk), 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means that the peer has closed, and a frame that is still incomplete can no longer
        // be finished.
        if (got <= 0)
            return false;
        buffer.append (chunk, (size_t) got);
    }
}

bool peerIsThisUser (int fd)
{
    // The kernel records these credentials, so they do not depend on anything the peer sends.
    // Another user's process is refused, and so is root's when this one does not run as root.
    ucred peer {};
    socklen_t size = sizeof (peer);
    return ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof (peer) && peer.uid == ::geteuid();
}

// Something of the wrong kind where the lock or the socket goes is kept under another name.
bool moveAside (int folderFd, const char* name)
{
    for (int i = 1; i <= 100; ++i)
    {
        // Takes the first free name, such as instance.lock.moved-1, because a rename would replace
        // an entry already there. Links are not followed, so a dangling one also counts as taken.
        // With 100 names in use the entry stays and the result is false.
        const auto other = std::string (name) + ".moved-" + std::to_string (i);
        struct stat existing {};
        if (::fstatat (folderFd, other.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        return ::renameat (folderFd, name, folderFd, other.c_str()) == 0;
    }
    return false;
}
} // namespace

// --- Frames ---

std::string CRFInstanceLink::EncodeFrame (const juce::StringArray& items)
{
    // The items "open" and "/a" become "2", a line feed and "4:open2:/a". Lengths count UTF-8
    // bytes and not characters, so names may hold colons or line feeds without any escaping.
    std::string frame = std::to_string (items.size()) + "\n";
    for (const auto& item : items)
    {
        const auto bytes = item.toStdString();
        frame += std::to_string (bytes.size()) + ":" + bytes;
    }
    return frame;
}

// Reads a frame from the start of the data and keeps no state between calls: the caller repeats
// the call with more bytes after incomplete. The items may be partly filled unless the result is
// complete.
CRFInstanceLink::Parse CRFInstanceLink::ParseFrame (const char* data, size_t size, juce::StringArray& items, size_t* used)
{
    items.clearQuick();
    size_t pos = 0;
    // A decimal number of one to six digits ended by `end`.
    const auto number = [&] (char end, size_t& value) {
        value = 0;
        for (size_t digits = 0;; ++digits)
        {
            // More bytes are asked for only below the frame limit; past it the frame is refused,
            // which keeps a reader's buffer from growing without end.
            if (pos >= size)
                return size >= kMaxFrameBytes ? Parse::invalid : Parse::incomplete;
            const char c = data[pos++];
            if (c == end && digits > 0)
                return Parse::complete;
            // Six digits pass and a seventh is refused, so the value ends at 999999 and cannot
            // overflow. Signs, spaces and an empty number fail as well.
            if (c < '0' || c > '9' || digits >= 6)
                return Parse::invalid;
            value = value * 10 + (size_t) (c - '0');
        }
    };

    size_t count = 0;
    if (const auto read = number ('\n', count); read != Parse::complete)
        return read;
    if (count > (size_t) kMaxItems)
        return Parse::invalid;
    for (size_t i = 0; i < count; ++i)
    {
        size_t length = 0;
        if (const auto read = number (':', length); read != Parse::complete)
            return read;
        // A length that cannot fit is refused as soon as it is read, before waiting for bytes that
        // would never make a valid frame.
        if (length > kMaxFrameBytes - pos)
            return Parse::invalid;
        // pos never passes size, so this difference cannot wrap below zero.
        if (length > size - pos)
            return Parse::incomplete;
        const char* item = data + pos;
        // A zero byte would cut the text short and fromUTF8 expects valid UTF-8, so both are
        // checked before the string is made.
        if (std::memchr (item, 0, length) != nullptr || ! CTextUtil::IsValidUTF8 (item, length))
            return Parse::invalid;
        items.add (juce::String::fromUTF8 (item, (int) length));
        pos += length;
    }
    // Bytes after the frame are no error; the caller learns here where they begin.
    if (used != nullptr)
        *used = pos;
    return Parse::complete;
}

// --- The primary's listener ---

// Accepts connections and serves each on a thread of its own: a frame of files, then the reply.
class CRFInstanceLink::Listener
{
public:
    // Takes over the socket and closes it in the destructor.
    Listener (int socketFd, Receiver receiver) : m_iSocket (socketFd), m_receiver (std::move (receiver))
    {
        // Started in the body and not in the initialiser list: m_lock and m_connections are
        // declared after m_acceptor and must exist before run uses them.
        m_acceptor = std::thread ([this] { run(); });
    }

    ~Listener()
    {
        // The order counts: the flag and the shutdown end the accept loop, its join ensures that
        // no connection is added any more, and then the workers are joined. The socket is closed
        // last, so its number cannot be reused while a thread still polls it. A receiver call in
        // progress is waited for.
        m_bStop = true;
        ::shutdown (m_iSocket, SHUT_RDWR);
        m_acceptor.join();
        const std::lock_guard<std::mutex> guard (m_lock);
        for (auto& connection : m_connections)
            connection.worker.join();
        ::close (m_iSocket);
    }

private:
    struct Connection
    {
        std::thread worker;
        // Set as the worker's last step, so the accept loop can join it with hardly any wait.
        std::atomic<bool> done { false };
    };

    void run()
    {
        while (! m_bStop)
        {
            pollfd poller { m_iSocket, POLLIN, 0 };
            // The 100 ms limit lets the loop look at m_bStop even when nobody connects.
            if (::poll (&poller, 1, 100) <= 0)
                continue;
            const int client = ::accept4 (m_iSocket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const std::lock_guard<std::mutex> guard (m_lock);
            // Finished workers are joined when the next client arrives, before the limit is
            // tested, so they do not take up places among the 32.
            m_connections.remove_if ([] (Connection& c) {
                if (! c.done)
                    return false;
                c.worker.join();
                return true;
            });
            // Only this user may hand files on; and a crowd of connections does not queue the rest.
            if (m_bStop || ! peerIsThisUser (client) || (int) m_connections.size() >= kMaxConnections)
            {
                ::close (client);
                continue;
            }
            // The entry is made before its thread, which keeps a reference to it for setting done.
            auto& connection = m_connections.emplace_back();
            connection.worker = std::thread ([this, client, &connection] {
                serve (client);
                ::close (client);
                connection.done = true;
            });
        }
    }

    void serve (int client)
    {
        juce::StringArray request;
        // Returning here closes the connection without a reply; handOn takes that as no answer and
        // tries again until its time is up.
        if (! readFrame (client, request, kReadTimeoutMs) || request.isEmpty() || request[0] != kRequestOpen)
            return;
        request.remove (0);
        Reply reply;
        reply.queued = true;
        if (m_receiver && ! m_bStop)
            reply = m_receiver (request);
        // The verdict comes first and the files that could not be opened follow, the order in
        // which handOn takes the reply apart.
        juce::StringArray answer { reply.queued ? kReplyQueued : kReplyOpened };
        answer.addArray (reply.notOpened);
        writeAll (client, EncodeFrame (answer));
    }

    int m_iSocket;
    Receiver m_receiver;
    std::atomic<bool> m_bStop { false };
    std::thread m_acceptor;
    std::mutex m_lock;
    // A list, because removing finished entries must not move the others: running workers hold
    // references to theirs.
    std::list<Connection> m_connections;
};

// --- The link ---

CRFInstanceLink::CRFInstanceLink (const juce::File& folder, const juce::StringArray& files, Receiver receiver,
                                  int answerTimeoutMs)
    : m_folder (folder)
{
    if (! openFolder())
        return;
    if (! takeLock())
    {
        // takeLock leaves the descriptor open only when the lock itself was refused. That tells a
        // running instance apart from a lock file that could not be made, where there is nobody to
        // hand on to.
        if (m_iLockFd >= 0)
            m_role = handOn (files, answerTimeoutMs);
        return;
    }
    // The role rests on the lock alone, so it stays primary even when listen fails.
    m_role = Role::primary;
    listen (std::move (receiver));
}

CRFInstanceLink::~CRFInstanceLink()
{
    if (m_pListener != nullptr)
    {
        // The listener's threads must be finished before the socket's name is removed, and both
        // come before the lock is given up, so a new primary does not meet a half-closed one.
        m_pListener.reset();
        // Only the socket this process made: a later primary's is left alone.
        struct stat entry {};
        if (::fstatat (m_iFolderFd, kSocketName, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK (entry.st_mode)
            && (unsigned long long) entry.st_ino == m_uSocketInode)
            ::unlinkat (m_iFolderFd, kSocketName, 0);
    }
    if (m_iLockFd >= 0)
    {
        // Cleared while the lock is still held; once the descriptor is closed, another start may
        // be writing its own status.
        if (m_role == Role::primary)
            setStatus ({});
        ::close (m_iLockFd);
    }
    if (m_iFolderFd >= 0)
        ::close (m_iFolderFd);
}

bool CRFInstanceLink::openFolder()
{
    const auto path = m_folder.getFullPathName();
    if (! m_folder.isDirectory())
    {
        // Mode 0700 lets a new folder pass the checks below. The result is not looked at, because
        // another start may have made the folder meanwhile and the open that follows reports a
        // real failure.
        m_folder.getParentDirectory().createDirectory();
        ::mkdir (path.toRawUTF8(), 0700);
    }
    m_iFolderFd = ::open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_iFolderFd < 0)
    {
        m_sReason = "its folder " + path + " cannot be used (" + errorText() + ")";
        return false;
    }
    struct stat info {};
    // The checks are made on the open descriptor and not on the path, so they hold for the very
    // folder that the later descriptor-based calls use.
    if (::fstat (m_iFolderFd, &info) != 0 || info.st_uid != ::geteuid())
    {
        m_sReason = "its folder " + path + " belongs to another user";
        return false;
    }
    // Whoever may write there could take the lock or the socket and hear every later start's files.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    {
        m_sReason = "its folder " + path + " is writable by other users";
        return false;
    }
    return true;
}

bool CRFInstanceLink::takeLock()
{
    // The first attempt may meet something that is no regular file and move it aside; the second
    // then makes the lock file in its place.
    for (int attempt = 0; attempt < 2 && m_iLockFd < 0; ++attempt)
    {
        // O_NOFOLLOW makes a symbolic link fail to open, so the lock cannot end up on a file
        // elsewhere.
        m_iLockFd = ::openat (m_iFolderFd, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat info {};
        if (m_iLockFd >= 0 && ::fstat (m_iLockFd, &info) == 0 && S_ISREG (info.st_mode))
        {
            if (info.st_uid != ::geteuid())
            {
                m_sReason = "its lock " + m_folder.getChildFile (kLockName).getFullPathName() + " belongs to another user";
                ::close (m_iLockFd);
                m_iLockFd = -1;
                return false;
            }
            // Whoever can open the file can also lock it, so an older, wider mode is narrowed:
            // 0644 & 077 is 044, and the file becomes 0600.
            if ((info.st_mode & 077) != 0)
                ::fchmod (m_iLockFd, 0600);
            break;
        }
        // A directory, a link or something else in the way.
        if (m_iLockFd >= 0)
        {
            ::close (m_iLockFd);
            m_iLockFd = -1;
        }
        if (attempt > 0 || ! moveAside (m_iFolderFd, kLockName))
        {
            m_sReason = "its lock " + m_folder.getChildFile (kLockName).getFullPathName() + " cannot be made (" + errorText() + ")";
            return false;
        }
    }
    if (m_iLockFd < 0)
        return false;
    // LOCK_NB returns at once when another process holds the lock. The system drops the lock when
    // its holder ends, even by a crash, so a leftover file does not block a new start.
    if (::flock (m_iLockFd, LOCK_EX | LOCK_NB) != 0)
        return false;
    // What an earlier primary wrote no longer holds.
    setStatus ({});
    return true;
}

void CRFInstanceLink::setStatus (const juce::String& status)
{
    const auto bytes = status.toStdString();
    // Truncating first keeps a shorter text from ending in the tail of a longer one. An empty
    // status leaves the file empty, which handOn reads as no statement.
    if (::ftruncate (m_iLockFd, 0) == 0 && ! bytes.empty())
        juce::ignoreUnused (::pwrite (m_iLockFd, bytes.data(), bytes.size(), 0));
}

void CRFInstanceLink::listen (Receiver receiver)
{
    sockaddr_un address;
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto fail = [this, fd] (const juce::String& why) {
        if (fd >= 0)
            ::close (fd);
        // The lock alone still keeps a second instance out; it learns at once that nobody listens.
        m_sReason = why;
        setStatus (kNotListening + why);
    };
    if (fd < 0)
        return fail ("no socket (" + errorText() + ")");
    if (! socketAddress (m_iFolderFd, m_folder, address))
        return fail ("no address for its socket");

    // A socket left by a primary that died (the lock says nobody listens there) goes; anything
    // else in its place is kept under another name.
    struct stat entry {};
    if (::fstatat (m_iFolderFd, kSocketName, &entry, AT_SYMLINK_NOFOLLOW) == 0)
    {
        const bool gone = S_ISSOCK (entry.st_mode) ? ::unlinkat (m_iFolderFd, kSocketName, 0) == 0
                                                   : moveAside (m_iFolderFd, kSocketName);
        if (! gone)
            return fail ("its socket " + m_folder.getChildFile (kSocketName).getFullPathName() + " is in the way");
    }
    // bind refuses a name that exists, which is why the old entry had to go. The mode is set
    // before ::listen, and until that call nobody can connect.
    if (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0)
        return fail ("its socket cannot be made (" + errorText() + ")");
    // Only this user may connect.
    if (::fchmodat (m_iFolderFd, kSocketName, 0600, 0) != 0 || ::fstatat (m_iFolderFd, kSocketName, &entry, AT_SYMLINK_NOFOLLOW) != 0
        || ::listen (fd, 16) != 0)
    {
        ::unlinkat (m_iFolderFd, kSocketName, 0);
        return fail ("its socket cannot be made (" + errorText() + ")");
    }
    m_uSocketInode = (unsigned long long) entry.st_ino;
    // The listener now owns fd, so the fail helper must not be used after this point.
    m_pListener = std::make_unique<Listener> (fd, std::move (receiver));
    setStatus (kListening);
}

CRFInstanceLink::Role CRFInstanceLink::handOn (const juce::StringArray& files, int timeoutMs)
{
    ::close (m_iLockFd);
    const auto lockPath = m_folder.getChildFile (kLockName);
    // Keeps the destructor from closing the descriptor a second time. No lock is lost by the
    // close, as this start never held it.
    m_iLockFd = -1;
    sockaddr_un address;
    if (! socketAddress (m_iFolderFd, m_folder, address))
    {
        m_sReason = "no address for its socket";
        return Role::noAnswer;
    }
    juce::StringArray request { kRequestOpen };
    request.addArray (files);
    const auto frame = EncodeFrame (request);

    // The primary may still be starting: try again until the time is up.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    m_sReason = "it did not answer";
    do
    {
        // A primary that cannot listen says so in its lock.
        if (const auto status = lockPath.loadFileAsString(); status.startsWith (kNotListening))
        {
            // "not listening: no address for its socket" gives "no address for its socket".
            // Waiting would not help here, so the loop ends at once.
            m_sReason = status.fromFirstOccurrenceOf (kNotListening, false, false).trim();
            return Role::noAnswer;
        }
        struct stat entry {};
        // The entry's owner is checked before connecting and the process behind it afterwards,
        // both before any file name is sent.
        if (::fstatat (m_iFolderFd, kSocketName, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK (entry.st_mode)
            && entry.st_uid == ::geteuid())
        {
            const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return Role::failed;
            // A refused connection is not final: the primary may have bound its socket without
            // having reached ::listen yet.
            if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
            {
                juce::StringArray answer;
                if (! peerIsThisUser (fd))
                    m_sReason = "the program at its socket is another user's";
                else if (writeAll (fd, frame)
                         && readFrame (fd, answer, (int) (end - juce::Time::getMillisecondCounter()))
                         && (answer[0] == kReplyOpened || answer[0] == kReplyQueued))
                {
                    ::close (fd);
                    m_reply.queued = answer[0] == kReplyQueued;
                    answer.remove (0);
                    m_reply.notOpened = answer;
                    return Role::handedOn;
                }
            }
            ::close (fd);
        }
        // With the pause, a timeout of 1000 ms gives about 20 attempts.
        juce::Thread::sleep (50);
    } while ((juce::int32) (end - juce::Time::getMillisecondCounter()) > 0);
    return Role::noAnswer;
}

juce::File CRFInstanceLink::DefaultFolder()
{
    // Each folder has a lock of its own, so another value here allows a separate instance. A
    // relative value is resolved against the working folder, and an absolute one is taken as it
    // is.
    const auto chosen = juce::SystemStats::getEnvironmentVariable ("RIFFOLO_INSTANCE_DIR", {});
    if (chosen.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (chosen);
    return juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
}

juce::StringArray CRFInstanceLink::FilesOfArguments (int argc, const char* const argv[], const juce::File& workingFolder,
                                                     juce::StringArray& refused)
{
    juce::StringArray files;
    // argv[0] is the program itself.
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        const auto size = std::strlen (argument);
        if (size == 0)
            continue;
        // Such a name must not reach the frame: ParseFrame would refuse the whole request, and the
        // valid files would be lost with it.
        if (! CTextUtil::IsValidUTF8 (argument, size))
        {
            // Shown as it came, with every byte beyond ASCII as a replacement character.
            juce::String shown;
            for (size_t k = 0; k < size; ++k)
                shown << ((unsigned char) argument[k] < 0x80 ? juce::String::charToString ((juce::juce_wchar) argument[k])
                                                             : juce::String::charToString ((juce::juce_wchar) 0xfffd));
            refused.add (shown);
            continue;
        }
        // The path is made absolute here because the primary may run in another working folder:
        // "a.wav" started from /music becomes "/music/a.wav".
        files.add (workingFolder.getChildFile (juce::String::fromUTF8 (argument, (int) size)).getFullPathName());
    }
    return files;
}

juce::String CRFInstanceLink::DescribeRole() const
{
    switch (m_role)
    {
        case Role::primary:
            // A primary that listens without trouble has nothing to report, so its text is empty.
            return m_sReason.isEmpty() ? juce::String()
                                       : "Riffolo cannot take files from later starts: " + m_sReason + ".";
        case Role::handedOn:
        {
            juce::String text = m_reply.queued ? "Riffolo is already running and busy; it opens this start's files once it is free."
                                               : "Riffolo is already running; it was brought to the front and given this start's files.";
            for (const auto& file : m_reply.notOpened)
                text << "\nIt could not open " << file << ".";
            return text;
        }
        case Role::noAnswer:
            // The reasons are stored without a capital or a full stop because the sentences here
            // supply both, as in "but it did not answer; this start quits."
            return "Riffolo is already running (its lock is in " + m_folder.getFullPathName() + ") but " + m_sReason
                   + "; this start quits.";
        case Role::failed:
            return "Riffolo starts without handing on to a running one: " + m_sReason + ".";
    }
    return {};
}
