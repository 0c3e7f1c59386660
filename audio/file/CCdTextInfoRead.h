#pragma once

#include <memory>
#include <vector>

class CCdDrive;

// The platform half of the CD-text reader: text blocks by language and track.
class CCdTextInfoReadImp
{
public:
    virtual ~CCdTextInfoReadImp() = default;
    virtual int OpenDrive (const wchar_t* volume) = 0;
    virtual void CloseDrive() = 0;
    virtual unsigned int GetTitle (wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track) = 0;
    virtual unsigned int GetPerformer (wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track) = 0;
    virtual int GetLanguageCode (unsigned char block) = 0;
};

// CD text through libcdio, which decodes the packs of a drive or of a disc image.
class CCdTextInfoReadImpCdio : public CCdTextInfoReadImp
{
public:
    CCdTextInfoReadImpCdio();
    ~CCdTextInfoReadImpCdio() override;

    int OpenDrive (const wchar_t* volume) override;
    void CloseDrive() override;
    unsigned int GetTitle (wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track) override;
    unsigned int GetPerformer (wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track) override;
    int GetLanguageCode (unsigned char block) override;

private:
    unsigned int GetText (int field, wchar_t* buffer, unsigned int capacity, unsigned char block, unsigned char track);

    std::unique_ptr<CCdDrive> m_pDrive;
    std::vector<int> m_anBlockIndex;    // libcdio's index of each used block
    std::vector<int> m_anLanguageCodes; // language code of each used block
};

// CD text by track in the user's language (Japanese or English), English as fall-back.
class CCdTextInfoRead
{
public:
    static constexpr int kLanguageUnknown = 0;
    static constexpr int kLanguageEnglish = 9;
    static constexpr int kLanguageKorean = 101;
    static constexpr int kLanguageJapanese = 105;
    static constexpr int kLanguageChinese = 117;

    CCdTextInfoRead();
    // For tests: the preferred language instead of the user's.
    explicit CCdTextInfoRead (int preferredLanguageCode);
    ~CCdTextInfoRead();

    int OpenDrive (const wchar_t* volume);
    void CloseDrive();
    unsigned int GetTitle (wchar_t* buffer, unsigned int capacity, unsigned char track);
    unsigned int GetPerformer (wchar_t* buffer, unsigned int capacity, unsigned char track);

private:
    std::unique_ptr<CCdTextInfoReadImp> m_pImp;
    int m_nPreferredLanguage;
    unsigned char m_nBlock = 0;
    unsigned char m_nEnglishBlock = 0;
};
