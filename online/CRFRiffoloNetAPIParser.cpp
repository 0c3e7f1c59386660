#include "online/CRFRiffoloNetAPIParser.h"

#include "base/CHVLXml.h"

CRFRiffoloNetAPIParser::CRFRiffoloNetAPIParser (const juce::XmlElement* reply)
    : m_xml (reply != nullptr ? juce::XmlElement (*reply) : juce::XmlElement ("dummy"))
{
}

juce::String CRFRiffoloNetAPIParser::apiVersion() { return m_xml.getStringAttribute ("version"); }

int CRFRiffoloNetAPIParser::getStatus (const juce::String& section)
{
    const auto* child = m_xml.getChildByName (section);
    return child != nullptr ? child->getStringAttribute ("status").getIntValue() : kStatusNoAnswer;
}

juce::String CRFRiffoloNetAPIParser::getMessage (const juce::String& section)
{
    const auto* child = m_xml.getChildByName (section);
    return child != nullptr ? child->getStringAttribute ("message") : juce::String();
}

juce::XmlElement* CRFRiffoloNetAPIParser::searchResults()
{
    auto* search = m_xml.getChildByName ("search");
    auto* results = search != nullptr ? search->getChildByName ("results") : nullptr;
    return results != nullptr ? results->getChildByName ("items") : nullptr;
}

std::unique_ptr<juce::XmlElement> CRFRiffoloNetAPIParser::ParseReply (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    CHVLXml::Limits limits;
    limits.maxBytes = CRFOnLineRequest::kMaxReplyBytes;
    limits.maxDepth = kMaxReplyDepth;
    return CHVLXml::Parse (data, size, nullptr, limits);
}
