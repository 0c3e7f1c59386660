// A reply of the online service as the client reads it: the body parsed within the reply limits,
// every section read, the search result built from it.
#include "online/CRFOnLine.h"
#include "online/CRFRiffoloNetAPIParser.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto reply = CRFRiffoloNetAPIParser::ParseReply (data, size);
    CRFRiffoloNetAPIParser parser (reply.get());
    parser.apiVersion();
    parser.authStatus();
    parser.authMessage();
    parser.postStatus();
    parser.postMessage();
    const auto library = CRFOnLine::CreateSearchResult (juce::Uuid(), reply.get(), "words");
    library->toString();
    return 0;
}
