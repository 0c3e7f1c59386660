// The factory programs and the default program, each heard on every audition riff through the whole
// audio path (audition mixer, input stages, guitar chain, output mixer): a user stepping through them
// hears no jump in loudness and no clipping.
#include "ChainFixture.h"

#include "engine/CRFAudioProcessSource.h"
#include "engine/CRFAudioProcessor.h"
#include "testing/Loudness.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace
{
// The riffs are checked against this rate and the processor runs at it; nothing here resamples.
constexpr double kRate = 44100.0;
constexpr int kBlock = 256;
constexpr int kMixerAuditionVolume = 4;
// Largest distance from the mean of the other programs, not between two programs. Loudnesses of
// -20, -21 and -25 fail only for the last, which is 4.5 dB from its others' mean of -20.5; the
// first is exactly 3 dB from -23 and passes.
constexpr double kMaxSpreadDb = 3.0;
constexpr double kPeakCeilingDb = -1.0;

// One riff looping as the audition player hands it to the audio path.
class RiffSource : public CRFAudioProcessSource
{
public:
    RiffSource (juce::AudioBuffer<float> riff) : m_riff (std::move (riff)) {}

    // Keeps its position between calls, so consecutive blocks join without a gap and the riff
    // wraps in mid-block where its length requires. The riff needs at least one sample and one
    // channel.
    void Process (float** buffers, int numSamples) override
    {
        const int length = m_riff.getNumSamples();
        for (int i = 0; i < numSamples; ++i)
        {
            // A mono riff feeds both outputs from channel 0, because the channel index is capped
            // at the last one present.
            for (int c = 0; c < 2; ++c)
                buffers[c][i] = m_riff.getSample (juce::jmin (c, m_riff.getNumChannels() - 1), m_position);
            m_position = (m_position + 1) % length;
        }
    }

    int length() const { return m_riff.getNumSamples(); }

private:
    juce::AudioBuffer<float> m_riff;
    int m_position = 0;
};

struct Riff
{
    juce::String name;
    double level = 0.0;
    juce::AudioBuffer<float> audio;
};

// Results of one program on one riff, taken from the second pass alone. The count of loud samples
// is printed to tell a single spike from sustained overload; no check uses it.
struct Measured
{
    double loudness = 0.0; // LKFS, both channels
    double peakDb = 0.0;
    int nearFullScale = 0; // samples at -1 dBFS or above
};

// The floor keeps silence finite: a gain of 0 gives -240 dB instead of minus infinity.
double toDb (double gain) { return 20.0 * std::log10 (std::max (gain, 1e-12)); }

class FactoryProgramLevels : public Chain
{
protected:
    // The riffs the audition list offers at first start, each cut at its loop end.
    std::vector<Riff> riffs()
    {
        std::vector<Riff> result;
        auto list = CHVLResource::GetInstance()->LoadXml ("Audition_Template", "xml");
        // EXPECT with an explicit return, since the ASSERT macros work only in functions returning
        // void. The caller's minimum riff count then stops the test.
        EXPECT_NE (list, nullptr);
        if (list == nullptr)
            return result;
        juce::WavAudioFormat wav;
        for (auto* riff : list->getChildByName ("Audition")->getChildByName ("Riffs")->getChildIterator())
        {
            const juce::File file (CHVLResource::GetInstance()->GetFullPath (riff->getStringAttribute ("FileName"),
                                                                              riff->getStringAttribute ("ExtensionMac")));
            // The reader takes over the released stream, and the true argument has the stream
            // deleted if no reader can be made.
            std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
            EXPECT_NE (reader, nullptr) << file.getFullPathName();
            if (reader == nullptr)
                continue;
            EXPECT_EQ (reader->sampleRate, kRate) << file.getFullPathName();
            // Without an EndOffset the whole recording is used, and an offset past its end is cut
            // back to the real length.
            const auto end = riff->getIntAttribute ("EndOffset", (int) reader->lengthInSamples);
            const int length = (int) std::min<juce::int64> (end, reader->lengthInSamples);
            Riff r { riff->getStringAttribute ("Name"), riff->getDoubleAttribute ("Level"), {} };
            r.audio.setSize ((int) reader->numChannels, length);
            reader->read (&r.audio, 0, length, 0, true, true);
            result.push_back (std::move (r));
        }
        return result;
    }

    // The programs a user is offered first: the default one, then the factory list's.
    std::vector<std::unique_ptr<juce::XmlElement>> programs()
    {
        std::vector<std::unique_ptr<juce::XmlElement>> result;
        result.push_back (CHVLResource::GetInstance()->LoadXml ("GuitarProgram_Template", "xml"));
        auto factory = CHVLResource::GetInstance()->LoadXml ("PresetGuitarPrograms", "xml");
        EXPECT_NE (factory, nullptr);
        // Each item is copied because the factory document is destroyed when this method returns.
        // A default program that failed to load stays in the result as null, which the test checks
        // before using any program.
        if (factory != nullptr)
            for (auto* item : factory->getChildByName ("Original")->getChildIterator())
                result.push_back (std::make_unique<juce::XmlElement> (*item));
        return result;
    }

    // One pass of the riff, after one pass that lets the delays and reverbs fill, at the output.
    Measured play (const juce::XmlElement& programXml, const Riff& riff)
    {
        // SetGuitarProgram is given an item from a list, so the program is wrapped in a list of
        // its own. Fresh IDs for list and program keep repeated plays of the same program from
        // sharing an identity.
        juce::XmlElement listXml ("Library");
        listXml.setAttribute ("ID", juce::Uuid().toString());
        auto* list = new CRFListData (&listXml);
        lists.push_back (list);
        auto copy = std::make_unique<juce::XmlElement> (programXml);
        copy->setAttribute ("ID", juce::Uuid().toString());
        list->AddChild (CRFLibData::CreateDataWithXml (copy.get()));
        EXPECT_TRUE (manager->SetGuitarProgram (item (list, 0), true));

        // A new processor for each measurement, so no processor state carries over from the
        // previous program or riff.
        auto* processor = CRFAudioProcessor::CreateInstance();
        RiffSource source (riff.audio);
        processor->setEffect (manager);
        processor->setAudition (&source);
        processor->SetBlockSize (2 * kBlock);
        processor->SetSampleRate (kRate);
        processor->Resume();
        processor->m_bProcessEnabled = true;
        // Plays the riff at the level its list entry gives, so loudness is judged as the audition
        // list would present it.
        manager->GetVstInstance (M::kUnit3chMixer, 0, -1)->setParameter (kMixerAuditionVolume, (float) riff.level);

        std::vector<float> silence ((size_t) kBlock, 0.0f), outL ((size_t) kBlock), outR ((size_t) kBlock);
        std::vector<float> heard;
        heard.reserve ((size_t) source.length() * 2);
        Measured measured;
        double peak = 0.0;
        const float ceiling = (float) juce::Decibels::decibelsToGain (kPeakCeilingDb);
        // The callback is called directly, with silent live input, so the riff is the only source.
        // Whole blocks are rendered: for a riff of 1000 samples, blocks at 0 to 768 are discarded
        // and those at 1024 to 1792 are measured, 1024 frames in all.
        for (int pos = 0; pos < 2 * source.length(); pos += kBlock)
        {
            const float* in[2] { silence.data(), silence.data() };
            float* out[2] { outL.data(), outR.data() };
            processor->OnIOCallback (in, 2, out, 2, kBlock);
            if (pos < source.length())
                continue;
            // Samples are stored interleaved, left then right, and both channels count towards the
            // one peak.
            for (int i = 0; i < kBlock; ++i)
                for (float v : { outL[(size_t) i], outR[(size_t) i] })
                {
                    heard.push_back (v);
                    peak = std::max (peak, (double) std::abs (v));
                    measured.nearFullScale += std::abs (v) >= ceiling ? 1 : 0;
                }
        }
        // The processor holds a pointer to the local source, so it is cleared before the source
        // goes out of scope.
        processor->setAudition (nullptr);
        CRFAudioProcessor::DestroyInstance();
        measured.loudness = riffolo::test::kWeightedLoudness (heard, kRate);
        measured.peakDb = toDb (peak);
        return measured;
    }
};
} // namespace

// A table of programs by riffs: on each riff every program lies within 3 dB of the others' loudness
// (K-weighted, their mean in decibels), and none reaches -1 dBFS.
TEST_F (FactoryProgramLevels, EveryProgramOnEveryRiffWithinThreeDecibelsOfTheOthersAndBelowClipping)
{
    const auto allRiffs = riffs();
    const auto allPrograms = programs();
    // Minimum counts keep the test from passing on empty or half-loaded lists. At least three
    // programs also means the division by the count minus one below is never by zero.
    ASSERT_GE (allRiffs.size(), 6u);
    ASSERT_GE (allPrograms.size(), 3u);
    for (const auto& program : allPrograms)
        ASSERT_NE (program, nullptr);

    for (const auto& riff : allRiffs)
    {
        // All programs are measured before any is judged: each mean needs the others' values, and
        // a failure message shows the full table.
        std::vector<Measured> measured;
        juce::String table;
        for (const auto& program : allPrograms)
        {
            measured.push_back (play (*program, riff));
            const auto& m = measured.back();
            table << "  " << program->getStringAttribute ("Name") << ": " << juce::String (m.loudness, 1) << " LKFS, peak "
                  << juce::String (m.peakDb, 1) << " dBFS, " << m.nearFullScale << " samples at -1 dBFS or above\n";
        }
        for (size_t p = 0; p < allPrograms.size(); ++p)
        {
            double others = 0.0;
            // Leaves the program itself out of the mean, so an outlier does not pull the reference
            // towards itself.
            for (size_t q = 0; q < allPrograms.size(); ++q)
                others += q != p ? measured[q].loudness / (double) (allPrograms.size() - 1) : 0.0;
            const auto where = riff.name + " / " + allPrograms[p]->getStringAttribute ("Name") + "\n" + table;
            EXPECT_NEAR (measured[p].loudness, others, kMaxSpreadDb) << where;
            // Strictly below, so a peak of exactly -1 dBFS fails.
            EXPECT_LT (measured[p].peakDb, kPeakCeilingDb) << where;
        }
        // Printed whether or not the checks passed, so the levels can be read from a passing run
        // too.
        std::printf ("%s\n%s", riff.name.toRawUTF8(), table.toRawUTF8());
    }
}
