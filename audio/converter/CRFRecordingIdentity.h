#pragma once

#include <juce_core/juce_core.h>

class MetadataTag;

// The texts that mark a recording as made here: the application's descriptions and the user's
// name in the online service. The application sets them at start-up and when the user logs in.
// Threads: any; the texts are guarded by a lock of their own.
class CRFRecordingIdentity
{
public:
    struct Texts
    {
        juce::String encodingDevice; // "Pexa Riffolo ver.3.09.0 (Linux)"
        juce::String album;          // "Riffolo 3.09.0 Recording"
        juce::String artist;         // the online user name, empty when nobody is logged in
    };

    static void Set (const Texts& texts);
    static Texts Get();

    // Stamps the record with the texts (artist and album only where the record has none) and with
    // the date and time of now, both from that one instant: "%Y-%m-%d" and "%H:%M:%S".
    static void Stamp (MetadataTag& record, const juce::Time& now);
};
