#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qv::platform {

// A sound symbol of a loaded movie, as the sink gets it: a file beside the
// movie (its native path) or the bytes the movie carries (embedded, or
// fetched with a movie loaded from an address).
struct MovieSoundAsset {
    std::string key;        // "<movie location>#<symbol>", the same for every play
    std::string nativePath; // "" unless a local file
    std::shared_ptr<const std::string> bytes; // nullptr for a local file
};

// The narrow way movies make sound: the program plugs the media layer in
// (setShared); without one every movie is silent. Calls come on the run loop.
class MovieSoundSink {
public:
    using Channel = uint64_t; // 0: none

    virtual ~MovieSoundSink() = default;
    // Starts the sound at a time into it, loops times in all; 0 when it cannot play.
    virtual Channel play(const std::shared_ptr<const MovieSoundAsset>& sound, double startSeconds, int loops) = 0;
    // Silences a channel; unknown or finished channels are ignored.
    virtual void stop(Channel channel) = 0;
    virtual bool isPlaying(Channel channel) const = 0;

    static void setShared(std::shared_ptr<MovieSoundSink> sink);
    // The plugged-in sink, or a silent one.
    static std::shared_ptr<MovieSoundSink> shared();
};

} // namespace qv::platform
