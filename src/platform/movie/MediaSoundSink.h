#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/movie/MovieSoundSink.h"

namespace qv::platform {

class Sound;
class SoundChannel;
class SoundSystem;

// Plays the sounds of movies through the media layer: each sound file is
// loaded once (by its key) and every play gets a channel of its own. A play
// asked for while its sound still loads starts once it has loaded, that much
// later into the sound, so a stream sound stays with its playhead.
//
// It must not outlive the sound system: the program plugs it in with
// MovieSoundSink::setShared and unplugs it (setShared(nullptr)) before the
// sound system goes; movies hold it only weakly.
// A sound is a local file or the bytes the movie carries (embedded, or
// fetched with a movie from an address).
class MediaSoundSink final : public MovieSoundSink {
public:
    explicit MediaSoundSink(SoundSystem& system);
    ~MediaSoundSink() override;

    Channel play(const std::shared_ptr<const MovieSoundAsset>& sound, double startSeconds, int loops) override;
    void stop(Channel channel) override;
    bool isPlaying(Channel channel) const override;

private:
    struct Waiting {
        Channel channel;
        double startMs;
        int loops;
        int64_t askedAt;
    };
    struct Entry {
        std::shared_ptr<Sound> sound;
        std::vector<Waiting> waiting;
    };
    void loaded(const std::string& key);

    SoundSystem& _system;
    std::map<std::string, Entry> _sounds;
    std::map<Channel, std::shared_ptr<SoundChannel>> _channels;
    Channel _next = 0;
};

} // namespace qv::platform
