/*
 * Owns a cairo image surface and gives pixel access, noise, item drawing and PNG reading and
 * writing on top of it. Colours arrive unpremultiplied, are premultiplied on the way into the
 * surface and converted back when read. Direct access follows a fixed order: flush cairo's pending
 * drawing, touch the words, then call markChanged so cairo and viewers notice. Opaque buffers get
 * alpha 255 put back after each kind of write made here. PNG input passes a header check before
 * cairo decodes it.
 */
#include "platform/display/PixelBuffer.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/display/PixelOps.h"
#include "platform/display/Renderer.h"

namespace qv::platform {

using pixelops::premultiply;
using pixelops::unpremultiply;

namespace {

bool validSize(int w, int h)
{
    return w > 0 && h > 0 && w <= PixelBuffer::MAX_SIDE && h <= PixelBuffer::MAX_SIDE;
}

// Seeded gradient noise on a 256-cell lattice.
class GradientNoise {
public:
    // Shuffles the permutation table, then picks 256 unit gradients, all from one number stream.
    // The order of draws is part of the result: adding or moving one changes the picture a seed
    // gives.
    explicit GradientNoise(uint64_t seed)
    {
        for (int i = 0; i < 256; ++i)
            _perm[i] = static_cast<uint8_t>(i);
        uint64_t s = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
        auto next = [&s] {
            // splitmix64
            uint64_t z = (s += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (int i = 255; i > 0; --i)
            std::swap(_perm[i], _perm[next() % static_cast<uint64_t>(i + 1)]);
        for (int i = 0; i < 256; ++i) {
            // Keeps the top 53 bits, which a double holds exactly, and scales them to an angle
            // from 0 up to 2 pi.
            double angle = (next() >> 11) * (2 * M_PI / 9007199254740992.0);
            _gx[i] = std::cos(angle);
            _gy[i] = std::sin(angle);
        }
    }

    // About -1..1.
    double at(double x, double y) const
    {
        double fx = std::floor(x), fy = std::floor(y);
        // The mask wraps negative cells too (-1 becomes 255), so the pattern repeats every 256
        // cells in both directions.
        int ix = static_cast<int>(fx) & 255, iy = static_cast<int>(fy) & 255;
        double dx = x - fx, dy = y - fy;
        auto grad = [&](int cx, int cy, double px, double py) {
            int h = _perm[(_perm[(ix + cx) & 255] + iy + cy) & 255];
            return _gx[h] * px + _gy[h] * py;
        };
        // The curve has zero slope at 0 and 1, so neighbouring cells join without visible creases.
        auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
        double u = fade(dx), v = fade(dy);
        double n00 = grad(0, 0, dx, dy), n10 = grad(1, 0, dx - 1, dy);
        double n01 = grad(0, 1, dx, dy - 1), n11 = grad(1, 1, dx - 1, dy - 1);
        double nx0 = n00 + u * (n10 - n00), nx1 = n01 + u * (n11 - n01);
        // Unit gradients in two dimensions peak near 0.707; the square root of 2 stretches that to
        // about 1.
        return (nx0 + v * (nx1 - nx0)) * 1.41421356;
    }

private:
    uint8_t _perm[256];
    double _gx[256];
    double _gy[256];
};

// The closure is a cursor of pointer and bytes left, moved on by each call. A request beyond the
// end fails as a whole, so a truncated PNG becomes a cairo error instead of a read past the
// buffer.
cairo_status_t readFromVector(void* closure, unsigned char* data, unsigned int length)
{
    auto* src = static_cast<std::pair<const uint8_t*, size_t>*>(closure);
    if (src->second < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, src->first, length);
    src->first += length;
    src->second -= length;
    return CAIRO_STATUS_SUCCESS;
}

// cairo delivers the file in chunks, so each call appends.
cairo_status_t writeToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

} // namespace

// Takes over the caller's reference to the surface; the destructor gives it up.
PixelBuffer::PixelBuffer(cairo_surface_t* surface, bool transparent)
    : _surface(surface), _width(cairo_image_surface_get_width(surface)),
      _height(cairo_image_surface_get_height(surface)), _transparent(transparent)
{
}

PixelBuffer::~PixelBuffer()
{
    cairo_surface_destroy(_surface);
}

std::shared_ptr<PixelBuffer> PixelBuffer::create(int width, int height, bool transparent, uint32_t fillColor)
{
    if (!validSize(width, height))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // cairo reports failure through an error surface, not a null pointer, so it is still
        // destroyed.
        cairo_surface_destroy(s);
        return nullptr;
    }
    std::shared_ptr<PixelBuffer> buffer(new PixelBuffer(s, transparent));
    // A new surface is all zeros already: clear transparent buffers stay as they come.
    if (!transparent || fillColor >> 24 != 0)
        buffer->fill(fillColor);
    return buffer;
}

std::shared_ptr<PixelBuffer> PixelBuffer::over(uint8_t* pixels, int width, int height, int stride, bool transparent)
{
    if (!pixels || !validSize(width, height) || stride % 4 != 0 ||
        stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width))
        return nullptr;
    // cairo neither copies nor frees these pixels; destroying the surface later leaves them with
    // their owner.
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::shared_ptr<PixelBuffer>(new PixelBuffer(s, transparent));
}

std::shared_ptr<PixelBuffer> PixelBuffer::clone() const
{
    auto copy = create(_width, _height, _transparent, 0);
    cairo_surface_flush(_surface);
    // Copies the premultiplied words as they are, so nothing is rounded again. It goes row by row
    // because a buffer made by over() may have a wider stride than the copy.
    for (int y = 0; y < _height; ++y)
        std::memcpy(copy->row(y), row(y), size_t(_width) * 4);
    copy->markChanged();
    return copy;
}

int PixelBuffer::stride() const
{
    return cairo_image_surface_get_stride(_surface);
}

uint8_t* PixelBuffer::data()
{
    cairo_surface_flush(_surface);
    return cairo_image_surface_get_data(_surface);
}

const uint8_t* PixelBuffer::data() const
{
    cairo_surface_flush(_surface);
    return cairo_image_surface_get_data(_surface);
}

// Does not flush: callers do that once before their loop.
uint32_t* PixelBuffer::row(int y) const
{
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(_surface) + size_t(y) * stride());
}

namespace {
std::atomic<uint64_t> gChangesOfAll{0};
} // namespace

uint64_t PixelBuffer::changesOfAll() { return gChangesOfAll.load(std::memory_order_acquire); }

void PixelBuffer::markChanged()
{
    // The shared counter moves just for buffers marked as shown, while the buffer's own version
    // moves on each call.
    if (_shown.load(std::memory_order_relaxed))
        gChangesOfAll.fetch_add(1, std::memory_order_acq_rel);
    cairo_surface_mark_dirty(_surface);
    ++_version;
}

void PixelBuffer::fill(uint32_t argb)
{
    fillRect(rect(), argb);
}

void PixelBuffer::fillRect(const Rect& r, uint32_t argb)
{
    if (!_transparent)
        argb |= 0xFF000000;
    // Cutting first also keeps the conversions to int below within the buffer's range.
    Rect cut = r.intersected(rect());
    if (cut.isEmpty())
        return;
    // Rounds outward, so partly covered pixels are filled whole: x from 1.5 to 2.5 fills pixels 1
    // and 2.
    int x0 = static_cast<int>(std::floor(cut.x)), y0 = static_cast<int>(std::floor(cut.y));
    int x1 = static_cast<int>(std::ceil(cut.right())), y1 = static_cast<int>(std::ceil(cut.bottom()));
    uint32_t p = premultiply(argb);
    cairo_surface_flush(_surface);
    // The rows found once: a buffer one pixel wide (a masked item's edge)
    // would otherwise pay two lookups a pixel.
    uint8_t* data = cairo_image_surface_get_data(_surface);
    const size_t step = size_t(stride());
    // One memset does for full-width clearing, provided rows have no gap between them; otherwise
    // it would write into bytes that are not this buffer's pixels.
    if (p == 0 && x0 == 0 && x1 == _width && step == size_t(_width) * 4) {
        std::memset(data + size_t(y0) * step, 0, size_t(y1 - y0) * step);
    } else {
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(data + size_t(y) * step);
            std::fill(line + x0, line + x1, p);
        }
    }
    markChanged();
}

uint32_t PixelBuffer::getPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    cairo_surface_flush(_surface);
    return unpremultiply(row(y)[x]);
}

void PixelBuffer::setPixel32(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    if (!_transparent)
        argb |= 0xFF000000;
    cairo_surface_flush(_surface);
    // Low alpha loses colour detail for good: 0x01FF8040 is stored as 0x01010100 and reads back as
    // 0x01FFFF00.
    row(y)[x] = premultiply(argb);
    markChanged();
}

// The row length of the result is that of the cut rectangle: x = -2 with width 5 yields 3 values a
// row. An empty overlap yields an empty vector.
std::vector<uint32_t> PixelBuffer::getPixels(const Rect& r) const
{
    std::vector<uint32_t> out;
    Rect cut = r.intersected(rect());
    if (cut.isEmpty())
        return out;
    int x0 = int(std::floor(cut.x)), y0 = int(std::floor(cut.y));
    int x1 = int(std::ceil(cut.right())), y1 = int(std::ceil(cut.bottom()));
    cairo_surface_flush(_surface);
    out.reserve(size_t(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out.push_back(unpremultiply(row(y)[x]));
    return out;
}

void PixelBuffer::setPixels(const Rect& r, const std::vector<uint32_t>& argb)
{
    Rect cut = r.intersected(rect());
    if (cut.isEmpty())
        return;
    int x0 = int(std::floor(cut.x)), y0 = int(std::floor(cut.y));
    int x1 = int(std::ceil(cut.right())), y1 = int(std::ceil(cut.bottom()));
    cairo_surface_flush(_surface);
    // The index counts pixels inside the buffer, so values are not skipped for parts cut off; this
    // matches what getPixels returns for the same rectangle. If the values run out, the remaining
    // pixels keep their colour.
    size_t i = 0;
    for (int y = y0; y < y1 && i < argb.size(); ++y)
        for (int x = x0; x < x1 && i < argb.size(); ++x) {
            uint32_t v = _transparent ? argb[i] : (argb[i] | 0xFF000000);
            row(y)[x] = premultiply(v);
            ++i;
        }
    markChanged();
}

void PixelBuffer::fractalNoise(const NoiseOptions& o)
{
    const int octaves = std::clamp(o.octaves, 1, 16);
    const double baseX = o.baseX > 0 ? o.baseX : 1, baseY = o.baseY > 0 ? o.baseY : 1;
    // Grey needs red as its source, so red is generated even when not asked for and then copied to
    // green and blue.
    const unsigned channels = o.grey ? (o.channels & Alpha) | Red : o.channels;
    // Each channel has its own generator, and each seed takes a block of four: seed 1 uses 4 to 7,
    // seed 2 uses 8 to 11, so nearby seeds share no channel.
    GradientNoise noise[4] = {GradientNoise(uint64_t(o.seed) * 4 + 0), GradientNoise(uint64_t(o.seed) * 4 + 1),
                              GradientNoise(uint64_t(o.seed) * 4 + 2), GradientNoise(uint64_t(o.seed) * 4 + 3)};
    // The sum of the octave weights, used to bring the result back to range: three octaves give 1
    // + 0.5 + 0.25 = 1.75.
    double norm = 0;
    for (int k = 0; k < octaves; ++k)
        norm += std::pow(0.5, k);

    auto sample = [&](int c, double x, double y) {
        double sum = 0, amp = 1, fx = 1 / baseX, fy = 1 / baseY;
        for (int k = 0; k < octaves; ++k) {
            // Gradient noise is 0 at lattice corners. The shift per octave keeps the corners of
            // all octaves from meeting at the origin.
            double n = noise[c].at(x * fx + k * 17.31, y * fy + k * 5.77);
            sum += (o.fractal ? n : std::abs(n)) * amp;
            amp *= 0.5;
            fx *= 2;
            fy *= 2;
        }
        double v = sum / norm;
        // Fractal sums run about -1..1 and are moved to 0..1, so a sum of 0 becomes 128;
        // turbulence is already non-negative and 0 stays 0.
        v = o.fractal ? (v + 1) / 2 : v;
        return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
    };

    cairo_surface_flush(_surface);
    for (int y = 0; y < _height; ++y) {
        uint32_t* r = row(y);
        for (int x = 0; x < _width; ++x) {
            double px = x + 0.5, py = y + 0.5;
            uint32_t red = (channels & Red) ? sample(0, px, py) : 0;
            uint32_t green = (channels & Green) ? sample(1, px, py) : 0;
            uint32_t blue = (channels & Blue) ? sample(2, px, py) : 0;
            if (o.grey)
                green = blue = red;
            uint32_t alpha = (_transparent && (channels & Alpha)) ? sample(3, px, py) : 255;
            r[x] = premultiply((alpha << 24) | (red << 16) | (green << 8) | blue);
        }
    }
    markChanged();
}

void PixelBuffer::draw(DisplayItem& item, const Matrix& matrix, const ColorTransform& colorTransform)
{
    Renderer::drawSnapshot(item, *this, matrix, colorTransform);
    // Restores alpha 255 whatever the drawing left behind; the flush must come first so that
    // cairo's pending output is included.
    if (!_transparent) {
        cairo_surface_flush(_surface);
        for (int y = 0; y < _height; ++y)
            for (uint32_t* p = row(y), *e = p + _width; p != e; ++p)
                *p |= 0xFF000000;
    }
    markChanged();
}

std::shared_ptr<PixelBuffer> PixelBuffer::decodePng(const uint8_t* bytes, size_t size, std::string* error)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (!bytes || size < 24 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        setError(error, "not a PNG image");
        return nullptr;
    }
    auto be32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
               uint32_t(bytes[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // Compared unsigned, so a size with the top bit set counts as huge, not as negative.
    if (w == 0 || h == 0 || w > uint32_t(MAX_SIDE) || h > uint32_t(MAX_SIDE)) {
        setError(error, "PNG size " + std::to_string(w) + "x" + std::to_string(h) + " is out of bounds");
        return nullptr;
    }
    // Starts at byte 0 again, since cairo parses the signature and header itself.
    std::pair<const uint8_t*, size_t> src{bytes, size};
    cairo_surface_t* img = cairo_image_surface_create_from_png_stream(readFromVector, &src);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        setError(error, std::string("PNG decode failed: ") + cairo_status_to_string(cairo_surface_status(img)));
        cairo_surface_destroy(img);
        return nullptr;
    }
    cairo_format_t format = cairo_image_surface_get_format(img);
    // cairo picks RGB24 for images without alpha, and those become opaque buffers.
    auto out = create(cairo_image_surface_get_width(img), cairo_image_surface_get_height(img),
                      format != CAIRO_FORMAT_RGB24, 0);
    if (!out) {
        cairo_surface_destroy(img);
        setError(error, "PNG size out of bounds");
        return nullptr;
    }
    cairo_t* cr = cairo_create(out->_surface);
    // SOURCE replaces the destination, so the image's alpha is copied and not blended over the
    // black an opaque buffer starts with.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(img);
    if (!out->_transparent) {
        cairo_surface_flush(out->_surface);
        for (int y = 0; y < out->_height; ++y)
            for (uint32_t* p = out->row(y), *e = p + out->_width; p != e; ++p)
                *p |= 0xFF000000;
    }
    out->markChanged();
    return out;
}

std::shared_ptr<PixelBuffer> PixelBuffer::readPng(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file needs no check here: decodePng rejects anything under 24 bytes.
    return decodePng(bytes.data(), bytes.size(), error);
}

std::vector<uint8_t> PixelBuffer::encodePng() const
{
    std::vector<uint8_t> out;
    cairo_surface_flush(_surface);
    // Drops partial output, because an empty vector is how writePng recognises failure.
    if (cairo_surface_write_to_png_stream(_surface, writeToVector, &out) != CAIRO_STATUS_SUCCESS)
        out.clear();
    return out;
}

bool PixelBuffer::writePng(const std::string& path, std::string* error) const
{
    // Encoding comes before the file is opened with trunc, so a failed encode leaves an existing
    // file untouched.
    std::vector<uint8_t> bytes = encodePng();
    if (bytes.empty()) {
        setError(error, "PNG encode failed");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the stream, so an error in the last buffered bytes, such as a full disk,
    // shows in the test that follows.
    out.close();
    if (!out) {
        setError(error, "cannot write " + path);
        return false;
    }
    return true;
}

} // namespace qv::platform
