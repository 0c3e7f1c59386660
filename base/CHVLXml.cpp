#include "base/CHVLXml.h"

#include <expat.h>

#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace CHVLXml
{
namespace
{
class TreeBuilder
{
public:
    TreeBuilder (XML_Parser parser, int maxDepth, EventReader* reader = nullptr)
        : m_parser (parser), m_maxDepth (maxDepth), m_reader (reader)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler (parser, &TreeBuilder::onText);
    }

    std::unique_ptr<juce::XmlElement> takeRoot() { return std::move (m_root); }
    const juce::String& failure() const { return m_failure; }
    bool sawElement() const noexcept { return m_sawElement; }

private:
    static void onStart (void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<TreeBuilder*> (self)->start (name, attributes);
    }
    static void onEnd (void* self, const XML_Char*) { static_cast<TreeBuilder*> (self)->end(); }
    static void onText (void* self, const XML_Char* text, int length)
    {
        static_cast<TreeBuilder*> (self)->m_text.append (text, (size_t) length);
    }

    void fail (const juce::String& why)
    {
        m_failure = why;
        XML_StopParser (m_parser, XML_FALSE);
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        if ((int) m_open.size() + m_eventDepth >= m_maxDepth)
            return fail ("nested deeper than " + juce::String (m_maxDepth) + " elements");

        const auto* tag = nameFor (name);
        if (tag == nullptr)
            return fail ("unsupported element name");

        // An unpooled tag is held apart from the spare, which its attributes' names reuse.
        juce::Identifier spareTag;
        if (tag == &m_spare.id)
        {
            spareTag = *tag;
            tag = &spareTag;
        }

        flushText();

        const bool asEvent = m_reader != nullptr && m_open.empty();
        if (asEvent)
        {
            m_attributes.clear();
            m_known.clear();
            m_eventSpares.clear();
            for (auto attribute = attributes; attribute[0] != nullptr; attribute += 2)
            {
                auto* known = knownName (attribute[0]);
                if (known == nullptr)
                    return fail ("unsupported attribute name");
                // The spare is the next unpooled name's: each of this element's keeps its own.
                if (known == &m_spare)
                    known = &m_eventSpares.emplace_back (m_spare);
                m_attributes.emplace_back (&known->id, attribute[1]);
                m_known.push_back (known);
            }

            m_sawElement = true;
            if (! m_reader->startElement (*tag, m_attributes))
            {
                ++m_eventDepth;
                return;
            }
        }

        // The names of an element that came as an event first are known already. A value that
        // repeats the element's first (a reference to its own identifier) shares it too.
        auto element = std::make_unique<juce::XmlElement> (*tag);
        size_t index = 0;
        juce::String first;
        for (auto attribute = attributes; attribute[0] != nullptr; attribute += 2, ++index)
        {
            auto* known = asEvent ? m_known[index] : knownName (attribute[0]);
            if (known == nullptr)
                return fail ("unsupported attribute name");
            if (index > 0 && std::strcmp (known->lastValue.toRawUTF8(), attribute[1]) != 0
                && std::strcmp (first.toRawUTF8(), attribute[1]) == 0)
                known->lastValue = first;
            element->setAttribute (known->id, valueFor (*known, attribute[1]));
            if (index == 0)
                first = known->lastValue;
        }

        auto* raw = element.get();
        if (m_open.empty())
            m_root = std::move (element);
        else
            m_open.back().children.push_back (std::move (element));
        m_open.push_back ({ raw, {} });
    }

    // Children are attached when their parent closes, from the last, since appending to an
    // XmlElement walks all its children and a large list would take quadratic time.
    void end()
    {
        flushText();
        if (m_open.empty())
        {
            if (m_reader != nullptr && m_eventDepth > 0)
            {
                --m_eventDepth;
                m_reader->endElement();
            }
            return;
        }
        auto& open = m_open.back();
        for (auto child = open.children.rbegin(); child != open.children.rend(); ++child)
            open.element->prependChildElement (child->release());
        m_open.pop_back();

        if (m_reader != nullptr && m_open.empty())
            m_reader->wholeElement (std::move (m_root));
    }

    // Text between tags becomes a text child, as juce::parseXML does; whitespace alone is dropped.
    void flushText()
    {
        if (m_text.empty())
            return;
        // Most text is the indentation between tags: it is dropped before a string is made of it.
        const bool blank = m_text.find_first_not_of (" \t\r\n") == std::string::npos;
        if (m_open.empty() || blank)
        {
            m_text.clear();
            return;
        }
        auto text = juce::String::fromUTF8 (m_text.data(), (int) m_text.size());
        m_text.clear();
        m_open.back().children.emplace_back (juce::XmlElement::createTextElement (text));
    }

    // A document uses few names, each many times: each is checked and pooled once. Each also
    // keeps the last value read for it, which the next equal value shares (a Type, a Place or a
    // version repeats over thousands of items).
    struct KnownName
    {
        std::string text;
        juce::Identifier id;
        juce::String lastValue;
    };

    // Null for a name that is not a valid XML name.
    KnownName* knownName (const XML_Char* name)
    {
        // The first byte rules out most names before the bytes are compared.
        for (auto& known : m_names)
            if (known.text[0] == name[0] && std::strcmp (known.text.c_str(), name) == 0)
                return &known;

        const auto text = juce::String::fromUTF8 (name);
        if (! juce::XmlElement::isValidXmlName (text))
            return nullptr;
        if (m_names.size() >= kMaxKnownNames)
        {
            m_spare = { name, juce::Identifier (text), {} };
            return &m_spare;
        }
        m_names.push_back ({ name, juce::Identifier (text), {} });
        return &m_names.back();
    }

    const juce::Identifier* nameFor (const XML_Char* name)
    {
        auto* known = knownName (name);
        return known != nullptr ? &known->id : nullptr;
    }

    static juce::String valueFor (KnownName& name, const XML_Char* value)
    {
        if (std::strcmp (name.lastValue.toRawUTF8(), value) != 0)
            name.lastValue = juce::String::fromUTF8 (value);
        return name.lastValue;
    }

    static constexpr size_t kMaxKnownNames = 64;
    std::deque<KnownName> m_names; // stable addresses
    KnownName m_spare;

    XML_Parser m_parser;
    const int m_maxDepth;
    EventReader* const m_reader;
    EventReader::Attributes m_attributes;
    std::vector<KnownName*> m_known; // the names of m_attributes
    std::deque<KnownName> m_eventSpares;
    int m_eventDepth = 0; // elements open as events
    bool m_sawElement = false;
    std::unique_ptr<juce::XmlElement> m_root;
    struct Open
    {
        juce::XmlElement* element;
        std::vector<std::unique_ptr<juce::XmlElement>> children; // not yet attached
    };
    std::vector<Open> m_open;
    std::string m_text;
    juce::String m_failure;
};

using ParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)>;

bool report (juce::String* error, const juce::String& why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

juce::String tooLarge (const Limits& limits)
{
    return "larger than " + juce::String ((juce::int64) limits.maxBytes) + " bytes";
}

// What a parse ended with: the builder's or expat's failure, or the tree when no reader took it.
bool finish (XML_Parser parser, XML_Status status, TreeBuilder& builder, juce::String* error, EventReader* reader,
             std::unique_ptr<juce::XmlElement>* tree)
{
    if (builder.failure().isNotEmpty())
        return report (error, builder.failure());
    if (status != XML_STATUS_OK)
        return report (error, juce::String (XML_ErrorString (XML_GetErrorCode (parser))) + " at line "
                                  + juce::String ((juce::int64) XML_GetCurrentLineNumber (parser)));

    if (reader != nullptr)
        return builder.sawElement() || report (error, "no element");

    *tree = builder.takeRoot();
    return *tree != nullptr || report (error, "no element");
}

// Runs expat over the bytes; the builder makes the tree, or passes events to reader when given.
bool run (const char* encoding, const void* data, size_t size, juce::String* error, const Limits& limits,
          EventReader* reader, std::unique_ptr<juce::XmlElement>* tree)
{
    if (size > limits.maxBytes)
        return report (error, tooLarge (limits));
    if (size > (size_t) std::numeric_limits<int>::max())
        return report (error, "too large");

    ParserPtr parser (XML_ParserCreate (encoding), &XML_ParserFree);
    if (parser == nullptr)
        return report (error, "out of memory");

    TreeBuilder builder (parser.get(), limits.maxDepth, reader);
    const auto status = XML_Parse (parser.get(), static_cast<const char*> (data), (int) size, XML_TRUE);
    return finish (parser.get(), status, builder, error, reader, tree);
}

// The same over a regular file no larger than the limit, read in pieces straight into expat's
// buffer: no copy of the whole file is held.
bool runFile (const juce::File& file, juce::String* error, const Limits& limits, EventReader* reader,
              std::unique_ptr<juce::XmlElement>* tree)
{
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return report (error, "cannot be read");
    if (! S_ISREG (info.st_mode))
        return report (error, "not a regular file");
    if ((unsigned long long) info.st_size > limits.maxBytes)
        return report (error, tooLarge (limits));

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return report (error, "cannot be read");

    ParserPtr parser (XML_ParserCreate (nullptr), &XML_ParserFree);
    if (parser == nullptr)
        return report (error, "out of memory");

    TreeBuilder builder (parser.get(), limits.maxDepth, reader);
    constexpr int kPiece = 1 << 16;
    size_t total = 0;

    for (;;)
    {
        auto* buffer = XML_GetBuffer (parser.get(), kPiece);
        if (buffer == nullptr)
            return report (error, "out of memory");

        const auto got = in.read (buffer, kPiece);
        if (got < 0)
            return report (error, "cannot be read");

        // A file that grew since it was checked still stops at the limit.
        total += (size_t) got;
        if (total > limits.maxBytes)
            return report (error, tooLarge (limits));

        const bool last = got == 0;
        const auto status = XML_ParseBuffer (parser.get(), got, last ? XML_TRUE : XML_FALSE);

        if (last || status != XML_STATUS_OK || builder.failure().isNotEmpty())
            return finish (parser.get(), status, builder, error, reader, tree);
    }
}

std::unique_ptr<juce::XmlElement> parseWith (const char* encoding, const void* data, size_t size,
                                             juce::String* error, const Limits& limits)
{
    std::unique_ptr<juce::XmlElement> tree;
    return run (encoding, data, size, error, limits, nullptr, &tree) ? std::move (tree) : nullptr;
}

} // namespace

std::unique_ptr<juce::XmlElement> Parse (const void* data, size_t size, juce::String* error, const Limits& limits)
{
    return parseWith (nullptr, data, size, error, limits);
}

std::unique_ptr<juce::XmlElement> Parse (const juce::String& text, juce::String* error, const Limits& limits)
{
    const auto* utf8 = text.toRawUTF8();
    return parseWith ("UTF-8", utf8, strlen (utf8), error, limits);
}

std::unique_ptr<juce::XmlElement> ParseFile (const juce::File& file, juce::String* error, const Limits& limits)
{
    std::unique_ptr<juce::XmlElement> tree;
    return runFile (file, error, limits, nullptr, &tree) ? std::move (tree) : nullptr;
}

bool ReadFile (const juce::File& file, EventReader& reader, juce::String* error, const Limits& limits)
{
    return runFile (file, error, limits, &reader, nullptr);
}
} // namespace CHVLXml
