/*
 * Checks how a path is turned into the right reader, image or player, and which paths are refused.
 * The files come from smallWav or are written byte by byte, so that name and content can disagree
 * on purpose. Results are held in unique_ptr because the factories hand over ownership, and null
 * means that no class took the file. The last two tests cover paths with special meanings: FIFOs,
 * which could block a reader, and relative paths that begin with a tilde.
 */
#include "AudioTestUtil.h"
#include "FifoRelease.h"
#include "support/TempFolder.h"

#include "audio/converter/CRFRawPcmAudioPlayer.h"
#include "audio/file/CAExtAudioFileRead.h"
#include "audio/file/CAudioFileReadBase.h"
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CBinaryFile64.h"
#include "audio/file/CID3v2Read.h"
#include "audio/file/CRFAACFile.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CJuceLAMEMP3FileWrite.h"
#include "audio/file/CWavFileWrite.h"
#include "audio/recorder/CRFAacFileWriter.h"
#include "audio/file/CorvalleFileUtil.h"

#include <gtest/gtest.h>

#include <memory>

using namespace audiotest;

namespace
{
// Writes 100 stereo frames. A cover is passed as a path in the tag, set after the open and before
// the close, and that path may name an image or another audio file.
juce::File smallWav (const juce::File& file, const juce::File* cover = nullptr)
{
    CWavFileWrite writer;
    writer.OpenFile (wide (file).c_str(), 44100, 16, 2, 0);
    if (cover != nullptr)
        writer.GetMetadataTagPtr()->SetMetadataTextW (MetadataTag::PicturePath, wide (*cover), false);
    std::vector<int> samples (100, 1 << 20);
    // Both channels share one buffer, since the tests look at the frame count and not at the
    // sound.
    int* p[2] = { samples.data(), samples.data() };
    writer.WriteAudioData (p, 100);
    writer.CloseFile();
    return file;
}
} // namespace

TEST (ReaderChoice, ByExtension)
{
    riffolo::test::TempFolder temp;
    const juce::File wav = smallWav (temp / "song.wav");
    // Every file holds the same WAV data, so the name alone decides: no extension and upper case
    // both lead to the WAV reader, while another format's extension gives null.
    struct { const char* name; const char* id; } cases[] = {
        { "song.wav", "WAV" }, { "song", "WAV" }, { "song.WAV", "WAV" }, { "song.aif", nullptr },
        { "song.mp3", nullptr }, { "song.ogg", nullptr },
    };
    for (const auto& c : cases)
    {
        const juce::File copy = temp / c.name;
        // The original already bears the first name and must not be copied onto itself.
        if (copy != wav)
            wav.copyFileTo (copy);
        std::unique_ptr<CAudioFileReadBase> reader (CorvalleFileUtil::CreateAudioFileReadObject (wide (copy).c_str(), false));
        if (c.id == nullptr)
        {
            EXPECT_EQ (reader, nullptr) << c.name;
        }
        else
        {
            ASSERT_NE (reader, nullptr) << c.name;
            EXPECT_STREQ (reader->GetFormatUniqueID(), c.id) << c.name;
            EXPECT_EQ (reader->GetNumSamples(), 100);
        }
    }
    EXPECT_EQ (CorvalleFileUtil::CreateAudioFileReadObject (L"", false), nullptr);
    EXPECT_EQ (CorvalleFileUtil::CreateAudioFileWithAttachedPictureReadObject (L""), nullptr);
    EXPECT_EQ (CorvalleFileUtil::CreateImageFileReadObject (L""), nullptr);
}

TEST (ImageChoice, SignaturesExtensionsAndAttachedPictures)
{
    riffolo::test::TempFolder temp;
    const Bytes png = fakePng (500);
    const juce::File pngFile = writeFile (temp / "cover.png", png);
    // An extension and the signature have to agree: PNG data named .jpg is refused, and so is
    // .gif. Without an extension the signature decides. Nine bytes are too few to be accepted.
    struct { const char* name; Bytes bytes; bool opens; } cases[] = {
        { "a.png", png, true }, { "a.jpg", png, false }, { "a", png, true }, { "b.jpg", fakeJpeg (50), true },
        { "tiny.jpg", Bytes (9, 0xFF), false }, { "a.gif", png, false },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CImageFileReadBase> image (CorvalleFileUtil::CreateImageFileReadObject (wide (writeFile (temp / c.name, c.bytes)).c_str()));
        EXPECT_EQ (image != nullptr, c.opens) << c.name;
        if (image != nullptr)
        {
            // The picture is fetched by LoadImage, which returns the byte count; the pointer is
            // read after that call.
            EXPECT_EQ (image->LoadImage(), c.bytes.size()) << c.name;
            EXPECT_EQ (Bytes (image->GetImagePtr(), image->GetImagePtr() + c.bytes.size()), c.bytes);
        }
    }
    CJpegFileRead jpeg;
    // Used directly, the JPEG class also looks at the signature and gives 2 for a PNG file.
    EXPECT_EQ (jpeg.OpenFile (wide (pngFile).c_str()), 2);
    CPngFileRead pngReader;
    EXPECT_EQ (pngReader.OpenFile (wide (pngFile).c_str()), 0);
    EXPECT_EQ (pngReader.LoadImage(), png.size());

    const juce::File withCover = smallWav (temp / "with.wav", &pngFile);
    std::unique_ptr<CImageFileReadBase> attached (CorvalleFileUtil::CreateImageFileReadObject (wide (withCover).c_str()));
    ASSERT_NE (attached, nullptr);
    // The size is known before the picture is loaded. For an audio file the same factory returns
    // its attached picture.
    ASSERT_EQ (attached->GetImageSize(), png.size());
    attached->LoadImage();
    EXPECT_EQ (Bytes (attached->GetImagePtr(), attached->GetImagePtr() + png.size()), png);

    // A song converted from that file keeps its cover: the picture path names an audio file.
    const juce::File converted = smallWav (temp / "converted.wav", &withCover);
    std::unique_ptr<CImageFileReadBase> kept (CorvalleFileUtil::CreateImageFileReadObject (wide (converted).c_str()));
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->GetImageSize(), png.size());

    const juce::File without = smallWav (temp / "without.wav");
    std::unique_ptr<CImageFileReadBase> none (CorvalleFileUtil::CreateImageFileReadObject (wide (without).c_str()));
    // An audio file without a cover still gives an object, with size 0 and a null pointer, so a
    // caller must check the size and not just the object.
    ASSERT_NE (none, nullptr);
    EXPECT_EQ (none->GetImageSize(), 0u);
    EXPECT_EQ (none->LoadImage(), 0u);
    EXPECT_EQ (none->GetImagePtr(), nullptr);
}

TEST (ReaderChoice, FifosNamedLikeSongsAreRefusedWithoutBlocking)
{
    riffolo::test::TempFolder temp;
    std::vector<juce::File> fifos;
    // The extensions send the path to different readers, and the last name has none, so that the
    // choice by content is tried as well. Opening a FIFO for reading normally waits until some
    // process opens it for writing.
    for (const char* name : { "pipe.wav", "pipe.mp3", "pipe.aif", "pipe.m4a", "pipe" })
    {
        fifos.push_back (temp / name);
        ASSERT_TRUE (riffolo::test::makeFifo (fifos.back())) << name;
    }

    int opened = 0;
    // The calls run under a helper that reports whether they ended in time, so a blocked reader
    // fails the test rather than hanging it.
    const bool inTime = riffolo::test::finishesDespiteFifos (fifos, [&] {
        for (const auto& fifo : fifos)
        {
            const std::wstring path = wide (fifo);
            const auto name = fifo.getFileName();
            // Records a failure with the name of the entry point, then goes on, so one run lists
            // every reader that opened a FIFO.
            const auto count = [&] (bool open, const juce::String& what) {
                if (open)
                {
                    ++opened;
                    ADD_FAILURE() << what << " opened " << name;
                }
            };
            count (CRFAudioFile::GetFileKind (fifo.getFullPathName()).isNotEmpty(), "GetFileKind");
            // The temporary unique_ptr frees an object that should not have been returned.
            count (std::unique_ptr<CRFAudioFile> (RFCreateAudioFile (fifo.getFullPathName())) != nullptr, "RFCreateAudioFile");
            count (CRFAACFile (fifo.getFullPathName()).IsValid(), "CRFAACFile");
            count (std::unique_ptr<CAudioFileReadBase> (CorvalleFileUtil::CreateAudioFileReadObject (path.c_str(), false)) != nullptr,
                   "CreateAudioFileReadObject");
            count (std::unique_ptr<CAudioPlayerInput> (RFCreateAudioPlayerInput (path.c_str())) != nullptr, "RFCreateAudioPlayerInput");
            count (CAExtAudioFileRead (true).OpenFile (path.c_str()) == kOpenOK, "CAExtAudioFileRead");
            CBinaryFile64 raw (false);
            // This class reports success with a value of 0 or more, unlike the readers compared
            // with kOpenOK.
            count (raw.Open (path.c_str()) >= 0, "CBinaryFile64");
            CID3v2Read tag;
            count (tag.OpenFile (path.c_str(), 0, 0) == kOpenOK, "CID3v2Read");
            count (CRFRawPcmAudioPlayer (fifo.getFullPathName(), 44100.0, nullptr).IsSuccessfullyCreated(), "CRFRawPcmAudioPlayer");
        }
    });
    EXPECT_TRUE (inTime) << "a reader waited on a FIFO";
    EXPECT_EQ (opened, 0);

    // A regular file still opens for reading.
    const juce::File wav = smallWav (temp / "song.wav");
    CBinaryFile64 raw (false);
    EXPECT_GE (raw.Open (wide (wav).c_str()), 0);
    // A plain WAV header takes 44 bytes, so a larger size shows that the sample data, 100 frames
    // of 4 bytes, is counted too.
    EXPECT_GT (raw.GetFileSize(), 44);
}

TEST (WriterPaths, ARelativePathStartingWithTildeStaysInTheWorkingFolder)
{
    riffolo::test::TempFolder temp;
    // The path is joined as text because JUCE treats a name starting with "~" as absolute, so
    // getChildFile would leave the folder.
    const auto inside = [&] (const char* name) { return juce::File (temp.get().getFullPathName() + "/" + name); };
    ASSERT_TRUE (inside ("~nobody").createDirectory().wasOk());
    // The working folder belongs to the whole process, so it is kept here and put back once the
    // files are written.
    const auto before = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE (temp.get().setAsCurrentWorkingDirectory());

    std::vector<int> samples (64, 1 << 20);
    int* p[2] = { samples.data(), samples.data() };
    // True if the open and the close both succeed. The WAV and MP3 writers share it through their
    // base class.
    const auto pcm = [&] (CPcmFileWriteBase& writer, const wchar_t* path) {
        if (writer.OpenFile (path, 44100, 16, 2, 0) != 0)
            return false;
        writer.WriteAudioData (p, 64);
        return writer.CloseFile() == 0;
    };
    CWavFileWrite wav;
    CJuceLAMEMP3FileWrite mp3 (CJuceLAMEMP3FileWrite::FindEncoderProgram());
    CRFAacFileWriter aac;
    // The results are collected first and judged later, so a failed write cannot end the test
    // while the working folder is still changed. The initialisers run in the order written.
    const bool wrote[] = {
        pcm (wav, L"~x.wav"),
        pcm (wav, L"~nobody/take.wav"),
        pcm (mp3, L"~x.mp3"),
        aac.Open ("~nobody/take.m4a", 44100, 2, 128000) && aac.Write (p, 64) && aac.Close(),
    };
    before.setAsCurrentWorkingDirectory();

    const char* names[] = { "~x.wav", "~nobody/take.wav", "~x.mp3", "~nobody/take.m4a" };
    // Both arrays are indexed together, so a new case needs an entry in each, in the same place.
    for (size_t i = 0; i < std::size (names); ++i)
    {
        EXPECT_TRUE (wrote[i]) << names[i];
        EXPECT_TRUE (inside (names[i]).existsAsFile()) << names[i];
    }
}
