/*
 * Filters a feed once, when it is set, and then answers queries by visible row. setDataSource
 * marks items hidden in the parser and caches the remaining feed positions in m_aiVisible; the
 * getters and the setter translate a row through positionOf before they touch the parser. Until a
 * feed has been set, there are no rows and lookups return "".
 */
#include "update/checker/CRssDataSource.h"

#include "base/CHVLNumber.h"
#include "update/checker/CLocalVersion.h"
#include "update/checker/CUpdateSettings.h"

void CRssDataSource::setDataSource (const juce::XmlElement* root)
{
    m_pParser.reset();
    m_pParser = std::make_unique<CKPDRssParser> (root);

    for (int n = m_pParser->numItems() - 1; n >= 0; --n)
    {
        if (! m_pParser->itemCategoryAt (n).equalsIgnoreCase (CUpdateSettings::kPlatformCategory))
            m_pParser->setItemVisibleAt (n, false);
        else
        {
            const auto installed = CLocalVersion::getLocalVersionString (m_pParser->itemTitleAt (n));
            // isNotNewer returns true for an empty installed version, which would hide the item,
            // so this flag has to bypass the comparison.
            const bool offer = installed.trim().isEmpty() && m_bOfferUnrecorded;
            if (! offer && CLocalVersion::isNotNewer (installed, m_pParser->itemEnclosureVersionAt (n)))
                m_pParser->setItemVisibleAt (n, false);
        }
    }
    // Taken after the loop because it reads the marks just written. With four items of which 0 and
    // 2 are hidden, the list is {1, 3}, and row 1 means feed position 3.
    m_aiVisible = m_pParser->getVisibleItemIndexes();
}

int CRssDataSource::positionOf (int index) const
{
    if (m_pParser == nullptr || index < 0)
        return -1;
    return index < int (m_aiVisible.size()) ? m_aiVisible[size_t (index)] : -1;
}

int CRssDataSource::getNumItems()
{
    return m_pParser != nullptr ? int (m_aiVisible.size()) : 0;
}

juce::String CRssDataSource::getItemContentAt (const juce::String& key, int index)
{
    const int n = positionOf (index);
    if (n < 0)
        return {};
    if (key == "title")       return m_pParser->itemTitleAt (n);
    if (key == "description") return m_pParser->itemDescriptionAt (n);
    if (key == "version")     return m_pParser->itemEnclosureVersionAt (n);
    if (key == "size")        return m_pParser->itemEnclosureLengthAt (n);
    if (key == "url")         return m_pParser->itemEnclosureUrlAt (n);
    if (key == "date")        return m_pParser->itemPubDateAt (n);
    return {};
}

juce::String CRssDataSource::getItemAttributeAt (const juce::String& key, int index)
{
    const int n = positionOf (index);
    if (n < 0)
        return {};
    if (key == "visible") return juce::String (m_pParser->itemVisibleAt (n));
    if (key == "ticked")  return juce::String (m_pParser->itemTickedAt (n));
    return {};
}

void CRssDataSource::setAdditionalItemAttribute (int index, const juce::String& key, const juce::String& value)
{
    const int n = positionOf (index);
    // A ticked change leaves m_aiVisible valid; a change to "visible" here would need the list
    // rebuilt.
    if (n >= 0 && key == "ticked")
        m_pParser->setItemTickedAt (n, CHVLNumber::ReadInt (value) != 0);
}
