/*
 * Copies a feed's XML tree and indexes its items once, so that later lookups by position need no
 * walk over the channel. The public getters pass through itemAt and firstChild, which hand null
 * along instead of failing, and the last step turns null into "".
 */
#include "update/checker/CRssParser.h"

// The deep copy lets the caller delete root right after construction.
CRssParser::CRssParser (const juce::XmlElement* root)
    : m_pRoot (root != nullptr ? std::make_unique<juce::XmlElement> (*root) : createBasicRss())
{
    // m_pChannel and m_apItems point into the tree m_pRoot owns. Attributes may change later, but
    // adding or removing items, or replacing m_pRoot, would leave these pointers stale.
    m_pChannel = firstChild (m_pRoot.get(), "channel");
    if (m_pChannel != nullptr)
        for (auto* child : m_pChannel->getChildIterator())
            if (child->getTagName() == "item")
                m_apItems.push_back (child);
}

// Takes a const parent yet returns a child that can be changed; a null parent gives null, so calls
// can be chained without checks.
juce::XmlElement* CRssParser::firstChild (const juce::XmlElement* parent, const juce::String& name)
{
    if (parent != nullptr)
        for (auto* child : parent->getChildIterator())
            if (child->getTagName() == name)
                return child;
    return nullptr;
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
    return m_pChannel;
}

juce::XmlElement* CRssParser::itemAt (int index) const
{
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    return index >= 0 && (size_t) index < m_apItems.size() ? m_apItems[(size_t) index] : nullptr;
}

juce::String CRssParser::childText (const juce::XmlElement* parent, const juce::String& name)
{
    auto* child = firstChild (parent, name);
    // getAllSubText also gathers text from nested elements, so markup inside a description loses
    // its tags but keeps its words.
    return child != nullptr ? child->getAllSubText() : juce::String();
}

juce::String CRssParser::enclosureAttribute (int index, const juce::String& attribute) const
{
    auto* item = itemAt (index);
    auto* enclosure = firstChild (item, "enclosure");
    return enclosure != nullptr ? enclosure->getStringAttribute (attribute) : juce::String();
}

juce::String CRssParser::itemTitleAt (int index) const { return childText (itemAt (index), "title"); }
juce::String CRssParser::itemDescriptionAt (int index) const { return childText (itemAt (index), "description"); }
juce::String CRssParser::itemCategoryAt (int index) const { return childText (itemAt (index), "category"); }
juce::String CRssParser::itemPubDateAt (int index) const { return childText (itemAt (index), "pubDate"); }
juce::String CRssParser::itemEnclosureUrlAt (int index) const { return enclosureAttribute (index, "url"); }
// The prefix is part of the attribute's literal name here; no namespace is resolved, so a feed
// that binds another prefix reads as "".
juce::String CRssParser::itemEnclosureVersionAt (int index) const { return enclosureAttribute (index, "sparkle:version"); }
juce::String CRssParser::itemEnclosureLengthAt (int index) const { return enclosureAttribute (index, "length"); }

int CRssParser::numItems() const
{
    return (int) m_apItems.size();
}

juce::String CRssParser::channelTitle() const { return childText (channel(), "title"); }
juce::String CRssParser::channelLink() const { return childText (channel(), "link"); }
juce::String CRssParser::channelDescription() const { return childText (channel(), "description"); }
