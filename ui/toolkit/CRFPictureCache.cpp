/*
 * Hands out images backed by LazyPixelData, which holds a key, a reader, a size and a format but
 * no pixels at first. A read goes through Pixels to State::Acquire, which returns the held pixels
 * or runs the reader, decodes, and trims older ones. A write gives the picture its own copy and
 * detaches it from its key. The cache and its pictures share State through a shared_ptr, so a
 * picture may outlive the cache. Forget and Trim expect the caller to hold the lock.
 */
#include "ui/toolkit/CRFPictureCache.h"

#include "base/CHVLResource.h"
#include "base/CImageUtil.h"

#include <list>
#include <map>

// Two rules hold whenever the lock is free: decodedBytes is the sum of bytes over the entries with
// pixels, and recent lists exactly the keys of those entries, once each.
struct CRFPictureCache::State
{
    struct Entry
    {
        // Counts the living pictures of this key that have no pixels of their own.
        int pictures = 0;
        juce::Image pixels;
        size_t bytes = 0;
        // Valid only while pixels is set; splicing the list does not invalidate it.
        std::list<juce::String>::iterator recent;
    };

    juce::CriticalSection lock;
    size_t bound = kDefaultBound;
    size_t decodedBytes = 0;
    std::map<juce::String, Entry> entries;
    std::list<juce::String> recent; // most recently drawn first; only keys with pixels

    void Attach (const juce::String& key)
    {
        const juce::ScopedLock guard (lock);
        ++entries[key].pictures;
    }

    // Has to be called once for each Attach. With two pictures of a key, drawing into one takes
    // the count to 1 and the pixels stay; deleting the other takes it to 0 and the entry goes.
    void Detach (const juce::String& key)
    {
        const juce::ScopedLock guard (lock);
        const auto found = entries.find (key);
        if (found == entries.end() || --found->second.pictures > 0)
            return;
        Forget (found->second);
        entries.erase (found);
    }

    void Forget (Entry& entry)
    {
        // Without pixels there is no list node, so entry.recent must not be used.
        if (entry.pixels.isNull())
            return;
        decodedBytes -= entry.bytes;
        recent.erase (entry.recent);
        entry.pixels = {};
        entry.bytes = 0;
    }

    // The decoded pixels of a key, decoding them when none are held. Always an image of the size
    // and format the header promised: a picture that does not decode after all draws as clear.
    juce::Image Acquire (const juce::String& key, const Reader& reader, int maxSide, juce::Image::PixelFormat format,
                         int width, int height)
    {
        // Held through the read and decode, so two threads drawing the same key decode it once. A
        // reader must therefore not wait for another thread that needs this cache.
        const juce::ScopedLock guard (lock);
        auto& entry = entries[key];

        // Held pixels are returned without comparing size or format, so all pictures of one key
        // must come from the same file with the same limit.
        if (entry.pixels.isValid())
        {
            recent.splice (recent.begin(), recent, entry.recent);
            return entry.pixels;
        }

        const auto data = reader != nullptr ? reader() : juce::MemoryBlock();
        auto pixels = CImageUtil::DecodePicture (data.getData(), data.getSize(), maxSide);
        if (! pixels.isValid() || pixels.getWidth() != width || pixels.getHeight() != height)
            pixels = juce::Image (format, width, height, true, juce::SoftwareImageType());
        else if (pixels.getFormat() != format)
            pixels = pixels.convertedToFormat (format);

        entry.pixels = pixels;
        // A 100 by 50 picture counts 20000 bytes as ARGB, 15000 as RGB and 5000 with a single
        // channel.
        entry.bytes = (size_t) width * (size_t) height * (format == juce::Image::RGB ? 3u : format == juce::Image::ARGB ? 4u : 1u);
        recent.push_front (key);
        entry.recent = recent.begin();
        decodedBytes += entry.bytes;
        // Passing the new key keeps a picture that is larger than the whole bound from being
        // dropped as soon as it is decoded.
        Trim (key);
        return pixels;
    }

    // Drops the least recently drawn pixels while above the bound, never those of keep.
    void Trim (const juce::String& keep)
    {
        // With a bound of 100 and sizes 40, 50 and 30 from newest to oldest, the total of 120
        // loses the 30 and stops at 90.
        while (decodedBytes > bound && ! recent.empty())
        {
            auto oldest = std::prev (recent.end());
            if (*oldest == keep)
            {
                if (recent.size() == 1)
                    return;
                oldest = std::prev (oldest);
            }
            Forget (entries[*oldest]);
        }
    }
};

namespace
{
// Pixels read on demand from the cache; own pixels once something draws into the picture.
class LazyPixelData : public juce::ImagePixelData
{
public:
    LazyPixelData (std::shared_ptr<CRFPictureCache::State> state, const juce::String& key, CRFPictureCache::Reader reader,
                   int maxSide, juce::Image::PixelFormat format, int width, int height)
        : juce::ImagePixelData (format, width, height),
          m_pState (std::move (state)),
          m_strKey (key),
          m_reader (std::move (reader)),
          m_iMaxSide (maxSide)
    {
        m_pState->Attach (m_strKey);
    }

    ~LazyPixelData() override
    {
        // A picture with its own pixels was detached in MakeOwn; a second Detach would take away
        // another picture's count.
        if (m_own.isNull())
            m_pState->Detach (m_strKey);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // A drawing context can change pixels, so the copy is made before one is handed out.
        MakeOwn();
        sendDataChangeMessage();
        return m_own.getPixelData()->createLowLevelContext();
    }

    // The clone is made from the decoded pixels, so it is independent of the cache and not counted
    // under the key.
    Ptr clone() override { return Pixels().getPixelData()->clone(); }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        if (mode != juce::Image::BitmapData::readOnly)
        {
            MakeOwn();
            m_own.getPixelData()->initialiseBitmapData (bitmap, x, y, mode);
            sendDataChangeMessage();
            return;
        }

        // The bitmap keeps the pixels alive while it reads them, even if the cache drops them.
        struct Holder : juce::Image::BitmapData::BitmapDataReleaser
        {
            explicit Holder (juce::Image p) : pixels (std::move (p)) {}
            juce::Image pixels;
        };
        auto pixels = Pixels();
        pixels.getPixelData()->initialiseBitmapData (bitmap, x, y, mode);
        bitmap.dataReleaser = std::make_unique<Holder> (std::move (pixels));
    }

private:
    juce::Image Pixels()
    {
        if (m_own.isValid())
            return m_own;
        return m_pState->Acquire (m_strKey, m_reader, m_iMaxSide, pixelFormat, width, height);
    }

    void MakeOwn()
    {
        if (m_own.isValid())
            return;
        // The copy is needed because Pixels returns the image shared by the key. Detaching comes
        // after it: otherwise Acquire could create the entry again with no picture counted, and
        // nothing would remove it.
        m_own = Pixels().createCopy();
        m_pState->Detach (m_strKey);
    }

    std::shared_ptr<CRFPictureCache::State> m_pState;
    juce::String m_strKey;
    CRFPictureCache::Reader m_reader;
    int m_iMaxSide;
    juce::Image m_own;
};

// The pixel format a picture will decode to, from its header: alpha for PNGs that carry it and GIFs.
juce::Image::PixelFormat FormatOfHeader (const unsigned char* head, size_t size)
{
    // In a PNG, byte 25 is the colour type, after 8 bytes of signature, 8 of chunk length and
    // type, 8 of width and height and 1 of bit depth. Types 4 and 6 have an alpha channel.
    if (size >= 26 && head[0] == 0x89 && head[1] == 'P')
        return head[25] == 4 || head[25] == 6 ? juce::Image::ARGB : juce::Image::RGB;
    if (size >= 1 && head[0] == 0xff)
        return juce::Image::RGB;
    return juce::Image::ARGB;
}
} // namespace

CRFPictureCache::CRFPictureCache (size_t boundBytes)
    : m_pState (std::make_shared<State>())
{
    m_pState->bound = boundBytes;
}

CRFPictureCache::~CRFPictureCache() = default;

CRFPictureCache& CRFPictureCache::Get()
{
    // Built on first use; pictures still alive when it is destroyed at exit keep State alive.
    static CRFPictureCache cache;
    return cache;
}

juce::Image CRFPictureCache::Make (const juce::String& key, const void* head, size_t headSize, Reader reader, int maxSide)
{
    int width = 0, height = 0;
    // Declared out here because head may point into it until the format has been read below.
    juce::MemoryBlock whole;
    if (! CImageUtil::GetDimensions (head, headSize, width, height) && reader != nullptr)
    {
        // A JPEG may state its size further in than the first bytes.
        whole = reader();
        head = whole.getData();
        headSize = whole.getSize();
        CImageUtil::GetDimensions (head, headSize, width, height);
    }
    // The product is taken in long long, since 50000 by 50000 is 2500000000 and overflows a 32-bit
    // int. It can only reject more than the side checks do when maxSide is above kMaxPictureSide.
    if (width <= 0 || height <= 0 || width > maxSide
        || height > maxSide || (long long) width * height > (long long) CImageUtil::kMaxPictureSide * CImageUtil::kMaxPictureSide)
        return {};

    const auto format = FormatOfHeader (static_cast<const unsigned char*> (head), headSize);
    return juce::Image (*new LazyPixelData (m_pState, key, std::move (reader), maxSide, format, width, height));
}

juce::Image CRFPictureCache::MakeFromBundle (const juce::String& name, const juce::String& type)
{
    const auto* resources = CHVLResource::GetInstance();
    if (resources == nullptr || name.isEmpty())
        return {};

    unsigned char head[64] {};
    int size = 0;
    const int read = resources->Load (name, type, head, (int) sizeof (head), &size);
    if (read <= 0)
        return {};

    // Name and type are captured by value because the reader runs long after this call has
    // returned. The inner lambda may capture by reference, as ReadWhole finishes with it before
    // returning.
    auto reader = [name, type] {
        return ReadWhole ([&] (unsigned char* buffer, int bytes, int* pSize) {
            const auto* bundle = CHVLResource::GetInstance();
            return bundle != nullptr ? bundle->Load (name, type, buffer, bytes, pSize) : 0;
        });
    };
    // Name "logo" with type "png" gives the key "bundle:logo.png", so repeated requests share one
    // set of pixels.
    return Make ("bundle:" + name + "." + type, head, (size_t) read, std::move (reader), CImageUtil::kMaxResourceSide);
}

juce::MemoryBlock CRFPictureCache::ReadWhole (const std::function<int (unsigned char*, int, int*)>& load)
{
    int full = 0;
    load (nullptr, 0, &full);
    if (full <= 0)
        return {};
    juce::MemoryBlock data ((size_t) full);
    // Cuts the block to what was really copied: if 1000 bytes were reported and 900 arrive, it
    // ends at 900, and a negative result leaves it empty.
    data.setSize ((size_t) juce::jmax (0, load (static_cast<unsigned char*> (data.getData()), full, nullptr)));
    return data;
}

void CRFPictureCache::SetBound (size_t boundBytes)
{
    const juce::ScopedLock guard (m_pState->lock);
    m_pState->bound = boundBytes;
    // Trims at once, so a smaller bound takes effect without waiting for the next decode.
    m_pState->Trim ({});
}

size_t CRFPictureCache::GetBound() const
{
    const juce::ScopedLock guard (m_pState->lock);
    return m_pState->bound;
}

size_t CRFPictureCache::GetDecodedBytes() const
{
    const juce::ScopedLock guard (m_pState->lock);
    return m_pState->decodedBytes;
}

int CRFPictureCache::GetNumDecoded() const
{
    const juce::ScopedLock guard (m_pState->lock);
    return (int) m_pState->recent.size();
}

bool CRFPictureCache::IsDecoded (const juce::String& key) const
{
    const juce::ScopedLock guard (m_pState->lock);
    // Uses find, not the index operator, so that asking about an unknown key does not create an
    // entry.
    const auto found = m_pState->entries.find (key);
    return found != m_pState->entries.end() && found->second.pixels.isValid();
}
