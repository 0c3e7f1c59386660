#pragma once

#include "base/CHVLResource.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "testing/GuitarPhrase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The audio path as the application runs it: the resource bundle open, the guitar program template
// loaded into the chain (every module connected with its template model and knobs), the processor
// configured for a device and fed a plucked-guitar phrase block by block. Shared by the real-time
// tests and the benchmarks, which both check `outputRms()` before they measure anything.
//
// Threads: construct, destroy and call everything but `block` on one thread; `block` is the audio
// thread's call.
struct RealisticChain
{
    RealisticChain (double rate, int bufferSize) : sampleRate (rate), buffer (bufferSize)
    {
        // ctest passes the source folder, the benchmarks are built knowing it; the bundle lives under it.
        if (std::getenv ("RIFFOLO_RESOURCE_DIR") == nullptr)
        {
            const char* source = std::getenv ("RIFFOLO_SOURCE_DIR");
#ifdef RIFFOLO_SOURCE_FOLDER
            source = source != nullptr ? source : RIFFOLO_SOURCE_FOLDER;
#endif
            if (source != nullptr)
                ::setenv ("RIFFOLO_RESOURCE_DIR", (std::string (source) + "/resources").c_str(), 1);
        }

        resource = CHVLResource::CreateInstance();
        manager = CRFEffectManager::CreateInstance();
        manager->initialize();

        processor = CRFAudioProcessor::CreateInstance();
        processor->setEffect (manager);
        processor->SetBlockSize (2 * bufferSize);
        processor->SetSampleRate (rate);
        processor->Resume();
        processor->m_bProcessEnabled = true;

        phrase = riffolo::test::guitarPhrase (rate);
        left.assign ((size_t) bufferSize, 0.0f);
        right.assign ((size_t) bufferSize, 0.0f);
        input.assign ((size_t) bufferSize, 0.0f);
    }

    ~RealisticChain()
    {
        CRFAudioProcessor::DestroyInstance();
        CRFEffectManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // Whether the bundle's template is the current program: the built-in fallback leaves every
    // knob at 0, the Gain module's level among them.
    bool templateLoaded() const
    {
        return resource != nullptr && resource->GetFullPath ("GuitarProgram_Template", "xml").isNotEmpty()
               && manager->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleGain].params[0] > 0.0;
    }

    // One device block of the phrase, looping; the output lands in `left` and `right`.
    void block() noexcept
    {
        for (int i = 0; i < buffer; ++i)
        {
            input[(size_t) i] = phrase[position];
            position = (position + 1) % phrase.size();
        }
        const float* in[2] { input.data(), input.data() };
        float* out[2] { left.data(), right.data() };
        processor->OnIOCallback (in, 2, out, 2, buffer);
    }

    // The RMS of the left output over `seconds` of the phrase, in dBFS; -inf when silent.
    double outputRmsDb (double seconds = 2.0)
    {
        const int blocks = std::max (1, (int) (seconds * sampleRate / buffer));
        double energy = 0.0;
        long count = 0;
        for (int b = 0; b < blocks; ++b)
        {
            block();
            for (float v : left)
                energy += (double) v * v;
            count += buffer;
        }
        return 10.0 * std::log10 (energy / (double) count);
    }

    const double sampleRate;
    const int buffer;
    CHVLResource* resource = nullptr;
    CRFEffectManager* manager = nullptr;
    CRFAudioProcessor* processor = nullptr;
    std::vector<float> phrase, input, left, right;
    size_t position = 0;
};
