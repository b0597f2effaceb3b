/*
 * Runs a sound's load as a job given to the sound system and brings the result back to the loop
 * thread. load() and loadBytes() supply different decode steps to startLoad(), whose job posts to
 * finishLoad() through a shared ticket. Clearing the ticket's pointer on the loop thread cuts a
 * pending result off from the sound, which is how closing, reloading and destruction cancel.
 * play() needs the Loaded state that finishLoad() sets.
 */
#include "platform/media/Sound.h"

#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/SoundData.h"
#include "platform/media/SoundSystem.h"

namespace qv::platform {

Sound::Sound(SoundSystem& system) : _system(system) {}

Sound::Sound() : Sound(SoundSystem::current()) {}

Sound::~Sound() { dropTicket(); }

void Sound::dropTicket()
{
    if (_ticket) {
        _ticket->sound = nullptr;
        _ticket.reset();
    }
}

void Sound::load(std::filesystem::path file)
{
    // The job captures the system and not this, since the Sound may be destroyed while it decodes.
    SoundSystem* system = &_system;
    startLoad([system, file = std::move(file)](std::string& error, uint64_t& bytes) {
        std::shared_ptr<SoundData> data = system->decodeFile(file, error);
        std::error_code ec;
        bytes = data ? std::filesystem::file_size(file, ec) : 0;
        return data;
    });
}

void Sound::loadBytes(std::shared_ptr<const std::string> bytes)
{
    SoundSystem* system = &_system;
    startLoad([system, bytes = std::move(bytes)](std::string& error, uint64_t& size) -> std::shared_ptr<SoundData> {
        if (!bytes || bytes->size() > SoundSystem::MAX_FILE_BYTES) {
            error = bytes ? "the sound is too large" : "the sound is empty";
            return nullptr;
        }
        auto data = system->decode(*bytes, error);
        size = data ? bytes->size() : 0;
        return data;
    });
}

void Sound::startLoad(std::function<std::shared_ptr<SoundData>(std::string& error, uint64_t& bytes)> decode)
{
    // Orphans an earlier load first, so its late result finds a null pointer and cannot overwrite
    // this one's.
    dropTicket();
    _state = State::Loading;
    _data.reset();
    _error.clear();
    _bytes = 0;
    auto ticket = std::make_shared<Ticket>(Ticket{this});
    _ticket = ticket;
    auto poster = _system.loop().poster();
    _system.submitLoad([poster, ticket, decode = std::move(decode)] {
        std::string error;
        uint64_t bytes = 0;
        std::shared_ptr<SoundData> data = decode(error, bytes);
        poster->post([ticket, data, bytes, error] {
            // The ticket is only touched on the loop thread.
            if (ticket->sound)
                ticket->sound->finishLoad(data, bytes, error);
        });
    });
}

void Sound::close()
{
    if (_state != State::Loading)
        return;
    dropTicket();
    _state = State::Empty;
}

void Sound::finishLoad(std::shared_ptr<SoundData> data, uint64_t bytes, std::string error)
{
    // Released before the events go out: a listener may call load() again, and its new ticket must
    // survive.
    dropTicket();
    if (data) {
        _state = State::Loaded;
        _data = std::move(data);
        _bytes = bytes;
        dispatch(MediaEvents::SOUND_LOADED);
    } else {
        _state = State::Failed;
        _error = error;
        ValueEvent event(MediaEvents::SOUND_FAILED, std::move(error));
        dispatchEvent(event);
    }
}

double Sound::length() const { return _data ? _data->lengthMs() : 0; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops)
{
    if (_state != State::Loaded || !_data)
        return nullptr;
    // Written as a negation so that NaN also becomes 0.
    if (!(startMs > 0))
        startMs = 0;
    return _system.startChannel(_data, startMs, loops < 1 ? 1 : loops);
}

} // namespace qv::platform
