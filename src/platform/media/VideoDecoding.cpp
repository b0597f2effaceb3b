// The video decoding of the media module: FFmpeg on a thread of its own.
#include "platform/media/MediaCodecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/media/SoundDecoder.h"

namespace qv::platform {

namespace {

using Frame = VideoDecoder::Frame;
using Callbacks = VideoDecoder::Callbacks;

// What the loop thread and the decoding thread have in common. The decoding object, the thread and
// each closure posted to the loop hold it by shared_ptr, so a closure that runs after the decoding
// is destroyed still finds valid memory and sees alive as false.
struct Shared {
    std::shared_ptr<LoopPoster> poster;
    // Loop thread only.
    bool alive = true;
    Callbacks callbacks;

    // Guards queue, generation, rewind, stop and framesNoticePending.
    mutable std::mutex mutex;
    // Wakes the decoding thread for room in the queue, a rewind or a stop.
    std::condition_variable wake;
    std::deque<Frame> queue;
    uint64_t generation = 0; // bumped by each rewind
    bool rewind = false;
    bool stop = false;
    // True while a frames notice is posted but has not run yet; one notice then serves several
    // frames.
    bool framesNoticePending = false;
    std::atomic<bool> stopFlag{false}; // for work that does not wait on the mutex

    // Runs fn on the loop while the decoder still exists.
    void toLoop(std::function<void(Shared&)> fn, const std::shared_ptr<Shared>& self)
    {
        // alive is tested when the closure runs, not when it is posted, since the decoder may be
        // destroyed in between. Both that test and the destructor's write happen on the loop
        // thread, so no lock is needed.
        mediaHost().post(*poster, [self, fn = std::move(fn)] {
            if (self->alive)
                fn(*self);
        });
    }
};

std::string averror(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's free functions of this kind take the address of the pointer and null it; here that is
// the deleter's own parameter, which is enough since unique_ptr has already let go.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
// For memory from av_mallocz, which must go back through av_free and not delete.
struct AvFree {
    void operator()(uint8_t* p) const { av_free(p); }
};
struct SwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

// Only local MP4-family files: no network protocol, no playlist demuxer
// that would open further files named inside the file.
FormatPtr openInput(const std::filesystem::path& file, std::string& error)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
    AVFormatContext* raw = nullptr;
    // With the prefix a colon in the file name is not taken for the end of a protocol name.
    std::string url = "file:" + file.string();
    int r = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (r < 0) {
        error = "cannot open the video " + file.filename().string() + ": " + averror(r);
        return nullptr;
    }
    // Owned only from here: avformat_open_input frees the context itself when it fails.
    FormatPtr format(raw);
    r = avformat_find_stream_info(format.get(), nullptr);
    if (r < 0) {
        error = "damaged video " + file.filename().string() + ": " + averror(r);
        return nullptr;
    }
    return format;
}

CodecPtr openDecoder(AVStream* stream, std::string& error)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        error = "no decoder for the video's codec";
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0) {
        error = "cannot set up the decoder";
        return nullptr;
    }
    // Tells the decoder the unit of the packets' timestamps, from which it works out those of the
    // frames.
    context->pkt_timebase = stream->time_base;
    // A frame may state another size than the container: bound what the decoder allocates.
    context->max_pixels = int64_t(VideoDecoder::MAX_SOURCE_SIDE) * VideoDecoder::MAX_SOURCE_SIDE;
    int r = avcodec_open2(context.get(), codec, nullptr);
    if (r < 0) {
        error = "cannot open the decoder: " + averror(r);
        return nullptr;
    }
    return context;
}

// The whole audio track in the mixer's format, read through a demuxer of its
// own so the video's reading is not disturbed. Empty when there is no track,
// it does not decode, or it would pass MAX_AUDIO_BYTES: the video then plays
// in silence.
std::vector<uint8_t> decodeAudio(const std::filesystem::path& file, const SoundSystem::PcmFormat& target,
                                 const std::atomic<bool>& stop)
{
    std::string error;
    FormatPtr format = openInput(file, error);
    if (!format)
        return {};
    int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return {};
    CodecPtr codec = openDecoder(format->streams[index], error);
    if (!codec)
        return {};
    // Some tracks state only a channel count. The resampler needs a real layout, so the usual one
    // for that count is assumed, such as stereo for two.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&codec->ch_layout, codec->ch_layout.nb_channels);

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, target.channels);
    SwrContext* rawSwr = nullptr;
    auto outFormat = AVSampleFormat(SoundDecoder::avSampleFormat(target.sample));
    if (swr_alloc_set_opts2(&rawSwr, &outLayout, outFormat, target.frequency, &codec->ch_layout,
                            codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0)
        return {};
    std::unique_ptr<SwrContext, SwrFree> swr(rawSwr);
    // The resampler has copied the layout by now.
    av_channel_layout_uninit(&outLayout);
    if (swr_init(swr.get()) < 0)
        return {};

    const int frameBytes = target.frameBytes();
    std::vector<uint8_t> pcm;
    bool tooLarge = false;
    // Appends one batch of samples to pcm. The resampler gives only an upper bound beforehand, so
    // the vector grows to it and then shrinks to what was written: in 16-bit stereo, a bound of
    // 1000 frames with 941 written adds 4000 bytes and ends with 3764.
    auto convert = [&](const uint8_t** input, int samples) {
        int room = swr_get_out_samples(swr.get(), samples);
        if (room <= 0)
            return;
        size_t at = pcm.size();
        // Tested before the vector grows, against the bound and not the real output. In 44.1 kHz
        // 16-bit stereo 256 MiB is about 25 minutes.
        if (at + size_t(room) * frameBytes > VideoDecoder::MAX_AUDIO_BYTES) {
            tooLarge = true;
            return;
        }
        pcm.resize(at + size_t(room) * frameBytes);
        uint8_t* out = pcm.data() + at;
        int got = swr_convert(swr.get(), &out, room, input, samples);
        // A negative result is an error code; it counts as no samples.
        pcm.resize(at + size_t(std::max(got, 0)) * frameBytes);
    };

    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    // One packet may give no frame or several, so the decoder is emptied after each packet it
    // accepts.
    auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    // Packets of other tracks are skipped, and so is one the decoder rejects: a damaged packet
    // costs its own sound, not the track.
    while (!tooLarge && !stop && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    // The null packet makes the decoder hand out the frames it holds back; the convert call
    // without input then does the same for the resampler. Without both the end of the track would
    // be missing.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    convert(nullptr, 0);
    // A partial track is dropped whole, never returned cut off.
    if (tooLarge || stop)
        return {};
    return pcm;
}

// The thread's work on one file.
class DecodeRun {
public:
    DecodeRun(std::shared_ptr<Shared> shared, std::filesystem::path file, int boxWidth,
              int boxHeight, std::optional<SoundSystem::PcmFormat> audioFormat, const std::atomic<bool>& stop)
        : _shared(std::move(shared)), _file(std::move(file)), _boxWidth(boxWidth), _boxHeight(boxHeight),
          _audioFormat(audioFormat), _stop(stop)
    {
    }

    // Runs once, on the decoding thread. The audio is decoded before ready is posted, so ready
    // waits for the whole track, and video decoding starts only after that. If opening fails,
    // error is posted and the thread ends.
    void run()
    {
        std::string error;
        VideoDecoder::Info info;
        if (!open(info, error)) {
            postError(error);
            return;
        }
        if (_audioFormat)
            info.audio = decodeAudio(_file, *_audioFormat, _stop);
        // Boxed so that copying the closure does not copy the audio, and so that ready gets an
        // Info it may change or move from.
        auto infoBox = std::make_shared<VideoDecoder::Info>(std::move(info));
        _shared->toLoop([infoBox](Shared& s) {
            if (s.callbacks.ready)
                s.callbacks.ready(*infoBox);
        }, _shared);
        decodeLoop();
    }

private:
    bool open(VideoDecoder::Info& info, std::string& error)
    {
        _format = openInput(_file, error);
        if (!_format)
            return false;
        _stream = av_find_best_stream(_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (_stream < 0) {
            error = "the file has no video track: " + _file.filename().string();
            return false;
        }
        AVStream* stream = _format->streams[_stream];
        int w = stream->codecpar->width, h = stream->codecpar->height;
        // Checked before the decoder is opened; the scale computed below also divides by both
        // sides.
        if (w <= 0 || h <= 0 || w > VideoDecoder::MAX_SOURCE_SIDE || h > VideoDecoder::MAX_SOURCE_SIDE) {
            error = "video size out of bounds: " + std::to_string(w) + "x" + std::to_string(h);
            return false;
        }
        _codec = openDecoder(stream, error);
        if (!_codec)
            return false;
        _timeBase = av_q2d(stream->time_base);
        // Subtracted from each timestamp, so that times count from 0 even when the track starts
        // later.
        _startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        // The average rate is preferred, then FFmpeg's guessed one, then 25 frames a second. A
        // rate of 30000/1001 gives 0.0334 s a frame.
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        _frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;

        // The source fitted into the box, aspect kept.
        double scale = std::min(double(_boxWidth) / w, double(_boxHeight) / h);
        // A 1920x1080 source in a 1280x1024 box has the scale min(0.667, 0.948), so frames are
        // 1280x720; smaller sources are enlarged. The clamp keeps a very flat picture at least one
        // pixel high and needs box sides of at least 1.
        _frameWidth = std::clamp(int(std::lround(w * scale)), 1, _boxWidth);
        _frameHeight = std::clamp(int(std::lround(h * scale)), 1, _boxHeight);

        info.sourceWidth = w;
        info.sourceHeight = h;
        // The container's duration counts in AV_TIME_BASE units, the track's in its own time base;
        // the second serves when the first is not known.
        double duration = 0;
        if (_format->duration != AV_NOPTS_VALUE && _format->duration > 0)
            duration = double(_format->duration) / AV_TIME_BASE;
        else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            duration = stream->duration * _timeBase;
        info.duration = duration <= 24 * 3600.0 ? duration : 0; // a wild value counts as unknown
        return true;
    }

    void postError(const std::string& message)
    {
        _shared->toLoop([message](Shared& s) {
            if (s.callbacks.error)
                s.callbacks.error(message);
        }, _shared);
    }

    // Reads packets until told to stop. Reaching the end does not finish the thread: it sleeps
    // until a rewind, which starts the file again, or a stop.
    void decodeLoop()
    {
        PacketPtr packet(av_packet_alloc());
        _frame.reset(av_frame_alloc());
        bool ended = false;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(_shared->mutex);
                // After the end, room in the queue no longer wakes the thread, or it would read
                // past the end and report it again.
                _shared->wake.wait(lock, [&] {
                    return _shared->stop || _shared->rewind ||
                           (!ended && _shared->queue.size() < VideoDecoder::QUEUE_FRAMES);
                });
                if (_shared->stop)
                    return;
                if (_shared->rewind) {
                    _shared->rewind = false;
                    _generation = _shared->generation;
                    // Seeking can take a while, and the loop thread needs this mutex for
                    // takeFrame.
                    lock.unlock();
                    // Stream -1 makes the times count in AV_TIME_BASE units; with 0 as the upper
                    // limit the seek lands at or before the start.
                    avformat_seek_file(_format.get(), -1, INT64_MIN, 0, 0, 0);
                    // Drops frames of the old position and also ends the draining begun at the end
                    // of the file; without it the decoder would accept no more packets.
                    avcodec_flush_buffers(_codec.get());
                    ended = false;
                    _lastEnd = 0;
                    continue;
                }
            }
            int r = av_read_frame(_format.get(), packet.get());
            if (r < 0) {
                // The end, or data that cannot be read further: what decoded plays.
                avcodec_send_packet(_codec.get(), nullptr);
                // The null packet above puts the decoder in draining mode, so this fetches the
                // frames it still held for reordering.
                receiveFrames();
                ended = true;
                if (_decodedAny) {
                    // Copied, because the closure runs on the loop while this thread may already
                    // be changing _lastEnd.
                    double end = _lastEnd;
                    _shared->toLoop([end](Shared& s) {
                        if (s.callbacks.ended)
                            s.callbacks.ended(end);
                    }, _shared);
                } else {
                    // Nothing would ever be shown, so this is reported as a failure and the thread
                    // ends. _decodedAny survives a rewind, so one good picture rules this out for
                    // good.
                    postError("no picture of the video decodes: " + _file.filename().string());
                    return;
                }
                continue;
            }
            if (packet->stream_index == _stream && avcodec_send_packet(_codec.get(), packet.get()) >= 0)
                receiveFrames();
            av_packet_unref(packet.get());
        }
    }

    // Takes out what the decoder has ready. A frame that cannot be converted is skipped; push may
    // block here until the queue has room.
    void receiveFrames()
    {
        while (avcodec_receive_frame(_codec.get(), _frame.get()) == 0) {
            int64_t pts = _frame->best_effort_timestamp;
            // With a time base of 1/90000 and a start of 3000, a timestamp of 6600 gives
            // 3600/90000 = 0.04 s. A frame without a timestamp follows straight on the latest end.
            double time = pts != AV_NOPTS_VALUE ? (pts - _startPts) * _timeBase : _lastEnd;
            double duration = _frame->pkt_duration > 0 ? _frame->pkt_duration * _timeBase : _frameDuration;
            auto pixels = convert();
            av_frame_unref(_frame.get());
            if (!pixels)
                continue;
            _decodedAny = true;
            // Taken before the negative times are cut to 0, and it never moves back within a pass,
            // so ended reports the latest end of the decoded frames.
            _lastEnd = std::max(_lastEnd, time + duration);
            push(VideoDecoder::Frame{std::max(0.0, time), std::move(pixels)});
        }
    }

    std::shared_ptr<PixelBuffer> convert()
    {
        // The size is checked again because a frame can differ from what the container stated.
        if (_frame->width <= 0 || _frame->height <= 0 || _frame->width > VideoDecoder::MAX_SOURCE_SIDE ||
            _frame->height > VideoDecoder::MAX_SOURCE_SIDE)
            return nullptr;
        // The JPEG formats (the MJPEG lectures') are the plain ones in full
        // range; handed over as they are, the scaler warns at every context.
        AVPixelFormat format = AVPixelFormat(_frame->format);
        bool fullRange = _frame->color_range == AVCOL_RANGE_JPEG;
        switch (format) {
        case AV_PIX_FMT_YUVJ420P: format = AV_PIX_FMT_YUV420P; fullRange = true; break;
        case AV_PIX_FMT_YUVJ422P: format = AV_PIX_FMT_YUV422P; fullRange = true; break;
        case AV_PIX_FMT_YUVJ444P: format = AV_PIX_FMT_YUV444P; fullRange = true; break;
        case AV_PIX_FMT_YUVJ440P: format = AV_PIX_FMT_YUV440P; fullRange = true; break;
        case AV_PIX_FMT_YUVJ411P: format = AV_PIX_FMT_YUV411P; fullRange = true; break;
        default: break;
        }
        // Holds what the colour setup depends on, the range included, which sws_getCachedContext
        // does not compare.
        const std::array<int, 6> key{_frame->width, _frame->height, int(format), fullRange, _frameWidth, _frameHeight};
        // The old context is released to the call, which either returns it or frees it and makes
        // another; were _sws still its owner, it could be freed twice.
        _sws.reset(sws_getCachedContext(_sws.release(), _frame->width, _frame->height, format, _frameWidth,
                                        _frameHeight, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!_sws) {
            // Clears the key so that the next context made gets its colour setup.
            _swsKey = {};
            return nullptr;
        }
        // When only the range changes, the cached context comes back with the old range, so the
        // setup is repeated here. The output is full range in either case.
        if (key != _swsKey) {
            const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
            sws_setColorspaceDetails(_sws.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16,
                                     1 << 16);
            _swsKey = key;
        }
        const MediaHost& host = mediaHost();
        auto pixels = host.createPixels(_frameWidth, _frameHeight, false, 0xFF000000);
        if (!pixels)
            return nullptr;
        // libswscale writes whole vector blocks past the end of a row: scale
        // into rows it may overrun, then copy into cairo's tight rows.
        const int scaledStride = FFALIGN(_frameWidth * 4, 64) + 64;
        const size_t scaledBytes = size_t(scaledStride) * _frameHeight + 64;
        if (_scaledBytes != scaledBytes) {
            _scaled.reset(static_cast<uint8_t*>(av_mallocz(scaledBytes)));
            // Left at 0 when the allocation fails, so the next frame tries again.
            _scaledBytes = _scaled ? scaledBytes : 0;
        }
        if (!_scaled)
            return nullptr;
        // RGB32 is native-endian ARGB words, cairo's layout; the alpha is opaque.
        uint8_t* dst[4] = {_scaled.get(), nullptr, nullptr, nullptr};
        int dstStride[4] = {scaledStride, 0, 0, 0};
        sws_scale(_sws.get(), _frame->data, _frame->linesize, 0, _frame->height, dst, dstStride);
        // Row by row, since the two strides differ; only the visible pixels are copied, not the
        // padding.
        for (int y = 0; y < _frameHeight; ++y)
            std::memcpy(host.pixelData(*pixels) + size_t(y) * host.pixelStride(*pixels),
                        _scaled.get() + size_t(y) * scaledStride, size_t(_frameWidth) * 4);
        host.pixelsChanged(*pixels);
        return pixels;
    }

    // Blocks while QUEUE_FRAMES frames wait, which keeps decoding just ahead of the playhead. A
    // stop or rewind also ends the wait; the frame is then dropped.
    void push(VideoDecoder::Frame frame)
    {
        std::unique_lock<std::mutex> lock(_shared->mutex);
        _shared->wake.wait(lock, [&] {
            return _shared->stop || _shared->rewind || _shared->queue.size() < VideoDecoder::QUEUE_FRAMES;
        });
        if (_shared->stop || _shared->rewind || _generation != _shared->generation)
            return; // decoded before a rewind: no longer wanted
        _shared->queue.push_back(std::move(frame));
        // The notice already on its way will find this frame in the queue too.
        if (_shared->framesNoticePending)
            return;
        _shared->framesNoticePending = true;
        // The post is made without the mutex, so the loop thread is not held up by it.
        lock.unlock();
        _shared->toLoop([](Shared& s) {
            {
                std::lock_guard<std::mutex> guard(s.mutex);
                // Cleared before the callback, not after: a frame queued while the callback runs
                // then posts a notice of its own and is not missed.
                s.framesNoticePending = false;
            }
            if (s.callbacks.frames)
                s.callbacks.frames();
        }, _shared);
    }

    std::shared_ptr<Shared> _shared;
    std::filesystem::path _file;
    int _boxWidth;
    int _boxHeight;
    std::optional<SoundSystem::PcmFormat> _audioFormat;
    // Refers to stopFlag inside *_shared, which _shared keeps alive.
    const std::atomic<bool>& _stop;

    FormatPtr _format;
    CodecPtr _codec;
    FramePtr _frame;
    std::unique_ptr<SwsContext, SwsFree> _sws;
    std::array<int, 6> _swsKey{}; // the scaler's source, range and box
    // The scaler's padded rows, kept between frames; aligned as it likes.
    std::unique_ptr<uint8_t, AvFree> _scaled;
    size_t _scaledBytes = 0;
    int _stream = -1;
    double _timeBase = 0;
    int64_t _startPts = 0;
    double _frameDuration = 0.04;
    int _frameWidth = 1;
    int _frameHeight = 1;
    // The rewind this thread has caught up with; push drops frames while it differs from the
    // shared count.
    uint64_t _generation = 0;
    // Where the latest frame stops, in seconds; back to 0 on a rewind.
    double _lastEnd = 0;
    bool _decodedAny = false;
};

// The thread and the queue it fills; the loop thread calls it.
class FfmpegVideoDecoding : public VideoDecoding {
public:
    FfmpegVideoDecoding(std::filesystem::path file, int boxWidth, int boxHeight,
                        std::optional<SoundSystem::PcmFormat> audioFormat, std::shared_ptr<LoopPoster> poster,
                        Callbacks callbacks)
        : _shared(std::make_shared<Shared>())
    {
        _shared->poster = std::move(poster);
        _shared->callbacks = std::move(callbacks);
        // Started last, when poster and callbacks are in place, so the thread reads them without a
        // lock. It captures the shared state and not this.
        _thread = std::thread([shared = _shared, file = std::move(file), boxWidth, boxHeight, audioFormat] {
            DecodeRun(shared, file, boxWidth, boxHeight, audioFormat, shared->stopFlag).run();
        });
    }

    // Runs on the loop thread. alive goes first, so notices already posted do nothing. stop is set
    // under the mutex so that a thread about to wait cannot miss it, while stopFlag ends the audio
    // decoding, which does not take the mutex. The join waits for the FFmpeg call in progress.
    ~FfmpegVideoDecoding() override
    {
        _shared->alive = false;
        {
            std::lock_guard<std::mutex> lock(_shared->mutex);
            _shared->stop = true;
        }
        _shared->stopFlag = true;
        _shared->wake.notify_all();
        if (_thread.joinable())
            _thread.join();
    }

    // With 0.00, 0.04 and 0.08 queued, t = 0.05 returns the frame at 0.04, drops the one at 0.00
    // and leaves 0.08. The small tolerance accepts a frame whose time exceeds t only by rounding.
    std::optional<Frame> takeFrame(double t) override
    {
        std::optional<Frame> due;
        {
            std::lock_guard<std::mutex> lock(_shared->mutex);
            while (!_shared->queue.empty() && _shared->queue.front().time <= t + 1e-6) {
                due = std::move(_shared->queue.front());
                _shared->queue.pop_front();
            }
        }
        // Frames were removed only if one was due; just then can a thread waiting for room go on.
        if (due)
            _shared->wake.notify_all();
        return due;
    }

    std::optional<double> nextFrameTime() const override
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        if (_shared->queue.empty())
            return std::nullopt;
        return _shared->queue.front().time;
    }

    // Returns at once; the seek happens on the decoding thread. The queue, the count and the flag
    // change under one lock, so no frame from before the rewind can slip into the cleared queue.
    void rewind() override
    {
        {
            std::lock_guard<std::mutex> lock(_shared->mutex);
            _shared->queue.clear();
            ++_shared->generation;
            _shared->rewind = true;
        }
        _shared->wake.notify_all();
    }

private:
    std::shared_ptr<Shared> _shared;
    std::thread _thread;
};

} // namespace

// Returns with the thread already started and without waiting for the file to open; a file that
// cannot be opened is reported through callbacks.error.
std::unique_ptr<VideoDecoding> moduleOpenVideo(std::filesystem::path file, int boxWidth, int boxHeight,
                                               std::optional<SoundSystem::PcmFormat> audioFormat,
                                               std::shared_ptr<LoopPoster> poster, VideoDecoder::Callbacks callbacks)
{
    return std::make_unique<FfmpegVideoDecoding>(std::move(file), boxWidth, boxHeight, audioFormat,
                                                 std::move(poster), std::move(callbacks));
}

} // namespace qv::platform
