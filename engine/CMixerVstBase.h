#pragma once

#include "effects/framework/AudioEffectX.h"

#include <atomic>
#include <vector>

// A stereo mixer unit of N input channels with a master and a second output bus ("OUT3/4") of the
// channels marked for recording. Parameter p addresses record p / 4 and kind p % 4 (volume, pan,
// mute, rec); records 0..N-1 are the inputs, N the master, N+1 the second bus.
//
// Threads: processReplacing runs on the audio thread. Parameter setters, getters and peak reads come
// from the message thread without a lock: every value the audio thread reads from them is atomic,
// and processReplacing takes a snapshot of the targets at the start of each block. setSampleRate
// runs while no block runs.
class CMixerVstBase : public AudioEffectX
{
public:
    enum ParamKind { kVolume = 0, kPan = 1, kMute = 2, kRec = 3, kNumKinds = 4 };

    // numInputChannels is limited to 0..kMaxInputChannels.
    CMixerVstBase (audioMasterCallback host, int numInputChannels);
    ~CMixerVstBase() override;

    virtual int GetUniqueId();
    virtual void Initialize (int count);
    virtual void SetVolumeParameter (int channel, float value);
    virtual void SetPanParameter (int channel, float value);
    virtual void SetMuteParameter (int channel, float value);
    virtual void SetRecParameter (int channel, float value);
    virtual void SetParameterFromGui (int index, float value);
    virtual float GetParameterFromGui (int index);
    virtual void GetParameterName (int channel, int kind, char* text);
    virtual void GetVolumeParamDisp (int channel, char* text);
    virtual void GetPanParamDisp (int channel, char* text);
    virtual void GetMuteParamDisp (int channel, char* text);
    virtual void GetRecParamDisp (int channel, char* text);
    virtual void GetParameterDescription (int index, int field, void* out);
    virtual void GetDspValue (int index, float* out);
    virtual void GetNumDspValues (int which, int* out);
    virtual float GetPeakLevel (int channel, int side);
    virtual void SetCoefficient (int index, float sampleRate, float seconds);
    virtual int GetNumInputChannels();

    // in: 2N channel pointers (a null pair is a silent channel); out: master L/R, second bus L/R
    // (null bus pointers skip the bus).
    void processReplacing (float** in, float** out, int numSamples) override;
    void setParameter (int index, float value) override;
    float getParameter (int index) override;
    void setSampleRate (float sampleRate) override;
    void getParameterName (int index, char* text) override;
    void getParameterDisplay (int index, char* text) override;
    void getParameterLabel (int index, char* text) override;
    void getProgramName (char* name) override;
    int getVendorVersion() override;
    long long vendorSpecific (int command, long long index, void* ptr, float opt) override;

    int getNumParams() const noexcept { return 4 * m_iNumChannels + 8; }

    static constexpr int kMaxInputChannels = 14;
    static constexpr float kSilenceGain = 3.1622777e-10f; // -190 dB, the floor of volume and pan
    static constexpr float kDefaultVolume = 101.0f / 127.0f;

    struct MixerParamDesc
    {
        int nKind;
        char szName[32];
        char szUnit[8];
        int nSteps;
        float fStep;
        float fMin;
        float fMax;
        float fDefault;
    };
    static_assert (sizeof (MixerParamDesc) == 64, "a mixer descriptor is 64 bytes");

    static const MixerParamDesc sm_amMixerParamDesc[kNumKinds];

private:
    // A gain the parameter setters aim at and the audio thread glides to.
    struct Glide
    {
        std::atomic<float> target { 0.0f };
        float smoothed = 0.0f; // audio thread

        // Target and smoothed value at once; only while no block runs.
        void reset (float value) noexcept
        {
            target = value;
            smoothed = value;
        }
    };

    struct alignas (16) ChannelRecord
    {
        Glide volume;
        std::atomic<float> volumeCoef { 0.0f };
        std::atomic<float> volumeParam { 0.0f };
        Glide panLeft;
        Glide panRight;
        std::atomic<float> panCoef { 0.0f };
        std::atomic<float> panParam { 0.0f };
        Glide mute;
        std::atomic<float> muteCoef { 0.0f };
        std::atomic<float> recFlag { 0.0f };
        std::atomic<float> peakLeft { 0.0f };
        std::atomic<float> peakRight { 0.0f };
        std::atomic<bool> peakResetLeft { false };
        std::atomic<bool> peakResetRight { false };
    };

    // Per-block working copy of a record on the audio thread's stack: the targets, coefficients and
    // smoothed gains, and the peaks, which are published at the end of the block.
    struct BlockState
    {
        float volume, panLeft, panRight, mute;
        float volumeCoef, panCoef, muteCoef;
        float volumeSmoothed, panLeftSmoothed, panRightSmoothed, muteSmoothed;
        bool rec;
        float peakLeft, peakRight;
    };

    int clampIndex (int index) const noexcept;
    int clampChannel (int channel) const noexcept;
    // A channel's volume in dB as text (CHVLDecibels), into kParamTextSize bytes.
    void FormatVolume (int channel, char* text, bool withUnit) const;
    void setCoefficients (ChannelRecord& r, float sampleRate) noexcept;

    const int m_iNumChannels;
    std::vector<ChannelRecord> m_aRecords; // N + 2
};
