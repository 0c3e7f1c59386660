#include "update/checker/CRssParser.h"

CRssParser::CRssParser (const juce::XmlElement* root)
    : m_pRoot (root != nullptr ? std::make_unique<juce::XmlElement> (*root) : createBasicRss())
{
}

std::unique_ptr<juce::XmlElement> CRssParser::createBasicRss()
{
    auto rss = std::make_unique<juce::XmlElement> ("rss");
    rss->setAttribute ("version", "2.0");
    rss->createNewChildElement ("channel");
    return rss;
}

juce::XmlElement* CRssParser::channel() const
{
    return m_pRoot->getChildByName ("channel");
}

juce::XmlElement* CRssParser::itemAt (int index) const
{
    auto* feedChannel = channel();
    if (feedChannel == nullptr || index < 0)
        return nullptr;
    for (auto* item : feedChannel->getChildWithTagNameIterator ("item"))
        if (index-- == 0)
            return item;
    return nullptr;
}

juce::String CRssParser::childText (const juce::XmlElement* parent, const juce::String& name)
{
    if (parent == nullptr)
        return {};
    auto* child = parent->getChildByName (name);
    return child != nullptr ? child->getAllSubText() : juce::String();
}

juce::String CRssParser::enclosureAttribute (int index, const juce::String& attribute) const
{
    auto* item = itemAt (index);
    auto* enclosure = item != nullptr ? item->getChildByName ("enclosure") : nullptr;
    return enclosure != nullptr ? enclosure->getStringAttribute (attribute) : juce::String();
}

juce::String CRssParser::itemTitleAt (int index) const { return childText (itemAt (index), "title"); }
juce::String CRssParser::itemDescriptionAt (int index) const { return childText (itemAt (index), "description"); }
juce::String CRssParser::itemCategoryAt (int index) const { return childText (itemAt (index), "category"); }
juce::String CRssParser::itemPubDateAt (int index) const { return childText (itemAt (index), "pubDate"); }
juce::String CRssParser::itemEnclosureUrlAt (int index) const { return enclosureAttribute (index, "url"); }
juce::String CRssParser::itemEnclosureVersionAt (int index) const { return enclosureAttribute (index, "sparkle:version"); }
juce::String CRssParser::itemEnclosureLengthAt (int index) const { return enclosureAttribute (index, "length"); }

int CRssParser::numItems() const
{
    auto* feedChannel = channel();
    int count = 0;
    if (feedChannel != nullptr)
        for (auto* item : feedChannel->getChildWithTagNameIterator ("item"))
            count += item != nullptr ? 1 : 0;
    return count;
}

juce::String CRssParser::channelTitle() const { return childText (channel(), "title"); }
juce::String CRssParser::channelLink() const { return childText (channel(), "link"); }
juce::String CRssParser::channelDescription() const { return childText (channel(), "description"); }
