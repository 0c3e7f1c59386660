#include "ui/toolkit/CRFImageManager.h"

#include "base/CHVLResource.h"
#include "base/CImageUtil.h"
#include "ui/toolkit/CRFPictureCache.h"

namespace
{
// Enough for the header of a PNG, a JPEG with small segments, or a GIF.
constexpr int kHeaderSize = 64;

class BundleSource : public CRFImageManager::Source
{
public:
    std::unique_ptr<juce::XmlElement> LoadCatalogue() override
    {
        auto* resource = CHVLResource::GetInstance();
        return resource != nullptr ? resource->LoadXml ("Images", "xml") : nullptr;
    }

    int Load (const juce::String& name, const juce::String& type, unsigned char* buffer, int size, int* pSize) override
    {
        auto* resource = CHVLResource::GetInstance();
        if (resource == nullptr)
        {
            if (pSize != nullptr)
                *pSize = -1;
            return 0;
        }
        return resource->Load (name, type, buffer, size, pSize);
    }
};
} // namespace

CRFImageManager::CRFImageManager()
    : juce::Thread ("ImageManager"),
      m_pOwnSource (std::make_unique<BundleSource>()),
      m_pSource (m_pOwnSource.get())
{
    m_pCatalogue = m_pSource->LoadCatalogue();
}

CRFImageManager::CRFImageManager (Source& source)
    : juce::Thread ("ImageManager"),
      m_pSource (&source)
{
    m_pCatalogue = m_pSource->LoadCatalogue();
}

CRFImageManager::~CRFImageManager() = default;

juce::CriticalSection& CRFImageManager::ObtainCriticalSection()
{
    return sm_mCritical;
}

int CRFImageManager::GroupOfModule (int slot) noexcept
{
    constexpr int groups[] { 9, 9, 10, 11, 12, 13, 14, 15 };
    return slot >= 1 && slot <= 8 ? groups[slot - 1] : 8;
}

int CRFImageManager::GroupOfFxBody (int slot) noexcept
{
    constexpr int groups[] { 1, 1, 2, 3, 4, 5, 6, 7 };
    return slot >= 1 && slot <= 8 ? groups[slot - 1] : 0;
}

juce::Image CRFImageManager::GetImage (int group, const juce::String& name)
{
    if (group < 0 || group >= kNumGroups || m_pCatalogue == nullptr || group >= m_pCatalogue->getNumChildElements())
        return {};

    const auto* element = m_pCatalogue->getChildElement (group);

    // Only a group that says IsLoadOnlyOne="false" is read; one without the attribute serves nothing.
    if (element != nullptr && element->hasAttribute ("IsLoadOnlyOne") && ! element->getBoolAttribute ("IsLoadOnlyOne", false)
        && ! m_bsLoaded[(size_t) group])
        LoadImageGroup (group);

    const auto& images = m_aImages[(size_t) group];
    const auto found = images.find (name);
    return found != images.end() ? found->second : juce::Image();
}

bool CRFImageManager::LoadImageGroup (int group)
{
    const int groups = m_pCatalogue != nullptr ? m_pCatalogue->getNumChildElements() : 0;

    if (group < 0 || group >= groups || group >= kNumGroups || m_bsLoaded[(size_t) group])
        return false;

    const auto* element = m_pCatalogue->getChildElement (group);
    if (element == nullptr)
        return false;

    for (const auto* image : element->getChildIterator())
        if (image->hasAttribute ("Name"))
            LoadImage (group, image->getStringAttribute ("Name"), "png");

    // Set even when images failed, so that a group is never read twice.
    m_bsLoaded.set ((size_t) group);
    return true;
}

int CRFImageManager::LoadImage (int group, const juce::String& name, const juce::String& type)
{
    if (group < 0 || group >= kNumGroups)
        return 0;

    // Only the header is read here: the pixels are decoded when the picture is first drawn.
    unsigned char head[kHeaderSize] {};
    int size = 0;
    const int read = m_pSource->Load (name, type, head, kHeaderSize, &size);
    if (read <= 0)
        return 0;

    juce::Image picture;
    if (m_pOwnSource != nullptr)
        picture = CRFPictureCache::Get().MakeFromBundle (name, type);
    else
    {
        auto* source = m_pSource;
        auto reader = [source, name, type] {
            return CRFPictureCache::ReadWhole ([&] (unsigned char* buffer, int bytes, int* pSize) {
                return source->Load (name, type, buffer, bytes, pSize);
            });
        };
        const auto key = juce::String::toHexString ((juce::pointer_sized_int) source) + ":" + name + "." + type;
        picture = CRFPictureCache::Get().Make (key, head, (size_t) read, std::move (reader), CImageUtil::kMaxResourceSide);
    }

    // The first image of a name stays; a resource that is no picture is kept as a null image.
    m_aImages[(size_t) group].emplace (name, picture);
    return juce::jmax (read, size);
}

// Nothing to prepare ahead: a group is listed on its first request, a picture decoded when drawn.
void CRFImageManager::run() {}
