#include "platform/media/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

namespace qv::platform {

namespace {

// The containers the mixer's own loader read; no playlist or other demuxer
// that would open further files named inside the bytes.
constexpr const char* kFormats = "wav,aiff,voc,mp3,ogg,flac";
constexpr int kReadBuffer = 32 * 1024;
// Rates a real sound file is made at; far higher ones make the resampler
// build a filter bank of gigabytes before a sample is read.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
// The samples (times channels) one sound may make the decoder read, in
// samples per ms of the length bound: a full-length stereo sound at the
// highest rate. More channels or more samples per second than that cost
// resampling work the length bound alone does not see.
constexpr double kWorkPerMs = kHighestRate * 2 / 1000.0;

struct Memory {
    std::string_view bytes;
    int64_t at = 0;
};

int readMemory(void* opaque, uint8_t* buffer, int size)
{
    auto* m = static_cast<Memory*>(opaque);
    const int64_t left = int64_t(m->bytes.size()) - m->at;
    if (left <= 0 || size <= 0)
        return AVERROR_EOF;
    const int n = int(std::min<int64_t>(left, size));
    std::memcpy(buffer, m->bytes.data() + m->at, size_t(n));
    m->at += n;
    return n;
}

int64_t seekMemory(void* opaque, int64_t offset, int whence)
{
    auto* m = static_cast<Memory*>(opaque);
    const int64_t size = int64_t(m->bytes.size());
    if (whence & AVSEEK_SIZE)
        return size;
    int64_t to = -1;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: to = offset; break;
    case SEEK_CUR: to = m->at + offset; break;
    case SEEK_END: to = size + offset; break;
    default: return AVERROR(EINVAL);
    }
    if (to < 0 || to > size)
        return AVERROR(EINVAL);
    m->at = to;
    return to;
}

std::string averror(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// What one decode holds, freed in the order FFmpeg needs: the demuxer before
// the reader it was handed.
struct Contexts {
    Memory memory;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;

    ~Contexts()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

// "15:00", "0:01", "280:36".
std::string minutes(double ms)
{
    const long long seconds = std::llround(std::clamp(ms / 1000.0, 0.0, 1e12));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// The length a header states exactly (sample counts, granule positions), in
// ms; 0 when there is none. A length guessed from the bit rate of the first
// frames can be far off for a variable rate, so only the running count
// bounds such a file.
double declaredMs(const AVFormatContext& format, const AVStream& stream)
{
    if (format.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return 0;
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0 && stream.time_base.den > 0)
        return double(stream.duration) * av_q2d(stream.time_base) * 1000.0;
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        return double(format.duration) * 1000.0 / AV_TIME_BASE;
    return 0;
}

} // namespace

int SoundDecoder::avSampleFormat(SoundSystem::PcmFormat::Sample sample)
{
    using Sample = SoundSystem::PcmFormat::Sample;
    switch (sample) {
    case Sample::U8: return AV_SAMPLE_FMT_U8;
    case Sample::S16: return AV_SAMPLE_FMT_S16;
    case Sample::S32: return AV_SAMPLE_FMT_S32;
    case Sample::F32: return AV_SAMPLE_FMT_FLT;
    }
    return AV_SAMPLE_FMT_S16;
}

uint64_t SoundDecoder::byteBound(const SoundSystem::PcmFormat& format, double maxMs)
{
    const int frameBytes = std::max(1, format.frameBytes());
    // A mixer chunk counts its bytes in 32 bits.
    const double most = double(std::numeric_limits<uint32_t>::max() / uint32_t(frameBytes));
    const double frames = std::clamp(std::floor(maxMs * format.frequency / 1000.0), 0.0, most);
    return uint64_t(frames) * uint64_t(frameBytes);
}

SoundDecoder::Result SoundDecoder::decode(std::string_view bytes, const SoundSystem::PcmFormat& target, double maxMs)
{
    Result result;
    auto fail = [&](std::string reason) {
        result.pcm = {};
        result.error = std::move(reason);
        return std::move(result);
    };
    auto tooLong = [&](const std::string& what) {
        result.tooLong = true;
        return fail("the sound is longer than " + minutes(maxMs) + " (" + what + ")");
    };
    if (bytes.empty())
        return fail("the sound file is empty");
    // Every MP3 without a length header would otherwise put FFmpeg's
    // "estimating duration from bitrate" on stderr; its errors still show.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
    });

    Contexts c;
    c.memory.bytes = bytes;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBuffer));
    if (!buffer)
        return fail("out of memory");
    c.io = avio_alloc_context(buffer, kReadBuffer, 0, &c.memory, readMemory, nullptr, seekMemory);
    if (!c.io) {
        av_free(buffer);
        return fail("out of memory");
    }
    c.format = avformat_alloc_context();
    if (!c.format)
        return fail("out of memory");
    c.format->pb = c.io;
    c.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    int r = avformat_open_input(&c.format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (r < 0) // the context is freed on failure
        return fail("the sound does not decode: " + averror(r));
    r = avformat_find_stream_info(c.format, nullptr);
    if (r < 0)
        return fail("the sound does not decode: " + averror(r));
    const int index = av_find_best_stream(c.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return fail("the file holds no sound");
    AVStream* stream = c.format->streams[index];
    const double declared = declaredMs(*c.format, *stream);
    if (declared > maxMs)
        return tooLong("its header says " + minutes(declared));

    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return fail("no decoder for the sound's codec");
    c.codec = avcodec_alloc_context3(codec);
    if (!c.codec || avcodec_parameters_to_context(c.codec, stream->codecpar) < 0)
        return fail("cannot set up the sound's decoder");
    c.codec->pkt_timebase = stream->time_base;
    if ((r = avcodec_open2(c.codec, codec, nullptr)) < 0)
        return fail("cannot open the sound's decoder: " + averror(r));
    if (c.codec->sample_rate <= 0 || c.codec->ch_layout.nb_channels <= 0)
        return fail("the sound has no sample rate or no channels");
    if (c.codec->sample_rate < kLowestRate || c.codec->sample_rate > kHighestRate)
        return fail("the sound's sample rate of " + std::to_string(c.codec->sample_rate) + " Hz is outside "
                    + std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + " Hz");
    const int inChannels = c.codec->ch_layout.nb_channels;
    const int inRate = c.codec->sample_rate;
    const AVSampleFormat inFormat = c.codec->sample_fmt;
    const double work = std::max(0.0, maxMs) * kWorkPerMs;
    auto tooMuchWork = [&](const std::string& what) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "%g kHz", kHighestRate / 1000.0);
        result.tooLong = true;
        return fail("the sound holds more samples than " + minutes(maxMs) + " of stereo at " + rate + " (" + what
                    + ")");
    };
    if (declared * inRate / 1000.0 * inChannels > work)
        return tooMuchWork("its header says " + minutes(declared) + " of " + std::to_string(inChannels)
                           + " channels at " + std::to_string(inRate) + " Hz");
    if (c.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&c.codec->ch_layout, c.codec->ch_layout.nb_channels);

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, target.channels);
    r = swr_alloc_set_opts2(&c.swr, &outLayout, AVSampleFormat(avSampleFormat(target.sample)), target.frequency,
                            &c.codec->ch_layout, c.codec->sample_fmt, c.codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    if (r < 0 || swr_init(c.swr) < 0)
        return fail("the sound cannot be converted to the mixer's format");

    const uint64_t bound = byteBound(target, maxMs);
    double read = 0; // samples times channels given to the resampler
    bool overWork = false, changed = false;
    const size_t frameBytes = size_t(target.frameBytes());
    std::vector<uint8_t>& pcm = result.pcm;
    bool over = false;
    // The stated length at once; otherwise doubling, to one packet's PCM past
    // the bound at most.
    pcm.reserve(size_t(std::min(bound, byteBound(target, declared + 100))));
    auto convert = [&](const uint8_t** input, int samples) {
        const int room = swr_get_out_samples(c.swr, samples);
        if (room <= 0)
            return;
        const size_t at = pcm.size();
        const size_t needed = at + size_t(room) * frameBytes;
        if (needed > pcm.capacity())
            pcm.reserve(std::max(needed, std::min(pcm.capacity() * 2, size_t(bound) + size_t(room) * frameBytes)));
        pcm.resize(needed);
        uint8_t* out = pcm.data() + at;
        const int got = swr_convert(c.swr, &out, room, input, samples);
        pcm.resize(at + size_t(std::max(got, 0)) * frameBytes);
        over = pcm.size() > bound;
    };
    // The resampler reads every frame as the stream's header described it: a
    // frame of more channels than it holds would be read past its end.
    auto drain = [&] {
        while (!over && avcodec_receive_frame(c.codec, c.frame) == 0) {
            if (c.frame->ch_layout.nb_channels != inChannels || c.frame->sample_rate != inRate
                || c.frame->format != inFormat)
                changed = over = true;
            read += double(c.frame->nb_samples) * inChannels;
            if (read > work)
                overWork = over = true;
            if (!over)
                convert(const_cast<const uint8_t**>(c.frame->extended_data), c.frame->nb_samples);
            av_frame_unref(c.frame);
        }
    };
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    if (!c.packet || !c.frame)
        return fail("out of memory");
    while (!over && av_read_frame(c.format, c.packet) >= 0) {
        if (c.packet->stream_index == index && avcodec_send_packet(c.codec, c.packet) >= 0)
            drain();
        av_packet_unref(c.packet);
    }
    if (!over) {
        avcodec_send_packet(c.codec, nullptr);
        drain();
    }
    if (!over)
        convert(nullptr, 0);
    if (changed)
        return fail("a frame of the sound has other channels, rate or samples than its header");
    if (overWork)
        return tooMuchWork("it decodes past that");
    if (over)
        return tooLong("it decodes past that");
    if (pcm.empty())
        return fail("the sound holds no samples");
    if (pcm.capacity() - pcm.size() > pcm.size() / 4)
        pcm.shrink_to_fit();
    return result;
}

} // namespace qv::platform
