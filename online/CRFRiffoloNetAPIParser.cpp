/*
 * Reads status, message and search items from a private copy of a reply, finding sections by exact
 * tag name, and turns raw reply bytes into XML within fixed limits.
 */
#include "online/CRFRiffoloNetAPIParser.h"

#include "base/CHVLNumber.h"
#include "base/CHVLXml.h"

// Null becomes an element without children, so the getters need no null check: getStatus then
// gives 403 and getMessage an empty string.
CRFRiffoloNetAPIParser::CRFRiffoloNetAPIParser (const juce::XmlElement* reply)
    : m_xml (reply != nullptr ? juce::XmlElement (*reply) : juce::XmlElement ("dummy"))
{
}

juce::String CRFRiffoloNetAPIParser::apiVersion() { return m_xml.getStringAttribute ("version"); }

// Accepts a null parent, which lets searchResults chain three lookups and get null if any level is
// missing.
juce::XmlElement* CRFRiffoloNetAPIParser::ExactChild (const juce::XmlElement* parent, const juce::String& tag)
{
    if (parent != nullptr)
        for (auto* child : parent->getChildIterator())
            if (child->getTagName() == tag)
                return child;
    return nullptr;
}

int CRFRiffoloNetAPIParser::getStatus (const juce::String& section)
{
    const auto* child = ExactChild (&m_xml, section);
    return child != nullptr ? CHVLNumber::ReadInt (child->getStringAttribute ("status")) : kStatusNoAnswer;
}

juce::String CRFRiffoloNetAPIParser::getMessage (const juce::String& section)
{
    const auto* child = ExactChild (&m_xml, section);
    return child != nullptr ? child->getStringAttribute ("message") : juce::String();
}

juce::XmlElement* CRFRiffoloNetAPIParser::searchResults()
{
    return ExactChild (ExactChild (ExactChild (&m_xml, "search"), "results"), "items");
}

std::unique_ptr<juce::XmlElement> CRFRiffoloNetAPIParser::ParseReply (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    CHVLXml::Limits limits;
    // The same limit as the download, so a body that was accepted there is not refused here for
    // its size.
    limits.maxBytes = CRFOnLineRequest::kMaxReplyBytes;
    limits.maxDepth = kMaxReplyDepth;
    return CHVLXml::Parse (data, size, nullptr, limits);
}
