#include "app/CRFGetVersion.h"

juce::String CRFGetVersion::getVersion (bool full)
{
    const juce::String version ("3.09.0");
    return full ? version : version.upToLastOccurrenceOf (".", false, false);
}
