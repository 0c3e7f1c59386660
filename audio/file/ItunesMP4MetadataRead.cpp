/*
 * Walks the nested boxes of an MP4 file or memory image down to the item list and copies its texts
 * and cover into members. Opening does all the work: SetupMetaData finds the top-level moov box,
 * and each level below passes the body size of a matching child to the next reader. The readers
 * share one position in m_pSource, so a child's body is read or skipped before the next header.
 * Inconsistent sizes throw Abort, which SetupMetaData catches.
 */
#include "audio/file/ItunesMP4MetadataRead.h"

#include "audio/file/CBinaryFile64.h"
#include "base/CDataUtil.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// The bytes being walked: a file, or a memory image.
struct ItunesMP4MetadataRead::Source
{
    std::unique_ptr<CBinaryFile64> file;
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t position = 0;

    unsigned int read (void* dst, unsigned int n)
    {
        if (file)
            return file->Read (dst, n);
        // position is clamped to size first so that the unsigned subtraction cannot wrap.
        const size_t count = std::min ((size_t) n, size - std::min (position, size));
        if (count == 0)
            return 0; // an empty payload may come with a null destination
        std::memcpy (dst, data + position, count);
        position += count;
        return (unsigned int) count;
    }
    void skip (unsigned long long n)
    {
        // Capping n at the file size keeps the cast to a signed offset from turning negative.
        if (file)
            file->Jump ((long long) std::min<unsigned long long> (n, (unsigned long long) file->GetFileSize()));
        else
            position = (size_t) std::min<unsigned long long> (position + n, size);
    }
    void rewind()
    {
        if (file)
            file->Seek (0, 0);
        position = 0;
    }
    unsigned long long left() const
    {
        if (file)
            return (unsigned long long) std::max (0LL, file->GetFileSize() - file->Tell());
        return size - std::min (position, size);
    }
};

namespace
{
bool isType (const char* type, const char* wanted)
{
    return std::memcmp (type, wanted, 4) == 0;
}
} // namespace

ItunesMP4MetadataRead::ItunesMP4MetadataRead() = default;
ItunesMP4MetadataRead::~ItunesMP4MetadataRead() = default;

// True means only that the file could be opened; FoundMetadata() tells how the walk ended. A null
// path fails before Open is reached.
bool ItunesMP4MetadataRead::OpenFile (const wchar_t* path)
{
    m_pSource = std::make_unique<Source>();
    m_pSource->file = std::make_unique<CBinaryFile64> (false);
    if (path == nullptr || m_pSource->file->Open (path) < 0)
    {
        m_pSource.reset();
        return false;
    }
    SetupMetaData();
    return true;
}

// The bytes are not copied, but the whole walk is finished before this returns. A null pointer
// counts as an empty image, and the result is still true.
bool ItunesMP4MetadataRead::OpenMemory (const unsigned char* data, size_t size)
{
    m_pSource = std::make_unique<Source>();
    m_pSource->data = data;
    m_pSource->size = data ? size : 0;
    SetupMetaData();
    return true;
}

void ItunesMP4MetadataRead::CloseFile()
{
    if (m_pSource && m_pSource->file)
        m_pSource->file->Close();
}

bool ItunesMP4MetadataRead::ReadHeader (unsigned long long& size, char* type)
{
    unsigned char header[8] = {};
    if (m_pSource->read (header, 8) != 8)
        return false;
    size = CDataUtil::BigEndian (header, 4);
    std::memcpy (type, header + 4, 4);
    return true;
}

void ItunesMP4MetadataRead::Skip (unsigned long long bytes)
{
    m_pSource->skip (bytes);
}

void ItunesMP4MetadataRead::SetupMetaData()
{
    m_bFound = false;
    m_pSource->rewind();
    try
    {
        for (;;)
        {
            unsigned long long size = 0;
            char type[4] = {};
            // A short header or a size below 8 ends the search with nothing found. That includes 0
            // and 1, which MP4 reserves for a box running to the end and for a 64-bit size.
            if (! ReadHeader (size, type) || size < 8)
                return;
            if (isType (type, "moov"))
            {
                // Only the first moov is read. The flag is set after the walk, so an Abort on the
                // way bypasses it.
                Read_moov_include_udta (size - 8);
                m_bFound = true;
                return;
            }
            if (size - 8 > m_pSource->left())
                return;
            Skip (size - 8);
        }
    }
    catch (const Abort&)
    {
        // Texts stored before the inconsistency stay in their members; only the flag tells that
        // the reading broke off.
        m_bFound = false;
    }
}

void ItunesMP4MetadataRead::ReadChildHeader (unsigned long long& left, unsigned long long& childSize, char* type,
                                             const char* where)
{
    // A child must have a whole header and fit in what is left of its parent.
    if (! ReadHeader (childSize, type) || childSize < 8 || childSize > left)
        throw Abort { where };
    // The check above keeps this from wrapping. Header and body come off together: with 100 bytes
    // left, a child of 40 leaves 60, and the caller goes on with its body of 32.
    left -= childSize;
}

// Calls read for each child of type wanted and skips the others. Fewer than eight remaining bytes
// cannot hold a header and end the loop; a parent without a match is no error.
void ItunesMP4MetadataRead::ReadChildren (unsigned long long size, const char* where, const char* wanted,
                                          void (ItunesMP4MetadataRead::*read) (unsigned long long))
{
    unsigned long long left = size;
    while (left >= 8)
    {
        unsigned long long childSize = 0;
        char type[4] = {};
        ReadChildHeader (left, childSize, type, where);
        if (isType (type, wanted))
            (this->*read) (childSize - 8);
        else
            Skip (childSize - 8);
    }
}

void ItunesMP4MetadataRead::Read_moov_include_udta (unsigned long long size)
{
    ReadChildren (size, "Read_moov_include_udta", "udta", &ItunesMP4MetadataRead::Read_moov_udta);
}

void ItunesMP4MetadataRead::Read_moov_udta (unsigned long long size)
{
    ReadChildren (size, "Read_moov_udta", "meta", &ItunesMP4MetadataRead::Read_meta);
}

void ItunesMP4MetadataRead::Read_meta (unsigned long long size)
{
    if (size < 4)
        throw Abort { "Read_meta" };
    // Unlike moov and udta, meta begins its body with four bytes of version and flags, ahead of
    // its first child.
    Skip (4);
    ReadChildren (size - 4, "Read_meta", "ilst", &ItunesMP4MetadataRead::Read_ilst);
}

void ItunesMP4MetadataRead::Read_ilst (unsigned long long size)
{
    // A hex escape swallows every hex digit that follows it, so "\xA9" stands apart from alb, ART
    // and day, which begin with one. The letters n, l and w are no hex digits and can follow
    // directly.
    static const struct
    {
        const char* type;
        std::string ItunesMP4MetadataRead::*field;
    } kTextItems[] = {
        { "\xA9nam", &ItunesMP4MetadataRead::m_sTitle },
        { "\xA9" "alb", &ItunesMP4MetadataRead::m_sAlbum },
        { "\xA9" "ART", &ItunesMP4MetadataRead::m_sArtist },
        { "\xA9" "day", &ItunesMP4MetadataRead::m_sYear },
        { "\xA9lyr", &ItunesMP4MetadataRead::m_sLyrics },
        { "gnre", &ItunesMP4MetadataRead::m_sGenre },
        { "trkn", &ItunesMP4MetadataRead::m_sTrack },
        { "disk", &ItunesMP4MetadataRead::m_sDisc },
        { "\xA9wrt", &ItunesMP4MetadataRead::m_sComposer },
    };
    unsigned long long left = size;
    while (left >= 8)
    {
        unsigned long long itemSize = 0;
        char type[4] = {};
        ReadChildHeader (left, itemSize, type, "Read_ilst");
        const unsigned long long body = itemSize - 8;
        const auto item = std::find_if (std::begin (kTextItems), std::end (kTextItems),
                                        [&] (const auto& entry) { return isType (type, entry.type); });
        // A repeated item overwrites the field, so the last accepted one stands.
        if (item != std::end (kTextItems))
            Read_ilst_data_string (body, this->*(item->field));
        else if (isType (type, "covr"))
            Read_ilst_data_picture (body);
        else
            Skip (body);
    }
}

// Hands the payload of the first "data" child whose data type is accepted to take; a
// payload beyond the cap or beyond what the source holds is skipped.
template <typename Take>
void ItunesMP4MetadataRead::Read_ilst_data (unsigned long long size, const char* where, bool (*accepts) (unsigned int),
                                            Take take)
{
    unsigned long long left = size;
    // Set only once a payload is accepted, so a data child of an unwanted type does not keep a
    // later one from being taken.
    bool taken = false;
    while (left >= 8)
    {
        unsigned long long childSize = 0;
        char type[4] = {};
        ReadChildHeader (left, childSize, type, where);
        if (! taken && isType (type, "data"))
        {
            // The header takes 8 bytes, version and flags 4, and another 4 precede the payload, so
            // 16 is the smallest size. A size of 21 means a payload of 5.
            if (childSize < 16)
                throw Abort { where };
            unsigned char versionFlags[4] = {};
            m_pSource->read (versionFlags, 4);
            const unsigned int dataType = versionFlags[3];
            const unsigned long long payload = childSize - 16;
            // The + 4 stands for the bytes between the flags and the payload, which are still
            // unread. The limits are tested before take runs because it allocates the whole
            // payload at once. On refusal a size of 21 skips 21 - 12 = 9 bytes: those 4 and the
            // payload of 5.
            if (accepts (dataType) && payload <= kMaxItemSize && payload + 4 <= m_pSource->left())
            {
                Skip (4);
                take (dataType, payload);
                taken = true;
            }
            else
                Skip (childSize - 12);
        }
        else
            Skip (childSize - 8);
    }
}

void ItunesMP4MetadataRead::Read_ilst_data_string (unsigned long long size, std::string& field)
{
    // Type 1 is UTF-8 text; an item with another type leaves the field as it was.
    Read_ilst_data (size, "Read_ilst_data_string", [] (unsigned int dataType) { return dataType == 1; },
                    [&] (unsigned int, unsigned long long payload) {
                        std::string text ((size_t) payload, '\0');
                        const unsigned int n = m_pSource->read (text.data(), (unsigned int) text.size());
                        text.resize (n);
                        field = text;
                    });
}

void ItunesMP4MetadataRead::Read_ilst_data_picture (unsigned long long size)
{
    // A claim beyond what the file holds or beyond the cap reads as no picture.
    Read_ilst_data (size, "read_ilst_data_string", [] (unsigned int dataType) { return dataType == 13 || dataType == 14; },
                    [&] (unsigned int dataType, unsigned long long payload) {
                        m_picture.dataType = dataType;
                        m_picture.bytes.resize ((size_t) payload);
                        const unsigned int n = m_pSource->read (m_picture.bytes.data(), (unsigned int) payload);
                        m_picture.bytes.resize (n);
                    });
}
