#pragma once

#include "effects/framework/AEffect.h"

#include <atomic>

// The plain effect interface: channel counts, sample rate and block size, parameters and one
// program name. Units derive from AudioEffectX (through CDWFXVst for the modelled effects).
//
// Threads: processReplacing/process run on the audio thread; everything else is called from
// control threads under the effect manager's lock, or while no block runs (setSampleRate,
// setBlockSize, suspend, resume).
class AudioEffect
{
public:
    static constexpr int kProgramNameSize = 24; // getProgramName writes at most this, NUL included
    static constexpr int kParamTextSize = 32;   // parameter name/display/label buffers

    AudioEffect (audioMasterCallback audioMaster, int numPrograms, int numParams);
    virtual ~AudioEffect();

    AEffect* getAeffect() noexcept { return &m_cEffect; }
    audioMasterCallback getAudioMaster() const noexcept { return m_pAudioMaster; }

    void setNumInputs (int numInputs) noexcept { m_cEffect.numInputs = numInputs; }
    void setNumOutputs (int numOutputs) noexcept { m_cEffect.numOutputs = numOutputs; }
    int getNumInputs() const noexcept { return m_cEffect.numInputs; }
    int getNumOutputs() const noexcept { return m_cEffect.numOutputs; }
    void setUniqueID (int id) noexcept { m_cEffect.uniqueID = id; }
    int getUniqueID() const noexcept { return m_cEffect.uniqueID; }
    void canProcessReplacing (bool state = true) noexcept;

    float getSampleRate() const noexcept { return m_fSampleRate.load (std::memory_order_relaxed); }
    int getBlockSize() const noexcept { return m_iBlockSize.load (std::memory_order_relaxed); }

    virtual void setSampleRate (float sampleRate);
    virtual void setBlockSize (int blockSize);
    virtual void suspend() {}
    virtual void resume() {}

    // Adds the result to out (accumulating form).
    virtual void process (float** inputs, float** outputs, int numSamples);
    // Writes the result to out; in and out may be the same arrays.
    virtual void processReplacing (float** inputs, float** outputs, int numSamples) = 0;

    virtual void setParameter (int index, float value);
    virtual float getParameter (int index);
    virtual void getParameterName (int index, char* text);
    virtual void getParameterDisplay (int index, char* text);
    virtual void getParameterLabel (int index, char* text);

    virtual void setProgramName (const char* name);
    virtual void getProgramName (char* name);

private:
    AEffect m_cEffect;
    audioMasterCallback m_pAudioMaster;
    std::atomic<float> m_fSampleRate { 44100.0f };
    std::atomic<int> m_iBlockSize { 1024 };
    char m_szProgramName[kProgramNameSize] {};
};
