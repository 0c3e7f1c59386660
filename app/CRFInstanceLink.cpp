#include "app/CRFInstanceLink.h"

#include "base/CHVLPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const char* const kLockName = "instance.lock";
const char* const kSocketName = "instance.sock";
// The longest command line taken from another process.
constexpr size_t kMaxMessage = 64 * 1024;

bool socketAddress (const juce::File& folder, sockaddr_un& address)
{
    const auto path = folder.getChildFile (kSocketName).getFullPathName().toStdString();
    std::memset (&address, 0, sizeof (address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof (address.sun_path))
        return false;
    std::memcpy (address.sun_path, path.c_str(), path.size());
    return true;
}

bool writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::send (fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}

// Reads up to the first newline (not kept), or false on a timeout, an error or too much text.
bool readLine (int fd, std::string& line, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    char buffer[1024];
    for (;;)
    {
        const auto left = (int) (end - juce::Time::getMillisecondCounter());
        if (left <= 0)
            return false;
        pollfd poller { fd, POLLIN, 0 };
        const int ready = ::poll (&poller, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const auto got = ::recv (fd, buffer, sizeof (buffer), 0);
        if (got <= 0)
            return false;
        for (ssize_t i = 0; i < got; ++i)
        {
            if (buffer[i] == '\n')
                return true;
            line.push_back (buffer[i]);
        }
        if (line.size() > kMaxMessage)
            return false;
    }
}
} // namespace

// Accepts one connection at a time: a command line, then "ok".
class CRFInstanceLink::Listener : public juce::Thread
{
public:
    Listener (int socketFd, Receiver receiver)
        : juce::Thread ("Instance link"), m_iSocket (socketFd), m_receiver (std::move (receiver))
    {
        startThread();
    }
    ~Listener() override
    {
        signalThreadShouldExit();
        ::shutdown (m_iSocket, SHUT_RDWR);
        stopThread (2000);
        ::close (m_iSocket);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            pollfd poller { m_iSocket, POLLIN, 0 };
            if (::poll (&poller, 1, 100) <= 0)
                continue;
            const int client = ::accept (m_iSocket, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string line;
            if (readLine (client, line, 2000))
            {
                if (m_receiver)
                    m_receiver (juce::String::fromUTF8 (line.data(), (int) line.size()));
                writeAll (client, "ok\n", 3);
            }
            ::close (client);
        }
    }

private:
    int m_iSocket;
    Receiver m_receiver;
};

CRFInstanceLink::CRFInstanceLink (const juce::File& folder, const juce::String& commandLine, Receiver receiver,
                                  int answerTimeoutMs)
    : m_folder (folder)
{
    if (! m_folder.createDirectory() || ! takeLock())
    {
        if (m_iLockFd >= 0)
            m_role = handOn (commandLine, answerTimeoutMs);
        return;
    }

    sockaddr_un address;
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ! socketAddress (m_folder, address))
    {
        if (fd >= 0)
            ::close (fd);
        // The lock alone still keeps a second instance out.
        m_role = Role::primary;
        return;
    }
    // A socket file left by a primary that died: the lock says nobody listens there.
    ::unlink (address.sun_path);
    // Only this user may hand a command line on: the socket is the owner's alone.
    if (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 || ::chmod (address.sun_path, 0600) != 0
        || ::listen (fd, 4) != 0)
    {
        ::close (fd);
        m_role = Role::primary;
        return;
    }
    m_role = Role::primary;
    m_pListener = std::make_unique<Listener> (fd, std::move (receiver));
}

CRFInstanceLink::~CRFInstanceLink()
{
    if (m_pListener != nullptr)
    {
        m_pListener.reset();
        m_folder.getChildFile (kSocketName).deleteFile();
    }
    if (m_iLockFd >= 0)
        ::close (m_iLockFd);
}

bool CRFInstanceLink::takeLock()
{
    const auto path = m_folder.getChildFile (kLockName).getFullPathName();
    m_iLockFd = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_iLockFd < 0)
        return false;
    return ::flock (m_iLockFd, LOCK_EX | LOCK_NB) == 0;
}

CRFInstanceLink::Role CRFInstanceLink::handOn (const juce::String& commandLine, int timeoutMs)
{
    ::close (m_iLockFd);
    m_iLockFd = -1;
    sockaddr_un address;
    if (! socketAddress (m_folder, address))
        return Role::noAnswer;

    // The primary may still be starting: try again until the time is up.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    do
    {
        const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Role::failed;
        if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
        {
            const auto text = commandLine.replaceCharacters ("\r\n", "  ").toStdString() + "\n";
            std::string answer;
            const bool answered = writeAll (fd, text.data(), text.size())
                                  && readLine (fd, answer, juce::jmax (1, (int) (end - juce::Time::getMillisecondCounter())))
                                  && answer == "ok";
            ::close (fd);
            if (answered)
                return Role::handedOn;
        }
        else
        {
            ::close (fd);
        }
        juce::Thread::sleep (50);
    } while ((juce::int32) (end - juce::Time::getMillisecondCounter()) > 0);
    return Role::noAnswer;
}

juce::File CRFInstanceLink::DefaultFolder()
{
    const auto chosen = juce::SystemStats::getEnvironmentVariable ("RIFFOLO_INSTANCE_DIR", {});
    if (chosen.isNotEmpty())
        return juce::File (chosen);
    return juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
}

juce::String CRFInstanceLink::DescribeRole() const
{
    switch (m_role)
    {
        case Role::primary: return {};
        case Role::handedOn: return "Riffolo is already running; it was brought to the front and given this start's files.";
        case Role::noAnswer:
            return "Riffolo is already running (its lock is in " + m_folder.getFullPathName()
                   + ") but did not answer; this start quits.";
        case Role::failed:
            return "Riffolo could not take its instance lock in " + m_folder.getFullPathName()
                   + "; it starts without one.";
    }
    return {};
}
