/*
 * Builds an effect node by storing the element in the base before TakeInfoCopies runs.
 */
#include "library/CRFFXData.h"

CRFFXData::CRFFXData (const juce::XmlElement* element)
    : CRFItemData (element)
{
    TakeInfoCopies();
}

CRFFXData::CRFFXData (std::unique_ptr<juce::XmlElement> element)
    : CRFItemData (std::move (element))
{
    TakeInfoCopies();
}
