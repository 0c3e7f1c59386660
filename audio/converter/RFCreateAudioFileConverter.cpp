/*
 * Chooses a converter class by format name and hands the caller ownership of it, or null when the
 * name is unknown or the converter could not be set up.
 */
#include "audio/converter/CRFAACFileConverter.h"
#include "audio/converter/CRFMP3FileConverter.h"
#include "audio/converter/CRFPcmFileConverter.h"

// Names must match exactly, including case. WAVE and AIFF share one class, which is told the
// format and gets no settings, so settings matter just for MP3 and AAC.
std::unique_ptr<CRFAudioFileConverter> RFCreateAudioFileConverter (const juce::String& format, const juce::String& sourcePath,
                                                                   const juce::String& destinationPath, const juce::XmlElement* settings,
                                                                   MetadataTag* metadata, bool deleteSource)
{
    std::unique_ptr<CRFAudioFileConverter> converter;

    if (format == "WAVE" || format == "AIFF")
        converter = std::make_unique<CRFPcmFileConverter> (format, sourcePath, destinationPath, metadata, deleteSource);
    else if (format == "MP3")
        converter = std::make_unique<CRFMP3FileConverter> (sourcePath, destinationPath, settings, metadata, deleteSource);
    else if (format == "AAC")
        converter = std::make_unique<CRFAACFileConverter> (sourcePath, destinationPath, settings, metadata, deleteSource);

    // A converter that could not be made never takes the recording with it.
    if (converter != nullptr && ! converter->IsSuccessfullyCreated())
    {
        // Must come before reset, because afterwards there is no object left to tell that the
        // source stays.
        converter->KeepSourceFile();
        converter.reset();
    }

    return converter;
}
