// MP4 atoms: the item-list reader (from memory) and the information object's atom walk.
#include "FuzzFile.h"

#include "audio/file/CRFAACFile.h"
#include "audio/file/ItunesMP4MetadataRead.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Nothing checks whether opening worked, so the title and picture are requested even from
    // input the reader rejects.
    ItunesMP4MetadataRead items;
    items.OpenMemory (data, size);
    std::string text;
    items.GetTitle (text);
    ItunesMP4MetadataRead::Picture picture;
    items.GetPicture (picture);

    // Static, so one file object is built on the first call and serves later inputs too.
    static FuzzFile file;
    const std::wstring& path = file.write (data, size);
    CRFAACFile info (juce::String (path.c_str()));
    for (const char* key : { "Time", "Name", "Genre", "TrackNumber", "BitRate", "Year" })
        (void) info.GetMetaDataAsString (key);
    (void) info.GetTotalSampleFrames();
    return 0;
}
