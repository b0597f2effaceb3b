#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace qv::courseserver {

// A picture drawn with cairo: premultiplied ARGB, one uint32 per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    static Picture draw(int width, int height, const std::function<void(cairo_t*)>& painter);
};

// The encoders of the sample content's pictures, sounds and video. Each
// throws std::runtime_error when the library cannot do it.
class SampleMedia {
public:
    // One baseline JPEG (FFmpeg's MJPEG encoder); the alpha is dropped.
    static std::string jpeg(const Picture& picture);
    // An animated GIF that loops, frames of the same size, delay in 1/100 s;
    // pixels below half alpha are transparent.
    static std::string gif(const std::vector<Picture>& frames, int delayCentiseconds);
    // A short tone as MP3 (or as WAV when the build has no MP3 encoder; the
    // sound layer tells the two apart by their bytes).
    static std::string tone(double frequency, double seconds);
    // An MP4 file (MPEG-4 part 2 video) of the frames at that rate.
    static void mp4(const std::filesystem::path& file, const std::vector<Picture>& frames, int frameRate);
};

} // namespace qv::courseserver
