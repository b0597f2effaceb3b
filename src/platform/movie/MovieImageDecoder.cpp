#include "platform/movie/MovieImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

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

// Decoded at a reduced size (1/2, 1/4, 1/8: the decoder's own) as near the
// target as stays above it, then scaled to the target; the target is the
// stated size when none is given.
std::shared_ptr<PixelBuffer> decodeJpeg(std::string_view bytes, std::string* error,
                                        std::optional<MovieImageDecoder::Size> target = std::nullopt)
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
    const int tw = target ? target->width : stated->width, th = target ? target->height : stated->height;
    int lowres = 0;
    while (lowres < codec->max_lowres && AV_CEIL_RSHIFT(stated->width, lowres + 1) >= tw &&
           AV_CEIL_RSHIFT(stated->height, lowres + 1) >= th)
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
    if (g.frame->width != AV_CEIL_RSHIFT(stated->width, lowres) ||
        g.frame->height != AV_CEIL_RSHIFT(stated->height, lowres))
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


// libpng's errors end the decoding through its jump buffer, with the reason.
struct PngRead {
    std::string_view bytes;
    size_t at = 0;
    char why[160] = {};
};

void pngError(png_structp png, png_const_charp message)
{
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->why, sizeof read->why, "%s", message ? message : "damaged");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->bytes.size() - read->at < length)
        png_error(png, "the PNG data ends early");
    std::memcpy(out, read->bytes.data() + read->at, length);
    read->at += length;
}

// The rows of a PNG read one at a time into rows of the target size, each
// target pixel the mean of the source pixels it covers (premultiplied). Only
// plain data here: libpng leaves through longjmp. The buffers are the caller's.
bool scaledPngRows(PngRead& read, int tw, int th, std::vector<uint8_t>& row, std::vector<uint64_t>& sums,
                   std::vector<uint32_t>& out, bool& opaque)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, pngError, pngWarning);
    if (!png) {
        std::snprintf(read.why, sizeof read.why, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &read, pngBytes);
    png_set_user_limits(png, PixelBuffer::MAX_SIDE, PixelBuffer::MAX_SIDE);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    opaque = !(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_error(png, "an interlaced PNG larger than its place is not shown");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "the PNG pixel layout is not supported");
    row.resize(size_t(w) * 4);
    sums.assign(size_t(tw) * 4, 0);
    out.assign(size_t(tw) * th, 0);
    auto emit = [&](int ty, uint64_t rows) {
        for (int tx = 0; tx < tw; ++tx) {
            // The columns target pixel tx covers: those x with x * tw / w == tx.
            const uint64_t first = (uint64_t(tx) * w + tw - 1) / tw, last = (uint64_t(tx + 1) * w + tw - 1) / tw;
            const uint64_t n = (last - first) * rows;
            uint64_t* s = &sums[size_t(tx) * 4];
            const uint32_t b = uint32_t(s[0] / n), g = uint32_t(s[1] / n), r = uint32_t(s[2] / n),
                           a = uint32_t(s[3] / n);
            out[size_t(ty) * tw + tx] = (a << 24) | (r << 16) | (g << 8) | b;
            s[0] = s[1] = s[2] = s[3] = 0;
        }
    };
    int current = 0;
    uint64_t rows = 0;
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        const int ty = int(uint64_t(y) * th / h);
        if (ty != current) {
            emit(current, rows);
            current = ty;
            rows = 0;
        }
        ++rows;
        const uint8_t* p = row.data();
        for (png_uint_32 x = 0; x < w; ++x, p += 4) {
            uint64_t* s = &sums[size_t(uint64_t(x) * tw / w) * 4];
            const uint32_t a = p[3];
            s[0] += (p[0] * a + 127) / 255;
            s[1] += (p[1] * a + 127) / 255;
            s[2] += (p[2] * a + 127) / 255;
            s[3] += a;
        }
    }
    emit(current, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::shared_ptr<PixelBuffer> decodePngScaled(std::string_view bytes, int tw, int th, std::string* error)
{
    PngRead read{bytes};
    std::vector<uint8_t> row;
    std::vector<uint64_t> sums;
    std::vector<uint32_t> out;
    bool opaque = false;
    if (!scaledPngRows(read, tw, th, row, sums, out, opaque)) {
        if (error)
            *error = std::string("PNG decode failed: ") + read.why;
        return nullptr;
    }
    auto pixels = PixelBuffer::create(tw, th, !opaque, 0);
    if (!pixels) {
        if (error)
            *error = "PNG size out of bounds";
        return nullptr;
    }
    for (int y = 0; y < th; ++y)
        std::memcpy(pixels->data() + size_t(y) * pixels->stride(), &out[size_t(y) * tw], size_t(tw) * 4);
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

std::shared_ptr<PixelBuffer> MovieImageDecoder::decodeShown(std::string_view bytes, Size shown,
                                                             std::string* error)
{
    const auto size = headerSize(bytes);
    if (!size || shown.width <= 0 || shown.height <= 0 || (size->width <= shown.width && size->height <= shown.height))
        return decode(bytes, error);
    if (size->width <= 0 || size->height <= 0 || size->width > PixelBuffer::MAX_SIDE ||
        size->height > PixelBuffer::MAX_SIDE)
        return decode(bytes, error); // refused there, with its reason
    if (int64_t(size->width) > int64_t(shown.width) * MAX_SHOWN_FACTOR ||
        int64_t(size->height) > int64_t(shown.height) * MAX_SHOWN_FACTOR) {
        if (error)
            *error = "the picture is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                     ", too large for its place of " + std::to_string(shown.width) + "x" +
                     std::to_string(shown.height);
        return nullptr;
    }
    const int tw = std::min(size->width, shown.width), th = std::min(size->height, shown.height);
    if (typeOf(bytes) == Type::Png)
        return decodePngScaled(bytes, tw, th, error);
    return decodeJpeg(bytes, error, Size{tw, th});
}

} // namespace qv::platform
