/*
 * Finds where a control sits on a model's picture, from the user's XML file or else the bundle's
 * document. GetPosition asks GetDocument at each lookup, so an edited user file takes effect
 * without a restart. The returned document stays owned by this object, and a later call may
 * replace it, so callers must not keep the pointer.
 */
#include "ui/effects/CRFEffectControlPositions.h"

#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "engine/CRFControlPositionsXml.h"

namespace
{
juce::File DefaultUserFile()
{
    const auto folder = CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo");
    return juce::File (folder).getChildFile ("EffectControlPositions.xml");
}
} // namespace

CRFEffectControlPositions::CRFEffectControlPositions() : m_userFile (DefaultUserFile()) {}

CRFEffectControlPositions::CRFEffectControlPositions (const juce::File& userFile) : m_userFile (userFile) {}

juce::String CRFEffectControlPositions::PlainName (const juce::String& name)
{
    return CRFControlPositionsXml::PlainName (name);
}

const juce::XmlElement* CRFEffectControlPositions::GetDocument()
{
    if (m_userFile.existsAsFile())
    {
        const auto time = m_userFile.getLastModificationTime();
        const auto size = m_userFile.getSize();
        // Time and size are stored even when parsing fails, so a broken file is parsed once and
        // then left alone until it changes.
        if (! m_bUserChecked || time != m_userTime || size != m_iUserSize)
        {
            m_pUserDoc = CHVLXml::ParseFile (m_userFile);
            m_userTime = time;
            m_iUserSize = size;
            m_bUserChecked = true;
            ++m_iUserReads;
        }
        // A file that does not parse counts as missing.
        if (m_pUserDoc != nullptr)
            return m_pUserDoc.get();
    }
    else
    {
        m_pUserDoc.reset();
        // Clearing the flag forces a new read when the file comes back, even with the same time
        // and size.
        m_bUserChecked = false;
    }

    if (! m_bBundleRead)
    {
        // Set before the load, so a failed load is not tried again.
        m_bBundleRead = true;
        if (auto* resource = CHVLResource::GetInstance())
            m_pBundleDoc = resource->LoadXml ("EffectControlPositions", "xml");
    }
    return m_pBundleDoc.get();
}

juce::Point<int> CRFEffectControlPositions::GetPosition (const juce::String& modelShortName,
                                                         const juce::String& controlName, juce::Point<int> fallback)
{
    const auto* document = GetDocument();
    if (document == nullptr)
        return fallback;
    return CRFControlPositionsXml::Resolve (document, modelShortName, controlName, fallback);
}
