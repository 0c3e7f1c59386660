#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace riffolo::test
{
// One request as the server read it. Header names are kept in lower case; a name written with blanks
// before its colon ("User-Agent : x") is read like "User-Agent: x".
struct HttpRequest
{
    juce::String method;
    juce::String path;  // without the query
    juce::String query; // as sent, without "?"
    std::vector<std::pair<juce::String, juce::String>> headers;
    juce::MemoryBlock body;
    bool tls = false;

    juce::String header (const juce::String& name) const;    // the first of that name, or empty
    bool hasHeader (const juce::String& name) const;
    juce::String queryParameter (const juce::String& name) const; // percent- and plus-decoded
    bool hasQueryParameter (const juce::String& name) const;
    juce::String formParameter (const juce::String& name) const;  // from a form-encoded body
    juce::String bodyText() const { return body.toString(); }
};

// What a handler answers, and how the server misbehaves on request.
struct HttpResponse
{
    int status = 200;
    juce::String contentType = "text/xml; charset=utf-8";
    juce::MemoryBlock body;
    std::vector<std::pair<juce::String, juce::String>> headers; // extra header lines

    int delayBeforeReplyMs = 0;  // waits (in slices, so stop() stays quick) before answering
    int stallAfterHeadersMs = 0; // sends the header block, then waits before the body
    bool closeWithoutReply = false;
    int truncateBodyAt = -1;     // announces the whole body, sends this many bytes and closes

    static HttpResponse text (int status, const juce::String& body,
                              const juce::String& contentType = "text/xml; charset=utf-8");
    static HttpResponse redirect (const juce::String& location);
};

// A self-signed certificate with its key, written as PEM files a test hands to the server and, as the
// trusted authority, to the client under test.
struct TestCertificate
{
    juce::String commonName = "127.0.0.1";
    juce::StringArray ipAddresses { "127.0.0.1" };
    juce::StringArray dnsNames { "localhost" };
    int validFromDays = -1; // relative to now
    int validToDays = 30;

    // False when OpenSSL could not make or write it.
    bool write (const juce::File& certificatePem, const juce::File& keyPem) const;
};

// A small HTTP and HTTPS server on 127.0.0.1 for tests: one port chosen free at start, serving plain
// HTTP and TLS on the same port (the first byte tells them apart), routes by method and exact path,
// and a log of every request it read. One connection per request. Handlers run on the connection's
// own thread; routes are set before start().
class LocalHttpServer
{
public:
    using Handler = std::function<HttpResponse (const HttpRequest&)>;

    LocalHttpServer();
    ~LocalHttpServer();

    // TLS is offered when a certificate and key are given. False when the socket or TLS setup failed.
    bool start (const juce::File& certificatePem = {}, const juce::File& keyPem = {});
    // Closes the socket, cuts every open connection and joins every thread. Idempotent.
    void stop();

    int port() const noexcept { return m_port; }
    juce::String hostAndPort() const { return "127.0.0.1:" + juce::String (m_port); }
    juce::String url (bool tls, const juce::String& pathAndQuery) const;

    // A method of "*" matches any method. Without a route the fallback answers, or 404.
    void route (const juce::String& method, const juce::String& path, Handler handler);
    void setFallback (Handler handler);

    std::vector<HttpRequest> requests() const;
    int requestCount (const juce::String& path) const;
    void clearRequests();
    // Waits up to timeoutMs for the count of requests to the path to reach count.
    bool waitForRequests (const juce::String& path, int count, int timeoutMs) const;
    // Connections that ended in a failed TLS handshake (for example a client that refused the certificate).
    int failedHandshakes() const noexcept { return m_failedHandshakes.load(); }

private:
    struct Tls;
    void acceptLoop();
    void serveConnection (int socket);
    HttpResponse answer (const HttpRequest& request);
    bool waitInSlices (int milliseconds) const;

    std::unique_ptr<Tls> m_tls;
    int m_listenSocket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_failedHandshakes { 0 };
    std::thread m_acceptThread;

    mutable std::mutex m_mutex; // guards everything below
    std::map<std::pair<juce::String, juce::String>, Handler> m_routes;
    Handler m_fallback;
    std::vector<HttpRequest> m_log;
    std::vector<std::thread> m_connectionThreads;
    std::vector<int> m_openSockets;

    JUCE_DECLARE_NON_COPYABLE (LocalHttpServer)
};
} // namespace riffolo::test
