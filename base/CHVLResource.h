#pragma once

#include "base/CHVLSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <unordered_map>

// Finds files of the resource bundle by name and type, reads them, turns them into XML trees or
// images, and looks up the texts shown to the user by key in "LocalizableStrings.xml". A resource
// is looked for in the folders of the user's preferred languages, then at the top of the bundle,
// then in "en". Every operation may be called from any thread: the texts never change after
// construction and the shared load buffer is used under its own lock.
class CHVLResource : public CHVLSingleton<CHVLResource>
{
public:
    // The bundle root: $RIFFOLO_RESOURCE_DIR when set, else <executable folder>/../share/riffolo.
    static juce::File GetBundleFolder();

    // Copies up to size bytes of the resource into buffer (which may be null) and returns the count
    // copied; *pSize (when given) receives the resource's size, or -1 when it is not found.
    int Load (const juce::String& name, const juce::String& type, unsigned char* buffer, int size, int* pSize) const;

    // The resource's root element, or null when it is missing, empty or not XML.
    std::unique_ptr<juce::XmlElement> LoadXml (const juce::String& name, const juce::String& type);
    // The decoded PNG, JPEG or GIF; a null image when missing or not decodable.
    juce::Image LoadImage (const juce::String& name, const juce::String& type);
    juce::Image LoadImageHVL (const juce::String& name, const juce::String& type);

    // Absolute path of the resource (a folder when the type is empty), or an empty string.
    juce::String GetFullPath (const juce::String& name, const juce::String& type) const;

    // The "Text" of the first element named key (case ignored), leading white space removed; empty
    // when there is none. No fallback to another language or to the key.
    juce::String GetLocalizedString (const juce::String& key) const;
    // The same text from the running bundle; empty while there is none.
    static juce::String Text (const juce::String& key);

    void DisposeBuffer();

    ~CHVLResource() override;

private:
    friend class CHVLSingleton<CHVLResource>;
    CHVLResource();

    juce::File FindResource (const juce::String& name, const juce::String& type) const;
    // Reads the whole resource into the load buffer; the caller holds m_mBufferCritical.
    int ReadIntoBuffer (const juce::String& name, const juce::String& type);

    std::shared_ptr<juce::XmlElement> m_pLocalizedStrings;
    std::unordered_map<juce::String, juce::String> m_mapTexts; // lower-case key -> first text
    juce::HeapBlock<unsigned char> m_pLoadBuffer;
    int m_iLoadBufferSize = 0;
    juce::CriticalSection m_mBufferCritical;
    juce::Array<juce::File> m_afSearchFolders; // in search order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CHVLResource)
};
