#pragma once

#include "CRFEffectManagerTestAccess.h"
#include "engine/CRFAudioProcessor.h"

#include <algorithm>
#include <vector>

// An effect manager with the identity chain and a processor running at a device rate and buffer size,
// driven offline block by block.
struct ProcessorHarness
{
    ProcessorHarness (double rate, int buffer)
    {
        manager = CRFEffectManager::CreateInstance();
        manager->initialize();
        CRFEffectManagerTestAccess::disconnectAll (*manager);
        applyProgram();

        processor = CRFAudioProcessor::CreateInstance();
        processor->setEffect (manager);
        configure (rate, buffer);
        processor->m_bProcessEnabled = true;
    }

    ~ProcessorHarness()
    {
        CRFAudioProcessor::DestroyInstance();
        CRFEffectManager::DestroyInstance();
    }

    // Lets one guitar chain block take over the current program, so measured blocks all see it.
    void applyProgram()
    {
        manager->DoSomethingInProcess (0);
        float sample[3] {};
        float* io[3] { sample, sample + 1, sample + 2 };
        manager->ProcessGuitarFx (io, io, 1);
    }

    // What the device manager does when a device starts.
    void configure (double rate, int buffer)
    {
        processor->SetBlockSize (2 * buffer);
        processor->SetSampleRate (rate);
        processor->Resume();
    }

    // Runs `left`/`right` through in blocks of `block`; returns the two output channels.
    std::vector<std::vector<float>> run (const std::vector<float>& left, const std::vector<float>& right, int block,
                                         int numIn = 2, int numOut = 2)
    {
        std::vector<std::vector<float>> out (2, std::vector<float> (left.size(), 0.0f));
        std::vector<float> inL ((size_t) block), inR ((size_t) block), outL ((size_t) block), outR ((size_t) block);
        for (size_t pos = 0; pos < left.size(); pos += (size_t) block)
        {
            const int n = (int) std::min ((size_t) block, left.size() - pos);
            std::copy_n (left.begin() + (long) pos, n, inL.begin());
            std::copy_n (right.begin() + (long) pos, n, inR.begin());
            std::fill (outL.begin(), outL.end(), 7.0f);
            std::fill (outR.begin(), outR.end(), 7.0f);
            const float* in[2] { inL.data(), inR.data() };
            float* o[2] { outL.data(), outR.data() };
            processor->OnIOCallback (in, numIn, o, numOut, n);
            std::copy_n (outL.begin(), n, out[0].begin() + (long) pos);
            std::copy_n (outR.begin(), n, out[1].begin() + (long) pos);
        }
        return out;
    }

    CRFEffectManager* manager = nullptr;
    CRFAudioProcessor* processor = nullptr;
};
