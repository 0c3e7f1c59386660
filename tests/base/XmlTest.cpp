/*
 * Exercises an XML reader in two forms: Parse and ParseFile return a whole JUCE tree, while
 * ReadFile reports elements as events and hands over chosen ones as finished trees. The tests
 * compare results with JUCE's own parser, feed in broken, very deep and self-multiplying
 * documents, and try the limits for depth and size. Failure shows as a null tree or as false, with
 * a reason in the optional error text. Tests that need files create them in a TempFolder.
 */
#include "base/CHVLXml.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using riffolo::test::TempFolder;

namespace
{
std::unique_ptr<juce::XmlElement> parseBytes (const std::string& bytes, juce::String* error = nullptr)
{
    // Passing the length lets zero bytes inside the input reach the parser.
    return CHVLXml::Parse (bytes.data(), bytes.size(), error);
}
} // namespace

TEST (Xml, BuildsTheTreeTheFrameworkParserBuilds)
{
    const auto text = juce::String::fromUTF8 ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!-- a comment -->\n"
                              "<Library Version=\"3.09.0\">\n"
                              "  <List Name=\"Songs &amp; more\" ID=\"0f\">\n"
                              "    <Item Name=\"K\xc3\xa4se\"/>\n"
                              "    <Text>one <![CDATA[<two>]]> three</Text>\n"
                              "    <?pi ignored?>\n"
                              "  </List>\n"
                              "</Library>\n");
    auto ours = CHVLXml::Parse (text);
    auto theirs = juce::parseXML (text);
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (theirs, nullptr);
    EXPECT_EQ (ours->toString(), theirs->toString());
    // The CDATA section joins the text around it, and its angle brackets count as plain
    // characters.
    EXPECT_EQ (ours->getChildByName ("List")->getChildByName ("Text")->getAllSubText(), "one <two> three");
}

// A value equal to the last one read for the same attribute shares its text: each element still
// reads its own value, and changing one leaves the others as read.
TEST (Xml, RepeatedAttributeValuesReadAsWritten)
{
    auto root = parseBytes ("<L><I T=\"a\" N=\"a\"/><I T=\"a\" N=\"\"/><I T=\"ab\"/><I T=\"\" N=\"a\"/>"
                            "<I T=\"ab\" N=\"ab\"/><I T=\"a\"/><I T=\"c\" N=\"c\"/><I T=\"c\" N=\"d\"/></L>");
    ASSERT_NE (root, nullptr);
    // A missing attribute reads as an empty text, so the rows for N="" and for no N look the same.
    const char* expected[][2] = { { "a", "a" }, { "a", "" }, { "ab", "" }, { "", "a" }, { "ab", "ab" }, { "a", "" },
                                  { "c", "c" }, { "c", "d" } };
    ASSERT_EQ (root->getNumChildElements(), 8);

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (root->getChildElement (i)->getStringAttribute ("T"), expected[i][0]) << i;
        EXPECT_EQ (root->getChildElement (i)->getStringAttribute ("N"), expected[i][1]) << i;
    }

    root->getChildElement (0)->setAttribute ("T", "changed");
    EXPECT_EQ (root->getChildElement (1)->getStringAttribute ("T"), "a");
}

TEST (Xml, RefusesBrokenAndHostileInputsWithoutHangingOrOverreading)
{
    // A reader that called itself for each level could run out of stack on these 100000 open tags.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i)
            s += "<a>";
        return s;
    }();
    // Each entity repeats the one before it ten times: a is 10 characters, b is 100, and h is 100
    // million. The eight references in the body would make 800 million characters out of a few
    // hundred bytes.
    const std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                               "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                               "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]><l>&h;&h;&h;&h;&h;&h;&h;&h;</l>";
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><l>&x;</l>";
    // The explicit length of 8 keeps the zero byte and the closing tag in the last input; without
    // it the string would end after "<a>".
    const std::vector<std::string> cases {
        "", "   ", "<a><?x?>y</a", "<a><b (<?x?>/>", "<a>&#x", std::string ("<a\xff>", 4), "<a>", "<a></b>",
        "<a x=\"1\" x=\"2\"/>", "text only", deep, laughs, std::string ("<a>\0</a>", 8),
    };
    for (const auto& input : cases)
    {
        juce::String error;
        EXPECT_EQ (parseBytes (input, &error), nullptr) << input.substr (0, 40);
        EXPECT_TRUE (error.isNotEmpty());
    }

    // An external entity is never fetched: the reference stays unexpanded or the document is refused.
    if (auto xml = parseBytes (external))
    {
        EXPECT_FALSE (xml->getAllSubText().contains ("root:"));
    }

    // Well-formed inputs that make the framework's parser spin are fine here.
    auto pi = parseBytes ("<a><?x?>y</a>");
    ASSERT_NE (pi, nullptr);
    EXPECT_EQ (pi->getAllSubText(), "y");
}

TEST (Xml, DepthAndSizeLimits)
{
    CHVLXml::Limits limits;
    // The root counts as level 1, so c at level 3 is accepted and d at level 4 is refused.
    limits.maxDepth = 3;
    EXPECT_NE (CHVLXml::Parse ("<a><b><c/></b></a>", nullptr, limits), nullptr);
    EXPECT_EQ (CHVLXml::Parse ("<a><b><c><d/></c></b></a>", nullptr, limits), nullptr);

    // Back to the defaults, so that the depth limit plays no part in the size check. The two
    // inputs are 7 and 17 bytes long, on either side of 10.
    limits = {};
    limits.maxBytes = 10;
    EXPECT_NE (CHVLXml::Parse ("<a></a>", nullptr, limits), nullptr);
    EXPECT_EQ (CHVLXml::Parse ("<a>0123456789</a>", nullptr, limits), nullptr);
}

TEST (Xml, ReadsOnlyRegularFiles)
{
    TempFolder folder;
    auto file = folder.get().getChildFile ("doc.xml");
    ASSERT_TRUE (file.replaceWithText ("<Preferences><View Width=\"12\"/></Preferences>"));
    auto xml = CHVLXml::ParseFile (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByName ("View")->getIntAttribute ("Width"), 12);

    juce::String error;
    EXPECT_EQ (CHVLXml::ParseFile (folder.get().getChildFile ("missing.xml"), &error), nullptr);
    EXPECT_EQ (CHVLXml::ParseFile (folder.get(), &error), nullptr);

    const auto fifo = folder.get().getChildFile ("fifo.xml");
    // Opening a FIFO for reading normally waits for a writer, and none exists here. The file type
    // must be noticed without such a wait, or the test would hang.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (CHVLXml::ParseFile (fifo, &error), nullptr);
    EXPECT_EQ (error, "not a regular file");

    // A UTF-16 document with its byte-order mark reads like any other.
    const auto utf16 = folder.get().getChildFile ("utf16.xml");
    {
        // The block closes the stream, so the text is on disk before it is parsed.
        juce::FileOutputStream out (utf16);
        out.writeText (juce::String::fromUTF8 ("<a n=\"\xc3\xa9\"/>"), true, true, nullptr);
    }
    xml = CHVLXml::ParseFile (utf16);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("n"), juce::String::fromUTF8 ("\xc3\xa9"));
}

namespace
{
// Takes "keep" elements whole and logs everything else as events.
struct EventLog final : CHVLXml::EventReader
{
    juce::StringArray log;

    bool startElement (const juce::Identifier& name, const Attributes& attributes) override
    {
        auto line = "<" + name.toString();
        for (const auto& [attribute, value] : attributes)
            line << " " << attribute->toString() << "=" << juce::String::fromUTF8 (value);
        log.add (line);
        // Returning true asks for the element as a finished tree: its children then cause no
        // events, and wholeElement follows in place of endElement.
        return name == juce::Identifier ("keep");
    }
    void wholeElement (std::unique_ptr<juce::XmlElement> element) override
    {
        // One line without the header, so that log entries can be compared as plain text.
        log.add ("whole " + element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    }
    void endElement() override { log.add (">"); }
};
} // namespace

TEST (Xml, EventReadingHandsOverWholeElementsAndFailsLikeParsing)
{
    TempFolder folder;
    const auto file = folder.get().getChildFile ("doc.xml");
    ASSERT_TRUE (file.replaceWithText (juce::String::fromUTF8 (
        "<a x=\"1\">text<b y=\"K\xc3\xa4se &amp; co\"><keep n=\"2\"><c>in</c></keep></b>\n  <keep/></a>")));

    EventLog reader;
    ASSERT_TRUE (CHVLXml::ReadFile (file, reader));
    // Text outside kept elements is not reported, nor is the c inside the first keep. The first
    // ">" closes b and the last one closes a; the keep elements get none.
    EXPECT_EQ (reader.log.joinIntoString ("|"),
               juce::String::fromUTF8 ("<a x=1|<b y=K\xc3\xa4se & co|<keep n=2|whole <keep n=\"2\"><c>in</c></keep>|>|<keep|whole <keep/>|>"));

    // Depth counts open events and whole elements together; broken files fail as they do for Parse.
    CHVLXml::Limits limits;
    // The levels a, b and keep use up the limit, so c breaks it from inside a whole element.
    limits.maxDepth = 3;
    ASSERT_TRUE (file.replaceWithText ("<a><b><keep><c/></keep></b></a>"));
    EventLog deep;
    juce::String error;
    EXPECT_FALSE (CHVLXml::ReadFile (file, deep, &error, limits));
    EXPECT_TRUE (error.contains ("nested"));

    for (const auto* broken : { "", "<a><b>", "<a><keep x=\"1\" x=\"2\"/></a>" })
    {
        ASSERT_TRUE (file.replaceWithText (broken));
        EventLog log;
        EXPECT_FALSE (CHVLXml::ReadFile (file, log)) << broken;
    }
    EventLog none;
    EXPECT_FALSE (CHVLXml::ReadFile (folder.get(), none));
}

// Past the names the parser pools, each attribute of an element still keeps its own name, as an
// event and as a whole element; a file read in pieces reads as one.
TEST (Xml, ManyNamesAndLongFilesReadWhole)
{
    TempFolder folder;
    const auto file = folder.get().getChildFile ("doc.xml");
    std::string attributes, expected;
    for (int i = 0; i < 80; ++i)
    {
        // The value equals the number in the name, so a mixed-up name or value shows in the
        // comparison.
        attributes += " n" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
        expected += " n" + std::to_string (i) + "=" + std::to_string (i);
    }

    // The attributes take 700 bytes per element, so 2000 elements make about 1.4 million bytes,
    // above the 1 << 20 checked below.
    constexpr int kCount = 2000;
    std::string text ("<a" + attributes + ">");
    for (int i = 0; i < kCount; ++i)
        text += "<e" + attributes + "/>";
    text += "<keep" + attributes + "/></a>";
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
    ASSERT_GT (file.getSize(), 1 << 20);

    EventLog reader;
    ASSERT_TRUE (CHVLXml::ReadFile (file, reader));
    // One entry for the start of a, two for each e, two for keep (its start and the whole
    // element), and one for the end of a.
    ASSERT_EQ (reader.log.size(), 1 + 2 * kCount + 2 + 1) << reader.log.joinIntoString ("|").getLastCharacters (600);
    EXPECT_EQ (reader.log[0], juce::String ("<a" + expected));
    // The start of element i is entry 1 + 2 * i, because the start of a comes first and each e
    // adds a start and an end.
    EXPECT_EQ (reader.log[1 + 2 * (kCount - 1)], juce::String ("<e" + expected));
    EXPECT_EQ (reader.log[reader.log.size() - 2], juce::String ("whole <keep" + attributes + "/>"));

    auto tree = CHVLXml::ParseFile (file);
    ASSERT_NE (tree, nullptr);
    EXPECT_EQ (tree->getNumChildElements(), kCount + 1);
    // The e elements have indexes 0 to 1999, so index 2000 is the keep element, and n79 is its
    // last attribute.
    EXPECT_EQ (tree->getChildElement (kCount)->getStringAttribute ("n79"), "79");
}
