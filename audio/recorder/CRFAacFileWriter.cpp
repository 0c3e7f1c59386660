/*
 * Encodes planar float or 32-bit integer samples to AAC and writes them through FFmpeg's "ipod"
 * muxer into a temporary file. Open builds the encoder, muxer and output, and Write gathers
 * samples into one frame that SendFrame encodes whenever it is full. Drain then moves the finished
 * packets to the muxer. Close flushes the rest, writes the trailer and lets Release free
 * everything and commit or discard the file. The error flag links these steps: once it is set,
 * writes are refused and the target is not replaced.
 */
#include "audio/recorder/CRFAacFileWriter.h"

#include "audio/file/CBinaryFile64.h"
#include "base/CHVLSafeFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <type_traits>
#include <vector>

// Holds plain FFmpeg pointers and has no destructor to free them, so an open state has to end in
// Release, not in a bare reset of m_pState.
struct CRFAacFileWriter::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int numChannels = 0;
    int frameSize = 1024;
    int filled = 0;           // samples per channel waiting in frame
    // Counted in samples per channel, which matches the encoder's time base of 1 / sampleRate.
    long long nextPts = 0;
    // The file being written, beside the target; it replaces the target only at a clean Close.
    std::unique_ptr<CHVLSafeFile> output;
};

namespace
{
// The encoder is opened with these values; false when FFmpeg refuses them.
AVCodecContext* OpenEncoder (const AVCodec* encoder, int sampleRate, int numChannels, int bitRate, bool globalHeader)
{
    AVCodecContext* codec = avcodec_alloc_context3 (encoder);
    if (codec == nullptr)
        return nullptr;

    codec->sample_rate = sampleRate;
    av_channel_layout_default (&codec->ch_layout, numChannels);
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->bit_rate = bitRate;
    codec->time_base = AVRational { 1, sampleRate };
    // This has to be set before avcodec_open2, because the encoder decides while opening whether
    // its header data goes into the stream parameters.
    if (globalHeader)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    // avcodec_free_context also nulls the pointer, so a refused open returns null below.
    if (avcodec_open2 (codec, encoder, nullptr) < 0)
        avcodec_free_context (&codec);

    return codec;
}

// The encoder accepts up to 6144 bit/s per channel and sample rate unit; past that it refuses.
bool IsBitRateUsable (int bitRate, int sampleRate, int numChannels)
{
    // At 44100 Hz stereo the limit is 6144 * 44100 * 2 / 1024 = 529200 bit/s. The product is
    // 64-bit because 8 channels at 48000 Hz already give 2359296000, past the range of int.
    return bitRate >= 8000 && static_cast<long long> (bitRate) <= 6144LL * sampleRate * numChannels / 1024;
}
} // namespace

CRFAacFileWriter::CRFAacFileWriter() = default;

CRFAacFileWriter::~CRFAacFileWriter()
{
    // Destroying an open writer completes the file as Close does, but a failure goes unreported.
    Close();
}

bool CRFAacFileWriter::IsOpen() const noexcept
{
    return m_pState != nullptr;
}

bool CRFAacFileWriter::Open (const juce::String& path, int sampleRate, int numChannels, int bitRate,
                             const std::map<std::string, std::string>& tags)
{
    // A file still open is finished first; its error is then cleared so that it does not block the
    // new one.
    Close();
    m_bError = false;

    if (sampleRate <= 0 || numChannels < 1 || numChannels > 8)
        return false;

    const AVCodec* encoder = avcodec_find_encoder (AV_CODEC_ID_AAC);
    if (encoder == nullptr)
        return false;

    auto state = std::make_unique<State>();
    const std::string file = path.toStdString();

    if (avformat_alloc_output_context2 (&state->format, nullptr, "ipod", file.c_str()) < 0 || state->format == nullptr)
        return false;

    // From here on a failure goes through Release, which works on m_pState.
    m_pState = std::move (state);
    State& s = *m_pState;
    const bool globalHeader = (s.format->oformat->flags & AVFMT_GLOBALHEADER) != 0;

    // m_iBitRate ends up as the rate last tried: the requested one, or the fallback when the range
    // check or the encoder turns that down.
    m_iBitRate = IsBitRateUsable (bitRate, sampleRate, numChannels) ? bitRate : kFallbackBitRate;
    s.codec = OpenEncoder (encoder, sampleRate, numChannels, m_iBitRate, globalHeader);
    if (s.codec == nullptr && m_iBitRate != kFallbackBitRate)
    {
        m_iBitRate = kFallbackBitRate;
        s.codec = OpenEncoder (encoder, sampleRate, numChannels, m_iBitRate, globalHeader);
    }

    for (const auto& [key, value] : tags)
        if (! value.empty())
            av_dict_set (&s.format->metadata, key.c_str(), value.c_str(), 0);

    s.numChannels = numChannels;
    s.stream = s.codec != nullptr ? avformat_new_stream (s.format, nullptr) : nullptr;
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();

    // The parameters are copied only after the encoder is open, so they include the header data it
    // produced.
    bool ok = s.stream != nullptr && s.frame != nullptr && s.packet != nullptr
           && avcodec_parameters_from_context (s.stream->codecpar, s.codec) >= 0;

    if (ok)
    {
        // Only a request: avformat_write_header may pick another time base, which is why Drain
        // rescales each packet.
        s.stream->time_base = s.codec->time_base;
        s.frameSize = s.codec->frame_size > 0 ? s.codec->frame_size : 1024;
        s.frame->nb_samples = s.frameSize;
        s.frame->format = s.codec->sample_fmt;
        s.frame->sample_rate = sampleRate;
        ok = av_channel_layout_copy (&s.frame->ch_layout, &s.codec->ch_layout) >= 0 && av_frame_get_buffer (s.frame, 0) >= 0;
    }

    // A file of the same name stays as it is until this one is complete. A take is the user's
    // music: its bits follow the user's umask.
    s.output = std::make_unique<CHVLSafeFile> (CBinaryFile64Base::ResolvePath (path), 0666);
    ok = ok && s.output->IsOpen()
         && avio_open (&s.format->pb, s.output->GetTemporaryFile().getFullPathName().toRawUTF8(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header (s.format, nullptr) >= 0;

    if (! ok)
    {
        // The flag is raised just for Release, so that it discards the temporary file instead of
        // committing it. It is cleared again afterwards, so a Close after a failed Open returns
        // true.
        m_bError = true;
        Release();
        m_bError = false;
        return false;
    }

    return true;
}

template <typename Sample>
bool CRFAacFileWriter::Append (const Sample* const* channels, int frames)
{
    if (m_pState == nullptr || m_bError)
        return false;

    State& s = *m_pState;

    for (int done = 0; done < frames;)
    {
        // The encoder may still hold a reference to the buffers of the frame sent before; this
        // gives the frame its own copy if so, keeping samples already gathered.
        if (av_frame_make_writable (s.frame) < 0)
        {
            m_bError = true;
            return false;
        }

        // With a frame size of 1024, a call with 1500 samples sends one frame and leaves 476
        // waiting; the next call first adds up to 548.
        const int n = std::min (frames - done, s.frameSize - s.filled);

        for (int channel = 0; channel < s.numChannels; ++channel)
        {
            float* out = reinterpret_cast<float*> (s.frame->extended_data[channel]) + s.filled;
            const Sample* in = channels[channel] + done;

            for (int i = 0; i < n; ++i)
            {
                // Integers use the full 32-bit scale: -2147483648 becomes -1.0 and 1073741824
                // becomes 0.5. Floats pass unchanged, without clipping.
                if constexpr (std::is_same_v<Sample, int>)
                    out[i] = static_cast<float> (in[i] * (1.0 / 2147483648.0));
                else
                    out[i] = in[i];
            }
        }

        s.filled += n;
        done += n;

        if (s.filled == s.frameSize && ! SendFrame (false))
            return false;
    }

    return true;
}

bool CRFAacFileWriter::Write (const float* const* channels, int frames)
{
    return Append (channels, frames);
}

bool CRFAacFileWriter::Write (const int* const* channels, int frames)
{
    return Append (channels, frames);
}

bool CRFAacFileWriter::SendFrame (bool flush)
{
    State& s = *m_pState;
    int result = 0;

    if (flush)
    {
        // The last frame may be short: 476 leftover samples go out with that count. The null frame
        // after it puts the encoder into draining, after which it takes no more input.
        if (s.filled > 0)
        {
            s.frame->nb_samples = s.filled;
            s.frame->pts = s.nextPts;
            s.nextPts += s.filled;
            result = avcodec_send_frame (s.codec, s.frame);
            s.filled = 0;
        }
        if (result >= 0)
            result = avcodec_send_frame (s.codec, nullptr);
    }
    else
    {
        s.frame->nb_samples = s.frameSize;
        s.frame->pts = s.nextPts;
        s.nextPts += s.frameSize;
        s.filled = 0;
        result = avcodec_send_frame (s.codec, s.frame);
    }

    if (result < 0 || ! Drain())
        m_bError = true;

    return ! m_bError;
}

bool CRFAacFileWriter::Drain()
{
    State& s = *m_pState;

    for (;;)
    {
        const int result = avcodec_receive_packet (s.codec, s.packet);
        // EAGAIN means the encoder wants more input, EOF that a flush has delivered its last
        // packet; both end the loop normally.
        if (result == AVERROR (EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return false;

        av_packet_rescale_ts (s.packet, s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;

        if (av_interleaved_write_frame (s.format, s.packet) < 0)
            return false;
    }
}

bool CRFAacFileWriter::Close()
{
    if (m_pState == nullptr)
        return ! m_bError;

    // Flushing comes before the trailer, since the last packets must reach the muxer first. After
    // an error both are skipped.
    if (! m_bError)
        SendFrame (true);

    if (! m_bError && av_write_trailer (m_pState->format) < 0)
        m_bError = true;

    // A full disk can surface only when the last buffered bytes are written out.
    if (m_pState->format->pb != nullptr)
    {
        avio_flush (m_pState->format->pb);
        if (m_pState->format->pb->error < 0)
            m_bError = true;
    }

    Release();
    // The flag outlives the state, so calling Close again repeats this result.
    return ! m_bError;
}

void CRFAacFileWriter::Release()
{
    State& s = *m_pState;
    av_frame_free (&s.frame);
    av_packet_free (&s.packet);
    avcodec_free_context (&s.codec);

    if (s.format != nullptr)
    {
        // avformat_free_context does not close the output, so it is closed first. An error here
        // still counts, as the choice between commit and discard comes later.
        if (s.format->pb != nullptr && avio_closep (&s.format->pb) < 0)
            m_bError = true;
        avformat_free_context (s.format);
    }

    if (s.output != nullptr)
    {
        // Reached only with the file closed, so a commit never puts a partly buffered file in
        // place of the target.
        if (m_bError)
            s.output->Discard();
        else if (! s.output->Commit())
            m_bError = true;
    }

    m_pState.reset();
}
