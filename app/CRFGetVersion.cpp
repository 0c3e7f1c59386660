/*
 * Gives the application's version constant whole or without its last part, plain or with a label.
 */
#include "app/CRFGetVersion.h"

#include "base/RFVersion.h"

juce::String CRFGetVersion::getVersion (bool full)
{
    const juce::String version (kRFApplicationVersion);
    // Text without any "." comes back whole.
    return full ? version : version.upToLastOccurrenceOf (".", false, false);
}

juce::String CRFGetVersion::getVersionWithVersionString (bool full)
{
    return "Version " + getVersion (full);
}
