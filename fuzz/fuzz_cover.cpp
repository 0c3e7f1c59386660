// A song's cover as the player's picture box loads it: the first byte picks the file's name (a
// ".jpg", a ".png", an ".mp3" with an embedded picture, or no extension), the rest is the file;
// the picture reader takes it whole and the picture decoder checks its size and decodes it.
#include "FuzzHome.h"

#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CorvalleFileUtil.h"
#include "base/CImageUtil.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace
{
juce::File g_folder;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    g_folder = FuzzHome ("cover").getChildFile ("covers");
    g_folder.createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const names[] { "cover.jpg", "cover.png", "song.mp3", "cover" };
    const auto file = g_folder.getChildFile (names[data[0] % 4]);
    FuzzWrite (file, data + 1, size - 1);

    const auto path = file.getFullPathName();
    std::unique_ptr<CImageFileReadBase> reader (CorvalleFileUtil::CreateImageFileReadObject (path.toWideCharPointer()));
    if (reader != nullptr && reader->LoadImage() > 0 && reader->GetImagePtr() != nullptr)
    {
        (void) CImageUtil::DecodePicture (reader->GetImagePtr(), (size_t) reader->GetImageSize());
    }
    file.deleteFile();
    return 0;
}
