#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <functional>
#include <memory>

// Pictures that are decoded when first drawn. A picture handed out here knows its size and pixel
// format from its file's header; its pixels are decoded the first time something reads them (a
// draw, a pixel query, a cursor) and live in this cache, shared by every picture of the same key.
// Decoded pixels stay while some picture of their key exists and the cache is within its bound;
// beyond the bound the least recently drawn are dropped and decoded again when drawn again. When
// the last picture of a key goes, its pixels go with it. Drawing into a picture gives it pixels of
// its own, outside the cache.
//
// Threads: any. The cache's state is guarded by one lock, held while a picture decodes.
class CRFPictureCache
{
public:
    // Reads the whole file of a picture; an empty block when it is gone.
    using Reader = std::function<juce::MemoryBlock()>;

    // The whole file through a loader shaped like CHVLResource::Load (copies at most size bytes into
    // the buffer, reports the full size): first asked for the size, then for the bytes.
    static juce::MemoryBlock ReadWhole (const std::function<int (unsigned char* buffer, int size, int* pSize)>& load);

    static constexpr size_t kDefaultBound = 48u * 1024u * 1024u;

    explicit CRFPictureCache (size_t boundBytes = kDefaultBound);
    ~CRFPictureCache();

    // The process-wide cache of the bundle's pictures.
    static CRFPictureCache& Get();

    // A picture of the given key whose header is in head (the first bytes of its file; 64 are
    // enough): a null image when the header is not one of a picture that may be decoded
    // (CImageUtil::DecodePicture with maxSide). The reader is called on each decode.
    juce::Image Make (const juce::String& key, const void* head, size_t headSize, Reader reader,
                      int maxSide);

    // A bundle picture by resource name and type, read through CHVLResource.
    juce::Image MakeFromBundle (const juce::String& name, const juce::String& type = "png");

    void SetBound (size_t boundBytes);
    size_t GetBound() const;
    // Bytes of decoded pixels held now, and how many keys hold them.
    size_t GetDecodedBytes() const;
    int GetNumDecoded() const;
    bool IsDecoded (const juce::String& key) const;

    struct State;

private:
    std::shared_ptr<State> m_pState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFPictureCache)
};
