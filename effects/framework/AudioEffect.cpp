/*
 * Supplies the defaults of the plain effect interface: a unit that overrides nothing ignores
 * parameters, reports 0 and empty texts, and adds no sound in process. Sample rate and block size
 * are atomics, readable while another thread sets them.
 */
#include "effects/framework/AudioEffect.h"

#include <cstring>

AudioEffect::AudioEffect (audioMasterCallback audioMaster, int numPrograms, int numParams)
    : m_pAudioMaster (audioMaster)
{
    m_cEffect.numPrograms = numPrograms;
    m_cEffect.numParams = numParams;
    // Channel counts stay 0 until the unit sets them.
    m_cEffect.version = 1;
    // Lets the manager get from the handle back to the unit; the handle lives inside it and is
    // valid only as long.
    m_cEffect.object = this;
}

AudioEffect::~AudioEffect() = default;

void AudioEffect::canProcessReplacing (bool state) noexcept
{
    if (state)
        m_cEffect.flags |= AEffect::kFlagCanReplacing;
    else
        m_cEffect.flags &= ~AEffect::kFlagCanReplacing;
}

void AudioEffect::setSampleRate (float sampleRate)
{
    m_fSampleRate.store (sampleRate, std::memory_order_relaxed);
}

void AudioEffect::setBlockSize (int blockSize)
{
    m_iBlockSize.store (blockSize, std::memory_order_relaxed);
}

void AudioEffect::process (float**, float**, int) {}

void AudioEffect::setParameter (int, float) {}

float AudioEffect::getParameter (int)
{
    return 0.0f;
}

void AudioEffect::getParameterName (int, char* text)
{
    if (text != nullptr)
        *text = '\0';
}

void AudioEffect::getParameterDisplay (int, char* text)
{
    if (text != nullptr)
        *text = '\0';
}

void AudioEffect::getParameterLabel (int, char* text)
{
    if (text != nullptr)
        *text = '\0';
}

void AudioEffect::setProgramName (const char* name)
{
    if (name == nullptr)
        name = "";
    // strncpy writes no terminator when the name fills the 23 characters, hence the explicit one
    // below.
    std::strncpy (m_szProgramName, name, kProgramNameSize - 1);
    m_szProgramName[kProgramNameSize - 1] = '\0';
}

void AudioEffect::getProgramName (char* name)
{
    // Copies only the name and its NUL, at most kProgramNameSize bytes.
    if (name != nullptr)
        std::memcpy (name, m_szProgramName, std::strlen (m_szProgramName) + 1);
}
