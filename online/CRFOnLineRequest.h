#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// One HTTP(S) exchange with the online service through libcurl: connection and read time-outs from
// CRFOnLineService, TLS always verified (against the configured authorities when set), a size limit on
// the reply, and a cancel test polled while it waits so no thread ever stays stuck in the network.
// The read time-out counts from the last byte sent or received. A request that carries the
// account's token only goes over HTTPS and never follows a redirect; other GETs follow up to five,
// each to an address IsAllowedRedirect accepts, or fail.
// Blocking; any thread, one request per call.
class CRFOnLineRequest
{
public:
    static constexpr size_t kMaxReplyBytes = size_t (8) << 20;

    struct Result
    {
        bool completed = false; // a whole reply arrived (any HTTP status)
        long httpStatus = 0;
        juce::MemoryBlock body;
        juce::String error;     // why it did not complete, for logs
    };

    // True asks a running request to give up; polled about every 100 ms at most a second apart.
    using CancelTest = std::function<bool()>;

    // headerBlock holds one "Name: value" per line. With a form body the request is a POST.
    static Result Perform (const juce::URL& url, const juce::String& headerBlock, bool carriesToken,
                           const juce::String* formBody = nullptr, const CancelTest& cancelled = {});

    // https to any host, plain http only to this computer.
    static bool IsAllowedRedirect (const juce::String& target);

private:
    // One exchange; a redirect's target lands in redirect (when given) and the result is then not completed.
    static Result performOnce (const juce::String& address, const juce::String& headerBlock, bool carriesToken,
                               const juce::String* formBody, const CancelTest& cancelled, juce::String* redirect);
};
