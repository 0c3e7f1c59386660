#pragma once

#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

// A read-only view of an RSS 2.0 update feed: items by position among the "item" children of the
// first "channel". Tag names are compared exactly. A missing element, attribute or item reads as "".
// Every access by position takes constant time. Not thread safe; the owner says who calls.
class CRssParser
{
public:
    // Copies root; with none, holds an empty feed (rss version 2.0 with one empty channel).
    explicit CRssParser (const juce::XmlElement* root);
    virtual ~CRssParser() = default;

    virtual juce::String itemTitleAt (int index) const;
    virtual juce::String itemEnclosureUrlAt (int index) const;
    virtual juce::String itemEnclosureVersionAt (int index) const;
    virtual juce::String itemEnclosureLengthAt (int index) const;
    virtual juce::String itemDescriptionAt (int index) const;
    virtual juce::String itemCategoryAt (int index) const;
    virtual juce::String itemPubDateAt (int index) const;

    int numItems() const;
    juce::String channelTitle() const;
    juce::String channelLink() const;
    juce::String channelDescription() const;

    static std::unique_ptr<juce::XmlElement> createBasicRss();

protected:
    juce::XmlElement* channel() const;
    juce::XmlElement* itemAt (int index) const;
    static juce::String childText (const juce::XmlElement* parent, const juce::String& name);
    juce::String enclosureAttribute (int index, const juce::String& attribute) const;
    // The first child whose tag is exactly name (juce's own lookups ignore letter case).
    static juce::XmlElement* firstChild (const juce::XmlElement* parent, const juce::String& name);
    const std::vector<juce::XmlElement*>& items() const { return m_apItems; }

    std::unique_ptr<juce::XmlElement> m_pRoot;

private:
    juce::XmlElement* m_pChannel = nullptr;
    std::vector<juce::XmlElement*> m_apItems; // the channel's items, in document order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRssParser)
};
