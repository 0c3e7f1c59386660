/*
 * Runs an HTTP server on the loopback address for tests, taking plain and TLS connections on one
 * port, and writes self-signed certificates for the TLS side. start opens the listening socket and
 * an accept thread, which gives each connection its own thread; that thread reads one request,
 * logs it, asks the matching handler for a response and closes. Routes, log, open sockets and
 * connection threads are shared under m_mutex, which is not held while a handler runs or a reply
 * is sent. stop sets m_stopping, shuts the open sockets down and joins the threads.
 */
#include "support/LocalHttpServer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace riffolo::test
{
namespace
{
// Tested before each read, so the data can pass this limit by up to one 8192-byte buffer.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
// 64 × 2^20 = 67,108,864 bytes. A larger Content-Length ends the request before more of its body
// is read.
constexpr size_t kMaxBodyBytes = size_t (64) << 20;
// The longest single poll or sleep, so a thread waiting in one sees m_stopping within about 20 ms.
constexpr int kSliceMs = 20;

// Plus signs become spaces before the percent escapes are decoded, so an escaped plus survives:
// "a+b%2Bc" gives "a b+c".
juce::String decodeFormValue (const juce::String& value)
{
    return juce::URL::removeEscapeChars (value.replaceCharacter ('+', ' '));
}

// Splits at & and = before decoding, so an escaped separator stays in its value: in "a=1%262&b=3",
// a is "1&2". The first pair of that name wins, and a pair without "=" counts as present with an
// empty value. value may be null when only presence matters.
bool findParameter (const juce::String& encoded, const juce::String& name, juce::String* value)
{
    for (const auto& pair : juce::StringArray::fromTokens (encoded, "&", ""))
    {
        const auto key = pair.upToFirstOccurrenceOf ("=", false, false);
        if (decodeFormValue (key) == name)
        {
            if (value != nullptr)
                *value = decodeFormValue (pair.fromFirstOccurrenceOf ("=", false, false));
            return true;
        }
    }
    return false;
}

const char* reasonPhrase (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default:  return "Status";
    }
}

// One connection, plain or TLS, with reads and writes that give up when the server stops.
class Connection
{
public:
    // Owns the TLS session but not the socket, which serveConnection closes. ssl is null on a
    // plain connection.
    Connection (int socket, SSL* ssl) : m_socket (socket), m_ssl (ssl) {}
    ~Connection()
    {
        if (m_ssl != nullptr)
        {
            // The TLS closing notice has to go out while the socket is still open.
            SSL_shutdown (m_ssl);
            SSL_free (m_ssl);
        }
    }

    // End of stream, a time-out and an error all give -1, so callers test only for a positive
    // count, which may be smaller than size.
    int read (void* buffer, int size)
    {
        if (m_ssl != nullptr)
        {
            const int n = SSL_read (m_ssl, buffer, size);
            return n > 0 ? n : -1;
        }
        const auto n = ::recv (m_socket, buffer, size_t (size), 0);
        return n > 0 ? int (n) : -1;
    }

    // Sends pieces of at most 16384 bytes, the most one TLS record carries, and advances by what
    // was accepted, since a send may take less than it was given. After false, part of the data
    // may already have gone out.
    bool write (const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*> (data);
        while (size > 0)
        {
            const int chunk = int (std::min<size_t> (size, 16384));
            const int n = m_ssl != nullptr ? SSL_write (m_ssl, bytes, chunk)
                                           : int (::send (m_socket, bytes, size_t (chunk), MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            bytes += n;
            size -= size_t (n);
        }
        return true;
    }

private:
    int m_socket;
    SSL* m_ssl;
};

// Reads to the blank line after the headers, parses them, then reads as much body as they
// announce. After false the request may be partly filled and is neither logged nor answered.
bool readRequest (Connection& connection, HttpRequest& request)
{
    std::string data;
    char buffer[8192];
    size_t headerEnd = std::string::npos;

    // The end mark can be split between two reads, so the search covers all the data gathered so
    // far.
    while ((headerEnd = data.find ("\r\n\r\n")) == std::string::npos)
    {
        if (data.size() > kMaxHeaderBytes)
            return false;
        const int n = connection.read (buffer, sizeof (buffer));
        if (n <= 0)
            return false;
        data.append (buffer, size_t (n));
    }

    const auto head = juce::String::fromUTF8 (data.data(), int (headerEnd));
    auto lines = juce::StringArray::fromLines (head);
    if (lines.isEmpty())
        return false;

    auto requestLine = juce::StringArray::fromTokens (lines[0], " ", "");
    if (requestLine.size() < 2)
        return false;
    request.method = requestLine[0];
    // "GET /a?x=1 HTTP/1.1" gives the path "/a" and the query "x=1". Both keep their percent
    // escapes, so a route has to match the path as it was sent.
    request.path = requestLine[1].upToFirstOccurrenceOf ("?", false, false);
    request.query = requestLine[1].fromFirstOccurrenceOf ("?", false, false);

    for (int i = 1; i < lines.size(); ++i)
    {
        if (! lines[i].containsChar (':'))
            continue;
        // Lower-case names are what header and hasHeader compare with. Only the first colon
        // splits, so "Host: localhost:8080" keeps its port.
        request.headers.emplace_back (lines[i].upToFirstOccurrenceOf (":", false, false).trim().toLowerCase(),
                                      lines[i].fromFirstOccurrenceOf (":", false, false).trim());
    }

    // A missing length reads as 0 and a negative one is raised to 0 before the unsigned cast,
    // which would otherwise turn it into a huge number.
    const auto length = (size_t) juce::jmax ((juce::int64) 0, request.header ("content-length").getLargeIntValue());
    if (length > kMaxBodyBytes)
        return false;

    // The reads for the headers may have brought some of the body: with a length of 10 and 4 bytes
    // here already, the loop waits for 6 more.
    std::string body = data.substr (headerEnd + 4);
    while (body.size() < length)
    {
        const int n = connection.read (buffer, sizeof (buffer));
        if (n <= 0)
            return false;
        body.append (buffer, size_t (n));
    }
    // Bytes beyond the announced length are dropped.
    request.body.replaceAll (body.data(), juce::jmin (body.size(), length));
    return true;
}
} // namespace

//==============================================================================
juce::String HttpRequest::header (const juce::String& name) const
{
    // The first header of that name wins. A missing header and an empty one both give an empty
    // string; hasHeader tells them apart.
    const auto key = name.toLowerCase();
    for (const auto& [headerName, value] : headers)
        if (headerName == key)
            return value;
    return {};
}

bool HttpRequest::hasHeader (const juce::String& name) const
{
    const auto key = name.toLowerCase();
    return std::any_of (headers.begin(), headers.end(), [&] (const auto& h) { return h.first == key; });
}

juce::String HttpRequest::queryParameter (const juce::String& name) const
{
    juce::String value;
    findParameter (query, name, &value);
    return value;
}

bool HttpRequest::hasQueryParameter (const juce::String& name) const
{
    return findParameter (query, name, nullptr);
}

// Parses the body as a URL-encoded form, whatever its Content-Type says.
juce::String HttpRequest::formParameter (const juce::String& name) const
{
    juce::String value;
    findParameter (bodyText(), name, &value);
    return value;
}

// The body is kept as UTF-8 without a closing null, so its size can serve as the Content-Length:
// "é" counts as 2 bytes.
HttpResponse HttpResponse::text (int status, const juce::String& body, const juce::String& contentType)
{
    HttpResponse response;
    response.status = status;
    response.contentType = contentType;
    response.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    return response;
}

HttpResponse HttpResponse::redirect (const juce::String& location)
{
    auto response = text (302, {}, "text/plain");
    response.headers.emplace_back ("Location", location);
    return response;
}

//==============================================================================
bool TestCertificate::write (const juce::File& certificatePem, const juce::File& keyPem) const
{
    // Failures gather in ok instead of returning early, so both objects reach the frees at the
    // end, which accept null.
    EVP_PKEY* key = EVP_EC_gen ("P-256");
    X509* certificate = X509_new();
    bool ok = key != nullptr && certificate != nullptr;

    if (ok)
    {
        // X.509 numbers its versions from 0: 2 means version 3, the one that allows the extensions
        // below.
        X509_set_version (certificate, 2);
        // nextInt gives 0 to 2^30 - 1, and adding 1 keeps the serial number above zero.
        ASN1_INTEGER_set (X509_get_serialNumber (certificate), long (juce::Random::getSystemRandom().nextInt (1 << 30)) + 1);
        // Both limits are seconds from now: -1 and 30 days give -86400 and 2592000. A negative
        // validToDays makes a certificate that has already expired.
        X509_gmtime_adj (X509_getm_notBefore (certificate), long (validFromDays) * 86400);
        X509_gmtime_adj (X509_getm_notAfter (certificate), long (validToDays) * 86400);
        X509_set_pubkey (certificate, key);

        X509_NAME* name = X509_get_subject_name (certificate);
        X509_NAME_add_entry_by_txt (name, "CN", MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*> (commonName.toRawUTF8()), -1, -1, 0);
        X509_set_issuer_name (certificate, name);

        juce::StringArray alternatives;
        for (const auto& ip : ipAddresses)
            alternatives.add ("IP:" + ip);
        for (const auto& dns : dnsNames)
            alternatives.add ("DNS:" + dns);

        X509V3_CTX context;
        X509V3_set_ctx_nodb (&context);
        X509V3_set_ctx (&context, certificate, certificate, nullptr, nullptr, 0);
        // Clients look for the host they called in subjectAltName. With no addresses or names its
        // value is empty, and the loop leaves the extension out.
        const std::pair<const char*, juce::String> extensions[] = {
            { "basicConstraints", "critical,CA:TRUE" },
            { "keyUsage", "critical,digitalSignature,keyCertSign" },
            { "subjectAltName", alternatives.joinIntoString (",") },
        };
        for (const auto& [extensionName, value] : extensions)
        {
            if (value.isEmpty())
                continue;
            X509_EXTENSION* extension = X509V3_EXT_conf (nullptr, &context, extensionName, value.toRawUTF8());
            ok = ok && extension != nullptr && X509_add_ext (certificate, extension, -1) == 1;
            // X509_add_ext stores a copy, so this one is freed here whether or not it was added.
            X509_EXTENSION_free (extension);
        }
        // Signing comes last because the signature covers the fields and extensions set above. It
        // returns the signature's size, hence the test for more than 0.
        ok = ok && X509_sign (certificate, key, EVP_sha256()) > 0;
    }

    if (ok)
    {
        FILE* certFile = std::fopen (certificatePem.getFullPathName().toRawUTF8(), "w");
        FILE* keyFile = std::fopen (keyPem.getFullPathName().toRawUTF8(), "w");
        // The key is written without a cipher, so start can load it without a pass phrase.
        ok = certFile != nullptr && keyFile != nullptr
             && PEM_write_X509 (certFile, certificate) == 1
             && PEM_write_PrivateKey (keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (certFile != nullptr)
            std::fclose (certFile);
        if (keyFile != nullptr)
            std::fclose (keyFile);
    }

    X509_free (certificate);
    EVP_PKEY_free (key);
    return ok;
}

//==============================================================================
struct LocalHttpServer::Tls
{
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free (context); }
};

LocalHttpServer::LocalHttpServer() = default;

LocalHttpServer::~LocalHttpServer() { stop(); }

bool LocalHttpServer::start (const juce::File& certificatePem, const juce::File& keyPem)
{
    if (m_listenSocket >= 0)
        return false;

    // TLS writes to a client that hung up (one that refused the certificate, say) must not kill the test.
    std::signal (SIGPIPE, SIG_IGN);

    if (certificatePem != juce::File() && keyPem != juce::File())
    {
        m_tls = std::make_unique<Tls>();
        m_tls->context = SSL_CTX_new (TLS_server_method());
        if (m_tls->context == nullptr
            || SSL_CTX_use_certificate_file (m_tls->context, certificatePem.getFullPathName().toRawUTF8(), SSL_FILETYPE_PEM) != 1
            || SSL_CTX_use_PrivateKey_file (m_tls->context, keyPem.getFullPathName().toRawUTF8(), SSL_FILETYPE_PEM) != 1)
        {
            m_tls.reset();
            return false;
        }
    }

    m_listenSocket = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenSocket < 0)
        return false;

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so servers running side by side don't collide;
    // getsockname reads the choice back.
    address.sin_port = 0;
    socklen_t length = sizeof (address);

    if (::bind (m_listenSocket, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (m_listenSocket, 64) != 0
        || ::getsockname (m_listenSocket, reinterpret_cast<sockaddr*> (&address), &length) != 0)
    {
        ::close (m_listenSocket);
        m_listenSocket = -1;
        return false;
    }

    m_port = ntohs (address.sin_port);
    // Has to be false before the thread starts, or acceptLoop would end at once.
    m_stopping = false;
    m_acceptThread = std::thread ([this] { acceptLoop(); });
    return true;
}

void LocalHttpServer::stop()
{
    // Makes a repeated stop harmless, such as the destructor's after a test has already stopped
    // the server.
    if (m_listenSocket < 0)
        return;

    // The accept thread is joined first, so no connection can be added after the swap below.
    m_stopping = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();

    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> lock (m_mutex);
        // Wakes threads blocked on their sockets. The descriptors are not closed here, as each
        // connection thread closes its own.
        for (int socket : m_openSockets)
            ::shutdown (socket, SHUT_RDWR);
        threads.swap (m_connectionThreads);
    }
    // Joined outside the lock: each connection thread takes m_mutex to finish, so holding it here
    // would deadlock.
    for (auto& thread : threads)
        thread.join();

    ::close (m_listenSocket);
    m_listenSocket = -1;
}

// tls only picks the scheme, as both kinds of connection use the same port.
juce::String LocalHttpServer::url (bool tls, const juce::String& pathAndQuery) const
{
    return juce::String (tls ? "https://" : "http://") + hostAndPort() + pathAndQuery;
}

// Replaces an earlier handler for the same method and path. The method "*" matches any method that
// has no handler of its own there.
void LocalHttpServer::route (const juce::String& method, const juce::String& path, Handler handler)
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_routes[{ method, path }] = std::move (handler);
}

void LocalHttpServer::setFallback (Handler handler)
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_fallback = std::move (handler);
}

// Returns a copy, so the caller can go through it while connections add to the log.
std::vector<HttpRequest> LocalHttpServer::requests() const
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    return m_log;
}

int LocalHttpServer::requestCount (const juce::String& path) const
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    return int (std::count_if (m_log.begin(), m_log.end(), [&] (const HttpRequest& r) { return r.path == path; }));
}

void LocalHttpServer::clearRequests()
{
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_log.clear();
}

// Counts before it checks the time, so requests already logged are found even with a time-out of
// 0. Since logging comes before the reply, true doesn't mean that the client has its answer.
bool LocalHttpServer::waitForRequests (const juce::String& path, int count, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    while (requestCount (path) < count)
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return true;
}

// A wait of 50 ms sleeps 20, 20 and 10. False means the server is stopping and the caller should
// give up; a wait of 0 only asks that question.
bool LocalHttpServer::waitInSlices (int milliseconds) const
{
    for (int waited = 0; waited < milliseconds; waited += kSliceMs)
    {
        if (m_stopping)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (juce::jmin (kSliceMs, milliseconds - waited)));
    }
    return ! m_stopping;
}

void LocalHttpServer::acceptLoop()
{
    while (! m_stopping)
    {
        // A bare accept could block past stop; the time-out brings the loop back to test
        // m_stopping.
        pollfd descriptor { m_listenSocket, POLLIN, 0 };
        if (::poll (&descriptor, 1, kSliceMs) <= 0)
            continue;

        const int socket = ::accept4 (m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;

        // A client that sends nothing fails its read after 10 seconds and doesn't hold its thread
        // until the server stops.
        timeval timeout { 10, 0 };
        ::setsockopt (socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof (timeout));

        const std::lock_guard<std::mutex> lock (m_mutex);
        // Listed before its thread exists, so the removal at the end of serveConnection finds it.
        // Finished threads stay in m_connectionThreads until stop joins them.
        m_openSockets.push_back (socket);
        m_connectionThreads.emplace_back ([this, socket] { serveConnection (socket); });
    }
}

void LocalHttpServer::serveConnection (int socket)
{
    SSL* ssl = nullptr;
    bool usable = true;

    unsigned char first = 0;
    // Peeking leaves the byte in the socket, where SSL_accept or readRequest still needs it.
    const auto peeked = ::recv (socket, &first, 1, MSG_PEEK);
    const bool tls = peeked == 1 && first == 0x16; // a TLS handshake record

    // A silent client, or a TLS one when no certificate is loaded, gets no reply but still goes
    // through the clean-up below.
    if (peeked != 1 || (tls && m_tls == nullptr))
        usable = false;
    else if (tls)
    {
        ssl = SSL_new (m_tls->context);
        SSL_set_fd (ssl, socket);
        if (SSL_accept (ssl) != 1)
        {
            // A client that refuses the certificate during the handshake is counted here and never
            // reaches the request log.
            ++m_failedHandshakes;
            ERR_clear_error();
            usable = false;
        }
    }

    {
        // This block ends the TLS session before the socket is closed below.
        Connection connection (socket, ssl);
        HttpRequest request;
        request.tls = tls;

        if (usable && readRequest (connection, request))
        {
            {
                const std::lock_guard<std::mutex> lock (m_mutex);
                // Logged before the handler runs, so a request counts even if its reply is
                // delayed, cut short or withheld.
                m_log.push_back (request);
            }

            const auto response = answer (request);

            if (! response.closeWithoutReply && waitInSlices (response.delayBeforeReplyMs))
            {
                juce::String head;
                head << "HTTP/1.1 " << response.status << " " << reasonPhrase (response.status) << "\r\n"
                     << "Content-Type: " << response.contentType << "\r\n"
                     << "Content-Length: " << (juce::int64) response.body.getSize() << "\r\n"
                     << "Connection: close\r\n";
                for (const auto& [name, value] : response.headers)
                    head << name << ": " << value << "\r\n";
                head << "\r\n";

                size_t bodyBytes = response.body.getSize();
                // Only the bytes sent shrink, not the Content-Length: a 100-byte body cut at 40
                // announces 100 and sends 40, so the client sees the connection end early. A
                // negative value sends the whole body.
                if (response.truncateBodyAt >= 0)
                    bodyBytes = juce::jmin (bodyBytes, size_t (response.truncateBodyAt));

                // The headers go out on their own, so during a stall the client has them without
                // the body. If the server stops meanwhile, the body is not sent.
                if (connection.write (head.toRawUTF8(), head.getNumBytesAsUTF8())
                    && waitInSlices (response.stallAfterHeadersMs))
                    connection.write (response.body.getData(), bodyBytes);
            }
        }
    }

    // Removal and close happen under one lock, so stop finds only sockets that are still open,
    // never a number the system has given out again.
    const std::lock_guard<std::mutex> lock (m_mutex);
    m_openSockets.erase (std::remove (m_openSockets.begin(), m_openSockets.end(), socket), m_openSockets.end());
    ::close (socket);
}

HttpResponse LocalHttpServer::answer (const HttpRequest& request)
{
    // Copied under the lock and called outside it, so a handler may use the server's own methods,
    // such as requests, without deadlock, and a slow one doesn't hold up other connections.
    Handler handler;
    {
        const std::lock_guard<std::mutex> lock (m_mutex);
        auto found = m_routes.find ({ request.method, request.path });
        // An exact method goes before "*", and the fallback comes last: a GET to a path routed
        // only for POST ends at the fallback.
        if (found == m_routes.end())
            found = m_routes.find ({ "*", request.path });
        handler = found != m_routes.end() ? found->second : m_fallback;
    }
    return handler ? handler (request) : HttpResponse::text (404, "not found", "text/plain");
}
} // namespace riffolo::test
