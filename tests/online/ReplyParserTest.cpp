/*
 * Feeds reply text through the static ParseReply and checks what a parser built on the resulting
 * tree reports. ParseReply yields an owned XML tree, or null for a body it rejects, and the parser
 * accepts either as a raw pointer. Status codes, messages and search results are then read from
 * the parser alone, in some tests after the tree has been destroyed.
 */
#include "online/CRFRiffoloNetAPIParser.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // The length is in UTF-8 bytes, not characters, and leaves out the terminating zero.
    return CRFRiffoloNetAPIParser::ParseReply (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

TEST (ReplyParser, StatusOfEachSection)
{
    struct Case { const char* reply; int auth; int post; const char* version; };
    // An absent section reads as 403, while a section that is there without a numeric status reads
    // as 0.
    const Case cases[] = {
        { nullptr, 403, 403, "" },
        { "<r version=\"1.0.0.0\"><auth status=\"202\" message=\"ok\"/></r>", 202, 403, "1.0.0.0" },
        { "<r><auth/></r>", 0, 403, "" },
        { "<r><auth status=\"x\"/></r>", 0, 403, "" },
        { "<r><post status=\"401\"/></r>", 403, 401, "" },
        { "<auth status=\"202\"/>", 403, 403, "" },                      // only children count
        { "<r><post status=\"201\"/><post status=\"400\"/></r>", 403, 201, "" }, // the first decides
    };
    for (const auto& c : cases)
    {
        const auto reply = c.reply != nullptr ? parse (c.reply) : nullptr;
        // A failed parse would also give 403 for both sections, so it must stop the test here and
        // not pass as a missing section.
        ASSERT_TRUE (c.reply == nullptr || reply != nullptr) << c.reply;
        CRFRiffoloNetAPIParser parser (reply.get());
        EXPECT_EQ (parser.authStatus(), c.auth) << (c.reply ? c.reply : "null");
        EXPECT_EQ (parser.postStatus(), c.post) << (c.reply ? c.reply : "null");
        EXPECT_EQ (parser.apiVersion(), c.version);
    }
}

TEST (ReplyParser, MessagesAndSearchResultsOutliveTheReply)
{
    auto reply = parse ("<r><auth status=\"401\" message=\"bad\"/><search><results><items><Item Name=\"a\"/><x/></items></results></search></r>");
    CRFRiffoloNetAPIParser parser (reply.get());
    // Destroying the tree first proves that the parser keeps its own copies.
    reply.reset();
    EXPECT_EQ (parser.authMessage(), "bad");
    EXPECT_EQ (parser.postMessage(), "");
    ASSERT_NE (parser.searchResults(), nullptr);
    // The unknown x element counts too: children of items are not filtered by tag.
    EXPECT_EQ (parser.searchResults()->getNumChildElements(), 2);

    for (const char* partial : { "<r/>", "<r><search/></r>", "<r><search><results/></search></r>" })
        EXPECT_EQ (CRFRiffoloNetAPIParser (parse (partial).get()).searchResults(), nullptr) << partial;
}

TEST (ReplyParser, BodiesThatAreNotAReplyParseToNothing)
{
    const std::string bad[] = {
        "", "<html><body>502 Bad Gateway", "<a><?x?>y</a", "<a>&#x", "\xff\xfe<a/>", "<a>\xc3</a>",
        std::string (3000, '<'), // not a document
    };
    for (const auto& text : bad)
        EXPECT_EQ (CRFRiffoloNetAPIParser::ParseReply (text.data(), text.size()), nullptr) << text.substr (0, 40);

    // Well-formed XML, so it is the depth of 1000 nested elements that must be refused.
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<a>";
    for (int i = 0; i < 1000; ++i)
        deep += "</a>";
    EXPECT_EQ (CRFRiffoloNetAPIParser::ParseReply (deep.data(), deep.size()), nullptr);

    // The two tags add 7 bytes to the padding, which puts the body just over the limit.
    std::string huge = "<r>" + std::string (CRFOnLineRequest::kMaxReplyBytes, ' ') + "</r>";
    EXPECT_EQ (CRFRiffoloNetAPIParser::ParseReply (huge.data(), huge.size()), nullptr);
}

TEST (ReplyParser, TagsCountOnlyInTheirOwnLetterCase)
{
    struct Case { const char* reply; int auth; int post; bool results; };
    // A tag in the wrong case is skipped, not taken as a match: Auth with 202 is passed over and
    // the later auth gives 401. The oversized status is 2^32 + 202 and must clamp to the largest
    // int.
    const Case cases[] = {
        { "<r><AUTH status=\"202\"/></r>", 403, 403, false },
        { "<r><Auth status=\"202\"/><auth status=\"401\"/></r>", 401, 403, false },
        { "<r><POST status=\"201\"/></r>", 403, 403, false },
        { "<r><auth status=\"4294967498\"/></r>", 2147483647, 403, false }, // wraps to 202 when read unchecked
        { "<r><Search><results><items/></results></Search></r>", 403, 403, false },
        { "<r><search><Results><items/></Results></search></r>", 403, 403, false },
        { "<r><search><results><ITEMS/><items/></results></search></r>", 403, 403, true },
    };
    for (const auto& c : cases)
    {
        // The temporary tree dies at the end of this statement, so the checks below read only what
        // the parser kept.
        CRFRiffoloNetAPIParser parser (parse (c.reply).get());
        EXPECT_EQ (parser.authStatus(), c.auth) << c.reply;
        EXPECT_EQ (parser.postStatus(), c.post) << c.reply;
        EXPECT_EQ (parser.searchResults() != nullptr, c.results) << c.reply;
    }
}
