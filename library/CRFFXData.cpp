#include "library/CRFFXData.h"

CRFFXData::CRFFXData (const juce::XmlElement* element)
    : CRFItemData (element)
{
    TakeInfoCopies();
}
