/*
 * Gives the engine, library, player and online client one view of the Preferences singleton.
 * Section reads hand out deep copies made under the store's lock, so callers never hold pointers
 * into the live XML. Most calls go through store(), which needs the singleton to exist. The string
 * getter, RemoveSections and AddSection look it up themselves and cope with its absence.
 */
#include "app/CRFAppSettingsStore.h"

#include "app/Preferences.h"

namespace
{
// Precondition: the singleton exists. The pointer is dereferenced unchecked, so callers must run
// between its creation and its deletion.
Preferences& store()
{
    return *Preferences::GetInstance();
}
} // namespace

// Returns at most one element, the one GetSection finds, or an empty array when there is none.
juce::OwnedArray<juce::XmlElement> CRFAppSettingsStore::GetSections (const juce::String& tag)
{
    juce::OwnedArray<juce::XmlElement> copies;
    // release() hands the copy over to the array, which deletes it from then on.
    if (auto section = GetSection (tag))
        copies.add (section.release());
    return copies;
}

std::unique_ptr<juce::XmlElement> CRFAppSettingsStore::GetSection (const juce::String& section)
{
    // Held until the copy is complete, as another thread could otherwise change the element while
    // it is being read.
    const juce::ScopedLock lock (store().ObtainCriticalSection());
    if (auto* element = store().GetSection (section, false))
        return std::make_unique<juce::XmlElement> (*element);
    return nullptr;
}

void CRFAppSettingsStore::ReplaceSection (const juce::XmlElement& section)
{
    store().ReplaceSection (&section);
}

int CRFAppSettingsStore::GetIntAttribute (const juce::String& section, const juce::String& parameter,
                                          const juce::String& attribute, int defaultValue)
{
    return store().GetIntAttribute (section, parameter, attribute, defaultValue);
}

bool CRFAppSettingsStore::GetBoolAttribute (const juce::String& section, const juce::String& parameter,
                                            const juce::String& attribute, bool defaultValue)
{
    return store().GetBoolAttribute (section, parameter, attribute, defaultValue);
}

void CRFAppSettingsStore::SetAttribute (const juce::String& section, const juce::String& parameter,
                                        const juce::String& attribute, int value)
{
    store().SetAttribute (section, parameter, attribute, value);
}

int CRFAppSettingsStore::getCountingStartCountVolume() { return store().getCountingStartCountVolume(); }
int CRFAppSettingsStore::getCountingStartRecTiming() { return store().getCountingStartRecTiming(); }
void CRFAppSettingsStore::setCountingStartThreshold (double threshold) { store().setCountingStartThreshold (threshold); }
void CRFAppSettingsStore::setCountingStartCountVolume (int volume) { store().setCountingStartCountVolume (volume); }
void CRFAppSettingsStore::setCountingStartRecTiming (int timing) { store().setCountingStartRecTiming (timing); }

// The online client's threads may still ask after the store has gone at shut-down: defaults then.
juce::String CRFAppSettingsStore::GetStringAttribute (const juce::String& section, const juce::String& element,
                                                      const juce::String& attribute, const juce::String& fallback)
{
    // Fetched once into a local, so the null test and the call use the same pointer.
    auto* preferences = Preferences::GetInstance();
    return preferences != nullptr ? preferences->GetStringAttribute (section, element, attribute, fallback) : fallback;
}

void CRFAppSettingsStore::SetAttribute (const juce::String& section, const juce::String& element,
                                        const juce::String& attribute, const juce::String& value)
{
    store().SetAttribute (section, element, attribute, value);
}

void CRFAppSettingsStore::RemoveSections (const juce::String& tag)
{
    auto* preferences = Preferences::GetInstance();
    if (preferences == nullptr)
        return;
    // The lock covers the whole walk, since the loop follows sibling links in the live tree and
    // edits elements on the way.
    const juce::ScopedLock lock (preferences->ObtainCriticalSection());
    // getNextElement steps to the next sibling whatever its tag, hence the name test. With
    // sections A, B, A and tag A, the first and third are emptied and B is left alone.
    for (auto* section = preferences->GetSection (tag, false); section != nullptr; section = section->getNextElement())
        if (section->getTagName().equalsIgnoreCase (tag))
        {
            // Attributes and children both have to go, as either can hold settings; the element
            // itself stays linked, so stepping on from it remains valid.
            section->removeAllAttributes();
            section->deleteAllChildElements();
        }
}

// The first section of the tag is the one every read finds: the copy takes its place.
void CRFAppSettingsStore::AddSection (const juce::XmlElement& section)
{
    // Once the store has gone the section is dropped without any report to the caller.
    if (auto* preferences = Preferences::GetInstance())
        preferences->ReplaceSection (&section);
}
