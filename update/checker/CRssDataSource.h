#pragma once

#include "base/CHVLSingleton.h"
#include "update/checker/CDataSource.h"
#include "update/checker/CKPDRssParser.h"

#include <memory>

// The process-wide update list: the feed's items for this platform that are newer than what the
// version file records. Every index counts visible items only. Written on the message thread; the
// download worker reads it while the modal progress window keeps the writers away, so no lock.
class CRssDataSource : public CHVLSingleton<CRssDataSource>, public CDataSource
{
public:
    ~CRssDataSource() override = default;

    int getNumItems() override;
    // Keys "title", "description", "version", "size", "url", "date"; "" for others or bad indexes.
    juce::String getItemContentAt (const juce::String& key, int index) override;

    // Replaces the feed (the caller keeps root) and hides what does not apply; marks start afresh.
    // Linear in the number of items.
    void setDataSource (const juce::XmlElement* root);
    // With it on, a release of a product the version file does not record counts as newer (for a
    // downloader that found no version file at all). Off by default; applies from the next feed.
    void setOfferUnrecordedProducts (bool offer) { m_bOfferUnrecorded = offer; }
    // "visible" or "ticked" as "1" or "0"; "" for other keys or bad indexes.
    juce::String getItemAttributeAt (const juce::String& key, int index);
    // Only "ticked": on when the value's integer reading is not 0.
    void setAdditionalItemAttribute (int index, const juce::String& key, const juce::String& value);

private:
    friend class CHVLSingleton<CRssDataSource>;
    CRssDataSource() = default;

    // The feed position of visible index, or -1.
    int positionOf (int index) const;

    std::unique_ptr<CKPDRssParser> m_pParser;
    std::vector<int> m_aiVisible; // feed positions of the visible items; marks change only in the filter
    bool m_bOfferUnrecorded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRssDataSource)
};
