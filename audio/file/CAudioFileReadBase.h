#pragma once

#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/IAbstractFilePeer.h"

// A format parser tied to a byte file that it owns. Open results: 0 opened, 2 cannot be
// opened or the parser failed, 3 format description missing or unsupported, 4 not of the
// reader's container kind or no audio data.
class CAudioFileReadBase : public IAbstractFilePeer, public CAudioPlayerInput
{
public:
    CAudioFileReadBase() = default;
    ~CAudioFileReadBase() override = default;

    int setFactory (CAbstractFile::Factory& factory) override;
    int setFile (CAbstractFile* file) override;
    unsigned int WriteData (long long, int) override { return 0; }

    virtual int OpenFile (const wchar_t* path);
    virtual int CloseFile() = 0;
    virtual const char* GetFormatUniqueID() const = 0;
    virtual unsigned int GetMediaUniqueID() const { return 0; }
    virtual void ExtractData (long long fromFrame, long long toFrame) = 0;
    virtual long long GetAbsStartSample() const = 0;
    virtual long long GetCurAbsSamplePosition() const { return GetAbsStartSample() + GetCurSamplePosition(); }
    virtual unsigned int GetAttachedPictureSize() const { return 0; }
    virtual unsigned int ReadAttachedPicture (unsigned char* buffer, unsigned int size);
    virtual unsigned int GetLyricsSize() const { return 0; }
    virtual unsigned int ReadLyrics (wchar_t* buffer, unsigned int size);
    bool IsOnSlowDrive() const override;
    void Reload() override;
    virtual int OpenPostProc() = 0;
    virtual int Close();
    virtual unsigned int ReadAudioDataForInternalProcess (int**, unsigned int) { return 0; }

    long long GetAbsStopSample() const { return GetAbsStartSample() + GetNumSamples(); }
    void UseFileTimeStampAsRecDate();
    std::wstring GetPathW() const { return m_pFile ? m_pFile->GetFilePathW() : std::wstring(); }
};

// Base of the PCM readers.
class CPcmFileReadBase : public CAudioFileReadBase
{
public:
    ~CPcmFileReadBase() override = default;
};
