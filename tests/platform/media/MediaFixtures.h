#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Small media files made by the tests themselves: a sine WAV, GIFs through
// giflib's encoder and an MP4 through FFmpeg's built-in mpeg4 and aac encoders.
namespace qv::mediatest {

std::filesystem::path makeTempDir(const std::string& prefix);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

// 16-bit PCM sine of 440 Hz. Without statesLength the data chunk's size
// says "unknown" (0xFFFFFFFF), as a streamed recording's does.
std::string makeWav(int milliseconds, int frequency = 44100, int channels = 1, bool statesLength = true);
// A 16-bit stereo WAV whose data chunk claims dataBytes and holds the
// samples of milliseconds.
std::string makeWavClaiming(uint32_t dataBytes, int milliseconds = 0);
// FLAC of 8-bit silence, 10 bytes and 2 a channel a frame of 65535 samples
// (8.2 s at 8 kHz), its length in STREAMINFO or, without statesLength,
// "unknown" there. Rates of 8, 44.1, 48, 96 and 192 kHz.
std::string makeSilentFlac(int seconds, bool statesLength, int rate = 8000, int channels = 1);

struct GifFrameDesc {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<uint8_t> indices; // width * height palette indices, row by row
    int delayCs = 10;             // in 1/100 s, as stored
    int disposal = 0;             // giflib's DISPOSAL_UNSPECIFIED .. DISPOSE_PREVIOUS
    int transparent = -1;         // palette index drawn as clear, -1 for none
    bool interlaced = false;
};
// Palette: 0 black, 1 red, 2 green, 3 blue. loopCount: the looping extension's
// count, none when absent.
std::string makeGif(int width, int height, const std::vector<GifFrameDesc>& frames,
                    std::optional<int> loopCount = 0);

struct Mp4Desc {
    double seconds = 1.0;
    int width = 64;
    int height = 48;
    int fps = 25;
    bool audio = true;
    bool mjpeg = false; // MJPEG in full-range YUV (the sample course's lectures) in a QuickTime file
};
// Frames in the first half of the time are black, the rest white. Returns
// false (and a reason) when the encoders are missing.
// Keeps FFmpeg's own messages off the test output.
void quietFfmpeg();
// Whether a file of that name is mapped into this process now.
bool mappedHere(const std::string& fileName);
bool writeMp4(const std::filesystem::path& path, const Mp4Desc& desc, std::string* error = nullptr);

} // namespace qv::mediatest
