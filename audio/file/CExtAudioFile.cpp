/*
 * Decodes compressed audio files through FFmpeg into 32-bit planar samples. Open finds the audio
 * stream, SetClientFormat sets up its decoder, and only then can ReadFrames and FrameSeek work.
 * Packets pass from the demuxer through the decoder in Receive to the converter, which also holds
 * samples that did not fit the caller's buffer. m_llPosition counts the frames handed out, and
 * seeking lines it up again with the decoded timestamps.
 */
#include "audio/file/CExtAudioFile.h"

#include "audio/file/CRegularFile.h"
#include "audio/file/Mp3GaplessInfo.h"
#include "base/CTextUtil.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

// Everything that belongs to one opened file. Its destructor frees whatever has been set up so
// far, so an opening that fails halfway needs no cleanup of its own.
struct CExtAudioFile::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int channels = 0;
    int sampleRate = 0;
    bool demuxEnd = false;
    bool decoderEnd = false;
    // pts of the first delivered sample, in frames; positions are counted from it
    long long firstPts = 0;
    bool havePts = false;
    std::vector<int> scratch;

    ~State()
    {
        // FFmpeg's free functions used here accept null pointers, so a state without decoder or
        // converter can be destroyed as well.
        swr_free (&swr);
        av_frame_free (&frame);
        av_packet_free (&packet);
        avcodec_free_context (&codec);
        avformat_close_input (&format);
    }

    AVStream* audioStream() const { return format->streams[stream]; }

    long long framesFromPts (int64_t pts) const
    {
        // Changes stream time units into frames: with a time base of 1/14112000 and a rate of
        // 44100, a pts of 368640 is frame 1152.
        return av_rescale_q (pts, audioStream()->time_base, AVRational { 1, sampleRate });
    }
};

// The caller owns the returned file. A file that does not open gives null, not a closed object.
CAbstractFile* CExtAudioFile::Factory::create()
{
    auto* file = new CExtAudioFile (m_bFlag);
    if (file->Open (m_sPath.c_str()) == -1)
    {
        delete file;
        return nullptr;
    }
    return file;
}

CExtAudioFile::CExtAudioFile (bool forWrite) : CAbstractFile (forWrite)
{
    static const bool quiet = [] {
        // This level holds for the whole process, so it also silences FFmpeg used elsewhere in the
        // program.
        av_log_set_level (AV_LOG_QUIET);
        return true;
    }();
    (void) quiet;
}

CExtAudioFile::~CExtAudioFile()
{
    CExtAudioFile::Close();
}

bool CExtAudioFile::IsFileOpen() const
{
    return m_pState != nullptr;
}

int CExtAudioFile::Close()
{
    m_pState.reset();
    m_llPosition = 0;
    return 0;
}

// Returns 0, or -1 with the object closed and its path empty. The state is built in a local
// pointer and moved to m_pState only after the last check, so IsFileOpen is true only for a file
// with a decodable audio stream.
int CExtAudioFile::Open (const wchar_t* path)
{
    Close();
    m_sPath = path ? path : L"";
    auto state = std::make_unique<State>();
    const std::string utf8 = CTextUtil::ConvertToString (m_sPath);
    // Only local files and audio containers: a playlist or concat script disguised as a song
    // could otherwise make the demuxer open other files or URLs.
    AVDictionary* options = nullptr;
    av_dict_set (&options, "protocol_whitelist", "file", 0);
    av_dict_set (&options, "format_whitelist", "mp3,mov,mp4,m4a,aac,wav,aiff", 0);
    // The demuxer's own open would wait for ever on a FIFO.
    const int opened = ! CRegularFile::Is (utf8.c_str()) ? -1 : avformat_open_input (&state->format, utf8.c_str(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // after success as well as after failure.
    av_dict_free (&options);
    if (opened < 0)
    {
        m_sPath.clear();
        return -1;
    }
    if (avformat_find_stream_info (state->format, nullptr) < 0)
    {
        m_sPath.clear();
        return -1;
    }
    const AVCodec* decoder = nullptr;
    state->stream = av_find_best_stream (state->format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (state->stream < 0 || decoder == nullptr)
    {
        m_sPath.clear();
        return -1;
    }
    const AVCodecParameters* par = state->audioStream()->codecpar;
    state->channels = par->ch_layout.nb_channels;
    state->sampleRate = par->sample_rate;
    // The rate is a divisor in the timestamp conversions, so a stream without one is refused here.
    if (state->sampleRate <= 0)
    {
        m_sPath.clear();
        return -1;
    }
    m_pState = std::move (state);
    return 0;
}

bool CExtAudioFile::GetDataFormat (DataFormat& format) const
{
    if (! m_pState)
        return false;
    const AVCodecParameters* par = m_pState->audioStream()->codecpar;
    format = DataFormat();
    format.sampleRate = par->sample_rate;
    format.channelsPerFrame = (unsigned int) std::max (0, par->ch_layout.nb_channels);
    // 0 when the codec gives no fixed frame size.
    format.framesPerPacket = (unsigned int) std::max (0, par->frame_size);
    switch (par->codec_id)
    {
        case AV_CODEC_ID_MP3: format.formatID = kFormatMPEGLayer3; break;
        case AV_CODEC_ID_AAC: format.formatID = kFormatMPEG4AAC; break;
        case AV_CODEC_ID_ALAC:
        {
            format.formatID = kFormatAppleLossless;
            // Source depth in the flags, as 1..4 for 16, 20, 24 and 32 bits.
            const int bits = par->bits_per_raw_sample;
            format.formatFlags = bits == 16 ? 1 : bits == 20 ? 2 : bits == 24 ? 3 : bits == 32 ? 4 : 0;
            break;
        }
        default: format.formatID = kFormatUnknown; break;
    }
    return true;
}

// Tries the MP3 gapless length, then the stream's duration, then the container's. True with 0
// frames means the file is open but its length is unknown.
bool CExtAudioFile::GetLengthFrames (long long& frames) const
{
    if (! m_pState)
        return false;
    const AVStream* st = m_pState->audioStream();
    // The decoder honours the encoder's delay and padding, so the length must too.
    if (st->codecpar->codec_id == AV_CODEC_ID_MP3 && ReadMp3GaplessLength (m_sPath, frames))
        return true;
    // 64-bit rescaling: duration x rate / time scale never overflows.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        frames = m_pState->framesFromPts (st->duration);
    else if (m_pState->format->duration != AV_NOPTS_VALUE && m_pState->format->duration > 0)
        frames = av_rescale (m_pState->format->duration, m_pState->sampleRate, AV_TIME_BASE);
    else
        frames = 0;
    return true;
}

bool CExtAudioFile::GetBitRate (unsigned int& bitsPerSecond) const
{
    if (! m_pState)
        return false;
    const int64_t rate = m_pState->audioStream()->codecpar->bit_rate;
    // Cut to the largest 32-bit value; an unknown rate gives 0.
    bitsPerSecond = rate > 0 ? (unsigned int) std::min<int64_t> (rate, 0xFFFFFFFF) : 0;
    return true;
}

bool CExtAudioFile::GetAudioDataByteCount (long long& bytes) const
{
    if (! m_pState || m_pState->format->pb == nullptr)
        return false;
    // The size of the whole file, so headers, tags and pictures are counted too.
    const int64_t size = avio_size (m_pState->format->pb);
    bytes = size > 0 ? (long long) size : 0;
    return true;
}

bool CExtAudioFile::HasInfoDictionary() const
{
    return m_pState != nullptr;
}

bool CExtAudioFile::GetInfoValue (const char* key, std::string& value) const
{
    if (! m_pState)
        return false;
    // The container's tags come first and the audio stream's own are the fall-back, since formats
    // differ in where they keep them. With flags 0 the whole key must match, in upper or lower
    // case.
    const AVDictionaryEntry* entry = av_dict_get (m_pState->format->metadata, key, nullptr, 0);
    if (entry == nullptr)
        entry = av_dict_get (m_pState->audioStream()->metadata, key, nullptr, 0);
    if (entry == nullptr || entry->value == nullptr)
        return false;
    value = entry->value;
    return true;
}

bool CExtAudioFile::GetAlbumArtwork (std::vector<unsigned char>& bytes) const
{
    if (! m_pState)
        return false;
    for (unsigned int i = 0; i < m_pState->format->nb_streams; ++i)
    {
        const AVStream* st = m_pState->format->streams[i];
        // FFmpeg presents a cover as a stream of its own that holds one ready packet; the first
        // such picture is taken.
        if ((st->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0 && st->attached_pic.size > 0)
        {
            bytes.assign (st->attached_pic.data, st->attached_pic.data + st->attached_pic.size);
            return true;
        }
    }
    return false;
}

// Must follow Open and come before any reading or seeking, which refuse to work without a decoder.
// It also decodes the first frame, to learn which timestamp counts as position 0.
bool CExtAudioFile::SetClientFormat()
{
    if (! m_pState)
        return false;
    State& s = *m_pState;
    const AVCodecParameters* par = s.audioStream()->codecpar;
    const AVCodec* decoder = avcodec_find_decoder (par->codec_id);
    if (decoder == nullptr)
        return false;
    avcodec_free_context (&s.codec);
    s.codec = avcodec_alloc_context3 (decoder);
    if (s.codec == nullptr || avcodec_parameters_to_context (s.codec, par) < 0)
        return false;
    // The decoder needs the time base to move a frame's timestamp when it drops priming samples
    // from it.
    s.codec->pkt_timebase = s.audioStream()->time_base;
    if (avcodec_open2 (s.codec, decoder, nullptr) < 0)
        return false;
    if (s.packet == nullptr)
        s.packet = av_packet_alloc();
    if (s.frame == nullptr)
        s.frame = av_frame_alloc();
    if (s.packet == nullptr || s.frame == nullptr)
        return false;
    // The demuxer then skips the packets of the other streams instead of returning them.
    for (unsigned int i = 0; i < s.format->nb_streams; ++i)
        if ((int) i != s.stream)
            s.format->streams[i]->discard = AVDISCARD_ALL;
    // ReadFrames and DiscardTo hold their channel pointers in arrays of eight.
    if (s.channels < 1 || s.channels > 8)
        return false;
    // Room for 8192 frames of each channel, the largest step DiscardTo takes.
    s.scratch.assign ((size_t) s.channels * 8192, 0);
    m_llPosition = 0;
    s.demuxEnd = s.decoderEnd = false;
    s.havePts = false;
    // The first frame tells where the timeline starts; it waits in the converter.
    if (Receive())
    {
        const int64_t pts = s.frame->best_effort_timestamp;
        s.firstPts = pts == AV_NOPTS_VALUE ? 0 : s.framesFromPts (pts);
        s.havePts = true;
        // Without an output buffer the converter only stores the samples. None has been handed
        // out, so m_llPosition stays 0 and the first ReadFrames starts with them.
        swr_convert (s.swr, nullptr, 0, (const uint8_t**) s.frame->extended_data, s.frame->nb_samples);
        av_frame_unref (s.frame);
    }
    return true;
}

// Feeds the decoder until one frame is out, sets up the converter on the first one.
bool CExtAudioFile::Receive()
{
    State& s = *m_pState;
    for (;;)
    {
        const int r = avcodec_receive_frame (s.codec, s.frame);
        if (r == 0)
        {
            // The converter and the callers' channel pointers are set for s.channels, so a frame
            // with another count is passed over.
            if (s.frame->ch_layout.nb_channels != s.channels)
                continue;
            if (s.swr == nullptr)
            {
                AVChannelLayout layout {};
                av_channel_layout_copy (&layout, &s.frame->ch_layout);
                // Input and output share one layout and only the sample format and, where the
                // frame's rate differs, the rate are converted. The result is 32-bit planar at the
                // stream's rate.
                if (swr_alloc_set_opts2 (&s.swr, &layout, AV_SAMPLE_FMT_S32P, s.sampleRate, &layout,
                                         (AVSampleFormat) s.frame->format, s.frame->sample_rate, 0, nullptr) < 0
                    || swr_init (s.swr) < 0)
                {
                    av_channel_layout_uninit (&layout);
                    return false;
                }
                av_channel_layout_uninit (&layout);
            }
            return true;
        }
        if (r == AVERROR_EOF)
        {
            s.decoderEnd = true;
            return false;
        }
        // EAGAIN is the one result that asks for more input; every other error ends this call.
        if (r != AVERROR (EAGAIN))
            return false;
        if (s.demuxEnd)
        {
            // A null packet tells the decoder that nothing more follows. It then gives out the
            // frames it still holds and at last reports EOF, which ends the loop.
            avcodec_send_packet (s.codec, nullptr);
            continue;
        }
        const int rr = av_read_frame (s.format, s.packet);
        // Every failure to read counts as the end of the file, so a truncated file still plays up
        // to the break.
        if (rr < 0)
        {
            s.demuxEnd = true;
            avcodec_send_packet (s.codec, nullptr);
            continue;
        }
        // The decoder has just asked for input, so it has room for this packet.
        if (s.packet->stream_index == s.stream)
            avcodec_send_packet (s.codec, s.packet); // a damaged packet is simply dropped
        av_packet_unref (s.packet);
    }
}

// Returns the frames written from offset on, fewer than asked at the end of the file, 0 once
// nothing is left, and -1 before SetClientFormat. A request of 4096 with frames of 1152 takes 1152
// three times and 640 from the fourth; the other 512 wait in the converter for the next call.
long long CExtAudioFile::ReadFrames (int** channels, unsigned int numFrames, unsigned int offset)
{
    if (! m_pState || m_pState->codec == nullptr || m_pState->channels > 8)
        return -1;
    State& s = *m_pState;
    uint8_t* out[8] = {};
    unsigned int done = 0;
    while (done < numFrames)
    {
        // Set anew on each turn, because done has moved on.
        for (int c = 0; c < s.channels; ++c)
            out[c] = reinterpret_cast<uint8_t*> (channels[c] + offset + done);
        if (s.swr != nullptr)
        {
            // Samples already waiting go out before a new frame is decoded, or the order would
            // break.
            const int got = swr_convert (s.swr, out, (int) (numFrames - done), nullptr, 0);
            if (got > 0)
            {
                done += (unsigned int) got;
                continue;
            }
        }
        // Tested only after the converter has been emptied, so its last samples are delivered even
        // when the decoder has ended.
        if (s.decoderEnd || ! Receive())
            break;
        // Only needed when SetClientFormat got no first frame.
        if (! s.havePts)
        {
            s.havePts = true;
            const int64_t pts = s.frame->best_effort_timestamp;
            s.firstPts = pts == AV_NOPTS_VALUE ? 0 : s.framesFromPts (pts);
        }
        const int got = swr_convert (s.swr, out, (int) (numFrames - done), (const uint8_t**) s.frame->extended_data,
                                     s.frame->nb_samples);
        av_frame_unref (s.frame);
        if (got < 0)
            break;
        done += (unsigned int) got;
    }
    m_llPosition += done;
    return done;
}

// Moves forward by decoding and throwing away: from 0 to 20000 it reads 8192, 8192 and 3616
// frames. False means the audio ended first. A target at or behind the position does nothing, so
// callers bring the position in front of it.
bool CExtAudioFile::DiscardTo (long long target)
{
    State& s = *m_pState;
    int* planes[8] = {};
    for (int c = 0; c < s.channels; ++c)
        planes[c] = s.scratch.data() + (size_t) c * 8192;
    while (m_llPosition < target)
    {
        const unsigned int n = (unsigned int) std::min<long long> (target - m_llPosition, 8192);
        if (ReadFrames (planes, n, 0) <= 0)
            return false;
    }
    return true;
}

// Chooses between three ways: decode on for a target less than a second ahead, seek by time for
// one further off, or open the file again and decode from the start. Each ends in DiscardTo, so a
// successful seek stands exactly on the frame.
bool CExtAudioFile::FrameSeek (long long frame)
{
    if (! m_pState || m_pState->codec == nullptr || frame < 0)
        return false;
    State& s = *m_pState;
    if (frame == m_llPosition)
        return true;
    // At 44100 Hz, going from 10000 to 50000 is 40000 frames and is simply decoded.
    if (frame > m_llPosition && frame - m_llPosition < s.sampleRate)
        return DiscardTo (frame);

    // Back to the start and decode forward: exact for every codec, and fast enough for
    // positions near the start. The file is opened afresh, so the decoder sees the encoder's
    // priming packets and the container's skip again exactly as on the first play; a seek to
    // the first timestamp would drop them (AAC then differs for its first frames).
    const auto restart = [this] {
        // A copy, because Open assigns m_sPath from its argument and clears it on failure. Open
        // also destroys the State, so the reference s must not be used after a restart.
        const std::wstring path = m_sPath;
        return Open (path.c_str()) == 0 && SetClientFormat();
    };

    // Far targets: seek by time a little early, then land exactly on the frame by the
    // decoded timestamps.
    const long long preroll = (long long) s.sampleRate / 2;
    if (frame > preroll * 2 && s.havePts)
    {
        // For frame 441000 at 44100 Hz this aims at 418950, half a second early, which gives the
        // decoder time to settle before the target.
        const long long from = frame - preroll;
        // Positions count from the first sample's timestamp, so firstPts is added before the
        // change into stream units.
        const int64_t ts = av_rescale_q (from + s.firstPts, AVRational { 1, s.sampleRate }, s.audioStream()->time_base);
        if (av_seek_frame (s.format, s.stream, ts, AVSEEK_FLAG_BACKWARD) >= 0)
        {
            // The decoder and the converter still hold audio from the old position. Receive builds
            // a new converter, and clearing the end flags lets reading go on after the end was
            // reached.
            avcodec_flush_buffers (s.codec);
            swr_free (&s.swr);
            s.demuxEnd = s.decoderEnd = false;
            // Decode frames until one carries a timestamp, then count from it.
            for (;;)
            {
                if (! Receive())
                    return restart() && DiscardTo (frame);
                const int64_t pts = s.frame->best_effort_timestamp;
                if (pts == AV_NOPTS_VALUE)
                {
                    av_frame_unref (s.frame);
                    continue;
                }
                const long long start = s.framesFromPts (pts) - s.firstPts;
                // The seek landed behind the target, and DiscardTo can only go forward, so only
                // the restart can reach it.
                if (start > frame)
                {
                    av_frame_unref (s.frame);
                    return restart() && DiscardTo (frame);
                }
                // The position is that of the frame now stored in the converter. If it starts at
                // 418176, DiscardTo drops 22824 frames to reach 441000.
                m_llPosition = start;
                const int got = swr_convert (s.swr, nullptr, 0, (const uint8_t**) s.frame->extended_data, s.frame->nb_samples);
                av_frame_unref (s.frame);
                if (got < 0)
                    return false;
                return DiscardTo (frame);
            }
        }
    }
    // Taken for targets near the start, for a file without a known first timestamp, and when the
    // demuxer cannot seek.
    return restart() && DiscardTo (frame);
}
