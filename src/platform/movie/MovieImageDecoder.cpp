/*
 * Recognises PNG and JPEG data by its first bytes, reads the size from the header, and decodes to
 * a PixelBuffer, at full size or reduced to the place where the picture is shown. decodeShown
 * reads the header first and chooses: a picture that fits goes through the plain decode, a larger
 * one is shrunk while it is decoded. PNGs are shrunk here row by row through libpng, so the full
 * picture is never held in memory; JPEGs go to the media module with a target size. Failure is a
 * null result, with a reason in the error string where the caller passed one.
 */
#include "platform/movie/MovieImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/display/PixelBuffer.h"
#include "platform/media/MediaModule.h"

namespace qv::platform {

namespace {

// Does no bounds check: callers first make sure that at + bytes lies within the data. The bytes 01
// 2C give 300, and up to four bytes fit the result.
uint32_t bigEndian(std::string_view b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Walks the marker segments up to the first frame header and reads the size there, without
// decoding. Data that ends early or breaks the marker structure gives nullopt.
std::optional<MovieImageDecoder::Size> jpegSize(std::string_view b)
{
    // Skips the two-byte start marker, which typeOf has matched when the call comes through
    // headerSize.
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF)
            return std::nullopt;
        auto marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so reading one would take the bytes that
        // follow for a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // no frame header before the image data
        uint32_t length = bigEndian(b, i + 2, 2);
        // The length counts its own two bytes, so a smaller value cannot be valid.
        if (length < 2)
            return std::nullopt;
        // C4, C8 and CC lie within the frame header range but are not frame headers, so they are
        // stepped over like other segments.
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // After marker (2), length (2) and precision (1) come height at 5 and width at 7, so
            // nine bytes must be present. Height is first in the file, hence the swapped offsets.
            if (i + 9 > b.size())
                return std::nullopt;
            return MovieImageDecoder::Size{static_cast<int>(bigEndian(b, i + 7, 2)),
                                           static_cast<int>(bigEndian(b, i + 5, 2))};
        }
        // Two bytes of marker plus the segment length lead to the next marker. As length is at
        // least 2 here, the walk always moves forward and ends.
        i += 2 + length;
    }
    return std::nullopt;
}

// The JPEG decoder is FFmpeg's, in the media module, loaded for the picture.
std::shared_ptr<PixelBuffer> decodeJpeg(std::string_view bytes, std::string* error,
                                        std::optional<MovieImageDecoder::Size> target = std::nullopt)
{
    // The decoder allocates its frame from the size it finds, which need not
    // be the size our header reader saw: it is held to that size.
    std::optional<MovieImageDecoder::Size> stated = jpegSize(bytes);
    // Settled before the module is acquired, so data without a usable size does not cause it to be
    // loaded.
    if (!stated || stated->width <= 0 || stated->height <= 0 || stated->width > PixelBuffer::MAX_SIDE ||
        stated->height > PixelBuffer::MAX_SIDE) {
        if (error)
            *error = "the JPEG size cannot be read";
        return nullptr;
    }
    auto module = MediaModule::acquire(error);
    if (!module)
        return nullptr;
    // Without a target the output has the stated size. Both sizes are passed on: the one the
    // picture must have and the one wanted.
    const MovieImageDecoder::Size to = target.value_or(*stated);
    return module->codecs().decodeJpeg(bytes, stated->width, stated->height, to.width, to.height, error);
}

// libpng's errors end the decoding through its jump buffer, with the reason.
struct PngRead {
    // One object serves as libpng's error pointer and its input pointer, so the callbacks share
    // it. The view does not own the bytes, which must outlive the read.
    std::string_view bytes;
    size_t at = 0;
    char why[160] = {};
};

// libpng requires that an error handler does not return; the jump lands at the setjmp in
// scaledPngRows. The reason is copied first, cut to fit the buffer, since the message may not
// outlive the jump.
void pngError(png_structp png, png_const_charp message)
{
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->why, sizeof read->why, "%s", message ? message : "damaged");
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void pngWarning(png_structp, png_const_charp) {}

void pngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    // The position never passes the end, so the subtraction cannot wrap. png_error does not
    // return, so the copy below runs only when enough bytes are left.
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
    // setjmp gives 0 when first called and non-zero when pngError jumps back, so a failed create
    // and any later error share this cleanup. The reads and checks must come after it, because the
    // jump needs a filled buffer.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &read, pngBytes);
    // Makes libpng refuse larger pictures while it reads the header, before the row buffers are
    // sized.
    png_set_user_limits(png, PixelBuffer::MAX_SIDE, PixelBuffer::MAX_SIDE);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    // Asked before the conversions below, which give opaque pictures an alpha byte as well. It
    // goes by the file's format, so an alpha channel that is 255 throughout still counts as not
    // opaque.
    opaque = !(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);
    // The loop below takes finished rows from top to bottom in one pass, whereas interlaced data
    // delivers the picture over several passes.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_error(png, "an interlaced PNG larger than its place is not shown");
    // Together these settings turn palette, grey, 16-bit and RGB input into four bytes a pixel in
    // the order B, G, R, A, with 255 as alpha where the file has none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // The row buffer and the pixel loop rely on four bytes a pixel; a longer row would be written
    // past the buffer's end.
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "the PNG pixel layout is not supported");
    row.resize(size_t(w) * 4);
    sums.assign(size_t(tw) * 4, 0);
    out.assign(size_t(tw) * th, 0);
    auto emit = [&](int ty, uint64_t rows) {
        for (int tx = 0; tx < tw; ++tx) {
            // The columns target pixel tx covers: those x with x * tw / w == tx.
            const uint64_t first = (uint64_t(tx) * w + tw - 1) / tw, last = (uint64_t(tx + 1) * w + tw - 1) / tw;
            // With w = 5 and tw = 2, pixel 0 covers columns 0 to 2 and pixel 1 covers 3 and 4. The
            // target must not be larger than the source, or a pixel could cover nothing and n
            // would be 0; decodeShown keeps to that with its std::min.
            const uint64_t n = (last - first) * rows;
            uint64_t* s = &sums[size_t(tx) * 4];
            const uint32_t b = uint32_t(s[0] / n), g = uint32_t(s[1] / n), r = uint32_t(s[2] / n),
                           a = uint32_t(s[3] / n);
            out[size_t(ty) * tw + tx] = (a << 24) | (r << 16) | (g << 8) | b;
            // Cleared for the next target row, which adds into the same sums.
            s[0] = s[1] = s[2] = s[3] = 0;
        }
    };
    int current = 0;
    uint64_t rows = 0;
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        // Matches rows as the columns are matched: with h = 5 and th = 2, rows 0 to 2 go to target
        // row 0 and rows 3 and 4 to row 1. A change of ty means the target row before is complete.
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
            // Colour is weighted by alpha before summing, so the hidden colour of transparent
            // pixels does not tint the mean. Adding 127 rounds to the nearest: 200 at alpha 128
            // gives 25727 / 255 = 100.
            s[0] += (p[0] * a + 127) / 255;
            s[1] += (p[1] * a + 127) / 255;
            s[2] += (p[2] * a + 127) / 255;
            s[3] += a;
        }
    }
    // No change of row follows the last one, so it is written out here.
    emit(current, rows);
    // Reads on to the end of the file, so damage after the pixels still fails the decoding.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Owns the vectors that scaledPngRows fills: a longjmp there skips no destructor of theirs, and
// they are freed normally on return.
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
    // Copied row by row because the buffer's stride may differ from the packed width of out.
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

// Reads only the header, so a size here does not mean the picture will decode. Zero sides are
// passed through, and callers have to check for them.
std::optional<MovieImageDecoder::Size> MovieImageDecoder::headerSize(std::string_view b)
{
    switch (typeOf(b)) {
    case Type::Png:
        // The IHDR chunk comes first: length, "IHDR", width, height.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR")
            return std::nullopt;
        // Larger values would not fit the int fields of Size.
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

// Shrinks only when the picture exceeds its place on at least one side. Data without a readable
// size, or a place without an area, goes to the plain decode.
std::shared_ptr<PixelBuffer> MovieImageDecoder::decodeShown(std::string_view bytes, Size shown,
                                                             std::string* error)
{
    const auto size = headerSize(bytes);
    if (!size || shown.width <= 0 || shown.height <= 0 || (size->width <= shown.width && size->height <= shown.height))
        return decode(bytes, error);
    if (size->width <= 0 || size->height <= 0 || size->width > PixelBuffer::MAX_SIDE ||
        size->height > PixelBuffer::MAX_SIDE)
        return decode(bytes, error); // refused there, with its reason
    // Computed in 64 bits so the product cannot overflow. One side over the limit is enough to
    // refuse the picture, before any pixel is decoded.
    if (int64_t(size->width) > int64_t(shown.width) * MAX_SHOWN_FACTOR ||
        int64_t(size->height) > int64_t(shown.height) * MAX_SHOWN_FACTOR) {
        if (error)
            *error = "the picture is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                     ", too large for its place of " + std::to_string(shown.width) + "x" +
                     std::to_string(shown.height);
        return nullptr;
    }
    // Each side is capped on its own and never enlarged: 400x50 for a place of 100x100 becomes
    // 100x50, so the proportions may change.
    const int tw = std::min(size->width, shown.width), th = std::min(size->height, shown.height);
    if (typeOf(bytes) == Type::Png)
        return decodePngScaled(bytes, tw, th, error);
    return decodeJpeg(bytes, error, Size{tw, th});
}

} // namespace qv::platform
