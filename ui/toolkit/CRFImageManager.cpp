#include "ui/toolkit/CRFImageManager.h"

#include "base/CHVLResource.h"
#include "base/CImageUtil.h"

namespace
{
constexpr int kFirstReadSize = 65536;

struct Preload
{
    int group;
    const char* name;
};

// One image of each group that the first views need.
constexpr Preload kPreloads[] {
    { 0, "PanelDynamicsGain" },
    { 1, "PanelDynamicsComp" },
    { 2, "PanelAmpAlder" },
    { 4, "PanelDynamicsNoiseReduction" },
    { 5, "PanelModClassicChorus" },
    { 6, "PanelDelayEchoPlus" },
    { 7, "PanelReverbSlap" },
    { 8, "ModuleDynamicsGain" },
    { 9, "ModuleDynamicsComp" },
    { 10, "ModuleAmpAlder" },
    { 11, "ModuleCabWalnut1x8" },
    { 12, "ModuleDynamicsNoiseReduction" },
    { 13, "ModuleModClassicChorus" },
    { 14, "ModuleDelayEchoPlus" },
    { 15, "ModuleReverbSlap" },
    { 16, "ModuleCombiALDER" },
};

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
    run();
}

CRFImageManager::CRFImageManager (Source& source)
    : juce::Thread ("ImageManager"),
      m_pSource (&source)
{
    m_pCatalogue = m_pSource->LoadCatalogue();
    run();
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

    juce::HeapBlock<unsigned char> buffer (kFirstReadSize);
    int size = 0;
    int read = m_pSource->Load (name, type, buffer.get(), kFirstReadSize, &size);

    if (size > kFirstReadSize)
    {
        buffer.free();
        buffer.malloc ((size_t) size);
        read = m_pSource->Load (name, type, buffer.get(), size, nullptr);
    }

    if (read > 0)
        // The first image of a name stays; an undecodable resource is kept as a null image.
        m_aImages[(size_t) group].emplace (name, CImageUtil::DecodePicture (buffer.get(), (size_t) read, CImageUtil::kMaxResourceSide));

    return read;
}

void CRFImageManager::run()
{
    for (const auto& preload : kPreloads)
        GetImage (preload.group, preload.name);
}
