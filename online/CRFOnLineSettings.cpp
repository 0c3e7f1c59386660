/*
 * Keeps settings as one XML tree, addressed by section, parameter and attribute. Each call takes
 * the lock for itself alone, so a reader can see the state between RemoveSections and a following
 * AddSection.
 */
#include "online/CRFOnLineSettings.h"

juce::String CRFOnLineMemorySettings::GetStringAttribute (const juce::String& section, const juce::String& parameter,
                                                          const juce::String& attribute, const juce::String& fallback)
{
    const juce::ScopedLock lock (m_lock);
    const auto* element = m_document.getChildByName (section);
    // An empty parameter addresses the section element itself.
    if (element != nullptr && parameter.isNotEmpty())
        element = element->getChildByName (parameter);
    // An attribute that is present but empty returns its empty text; the fallback is for a missing
    // one.
    return element != nullptr && element->hasAttribute (attribute) ? element->getStringAttribute (attribute) : fallback;
}

void CRFOnLineMemorySettings::RemoveSections (const juce::String& tag)
{
    const juce::ScopedLock lock (m_lock);
    // The lookup starts again after each removal, as the child just found has been deleted.
    while (auto* child = m_document.getChildByName (tag))
        m_document.removeChildElement (child, true);
}

void CRFOnLineMemorySettings::AddSection (const juce::XmlElement& section)
{
    const juce::ScopedLock lock (m_lock);
    // The tree owns its children, so it gets a copy. An existing section with this tag stays, and
    // lookups find that earlier one first.
    m_document.addChildElement (new juce::XmlElement (section));
}

void CRFOnLineMemorySettings::SetAttribute (const juce::String& section, const juce::String& parameter,
                                            const juce::String& attribute, const juce::String& value)
{
    const juce::ScopedLock lock (m_lock);
    auto* element = m_document.getChildByName (section);
    if (element == nullptr)
        element = m_document.createNewChildElement (section);
    if (parameter.isNotEmpty())
    {
        auto* child = element->getChildByName (parameter);
        element = child != nullptr ? child : element->createNewChildElement (parameter);
    }
    element->setAttribute (attribute, value);
}

std::unique_ptr<juce::XmlElement> CRFOnLineMemorySettings::CopyDocument() const
{
    const juce::ScopedLock lock (m_lock);
    return std::make_unique<juce::XmlElement> (m_document);
}
