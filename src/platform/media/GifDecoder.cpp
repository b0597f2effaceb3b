/*
 * Draws the stored frames of a GIF one after another onto a single running canvas and copies that
 * canvas out after each. decode() walks the giflib records, with readFromMemory() supplying the
 * bytes. A control extension fills gcb for the image after it, and an image record applies the
 * previous frame's disposal, saves the canvas if its own disposal needs that, draws its rows and
 * takes a snapshot, in that order. A failure at any point gives up the frames already decoded too.
 */
#include "platform/media/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/display/PixelBuffer.h"

namespace qv::platform {

namespace {

// giflib keeps the address of this reader, so it must outlive the open GIF. pos never passes size,
// which keeps size - pos from wrapping.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// With 10 bytes in all and pos at 7, a request for 5 copies 3 and moves pos to 10. A negative
// length counts as 0.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(length, 0)), reader->size - reader->pos);
    std::memcpy(buffer, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n); // fewer than asked: giflib reports a read failure
}

// Lets unique_ptr close the GIF on every way out of decode(); the close error is dropped, as the
// result is settled by then.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

// Rows of an interlaced image in the order they are stored.
std::vector<int> rowOrder(int height, bool interlaced)
{
    // For an interlaced height of 10 the four passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
    std::vector<int> rows;
    rows.reserve(height);
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    const int start[] = {0, 4, 2, 1};
    const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

// The part of a frame's rectangle on the canvas; empty when none is.
Area clipped(const Area& a, int width, int height)
{
    // The far edge is clamped to no less than the near one, so a size is never negative. On a
    // canvas 10 wide, left 12 and width 5 give x0 = x1 = 10, an empty width.
    int x0 = std::clamp(a.left, 0, width), x1 = std::clamp(a.left + a.width, x0, width);
    int y0 = std::clamp(a.top, 0, height), y1 = std::clamp(a.top + a.height, y0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clears to transparent, not to the background colour the file may name.
void clearArea(std::vector<uint32_t>& canvas, int width, int height, const Area& area)
{
    Area a = clipped(area, width, height);
    for (int y = a.top; y < a.top + a.height; ++y) {
        auto row = canvas.begin() + ptrdiff_t(y) * width;
        std::fill(row + a.left, row + a.left + a.width, 0u);
    }
}

// Copies the canvas, since later frames go on changing it. Rows are copied one by one because the
// buffer's stride may be wider than the canvas row.
std::shared_ptr<PixelBuffer> snapshot(const std::vector<uint32_t>& canvas, int width, int height)
{
    auto pixels = PixelBuffer::create(width, height, true, 0);
    if (!pixels)
        return nullptr;
    // Every canvas pixel is opaque or fully clear, so premultiplied equals plain.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels->data() + size_t(y) * pixels->stride(), canvas.data() + size_t(y) * width,
                    size_t(width) * 4);
    pixels->markChanged();
    return pixels;
}

int delayOf(int hundredths) { return hundredths <= 1 ? 100 : hundredths * 10; }

} // namespace

std::optional<GifImage> GifDecoder::decode(std::string_view bytes, std::string* error,
                                           const std::atomic<bool>* cancel)
{
    auto fail = [&](std::string reason) -> std::optional<GifImage> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    // The error code lives in the open GIF, so this must run before it is closed. GifErrorString()
    // gives null for a code it doesn't know.
    auto gifFail = [&](GifFileType* gif, const char* what) {
        const char* text = GifErrorString(gif ? gif->Error : 0);
        return fail(std::string(what) + ": " + (text ? text : "damaged data"));
    };

    MemoryReader reader{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &openError));
    if (!gif) {
        const char* text = GifErrorString(openError);
        return fail(std::string("not a GIF: ") + (text ? text : "unreadable header"));
    }

    GifImage image;
    image.width = gif->SWidth;
    image.height = gif->SHeight;
    // Checked before the canvas is allocated: at 4096 a side it takes at most 64 MiB.
    if (image.width <= 0 || image.height <= 0 || image.width > MAX_SIDE || image.height > MAX_SIDE)
        return fail("GIF canvas size out of bounds: " + std::to_string(image.width) + "x" +
                    std::to_string(image.height));
    const int w = image.width, h = image.height;
    const size_t canvasBytes = size_t(w) * h * 4;

    std::vector<uint32_t> canvas(size_t(w) * h, 0);
    std::vector<uint32_t> saved;
    // Holds the control data for the next image only. It goes back to these defaults after each
    // frame, so an image without a control extension doesn't inherit the previous one's delay or
    // transparency.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    int lastDisposal = DISPOSAL_UNSPECIFIED;
    size_t framePixels = 0;
    Area lastArea;

    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return gifFail(gif.get(), "damaged GIF");
        // The only way to succeed: a file that stops without this record fails, even if its frames
        // were whole.
        if (type == TERMINATE_RECORD_TYPE)
            break;

        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return gifFail(gif.get(), "damaged GIF extension");
            bool first = true, looping = false;
            // Extension data comes in sub-blocks, with the length in block[0] and the data from
            // block[1]; a null block ends the extension.
            while (block) {
                if (code == GRAPHICS_EXT_FUNC_CODE && first) {
                    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_ERROR)
                        return fail("damaged GIF frame control");
                } else if (code == APPLICATION_EXT_FUNC_CODE) {
                    // The first sub-block names the application. Its length is checked first, so
                    // the comparison stays within the block.
                    if (first)
                        looping = block[0] == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                                     std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
                    else if (looping && block[0] >= 3 && block[1] == 1) {
                        // The count is stored low byte first: bytes 2 and 1 give 258 repeats,
                        // hence 259 plays. A later looping extension replaces the count of an
                        // earlier one.
                        int count = block[2] | (block[3] << 8);
                        image.plays = count == 0 ? 0 : count + 1;
                    }
                }
                first = false;
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return gifFail(gif.get(), "damaged GIF extension");
            }
            continue;
        }

        if (type != IMAGE_DESC_RECORD_TYPE)
            return fail("damaged GIF: unexpected record");
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return gifFail(gif.get(), "damaged GIF frame");
        const GifImageDesc& desc = gif->Image;
        if (image.frames.size() >= size_t(MAX_FRAMES))
            return fail("GIF has too many frames");
        // Counts the frame about to be added. A 1000x1000 canvas takes 4,000,000 bytes, so 67
        // frames fit and the 68th is refused.
        if ((image.frames.size() + 1) * canvasBytes > MAX_DECODED_BYTES)
            return fail("GIF too large to decode");
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > MAX_SIDE || desc.Height > MAX_SIDE)
            return fail("GIF frame size out of bounds");
        // Frames larger than the canvas are decoded whole, so they count apart.
        framePixels += size_t(desc.Width) * desc.Height;
        if (framePixels > MAX_FRAME_PIXELS)
            return fail("GIF too large to decode");
        // A frame's own colour table takes precedence over the shared one.
        const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!colors)
            return fail("GIF frame has no colour table");

        // The previous frame leaves the canvas as its disposal says.
        if (lastDisposal == DISPOSE_BACKGROUND)
            clearArea(canvas, w, h, lastArea);
        else if (lastDisposal == DISPOSE_PREVIOUS && !saved.empty())
            canvas = saved;
        // Taken after the previous frame's disposal and before this frame is drawn, so what comes
        // back later is the canvas without this frame.
        if (gcb.DisposalMode == DISPOSE_PREVIOUS)
            saved = canvas;

        std::vector<GifPixelType> line(desc.Width);
        for (int row : rowOrder(desc.Height, desc.Interlace)) {
            // Relaxed order is enough, as the flag guards no other data.
            if (cancel && cancel->load(std::memory_order_relaxed))
                return fail("GIF decoding cancelled");
            // Rows come from one compressed stream, so a row that falls off the canvas must still
            // be read before it is skipped.
            if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR)
                return gifFail(gif.get(), "truncated GIF frame");
            int y = desc.Top + row;
            if (y < 0 || y >= h)
                continue;
            // Cuts the row at the right edge: on a canvas 100 wide, left 90 and width 20 draw 10
            // pixels. A frame starting beyond the edge draws none.
            const int xEnd = std::clamp(w - desc.Left, 0, desc.Width);
            for (int x = 0; x < xEnd; ++x) {
                int cx = desc.Left + x;
                int index = line[x];
                // Such pixels keep what the canvas already shows. NO_TRANSPARENT_COLOR is
                // negative, so it matches no index.
                if (index == gcb.TransparentColor || index >= colors->ColorCount)
                    continue;
                const GifColorType& c = colors->Colors[index];
                canvas[size_t(y) * w + cx] = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
            }
        }

        auto pixels = snapshot(canvas, w, h);
        if (!pixels)
            return fail("GIF canvas cannot be allocated");
        image.frames.push_back(GifFrame{std::move(pixels), delayOf(gcb.DelayTime)});
        // The disposal and rectangle are kept for the next image record, since they take effect
        // only when another frame follows.
        lastDisposal = gcb.DisposalMode;
        lastArea = {desc.Left, desc.Top, desc.Width, desc.Height};
        gcb = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }

    if (image.frames.empty())
        return fail("GIF has no frames");
    return image;
}

} // namespace qv::platform
