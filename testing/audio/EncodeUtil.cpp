#include "EncodeUtil.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>

namespace audiotest
{
std::vector<std::vector<float>> tones (int channels, int frames, int sampleRate)
{
    std::vector<std::vector<float>> audio ((size_t) channels, std::vector<float> ((size_t) frames));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio[(size_t) c][(size_t) i] = 0.5f * (float) std::sin (2.0 * M_PI * 440.0 * (c + 1) * i / sampleRate);
    return audio;
}

namespace
{
bool drain (AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet)
{
    for (;;)
    {
        const int r = avcodec_receive_packet (codec, packet);
        if (r == AVERROR (EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0)
            return false;
        av_packet_rescale_ts (packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame (format, packet) < 0)
            return false;
    }
}
} // namespace

bool encodeM4A (const juce::File& file, const char* encoder, int sampleRate, const std::vector<std::vector<float>>& audio,
                const std::map<std::string, std::string>& tags)
{
    const std::string path = file.getFullPathName().toStdString();
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2 (&format, nullptr, file.hasFileExtension ("aac") ? "adts" : "ipod", path.c_str()) < 0)
        return false;
    for (const auto& [key, value] : tags)
        av_dict_set (&format->metadata, key.c_str(), value.c_str(), 0);
    const AVCodec* codec = avcodec_find_encoder_by_name (encoder);
    AVCodecContext* ctx = codec ? avcodec_alloc_context3 (codec) : nullptr;
    bool ok = ctx != nullptr;
    const int channels = (int) audio.size();
    const int frames = channels > 0 ? (int) audio[0].size() : 0;
    AVStream* stream = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (ok)
    {
        ctx->sample_rate = sampleRate;
        av_channel_layout_default (&ctx->ch_layout, channels);
        ctx->sample_fmt = codec->sample_fmts[0];
        ctx->bit_rate = 128000;
        ctx->time_base = AVRational { 1, sampleRate };
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0)
            ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2 (ctx, codec, nullptr) >= 0;
    }
    if (ok)
    {
        stream = avformat_new_stream (format, nullptr);
        ok = stream != nullptr && avcodec_parameters_from_context (stream->codecpar, ctx) >= 0;
        if (ok)
            stream->time_base = ctx->time_base;
    }
    ok = ok && avio_open (&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header (format, nullptr) >= 0;
    const int frameSize = ok && ctx->frame_size > 0 ? ctx->frame_size : 1024;
    for (int pos = 0; ok && pos < frames; pos += frameSize)
    {
        const int n = std::min (frameSize, frames - pos);
        av_frame_unref (frame);
        frame->nb_samples = n;
        frame->format = ctx->sample_fmt;
        av_channel_layout_copy (&frame->ch_layout, &ctx->ch_layout);
        frame->sample_rate = sampleRate;
        if (av_frame_get_buffer (frame, 0) < 0)
        {
            ok = false;
            break;
        }
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
            {
                const float v = audio[(size_t) c][(size_t) (pos + i)];
                if (ctx->sample_fmt == AV_SAMPLE_FMT_FLTP)
                    reinterpret_cast<float*> (frame->data[c])[i] = v;
                else if (ctx->sample_fmt == AV_SAMPLE_FMT_S16P)
                    reinterpret_cast<int16_t*> (frame->data[c])[i] = (int16_t) std::lrint (v * 32767.0f);
                else if (ctx->sample_fmt == AV_SAMPLE_FMT_S32P)
                    reinterpret_cast<int32_t*> (frame->data[c])[i] = (int32_t) std::lrint ((double) v * 2147483647.0);
            }
        frame->pts = pos;
        ok = avcodec_send_frame (ctx, frame) >= 0 && drain (ctx, format, stream, packet);
    }
    if (ok)
        ok = avcodec_send_frame (ctx, nullptr) >= 0 && drain (ctx, format, stream, packet) && av_write_trailer (format) >= 0;
    av_frame_free (&frame);
    av_packet_free (&packet);
    avcodec_free_context (&ctx);
    if (format->pb != nullptr)
        avio_closep (&format->pb);
    avformat_free_context (format);
    return ok;
}
} // namespace audiotest
