#pragma once

#include "base/CHVLSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <bitset>
#include <map>
#include <memory>

// The effect views' pictures by catalogue group. The bundle's image catalogue "Images.xml" sorts
// PNG names into 20 numbered groups; a group marked IsLoadOnlyOne="false" is listed whole on the
// first request for one of its images and kept for the rest of the run (failures included: a group
// is never listed twice). A group without that mark serves nothing. Listing a picture reads only
// its header: the pixels are decoded when it is first drawn and live in CRFPictureCache, within
// its bound. The images are bundle pictures at
// Riffolo::Picture::kScale pixels per point: views take their size and draw them through
// Riffolo::Picture.
//
// Threads: message thread. GetImage and the loaders take no lock; a caller on another thread holds
// ObtainCriticalSection() around its calls, and then every caller must.
class CRFImageManager : public juce::Thread, public CHVLSingleton<CRFImageManager>
{
public:
    static constexpr int kNumGroups = 20;

    // Groups the views name directly.
    static constexpr int kGroupCombinations = 16;
    static constexpr int kGroupKnobs = 17;
    static constexpr int kGroupSliders = 18;
    static constexpr int kGroupButtons = 19;

    // Where the catalogue and the image bytes come from: the bundle through CHVLResource unless a
    // test hands in its own.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual std::unique_ptr<juce::XmlElement> LoadCatalogue() = 0;
        // As CHVLResource::Load: copies at most size bytes, reports the full size (-1 when absent).
        virtual int Load (const juce::String& name, const juce::String& type, unsigned char* buffer, int size, int* pSize) = 0;
    };

    // Reads the bundle's catalogue.
    CRFImageManager();
    // The same over another source, which must outlive the manager.
    explicit CRFImageManager (Source& source);
    ~CRFImageManager() override;

    // The image of that name in that group (sharing the cached pixels), or a null image.
    juce::Image GetImage (int group, const juce::String& name);

    // Reads every image of a group once; false when out of range, read before or missing.
    bool LoadImageGroup (int group);
    // Lists one resource in a group's map, reading its header; its size in bytes (0 when not found).
    int LoadImage (int group, const juce::String& name, const juce::String& type);

    int GetGroupModule (int slot) const noexcept { return GroupOfModule (slot); }
    int GetGroupFxBody (int slot) const noexcept { return GroupOfFxBody (slot); }

    // Group of a chain slot's module button (8 to 15) and of its effect panel (0 to 7).
    static int GroupOfModule (int slot) noexcept;
    static int GroupOfFxBody (int slot) noexcept;

    juce::CriticalSection& ObtainCriticalSection() override;

    // Does nothing: the juce::Thread is never started.
    void run() override;

private:
    using ImageMap = std::map<juce::String, juce::Image>;

    std::unique_ptr<Source> m_pOwnSource;
    Source* m_pSource;
    std::shared_ptr<juce::XmlElement> m_pCatalogue;
    std::array<ImageMap, kNumGroups> m_aImages;
    std::bitset<kNumGroups> m_bsLoaded;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFImageManager)
};
