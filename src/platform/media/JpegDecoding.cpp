// The JPEG decoding of the media module: FFmpeg's MJPEG decoder and scaler.
#include "platform/media/MediaCodecs.h"

#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace qv::platform {

// Decoded at a reduced size (1/2, 1/4, 1/8: the decoder's own) as near the
// target as stays above it, then scaled to the target. The program has read
// and bounded the stated size.
std::shared_ptr<PixelBuffer> moduleDecodeJpeg(std::string_view bytes, int statedWidth, int statedHeight,
                                              int targetWidth, int targetHeight, std::string* error)
{
    auto failed = [&](const char* why) -> std::shared_ptr<PixelBuffer> {
        if (error)
            *error = why;
        return nullptr;
    };
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        return failed("no JPEG decoder is available");
    struct Guard {
        AVCodecContext* ctx = nullptr;
        AVPacket* packet = nullptr;
        AVFrame* frame = nullptr;
        SwsContext* sws = nullptr;
        ~Guard()
        {
            sws_freeContext(sws);
            av_frame_free(&frame);
            av_packet_free(&packet);
            avcodec_free_context(&ctx);
        }
    } g;
    g.ctx = avcodec_alloc_context3(codec);
    g.packet = av_packet_alloc();
    g.frame = av_frame_alloc();
    if (!g.ctx || !g.packet || !g.frame)
        return failed("out of memory");
    g.ctx->thread_count = 1;
    // The decoder allocates its frame from the size it finds, which need not
    // be the stated size: hold it to that size.
    // Its buffers are padded to whole blocks, which the bound counts too.
    g.ctx->max_pixels = int64_t(statedWidth + 64) * (statedHeight + 64);
    const int tw = targetWidth, th = targetHeight;
    int lowres = 0;
    while (lowres < codec->max_lowres && AV_CEIL_RSHIFT(statedWidth, lowres + 1) >= tw &&
           AV_CEIL_RSHIFT(statedHeight, lowres + 1) >= th)
        ++lowres;
    g.ctx->lowres = lowres;
    if (avcodec_open2(g.ctx, codec, nullptr) < 0)
        return failed("the JPEG decoder could not start");
    // The decoder reads a little past the end: give it zeroed padding.
    std::vector<uint8_t> padded(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(padded.data(), bytes.data(), bytes.size());
    g.packet->data = padded.data();
    g.packet->size = static_cast<int>(bytes.size());
    if (avcodec_send_packet(g.ctx, g.packet) < 0)
        return failed("the JPEG data is damaged");
    avcodec_send_packet(g.ctx, nullptr);
    if (avcodec_receive_frame(g.ctx, g.frame) < 0 || g.frame->width <= 0 || g.frame->height <= 0)
        return failed("the JPEG data is damaged");
    if (g.frame->width != AV_CEIL_RSHIFT(statedWidth, lowres) ||
        g.frame->height != AV_CEIL_RSHIFT(statedHeight, lowres))
        return failed("the JPEG data decodes to another size than its header states");

    const int fw = g.frame->width, fh = g.frame->height;
    const int w = tw, h = th;
    g.sws = sws_getContext(fw, fh, static_cast<AVPixelFormat>(g.frame->format), w, h, AV_PIX_FMT_BGRA,
                           w == fw && h == fh ? SWS_BILINEAR : SWS_AREA, nullptr, nullptr, nullptr);
    if (!g.sws)
        return failed("the JPEG pixel layout is not supported");
    // libswscale writes whole vector blocks past the end of a row: scale into
    // rows it may overrun, then copy into cairo's tight rows.
    const int scaledStride = FFALIGN(w * 4, 64) + 64;
    std::unique_ptr<uint8_t, decltype(&av_free)> scaled(
        static_cast<uint8_t*>(av_mallocz(size_t(scaledStride) * h + 64)), &av_free);
    if (!scaled)
        return failed("the JPEG image is too large");
    uint8_t* dst[4] = {scaled.get(), nullptr, nullptr, nullptr};
    int dstStride[4] = {scaledStride, 0, 0, 0};
    sws_scale(g.sws, g.frame->data, g.frame->linesize, 0, fh, dst, dstStride);

    const MediaHost& host = mediaHost();
    auto pixels = host.createPixels(w, h, false, 0xFF000000);
    if (!pixels)
        return failed("the JPEG image is too large");
    // Opaque: every alpha byte to 0xFF, so premultiplied equals plain.
    for (int y = 0; y < h; ++y) {
        uint8_t* row = host.pixelData(*pixels) + size_t(y) * host.pixelStride(*pixels);
        std::memcpy(row, scaled.get() + size_t(y) * scaledStride, size_t(w) * 4);
        for (int x = 0; x < w; ++x)
            row[x * 4 + 3] = 0xFF;
    }
    host.pixelsChanged(*pixels);
    return pixels;
}


} // namespace qv::platform
