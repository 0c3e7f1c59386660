#pragma once

#include "audio/file/CJuceAudioFileWriteBase.h"

// MP3 writer through JUCE's LAME format and the external "lame" program. The song's
// texts become the encoder's ID3 options; after encoding, the file's leading tag is
// replaced by the library's ID3v2.3 tag with all texts and the cover.
class CJuceLAMEMP3FileWrite : public CJuceAudioFileWriteBase, private juce::LAMEEncoderAudioFormat
{
public:
    explicit CJuceLAMEMP3FileWrite (const juce::File& encoderProgram);
    ~CJuceLAMEMP3FileWrite() override;

    const char* GetFormatUniqueID() const override { return "MP3"; }
    juce::AudioFormat* CreateAudioFormat() override;
    void UpdateMetaData() override;
    void SetupWriterMetadata (juce::StringPairArray* values) override;

    // "lame" in the resource folder, else the first on PATH; a non-existent file when none.
    static juce::File FindEncoderProgram();
    // The text of the "id3comment" option (the application's description); set at start-up.
    static void SetEncoderComment (const juce::String& comment);

private:
    bool WriteID3v2();

    bool m_bTagWritten = false;
    juce::String m_sPathForTag;
};
