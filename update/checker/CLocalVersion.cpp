/*
 * Looks up a product's recorded version by title and compares it with an offered one, field by
 * field as integers. A result of true means there is nothing newer to offer.
 */
#include "update/checker/CLocalVersion.h"

#include "base/CHVLNumber.h"
#include "base/CHVLStringAssistance.h"
#include "update/checker/CVersion.h"

juce::String CLocalVersion::getLocalVersionString (const juce::String& title)
{
    auto* version = CVersion::GetInstance();
    return version != nullptr ? version->GetStringAttribute (title.removeCharacters (" "), {}) : juce::String();
}

bool CLocalVersion::compareWithLatest (const juce::String& title, const juce::String& latest)
{
    return isNotNewer (getLocalVersionString (title), latest);
}

bool CLocalVersion::isNotNewer (const juce::String& installed, const juce::String& latest)
{
    const auto installedFields = CHVLStringAssistance::split (installed.trim(), ".");
    const auto latestFields = CHVLStringAssistance::split (latest.trim(), ".");
    // Nothing installed gives true, so a caller that wants to offer such a product must test for
    // it first.
    if (installedFields.isEmpty())
        return true;

    // A field past a list's end counts as 0, so 2 and 2.0.0 are equal.
    const int count = juce::jmax (installedFields.size(), latestFields.size());
    for (int i = 0; i < count; ++i)
    {
        const int have = CHVLNumber::ReadInt (installedFields[i]);
        const int offered = CHVLNumber::ReadInt (latestFields[i]);
        // The first differing field decides: installed 1.10 against latest 1.9 compares 10 with 9
        // and gives true, where a text comparison would not.
        if (have != offered)
            return offered < have;
    }
    return true;
}
