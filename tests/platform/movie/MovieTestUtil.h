#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/display/PixelBuffer.h"
#include "platform/movie/MovieSoundSink.h"

namespace qv::platform::testing {

// A sound sink that records what movies ask of it.
class RecordingSink : public MovieSoundSink {
public:
    struct Play {
        std::string key;
        double offset = 0;
        int loops = 1;
        Channel channel = 0;
        bool stopped = false;
    };

    Channel play(const std::shared_ptr<const MovieSoundAsset>& sound, double startSeconds, int loops) override
    {
        // Channels count from 1, so the 0 a Play starts with is never handed out.
        plays.push_back({sound->key, startSeconds, loops, ++_next, false});
        assets.push_back(sound);
        return _next;
    }
    void stop(Channel channel) override
    {
        for (auto& p : plays)
            if (p.channel == channel)
                p.stopped = true;
    }
    bool isPlaying(Channel channel) const override
    {
        for (const auto& p : plays)
            if (p.channel == channel)
                return !p.stopped;
        return false;
    }
    std::vector<Play> playing() const
    {
        std::vector<Play> out;
        for (const auto& p : plays)
            if (!p.stopped)
                out.push_back(p);
        return out;
    }

    std::vector<Play> plays;
    std::vector<std::shared_ptr<const MovieSoundAsset>> assets;

private:
    Channel _next = 0;
};

// PNG bytes of a w x h image filled with one colour, the top-left pixel in another.
inline std::string pngBytes(int w, int h, uint32_t argb = 0xFF3366CC, uint32_t corner = 0xFFFF0000)
{
    auto pixels = PixelBuffer::create(w, h, true, argb);
    pixels->setPixel32(0, 0, corner);
    auto bytes = pixels->encodePng();
    return std::string(bytes.begin(), bytes.end());
}

inline std::filesystem::path makeTempFolder()
{
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("qv-movie-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace qv::platform::testing
