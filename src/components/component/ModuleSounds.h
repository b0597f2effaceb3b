#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qv::platform {
class SoundChannel;
}

namespace qv::component {

// The sounds a module's sounds model names by key (the reader's and the
// messages' tap), each played from its start: a quick second play of a sound
// stops the first instead of overlapping it.
class ModuleSounds {
public:
    // The sound of key ships in the package's taps folder under its own name.
    void addPackageTap(std::string_view key, std::string_view soundName);
    // Plays the sound of key; a key without a sound plays nothing.
    void play(std::string_view key);
    // The key of the sound started last ("" before any).
    const std::string& lastPlayed() const { return _last; }

private:
    // Sound key to the embedded sound's name.
    std::map<std::string, std::string, std::less<>> _sounds;
    std::map<std::string, std::shared_ptr<platform::SoundChannel>, std::less<>> _channels;
    std::string _last;
};

} // namespace qv::component
