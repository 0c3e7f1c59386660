#include "audio/player/CElastiqueMCIf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kLeadIn = 2048;   // extra lead-in of a restart, discarded with the stretcher's fade-in
constexpr int kCushion = 256;   // output kept ready beyond a request, for the stretcher's hop granularity
constexpr int kFadeFrames = 256;
constexpr int kFeedStep = 512;  // headroom of the input buffer beyond one request
constexpr int kAheadFrames = 1024; // read-ahead built up while warming

int RoundUpToPowerOfTwo (int n)
{
    int power = 1;

    while (power < n)
        power <<= 1;

    return power;
}
} // namespace

int CElastiqueMCIf::CreateInstance (CElastiqueMCIf*& instance, int blockFrames, int channels, float sampleRate, int)
{
    instance = new CElastiqueMCIf (std::max (1, blockFrames), std::clamp (channels, 1, 8), sampleRate);
    return 0;
}

void CElastiqueMCIf::DestroyInstance (CElastiqueMCIf*& instance)
{
    delete instance;
    instance = nullptr;
}

CElastiqueMCIf::CElastiqueMCIf (int blockFrames, int channels, float sampleRate)
    : m_iChannels (channels), m_iBlock (blockFrames)
{
    using RB = RubberBand::RubberBandStretcher;
    m_pStretcher = std::make_unique<RB> ((size_t) sampleRate, (size_t) channels,
                                         RB::OptionProcessRealTime | RB::OptionEngineFiner | RB::OptionWindowShort
                                             | RB::OptionPitchHighConsistency);
    m_iLatency = (int) m_pStretcher->getStartDelay();

    const int pad = (int) m_pStretcher->getPreferredStartPad();
    // Input for one block at the fastest tempo, with what the stretcher may ask for on top; right
    // after a restart it holds back about a lead-in's worth before its output catches up.
    m_iMaxInput = 2 * (m_iBlock + kCushion) + (int) m_pStretcher->getSamplesRequired() + pad + kLeadIn + kFeedStep;
    m_pStretcher->setMaxProcessSize ((size_t) std::max (m_iMaxInput, pad + kLeadIn));

    m_iHistory = RoundUpToPowerOfTwo (std::max (pad + kLeadIn, m_iLatency + m_iMaxInput) + 1);
    const int scratch = std::max ({ m_iBlock, pad + kLeadIn, m_iMaxInput });
    m_afHistory.assign ((size_t) channels, std::vector<float> ((size_t) m_iHistory, 0.0f));
    m_afScratch.assign ((size_t) channels, std::vector<float> ((size_t) scratch, 0.0f));

    for (auto& channel : m_afScratch)
        m_apScratch.push_back (channel.data());

    m_apFeed.assign ((size_t) channels, nullptr);
    m_afInput.assign ((size_t) channels, std::vector<float> ((size_t) m_iMaxInput, 0.0f));

    for (auto& channel : m_afInput)
        m_apInput.push_back (channel.data());

    // The stretcher grows its buffers when a ratio first needs more: take it through the extremes
    // here, with a restart each, so that nothing is allocated once audio runs.
    for (const double stretch : { 2.0, 0.5, 1.0 })
    {
        for (const double pitch : { 2.0, 0.5, 1.0 })
        {
            m_pStretcher->setTimeRatio (stretch);
            m_pStretcher->setPitchScale (pitch);
            m_dStretch = stretch;
            RestartOnHistory();
        }
    }

    // Its resampler builds a filter for each new pitch ratio in one of two states, and keeps the
    // storage: a ratio of no simple fraction needs the largest, so both states get one here. The
    // filter of the last ratio survives reset() and delays the next start by its length; a pass
    // at ratio 1 leaves none.
    for (const double pitch : { 2.0, 0.8000001, 0.5, 1.0594631 })
    {
        m_pStretcher->setTimeRatio (1.0);
        m_pStretcher->setPitchScale (pitch);
        WarmUp();
        m_pStretcher->reset();
        WarmUp();
    }

    m_pStretcher->reset();
    m_pStretcher->setTimeRatio (1.0);
    m_pStretcher->setPitchScale (1.0);
    WarmUp();
    MeasureExtraDelay();
    m_dStretch = 1.0;
    m_dPitch = 1.0;
    Reset();
    m_iSkip = 0; // a new instance is a plain delay line until its first reset
}

void CElastiqueMCIf::MeasureExtraDelay()
{
    // The resampler's filter left from the warm-up delays the output beyond what getStartDelay()
    // says: find where an impulse comes out.
    m_pStretcher->reset();
    const int pad = (int) m_pStretcher->getPreferredStartPad();
    const int delay = (int) m_pStretcher->getStartDelay();
    const int probe = delay + 4096;

    for (auto& channel : m_afInput)
        std::fill (channel.begin(), channel.end(), 0.0f);

    int fed = 0, impulseAt = -1, index = 0;
    float peak = 0.0f;

    while (index < probe && fed < 16 * probe)
    {
        const int asked = std::clamp ((int) m_pStretcher->getSamplesRequired(), 1, m_iMaxInput);

        for (auto& channel : m_afInput)
        {
            std::fill (channel.begin(), channel.begin() + asked, 0.0f);

            if (fed <= pad && pad < fed + asked)
                channel[(size_t) (pad - fed)] = 1.0f;
        }

        FeedStretcher (m_apInput.data(), asked);
        fed += asked;

        while (m_pStretcher->available() > 0)
        {
            const int n = std::min (m_pStretcher->available(), (int) m_afScratch[0].size());
            m_pStretcher->retrieve (m_apScratch.data(), (size_t) n);

            for (int i = 0; i < n; ++i, ++index)
                if (std::abs (m_apScratch[0][i]) > peak)
                {
                    peak = std::abs (m_apScratch[0][i]);
                    impulseAt = index;
                }
        }
    }

    m_iExtraDelay = impulseAt >= delay ? std::min (impulseAt - delay, 1024) : 0;
    m_pStretcher->reset();
}

void CElastiqueMCIf::WarmUp()
{
    // Silence through the stretcher until it has delivered a few blocks.
    for (auto& channel : m_afInput)
        std::fill (channel.begin(), channel.end(), 0.0f);

    for (int delivered = 0; delivered < 8 * m_iBlock;)
    {
        const int asked = std::clamp ((int) m_pStretcher->getSamplesRequired(), 1, m_iMaxInput);
        FeedStretcher (m_apInput.data(), asked);

        while (m_pStretcher->available() > 0)
        {
            const int n = std::min (m_pStretcher->available(), (int) m_afScratch[0].size());
            m_pStretcher->retrieve (m_apScratch.data(), (size_t) n);
            delivered += n;
        }
    }
}

CElastiqueMCIf::~CElastiqueMCIf() = default;

int CElastiqueMCIf::SetStretchPitchQFactor (float stretch, float& pitch, bool)
{
    if (std::isfinite (stretch))
        m_dStretch = std::clamp ((double) stretch, 0.5, 2.0);

    if (std::isfinite (pitch))
        m_dPitch = std::clamp ((double) pitch, 0.5, 2.0);

    pitch = (float) m_dPitch;
    const bool unity = m_dStretch == 1.0 && m_dPitch == 1.0;

    if (m_bBypass && ! unity && m_bWarming)
    {
        m_pStretcher->setTimeRatio (m_dStretch);
        m_pStretcher->setPitchScale (m_dPitch);
    }
    else if (m_bBypass && ! unity)
    {
        m_pStretcher->setTimeRatio (m_dStretch);
        m_pStretcher->setPitchScale (m_dPitch);

        // Nothing fed since a reset, or still fading out of the stretcher: at once.
        if (m_iFed == 0 || m_iFadeLeft > 0)
        {
            RestartOnHistory();
            m_bBypass = false;
            m_iFadeLeft = 0;
        }
        else
        {
            BeginWarming();
        }
    }
    else if (m_bBypass && unity && m_bWarming)
    {
        m_bWarming = false; // back before the stretcher took over
        m_pStretcher->setTimeRatio (1.0);
        m_pStretcher->setPitchScale (1.0);
    }
    else if (! m_bBypass && unity)
    {
        m_pStretcher->setTimeRatio (1.0);
        m_pStretcher->setPitchScale (1.0);
        m_bBypass = true;
        m_iFadeLeft = kFadeFrames;
    }
    else if (! m_bBypass && (m_pStretcher->getTimeRatio() != m_dStretch || m_pStretcher->getPitchScale() != m_dPitch))
    {
        m_pStretcher->setTimeRatio (m_dStretch);
        m_pStretcher->setPitchScale (m_dPitch);
    }

    return 0;
}

int CElastiqueMCIf::GetFramesNeeded (int outFrames)
{
    m_iRequested = std::clamp (outFrames, 0, m_iBlock);

    if (m_bBypass)
        return m_iRequested;

    const int have = m_pStretcher->available() - m_iToDrop;
    const int need = m_iRequested + kCushion - have;

    if (need <= 0)
        return 0;

    int frames = (int) std::ceil (need / m_dStretch);

    // Right after a restart the stretcher holds back more than its ratio says until its window fills.
    if (m_bRestarted)
        frames += kLeadIn;

    // And what the stretcher asks for before it can give its next hop: it gives whole hops only.
    frames += (int) m_pStretcher->getSamplesRequired();
    return std::min (frames, m_iMaxInput);
}

int CElastiqueMCIf::GetTimePos() const noexcept
{
    return std::max (0, (int) (m_dTimePos - m_iLatency));
}

int CElastiqueMCIf::ProcessData (float** input, int count, float** output)
{
    count = std::clamp (count, 0, m_iMaxInput);
    const int frames = m_iRequested;
    PushHistory (input, count);

    if (m_bBypass && m_iFadeLeft <= 0)
    {
        ProcessBypass (input, frames, output);
        m_iFed += count;
        m_dTimePos = (double) (m_iFed - m_iAhead);

        if (m_bWarming)
            AdvanceWarming (frames);

        return frames;
    }

    FeedStretcher (input, count);
    m_iFed += count;
    m_bRestarted = false;

    if (! m_bBypass)
    {
        const int delivered = Deliver (output, frames);
        m_dTimePos += delivered / m_dStretch;
        return frames;
    }

    // Into the bypass: fade from the stretcher's output to the delay line over a few hundred frames.
    Deliver (m_apScratch.data(), frames);
    ProcessBypass (input, frames, output);

    for (int i = 0; i < frames; ++i, --m_iFadeLeft)
    {
        const float a = m_iFadeLeft > 0 ? (float) m_iFadeLeft / kFadeFrames : 0.0f;

        for (int channel = 0; channel < m_iChannels; ++channel)
            output[channel][i] += a * (m_apScratch[(size_t) channel][i] - output[channel][i]);
    }

    m_iFadeLeft = std::max (0, m_iFadeLeft);
    m_dTimePos = (double) m_iFed;
    return frames;
}

int CElastiqueMCIf::ProcessPull (InputSource read, void* context, int frames, float** output)
{
    frames = std::clamp (frames, 0, m_iBlock);

    // The bypass and the fade into it take exactly a block of input per block of output.
    if (m_bBypass)
    {
        // After a reset the delay line is filled at once: the latency's worth more input. While
        // warming, a little more is read each block until the read-ahead is built up.
        const int wanted = frames + (m_iFadeLeft > 0 ? 0 : m_iSkip);
        const int extra = m_bWarming && m_iFadeLeft <= 0 ? std::clamp (kAheadFrames - m_iAhead, 0, frames) : 0;
        m_iSkip = 0;
        m_iRequested = frames;
        const int got = read (context, m_apInput.data(), wanted + extra);

        for (int channel = 0; channel < m_iChannels && got < wanted; ++channel)
            std::fill (m_apInput[(size_t) channel] + got, m_apInput[(size_t) channel] + wanted, 0.0f);

        const int count = std::max (got, wanted);
        m_iAhead += count - wanted;
        m_bAheadOpen = got >= wanted + extra;
        ProcessData (m_apInput.data(), count, output);
        m_bAheadOpen = false;
        return count;
    }

    m_iRequested = frames;
    const int taken = FeedUntil (frames, read, context);
    m_bRestarted = false;
    const int delivered = Deliver (output, frames);
    m_dTimePos += delivered / m_dStretch;
    return taken;
}

int CElastiqueMCIf::Prime (InputSource read, void* context)
{
    if (m_bBypass)
        return 0;

    return FeedUntil (m_iBlock + kCushion, read, context);
}

int CElastiqueMCIf::FeedUntil (int wanted, InputSource read, void* context)
{
    int taken = 0;

    while (m_pStretcher->available() - m_iToDrop < wanted && taken < 4 * m_iMaxInput)
    {
        const int asked = std::clamp ((int) m_pStretcher->getSamplesRequired(), 1, m_iMaxInput);
        const int got = read (context, m_apInput.data(), asked);

        if (got <= 0)
            break;

        PushHistory (m_apInput.data(), got);
        FeedStretcher (m_apInput.data(), got);
        m_iFed += got;
        taken += got;

        if (got < asked)
            break;
    }

    return taken;
}

void CElastiqueMCIf::Reset()
{
    m_pStretcher->reset();

    for (auto& channel : m_afHistory)
        std::fill (channel.begin(), channel.end(), 0.0f);

    m_iHistoryWrite = 0;
    m_iFed = 0;
    m_dTimePos = 0.0;
    m_iToDrop = 0;
    m_iFadeLeft = 0;
    m_bWarming = false;
    m_iAhead = 0;
    m_iSkip = m_iLatency; // a new start: the first output is the first input, not the latency's silence

    if (! m_bBypass)
        RestartOnHistory();
}

void CElastiqueMCIf::PushHistory (float* const* input, int count) noexcept
{
    const int mask = m_iHistory - 1;

    for (int channel = 0; channel < m_iChannels; ++channel)
    {
        float* history = m_afHistory[(size_t) channel].data();

        for (int i = 0; i < count; ++i)
            history[(m_iHistoryWrite + i) & mask] = input[channel][i];
    }

    m_iHistoryWrite = (m_iHistoryWrite + count) & mask;
}

void CElastiqueMCIf::ProcessBypass (float* const* input, int frames, float* const* output) noexcept
{
    // The history ends with this block's input (count frames, which equals frames in the bypass);
    // output frame i is the input m_iLatency frames earlier.
    const int mask = m_iHistory - 1;
    const int first = m_iHistoryWrite - frames - m_iLatency - m_iAhead;

    for (int channel = 0; channel < m_iChannels; ++channel)
    {
        const float* history = m_afHistory[(size_t) channel].data();

        for (int i = 0; i < frames; ++i)
            output[channel][i] = history[(first + i) & mask];
    }

    (void) input;
}

void CElastiqueMCIf::RestartOnHistory()
{
    // Feed the recent input as the stretcher's lead-in and discard the output before the frame the
    // bypass would play next, so the stretched sound continues exactly where the bypass was.
    m_pStretcher->reset();
    const int pad = (int) m_pStretcher->getPreferredStartPad();
    const int leadIn = pad + kLeadIn;
    const int mask = m_iHistory - 1;
    const int first = m_iHistoryWrite - leadIn;

    for (int channel = 0; channel < m_iChannels; ++channel)
    {
        const float* history = m_afHistory[(size_t) channel].data();
        float* scratch = m_apScratch[(size_t) channel];

        for (int i = 0; i < leadIn; ++i)
            scratch[i] = history[(first + i) & mask];

        m_apFeed[(size_t) channel] = scratch;
    }

    m_pStretcher->process (m_apFeed.data(), (size_t) leadIn, false);
    DropAfterLeadIn (leadIn);

    // Right after a reset: no latency's silence either, the output starts with the first input.
    if (m_iSkip > 0 && m_iFed == 0)
    {
        m_iToDrop += (int) std::lround (m_iSkip * m_dStretch);
        m_dTimePos = m_iSkip;
    }

    m_iSkip = 0;
}

void CElastiqueMCIf::DropAfterLeadIn (long long leadIn)
{
    // The output before the frame the bypass plays next is discarded: the lead-in less its pad,
    // less what the bypass has not played yet (its latency).
    const int pad = (int) m_pStretcher->getPreferredStartPad();
    const int delay = (int) m_pStretcher->getStartDelay();
    m_iToDrop = delay + m_iExtraDelay + (int) std::lround ((double) (leadIn - pad - m_iLatency - m_iAhead) * m_dStretch);
    m_bRestarted = true;
    m_dTimePos = (double) (m_iFed - m_iAhead);
    m_iAhead = 0; // from here the stretcher holds it
}

void CElastiqueMCIf::BeginWarming()
{
    m_pStretcher->reset();
    const int leadIn = (int) m_pStretcher->getPreferredStartPad() + kLeadIn;
    m_iWarmFrom = m_iFed - leadIn;
    m_iWarmFed = 0;
    m_bWarming = true;
}

void CElastiqueMCIf::AdvanceWarming (int blockFrames)
{
    // Up to a block and a half more than arrived, so the stretcher catches up within a few
    // dozen blocks and no block does much more than twice a stretched block's work.
    const long long behind = m_iFed - m_iWarmFrom;
    const int step = (int) std::min<long long> (behind, blockFrames + std::max (blockFrames / 2, 64));
    const int mask = m_iHistory - 1;
    const int scratch = (int) m_afScratch[0].size();

    // The history holds the last m_iHistory frames; the lead-in is far inside that.
    for (int done = 0; done < step;)
    {
        const int n = std::min (step - done, scratch);
        const int first = (int) ((m_iHistoryWrite - (behind - done)) & mask);

        for (int channel = 0; channel < m_iChannels; ++channel)
        {
            const float* history = m_afHistory[(size_t) channel].data();
            float* out = m_apScratch[(size_t) channel];

            for (int i = 0; i < n; ++i)
                out[i] = history[(first + i) & mask];
        }

        FeedStretcher (m_apScratch.data(), n);
        done += n;
    }

    m_iWarmFrom += step;
    m_iWarmFed += step;

    // And, where the source can give it, once the read-ahead is built up.
    if (m_iWarmFrom < m_iFed || (m_bAheadOpen && m_iAhead < kAheadFrames))
        return;

    // Caught up: the stretcher takes over from the bypass at the next block.
    m_bWarming = false;
    m_bBypass = false;
    m_iFadeLeft = 0;
    DropAfterLeadIn (m_iWarmFed);
}

void CElastiqueMCIf::FeedStretcher (float* const* input, int count)
{
    // In the pieces the stretcher asks for: given more at once it may keep part of it unprocessed.
    for (int offset = 0; offset < count;)
    {
        const int n = std::clamp ((int) m_pStretcher->getSamplesRequired(), 1, count - offset);

        for (int channel = 0; channel < m_iChannels; ++channel)
            m_apFeed[(size_t) channel] = input[channel] + offset;

        m_pStretcher->process (m_apFeed.data(), (size_t) n, false);
        offset += n;
    }
}

int CElastiqueMCIf::Deliver (float* const* output, int frames)
{
    const int scratch = (int) m_afScratch[0].size();

    while (m_iToDrop > 0)
    {
        const int n = std::min ({ m_iToDrop, m_pStretcher->available(), scratch });

        if (n <= 0)
            break;

        m_pStretcher->retrieve (m_apScratch.data(), (size_t) n);
        m_iToDrop -= n;
    }

    int delivered = 0;

    if (m_iToDrop == 0)
    {
        delivered = std::min (frames, std::max (0, m_pStretcher->available()));

        if (delivered > 0)
            m_pStretcher->retrieve (output, (size_t) delivered);
    }

    for (int channel = 0; channel < m_iChannels; ++channel)
        std::fill (output[channel] + delivered, output[channel] + frames, 0.0f);

    m_iShortfall.store (m_iShortfall.load (std::memory_order_relaxed) + frames - delivered, std::memory_order_relaxed);
    return delivered;
}
