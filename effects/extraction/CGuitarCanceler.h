#pragma once

#include "effects/framework/CDWFXFloatParamVst.h"
#include "effects/framework/CDspFft.h"

#include <atomic>
#include <complex>
#include <vector>

// The part extractor: reduces or isolates one instrument of the song by its place in the
// stereo image and its frequency band.
//
// A short-time Fourier transform of 8192 points with a hop of 2048 (square-root Hann windows
// for analysis and synthesis). For every bin inside [Band Min, Band Max] the bin's position in
// the stereo image is estimated from the left and right spectra, weighed by the beam (its
// direction, width and shape) and turned into a gain that both channels share. Reduction
// attenuates what falls inside the beam by Beam Gain and passes bins outside the band;
// extraction keeps only what the beam holds and removes bins outside the band.
//
// The output is exactly kLatency frames late, whatever the block size, because the frames
// are cut at fixed sample counts and every output sample is read kLatency frames behind.
//
// PSR Version selects the position estimate: 1 magnitudes only; 2 magnitudes with the phase
// agreement of both channels; 3 (the default) as 2, taken over each bin's neighbourhood (the
// three bins a partial spreads over), with the beam's weight read as the share of the bin's power
// that lies in the beam, so that parts sharing a bin each keep their own share. Algorithm 0 makes
// the beam a hard in/out decision, 1 (the default) keeps its shape.
//
// Threads: ProcessReplacing runs on the song player's thread. Parameters arrive from control
// threads as single float stores and are read once per frame. Suspend, Resume and ClearDspRam
// only raise a flag; the history is cleared by the next ProcessReplacing, so they never race it.
class CGuitarCanceler : public CDWFXFloatParamVst
{
public:
    enum Param
    {
        kReductionExtraction,
        kOnOff,
        kBeamType,
        kBeamWidth,
        kBeamDirection,
        kBeamGain,
        kBandMin,
        kBandMax,
        kAlgorithm,
        kPsrVersion,
        kNumDescribedParams,
        kNumUserParams = kPsrVersion // PSR Version is described but not counted
    };

    enum BeamType { kBeamCosine, kBeamFlat, kBeamLeftOf, kBeamRightOf, kBeamTriangle, kBeamOutside, kNumBeamTypes };

    static constexpr int kFftOrder = 13;
    static constexpr int kFftSize = 1 << kFftOrder; // 8192
    static constexpr int kHop = kFftSize / 4;
    static constexpr int kNumBins = kFftSize / 2 + 1;
    static constexpr int kLatency = kFftSize;
    static constexpr double kBinHz = 44100.0 / kFftSize; // 5.3833 Hz, the unit of the band edges

    static const tagParamDesc sm_amParamDesc[kNumDescribedParams];
    static const char* const sm_asBeamTypeString[kNumBeamTypes];

    explicit CGuitarCanceler (audioMasterCallback audioMaster);
    ~CGuitarCanceler() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void Suspend() override;
    void Resume() override;

    // The weight of the beam at position `position` of the stereo image (0..1).
    static float BeamWeight (int beamType, float position, float direction, float width) noexcept;

private:
    struct Settings
    {
        bool extract, on, hardBeam;
        int beamType, version, firstBin, lastBin;
        float width, direction, gain;
    };

    Settings ReadSettings() const noexcept;
    void ClearHistory() noexcept;
    void ProcessFrame() noexcept;
    void ComputeGains (const Settings& s) noexcept;
    void FormatValue (int index, float value, bool withUnit, char* text) const override;

    CDspFft m_fft { kFftOrder };
    std::vector<float> m_afWindow;                  // square-root Hann, kFftSize
    std::vector<float> m_afInput[2];                // the last kFftSize input frames, a ring
    std::vector<float> m_afOverlap[2];              // overlap-add of the frames, kFftSize
    std::vector<float> m_afReady[2];                // kHop finished frames, played next
    std::vector<std::complex<float>> m_acTime;      // kFftSize
    std::vector<std::complex<float>> m_acSpectrum;  // kFftSize
    std::vector<std::complex<float>> m_acLeft;      // kNumBins
    std::vector<std::complex<float>> m_acRight;     // kNumBins
    std::vector<float> m_afWeight;                  // beam weight per bin
    std::vector<float> m_afGain;                    // gain per bin
    std::vector<float> m_afPowerLeft, m_afPowerRight, m_afCross; // per bin: |L|^2, |R|^2, Re L R*
    int m_iInputPos = 0;   // next write position of the input ring
    int m_iHopPos = 0;     // frames since the last analysis frame
};
