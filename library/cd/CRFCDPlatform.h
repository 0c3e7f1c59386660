#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The disc access the audio CD reader builds on: which discs are there, and for one of them its
// tracks and its samples. The default goes through libcdio to the drives that hold a disc and to
// any disc images added with AddImage; tests may install their own (SetInstance).
//
// Threads: one thread at a time per disc; the source list is guarded.
class CRFCDPlatform
{
public:
    static constexpr int kFrameSamples = 588;

    class Disc
    {
    public:
        virtual ~Disc() = default;

        virtual int GetNumTracks() const = 0;
        virtual bool IsTrackAudio (int track) const = 0;
        // Sample position of a track's start; track GetNumTracks() gives the end of the disc.
        virtual int GetPositionOfTrackStart (int track) const = 0;
        // count (at most one CD frame) samples per channel from an absolute position, at full
        // 32-bit scale into two channels. False when the disc could not be read.
        virtual bool Read (int* const* channels, long long position, int count) = 0;
    };

    virtual ~CRFCDPlatform() = default;

    virtual juce::StringArray GetAvailableCDNames() = 0;
    virtual std::unique_ptr<Disc> CreateReaderForCD (int index) = 0;

    // The installed platform, else the libcdio one.
    static CRFCDPlatform& Get();
    static void SetInstance (CRFCDPlatform* platform) noexcept;
    static CRFCDPlatform& GetDefault();

    // A disc image (".cue" or ".toc") listed after the drives, under its file name.
    static void AddImage (const juce::File& image);
    static void RemoveImage (const juce::File& image);
};
