#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace qv::platform {

class SoundChannel;
class SoundData;
class SoundSystem;

// A sound: a file loaded by path, or an embedded sound of the package
// (SoundSystem::embedded). Loading reads and decodes the whole file off the
// loop thread and then sends SOUND_LOADED, or SOUND_FAILED with a message for
// a missing, damaged or oversized file or a sound longer than the system's
// bound; neither arrives within load().
// Every play gives a channel of its own.
class Sound : public EventDispatcher {
public:
    explicit Sound(SoundSystem& system);
    Sound();
    ~Sound() override;

    // A native path; the caller resolves it inside its folder. An earlier
    // load still running is dropped.
    void load(std::filesystem::path file);
    // The bytes of a sound file held in memory (a sound a movie carries);
    // decoded off the loop thread like a file, with the same events.
    void loadBytes(std::shared_ptr<const std::string> bytes);
    // Drops a load still running: none of its events arrive. A loaded sound
    // stays playable.
    void close();

    bool isLoading() const { return _state == State::Loading; }
    bool isLoaded() const { return _state == State::Loaded; }
    bool hasFailed() const { return _state == State::Failed; }
    const std::string& error() const { return _error; }
    // Milliseconds; 0 until loaded.
    double length() const;
    // The file's (or the bytes') size once it is loaded, 0 before.
    uint64_t bytesLoaded() const { return _bytes; }

    // Plays from startMs (each loop starts there again), loops times in all
    // (below 1 counts as 1). nullptr when the sound is not loaded or every
    // channel is taken.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1);

private:
    friend class SoundSystem;
    enum class State { Empty, Loading, Loaded, Failed };
    struct Ticket {
        Sound* sound;
    };

    void startLoad(std::function<std::shared_ptr<SoundData>(std::string& error, uint64_t& bytes)> decode);
    void finishLoad(std::shared_ptr<SoundData> data, uint64_t bytes, std::string error);
    void dropTicket();

    SoundSystem& _system;
    State _state = State::Empty;
    std::shared_ptr<SoundData> _data;
    std::shared_ptr<Ticket> _ticket;
    std::string _error;
    uint64_t _bytes = 0;
};

} // namespace qv::platform
