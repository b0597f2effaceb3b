/*
 * Turns cairo drawings and computed samples into finished media: JPEG and GIF bytes, a short tone,
 * and an MPEG-4 video file. Drawing yields a Picture of premultiplied ARGB pixels, which the GIF
 * writer maps to a fixed palette itself and the JPEG and video writers pass through a YUV
 * conversion. The FFmpeg writers share one encoding loop that hands packets to a sink, and each
 * must end with a null frame to collect what the encoder still holds. Failures are thrown as
 * runtime_error, except that the tone falls back to WAV when MP3 cannot be set up.
 */
#include "SampleMedia.h"

#include <cairo.h>
#include <gif_lib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace qv::courseserver {

namespace {

// FFmpeg reports failure as a negative code; zero and positive results pass through.
void check(int rc, const char* what)
{
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {0};
        av_strerror(rc, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

// The holders free their FFmpeg object on scope exit, so a throw from check leaks nothing. They
// must not be copied, as both copies would free the same pointer.
struct CodecContext {
    AVCodecContext* ctx = nullptr;
    ~CodecContext() { avcodec_free_context(&ctx); }
};
struct FramePtr {
    AVFrame* frame = av_frame_alloc();
    ~FramePtr() { av_frame_free(&frame); }
};
struct PacketPtr {
    AVPacket* packet = av_packet_alloc();
    ~PacketPtr() { av_packet_free(&packet); }
};

// Cairo's ARGB32 is BGRA in memory on a little-endian machine.
void toYuv(const Picture& p, AVFrame* frame, AVPixelFormat format)
{
    // Also scales when the sizes differ, since the target size is the frame's. Alpha is dropped,
    // and because the colours are premultiplied, transparent areas come out black.
    SwsContext* sws = sws_getContext(p.width, p.height, AV_PIX_FMT_BGRA, frame->width, frame->height, format,
                                     SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws)
        throw std::runtime_error("no picture converter");
    const uint8_t* src[] = {reinterpret_cast<const uint8_t*>(p.pixels.data())};
    const int stride[] = {p.width * 4};
    sws_scale(sws, src, stride, 0, p.height, frame->data, frame->linesize);
    sws_freeContext(sws);
}

// Sends one frame (or the flush) and hands every packet that comes out.
void encode(AVCodecContext* ctx, AVFrame* frame, const std::function<void(AVPacket*)>& sink)
{
    // A null frame starts the flush, after which this encoder takes no further frames.
    check(avcodec_send_frame(ctx, frame), "encoder");
    PacketPtr pkt;
    while (true) {
        int rc = avcodec_receive_packet(ctx, pkt.packet);
        // EAGAIN means the encoder wants more input before it can give a packet; EOF means the
        // flush has delivered everything. Both are normal ends.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return;
        check(rc, "encoder");
        // The sink has to copy or write the data during the call, because the packet is emptied
        // right after it.
        sink(pkt.packet);
        av_packet_unref(pkt.packet);
    }
}

// Builds a 44-byte header and mono 16-bit PCM, low byte first whatever the host's order. One
// second at 22050 Hz has 44100 data bytes, so the RIFF size field holds 44136: the whole file less
// its first 8 bytes.
std::string wav(const std::vector<int16_t>& samples, int rate)
{
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string out = "RIFF";
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    le(out, 36 + data, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, static_cast<uint32_t>(rate), 4);
    le(out, static_cast<uint32_t>(rate * 2), 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out += "data";
    le(out, data, 4);
    for (int16_t s : samples)
        le(out, static_cast<uint16_t>(s), 2);
    return out;
}

} // namespace

// FFmpeg's notes (a deprecated pixel format for JPEG's full range) are not errors.
struct QuietLog {
    QuietLog() { av_log_set_level(AV_LOG_ERROR); }
};
// Constructed during static initialisation; the level it sets applies to FFmpeg logging in the
// whole process.
const QuietLog quiet;

Picture Picture::draw(int width, int height, const std::function<void(cairo_t*)>& painter)
{
    Picture p;
    p.width = width;
    p.height = height;
    // Zero is fully transparent, so whatever the painter leaves untouched stays transparent. Cairo
    // draws straight into this buffer, which must not be resized while the surface exists.
    p.pixels.assign(static_cast<size_t>(width) * height, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(p.pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    painter(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return p;
}

std::string SampleMedia::jpeg(const Picture& picture)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        throw std::runtime_error("this FFmpeg has no JPEG encoder");
    CodecContext c;
    c.ctx = avcodec_alloc_context3(codec);
    c.ctx->width = picture.width;
    c.ctx->height = picture.height;
    c.ctx->pix_fmt = AV_PIX_FMT_YUVJ420P;
    c.ctx->time_base = AVRational{1, 25};
    // Selects constant quality instead of a bit rate. The value is a quantiser scale of 3 in
    // FFmpeg's lambda units, where lower means better; the frame carries the same value below.
    c.ctx->flags |= AV_CODEC_FLAG_QSCALE;
    c.ctx->global_quality = FF_QP2LAMBDA * 3;
    check(avcodec_open2(c.ctx, codec, nullptr), "JPEG encoder");
    FramePtr f;
    f.frame->format = c.ctx->pix_fmt;
    f.frame->width = picture.width;
    f.frame->height = picture.height;
    f.frame->quality = c.ctx->global_quality;
    check(av_frame_get_buffer(f.frame, 0), "frame");
    toYuv(picture, f.frame, AV_PIX_FMT_YUVJ420P);
    std::string out;
    auto sink = [&out](AVPacket* p) { out.append(reinterpret_cast<const char*>(p->data), p->size); };
    encode(c.ctx, f.frame, sink);
    encode(c.ctx, nullptr, sink);
    if (out.size() < 4)
        throw std::runtime_error("the JPEG encoder gave nothing");
    return out;
}

namespace {

// giflib's output callback. UserData is the string given to EGifOpen, and returning the full
// length reports a complete write.
int writeToString(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// 6 x 6 x 6 colour cube, index 216 transparent.
constexpr int TRANSPARENT_INDEX = 216;

} // namespace

// Collects all frames in memory and writes them in one go with EGifSpew. The first frame sets the
// screen size, and all frames share one colour map.
std::string SampleMedia::gif(const std::vector<Picture>& frames, int delayCentiseconds)
{
    if (frames.empty())
        throw std::runtime_error("a GIF needs a frame");
    std::string out;
    int error = 0;
    GifFileType* g = EGifOpen(&out, writeToString, &error);
    if (!g)
        throw std::runtime_error("giflib cannot start a GIF");
    // A GIF colour map's size must be a power of two, hence 256 entries for 217 used. Entry 123,
    // for example, is red 3, green 2, blue 3 in steps of 51: (153, 102, 153).
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 216; ++i)
        map->Colors[i] = GifColorType{static_cast<GifByteType>((i / 36) * 51),
                                      static_cast<GifByteType>(((i / 6) % 6) * 51),
                                      static_cast<GifByteType>((i % 6) * 51)};
    for (int i = 216; i < 256; ++i)
        map->Colors[i] = GifColorType{255, 255, 255};
    g->SWidth = frames[0].width;
    g->SHeight = frames[0].height;
    g->SColorResolution = 8;
    g->SBackGroundColor = TRANSPARENT_INDEX;
    g->SColorMap = map;
    EGifSetGifVersion(g, true);

    for (size_t n = 0; n < frames.size(); ++n) {
        const Picture& p = frames[n];
        SavedImage* saved = GifMakeSavedImage(g, nullptr);
        if (!saved)
            throw std::runtime_error("giflib is out of memory");
        saved->ImageDesc.Width = p.width;
        saved->ImageDesc.Height = p.height;
        // Allocated with malloc because it is released with free after writing.
        saved->RasterBits = static_cast<GifByteType*>(malloc(static_cast<size_t>(p.width) * p.height));
        for (size_t i = 0; i < p.pixels.size(); ++i) {
            uint32_t px = p.pixels[i];
            unsigned a = px >> 24;
            // GIF transparency is all or nothing, so the cut is at half alpha. It also keeps the
            // division by alpha below away from zero.
            if (a < 128) {
                saved->RasterBits[i] = TRANSPARENT_INDEX;
                continue;
            }
            // Un-premultiply, then the nearest cube step.
            auto channel = [a](uint32_t v) { return static_cast<int>(std::lround(std::min(255.0, v * 255.0 / a) / 51.0)); };
            // With alpha 200, a stored 120 becomes 153 and so step 3. Steps 3, 2, 3 give index 3 *
            // 36 + 2 * 6 + 3 = 123.
            int r = channel((px >> 16) & 0xFF), gr = channel((px >> 8) & 0xFF), b = channel(px & 0xFF);
            saved->RasterBits[i] = static_cast<GifByteType>(r * 36 + gr * 6 + b);
        }
        // The looping extension belongs to the whole animation, so only the first frame carries
        // it. Its data is a block id of 1 and a 16-bit repeat count, where 0 means forever.
        if (n == 0) {
            const char loop[] = {1, 0, 0};
            GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks, APPLICATION_EXT_FUNC_CODE, 11,
                                 reinterpret_cast<unsigned char*>(const_cast<char*>("NETSCAPE2.0")));
            GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks, CONTINUE_EXT_FUNC_CODE, 3,
                                 reinterpret_cast<unsigned char*>(const_cast<char*>(loop)));
        }
        GraphicsControlBlock gcb{};
        // Clears each frame before the next one; otherwise the old picture would show through the
        // new one's transparent pixels.
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        gcb.DelayTime = delayCentiseconds;
        gcb.TransparentColor = TRANSPARENT_INDEX;
        EGifGCBToSavedExtension(&gcb, g, static_cast<int>(n));
    }
    // EGifSpew closes the file structure but leaves the images and the
    // colour map to their maker.
    SavedImage* images = g->SavedImages;
    int count = g->ImageCount;
    // The result is kept until the memory is released, so a failed write throws only after the
    // cleanup.
    bool written = EGifSpew(g) != GIF_ERROR;
    for (int i = 0; i < count; ++i) {
        free(images[i].RasterBits);
        GifFreeExtensions(&images[i].ExtensionBlockCount, &images[i].ExtensionBlocks);
        GifFreeMapObject(images[i].ImageDesc.ColorMap);
    }
    free(images);
    GifFreeMapObject(map);
    if (!written)
        throw std::runtime_error("giflib could not write the GIF");
    return out;
}

// Returns MP3 bytes, or WAV bytes when there is no usable MP3 encoder or it produces nothing, so
// callers cannot assume one format. An error during encoding itself still throws.
std::string SampleMedia::tone(double frequency, double seconds)
{
    const int rate = 22050;
    const int count = static_cast<int>(seconds * rate);
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // Fades in and out over 1/20 second, since an abrupt start or stop would click. At t =
        // 0.025 the factor is 0.5.
        double envelope = std::min(1.0, std::min(t, seconds - t) * 20);
        samples[i] = static_cast<int16_t>(9000 * envelope * std::sin(2 * std::numbers::pi * frequency * t));
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!codec)
        return wav(samples, rate);
    CodecContext c;
    c.ctx = avcodec_alloc_context3(codec);
    c.ctx->sample_rate = rate;
    c.ctx->bit_rate = 32000;
    av_channel_layout_default(&c.ctx->ch_layout, 1);
    c.ctx->sample_fmt = AV_SAMPLE_FMT_S16P;
    // Starts from the encoder's first format and prefers a 16-bit one if listed, the last such
    // entry winning.
    if (codec->sample_fmts) {
        c.ctx->sample_fmt = codec->sample_fmts[0];
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            if (*f == AV_SAMPLE_FMT_S16P || *f == AV_SAMPLE_FMT_S16)
                c.ctx->sample_fmt = *f;
    }
    bool floats = c.ctx->sample_fmt == AV_SAMPLE_FMT_FLTP || c.ctx->sample_fmt == AV_SAMPLE_FMT_FLT;
    bool shorts = c.ctx->sample_fmt == AV_SAMPLE_FMT_S16P || c.ctx->sample_fmt == AV_SAMPLE_FMT_S16;
    if ((!floats && !shorts) || avcodec_open2(c.ctx, codec, nullptr) < 0)
        return wav(samples, rate);
    std::string out;
    auto sink = [&out](AVPacket* p) { out.append(reinterpret_cast<const char*>(p->data), p->size); };
    // Known only once the encoder is open. With 576 samples a frame, one second takes 39 frames,
    // the last padded with 414 zeros.
    int frameSize = c.ctx->frame_size > 0 ? c.ctx->frame_size : 1152;
    for (int start = 0; start < count; start += frameSize) {
        FramePtr f;
        f.frame->nb_samples = frameSize;
        f.frame->format = c.ctx->sample_fmt;
        check(av_channel_layout_copy(&f.frame->ch_layout, &c.ctx->ch_layout), "layout");
        f.frame->sample_rate = rate;
        check(av_frame_get_buffer(f.frame, 0), "frame");
        for (int i = 0; i < frameSize; ++i) {
            int16_t s = start + i < count ? samples[start + i] : 0;
            // With a single channel, planar and packed layouts are identical, so data[0] holds
            // everything.
            if (floats)
                reinterpret_cast<float*>(f.frame->data[0])[i] = s / 32768.0f;
            else
                reinterpret_cast<int16_t*>(f.frame->data[0])[i] = s;
        }
        f.frame->pts = start;
        encode(c.ctx, f.frame, sink);
    }
    encode(c.ctx, nullptr, sink);
    return out.empty() ? wav(samples, rate) : out;
}

void SampleMedia::mp4(const std::filesystem::path& file, const std::vector<Picture>& frames, int frameRate)
{
    if (frames.empty())
        throw std::runtime_error("a video needs a frame");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec)
        throw std::runtime_error("this FFmpeg has no MPEG-4 encoder");
    AVFormatContext* oc = nullptr;
    check(avformat_alloc_output_context2(&oc, nullptr, "mp4", file.c_str()), "mp4 muxer");
    // Closes the output file and frees the muxer on every way out, including a throw before the
    // file was opened, when pb is still null.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> guard(oc, [](AVFormatContext* o) {
        if (o->pb)
            avio_closep(&o->pb);
        avformat_free_context(o);
    });
    AVStream* stream = avformat_new_stream(oc, nullptr);
    CodecContext c;
    c.ctx = avcodec_alloc_context3(codec);
    c.ctx->width = frames[0].width;
    c.ctx->height = frames[0].height;
    c.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    c.ctx->time_base = AVRational{1, frameRate};
    c.ctx->framerate = AVRational{frameRate, 1};
    c.ctx->bit_rate = 400000;
    c.ctx->gop_size = frameRate;
    // Must be set before the encoder opens: this container wants the codec headers once in the
    // file header, not repeated in the stream.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER)
        c.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(c.ctx, codec, nullptr), "MPEG-4 encoder");
    // Follows the open, which fills in those codec headers.
    check(avcodec_parameters_from_context(stream->codecpar, c.ctx), "stream");
    stream->time_base = c.ctx->time_base;
    check(avio_open(&oc->pb, file.c_str(), AVIO_FLAG_WRITE), "open the video file");
    check(avformat_write_header(oc, nullptr), "video header");
    auto sink = [&](AVPacket* p) {
        // Writing the header may change the stream's time base. If a 10 fps stream ended up at
        // 1/10240, frame 3 would become timestamp 3072.
        av_packet_rescale_ts(p, c.ctx->time_base, stream->time_base);
        p->stream_index = stream->index;
        check(av_interleaved_write_frame(oc, p), "video frame");
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        FramePtr f;
        f.frame->format = c.ctx->pix_fmt;
        f.frame->width = c.ctx->width;
        f.frame->height = c.ctx->height;
        check(av_frame_get_buffer(f.frame, 0), "frame");
        // Frames of another size are scaled to the first one's.
        toYuv(frames[i], f.frame, AV_PIX_FMT_YUV420P);
        // Timestamps count frames: at 10 fps, frame 25 is shown at 2.5 seconds.
        f.frame->pts = static_cast<int64_t>(i);
        encode(c.ctx, f.frame, sink);
    }
    encode(c.ctx, nullptr, sink);
    // Comes after the flush so that the index it writes covers the last packets.
    check(av_write_trailer(oc), "video trailer");
}

} // namespace qv::courseserver
