#include "platform/movie/MovieImageDecoder.h"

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

#include "platform/display/PixelBuffer.h"

namespace qv::platform {

namespace {

uint32_t bigEndian(std::string_view b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::optional<MovieImageDecoder::Size> jpegSize(std::string_view b)
{
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF)
            return std::nullopt;
        auto marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // no frame header before the image data
        uint32_t length = bigEndian(b, i + 2, 2);
        if (length < 2)
            return std::nullopt;
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (i + 9 > b.size())
                return std::nullopt;
            return MovieImageDecoder::Size{static_cast<int>(bigEndian(b, i + 7, 2)),
                                           static_cast<int>(bigEndian(b, i + 5, 2))};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::shared_ptr<PixelBuffer> decodeJpeg(std::string_view bytes, std::string* error)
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
    // be the size our header reader saw: hold it to that size.
    std::optional<MovieImageDecoder::Size> stated = jpegSize(bytes);
    if (!stated || stated->width <= 0 || stated->height <= 0 || stated->width > PixelBuffer::MAX_SIDE ||
        stated->height > PixelBuffer::MAX_SIDE)
        return failed("the JPEG size cannot be read");
    // Its buffers are padded to whole blocks, which the bound counts too.
    g.ctx->max_pixels = int64_t(stated->width + 64) * (stated->height + 64);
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
    if (g.frame->width != stated->width || g.frame->height != stated->height)
        return failed("the JPEG data decodes to another size than its header states");

    const int w = g.frame->width, h = g.frame->height;
    g.sws = sws_getContext(w, h, static_cast<AVPixelFormat>(g.frame->format), w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                           nullptr, nullptr, nullptr);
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
    sws_scale(g.sws, g.frame->data, g.frame->linesize, 0, h, dst, dstStride);

    auto pixels = PixelBuffer::create(w, h, false, 0xFF000000);
    if (!pixels)
        return failed("the JPEG image is too large");
    // Opaque: every alpha byte to 0xFF, so premultiplied equals plain.
    for (int y = 0; y < h; ++y) {
        uint8_t* row = pixels->data() + size_t(y) * pixels->stride();
        std::memcpy(row, scaled.get() + size_t(y) * scaledStride, size_t(w) * 4);
        for (int x = 0; x < w; ++x)
            row[x * 4 + 3] = 0xFF;
    }
    pixels->markChanged();
    return pixels;
}

} // namespace

MovieImageDecoder::Type MovieImageDecoder::typeOf(std::string_view b)
{
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return Type::Png;
    if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF")
        return Type::Jpeg;
    return Type::Unknown;
}

std::optional<MovieImageDecoder::Size> MovieImageDecoder::headerSize(std::string_view b)
{
    switch (typeOf(b)) {
    case Type::Png:
        // The IHDR chunk comes first: length, "IHDR", width, height.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR")
            return std::nullopt;
        if (bigEndian(b, 16, 4) > INT32_MAX || bigEndian(b, 20, 4) > INT32_MAX)
            return std::nullopt;
        return Size{static_cast<int>(bigEndian(b, 16, 4)), static_cast<int>(bigEndian(b, 20, 4))};
    case Type::Jpeg:
        return jpegSize(b);
    case Type::Unknown:
        break;
    }
    return std::nullopt;
}

std::shared_ptr<PixelBuffer> MovieImageDecoder::decode(std::string_view bytes, std::string* error)
{
    switch (typeOf(bytes)) {
    case Type::Png:
        return PixelBuffer::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    case Type::Jpeg:
        return decodeJpeg(bytes, error);
    case Type::Unknown:
        break;
    }
    if (error)
        *error = "is neither a PNG nor a JPEG image";
    return nullptr;
}

} // namespace qv::platform
