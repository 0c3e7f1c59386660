// What a later start sends the running program over the instance socket: the frame reader on the
// bytes, then the running program's own listener with each input as one connection's bytes, then
// the end of its writing; the answer is read to the end, so the listener is done with an input
// before the next one comes.
#include "FuzzHome.h"

#include "app/CRFInstanceLink.h"

#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
std::unique_ptr<CRFInstanceLink> g_link;
sockaddr_un g_address {};

bool writeAll (int fd, const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::send (fd, data, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const auto folder = FuzzHome ("instance-line").getChildFile ("instance");
    g_link = std::make_unique<CRFInstanceLink> (folder, juce::StringArray(), [] (const juce::StringArray& files) {
        CRFInstanceLink::Reply reply;
        reply.notOpened = files;
        return reply;
    });
    if (g_link->GetRole() != CRFInstanceLink::Role::primary)
        std::abort();
    const auto path = folder.getChildFile ("instance.sock").getFullPathName().toStdString();
    g_address.sun_family = AF_UNIX;
    if (path.size() >= sizeof (g_address.sun_path))
        std::abort();
    path.copy (g_address.sun_path, path.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A frame read from the bytes says the same when written again.
    juce::StringArray items;
    size_t used = 0;
    if (CRFInstanceLink::ParseFrame (reinterpret_cast<const char*> (data), size, items, &used) == CRFInstanceLink::Parse::complete)
    {
        const auto again = CRFInstanceLink::EncodeFrame (items);
        juce::StringArray read;
        if (CRFInstanceLink::ParseFrame (again.data(), again.size(), read) != CRFInstanceLink::Parse::complete || read != items)
            std::abort();
    }

    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    if (::connect (fd, reinterpret_cast<sockaddr*> (&g_address), sizeof (g_address)) == 0 && writeAll (fd, data, size))
    {
        ::shutdown (fd, SHUT_WR);
        char answer[16];
        while (::recv (fd, answer, sizeof answer, 0) > 0) {}
    }
    ::close (fd);
    return 0;
}
