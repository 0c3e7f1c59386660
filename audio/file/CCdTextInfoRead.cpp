/*
 * Reads a disc's CD text and picks the language block to take it from. CCdTextInfoReadImpCdio
 * opens the disc and lists its used blocks; CCdTextInfoRead chooses one block for the preferred
 * language and one for English when it opens. Each title or performer is then asked from the first
 * block and, if that gives nothing, from the second. OpenDrive must succeed before there are
 * texts, and returns 0 for success.
 */
#include "audio/file/CCdTextInfoRead.h"

#include "audio/file/CCdDrive.h"
#include "base/CMacUtil.h"
#include "base/CTextUtil.h"

extern "C" {
#include <cdio/cdtext.h>
}

#include <cstring>
#include <cwchar>

// Defined here and not in the header, because the unique_ptr member needs the complete CCdDrive to
// destroy it.
CCdTextInfoReadImpCdio::CCdTextInfoReadImpCdio() = default;

CCdTextInfoReadImpCdio::~CCdTextInfoReadImpCdio()
{
    CloseDrive();
}

int CCdTextInfoReadImpCdio::OpenDrive (const wchar_t* volume)
{
    CloseDrive();
    if (volume == nullptr || *volume == 0)
        return 1;
    m_pDrive = std::make_unique<CCdDrive>();
    if (! m_pDrive->Open (CTextUtil::ConvertToString (volume)))
    {
        m_pDrive.reset();
        return 1;
    }
    cdtext_t* text = m_pDrive->GetCdText();
    // A disc without CD text counts as a failed opening, so the drive is not kept open for it.
    if (text == nullptr)
    {
        CloseDrive();
        return 1;
    }
    const cdtext_lang_t* languages = cdtext_list_languages_v2 (text);
    // libcdio lists eight blocks, used or not. The two vectors keep the used ones side by side, so
    // if only blocks 0 and 2 are used, our block 1 is libcdio's index 2.
    for (int i = 0; languages != nullptr && i < 8; ++i)
    {
        if (languages[i] == CDTEXT_LANGUAGE_BLOCK_UNUSED)
            continue;
        m_anBlockIndex.push_back (i);
        m_anLanguageCodes.push_back ((int) languages[i]);
    }
    if (m_anBlockIndex.empty())
    {
        CloseDrive();
        return 1;
    }
    return 0;
}

void CCdTextInfoReadImpCdio::CloseDrive()
{
    m_pDrive.reset();
    m_anBlockIndex.clear();
    m_anLanguageCodes.clear();
}

int CCdTextInfoReadImpCdio::GetLanguageCode (unsigned char block)
{
    // Past the last used block this gives 0, the same value as kLanguageUnknown, so a caller may
    // ask for all eight.
    return block < m_anLanguageCodes.size() ? m_anLanguageCodes[block] : 0;
}

// The common path of GetTitle and GetPerformer. The buffer is cleared before anything can fail, so
// a result of 0 leaves an empty string. The language is chosen again on every call, because
// libcdio keeps the choice inside the shared text object. Track 0 stands for the disc as a whole.
unsigned int CCdTextInfoReadImpCdio::GetText (int field, wchar_t* buffer, unsigned int capacity, unsigned char block,
                                              unsigned char track)
{
    if (buffer != nullptr && capacity > 0)
        std::wmemset (buffer, 0, capacity);
    if (m_pDrive == nullptr || block >= m_anBlockIndex.size() || buffer == nullptr || capacity == 0)
        return 0;
    // Korean and Chinese blocks are stored in encodings that are not decoded here.
    const int code = m_anLanguageCodes[block];
    if (code == CCdTextInfoRead::kLanguageKorean || code == CCdTextInfoRead::kLanguageChinese)
        return 0;
    cdtext_t* text = m_pDrive->GetCdText();
    if (text == nullptr || ! cdtext_set_language_index (text, m_anBlockIndex[block]))
        return 0;
    const char* utf8 = cdtext_get_const (text, (cdtext_field_t) field, track);
    if (utf8 == nullptr)
        return 0;
    return CTextUtil::UTF8toWChar (reinterpret_cast<const unsigned char*> (utf8), (unsigned int) std::strlen (utf8), buffer, capacity);
}

unsigned int CCdTextInfoReadImpCdio::GetTitle (wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track)
{
    return GetText (CDTEXT_FIELD_TITLE, buffer, capacity, block, track);
}

unsigned int CCdTextInfoReadImpCdio::GetPerformer (wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track)
{
    return GetText (CDTEXT_FIELD_PERFORMER, buffer, capacity, block, track);
}

namespace
{
int userLanguageCode()
{
    char language[10] = {};
    CMacUtil::GetUserLanguage (language, sizeof (language));
    // Compares only the first two letters, so "ja-JP" counts as Japanese; every other language
    // falls to English.
    return std::strncmp (language, "ja", 2) == 0 ? CCdTextInfoRead::kLanguageJapanese : CCdTextInfoRead::kLanguageEnglish;
}
} // namespace

CCdTextInfoRead::CCdTextInfoRead() : CCdTextInfoRead (userLanguageCode())
{
}

CCdTextInfoRead::CCdTextInfoRead (int preferredLanguageCode)
    : m_pImp (std::make_unique<CCdTextInfoReadImpCdio>()), m_nPreferredLanguage (preferredLanguageCode)
{
}

CCdTextInfoRead::~CCdTextInfoRead()
{
    CloseDrive();
}

int CCdTextInfoRead::OpenDrive (const wchar_t* volume)
{
    CloseDrive();
    if (const int result = m_pImp->OpenDrive (volume); result != 0)
        return result;
    // Runs downwards so that the lowest matching block wins when a language appears twice. A
    // language that is not found leaves its block at 0, the first used one. With Japanese in block
    // 0 and English in block 1, a Japanese user gets m_nBlock 0 and m_nEnglishBlock 1.
    for (int b = 7; b >= 0; --b)
    {
        const int code = m_pImp->GetLanguageCode ((unsigned char) b);
        if (code == m_nPreferredLanguage)
            m_nBlock = (unsigned char) b;
        if (code == kLanguageEnglish)
            m_nEnglishBlock = (unsigned char) b;
    }
    return 0;
}

void CCdTextInfoRead::CloseDrive()
{
    m_pImp->CloseDrive();
    m_nBlock = m_nEnglishBlock = 0;
}

unsigned int CCdTextInfoRead::GetTitle (wchar_t* buffer, unsigned int capacity, unsigned char track)
{
    const unsigned int n = m_pImp->GetTitle (buffer, capacity, m_nBlock, track);
    // Decided for each text, so a title can come from the preferred block and the performer from
    // the other. Equal blocks are not asked twice.
    if (n == 0 && m_nEnglishBlock != m_nBlock)
        return m_pImp->GetTitle (buffer, capacity, m_nEnglishBlock, track);
    return n;
}

unsigned int CCdTextInfoRead::GetPerformer (wchar_t* buffer, unsigned int capacity, unsigned char track)
{
    const unsigned int n = m_pImp->GetPerformer (buffer, capacity, m_nBlock, track);
    if (n == 0 && m_nEnglishBlock != m_nBlock)
        return m_pImp->GetPerformer (buffer, capacity, m_nEnglishBlock, track);
    return n;
}
