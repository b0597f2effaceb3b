/*
 * Plays movie sounds through a SoundSystem, with one Sound per asset key and a channel id for each
 * accepted request. A request for a sound that is still loading waits in its entry, and loaded()
 * starts it once the data is there. A live id is therefore either in _channels or in a waiting
 * list, and stop() and isPlaying() look in both.
 */
#include "platform/movie/MediaSoundSink.h"

#include <algorithm>

#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"

namespace qv::platform {

MediaSoundSink::MediaSoundSink(SoundSystem& system) : _system(system) {}

MediaSoundSink::~MediaSoundSink()
{
    // The listeners capture this, and a Sound shared elsewhere could outlive the sink.
    for (auto& [key, entry] : _sounds)
        entry.sound->removeListenersOf(this);
    for (auto& [id, channel] : _channels)
        channel->stop();
}

MovieSoundSink::Channel MediaSoundSink::play(const std::shared_ptr<const MovieSoundAsset>& sound, double startSeconds,
                                             int loops)
{
    if (!sound || (sound->nativePath.empty() && !sound->bytes))
        return 0;
    // Channels that ended are forgotten here rather than on their events.
    std::erase_if(_channels, [](const auto& c) { return !c.second->isPlaying(); });

    auto [it, added] = _sounds.try_emplace(sound->key);
    Entry& entry = it->second;
    if (added) {
        // The listeners go on before the load starts, so that its outcome is not missed. Later
        // requests with the same key reuse this Sound and do not load it again.
        entry.sound = std::make_shared<Sound>(_system);
        std::string key = sound->key;
        entry.sound->addEventListener(MediaEvents::SOUND_LOADED, [this, key](Event&) { loaded(key); }, false, 0, this);
        entry.sound->addEventListener(MediaEvents::SOUND_FAILED, [this, key](Event&) { _sounds[key].waiting.clear(); },
                                      false, 0, this);
        if (!sound->nativePath.empty())
            entry.sound->load(sound->nativePath);
        else
            entry.sound->loadBytes(sound->bytes);
    }
    Channel id = ++_next;
    if (entry.sound->isLoaded()) {
        auto channel = entry.sound->play(startSeconds * 1000, loops);
        if (!channel)
            return 0;
        _channels[id] = std::move(channel);
        return id;
    }
    if (entry.sound->hasFailed())
        return 0;
    entry.waiting.push_back({id, startSeconds * 1000, loops, _system.loop().now()});
    return id;
}

void MediaSoundSink::loaded(const std::string& key)
{
    Entry& entry = _sounds[key];
    auto waiting = std::move(entry.waiting);
    entry.waiting.clear();
    int64_t now = _system.loop().now();
    for (const auto& w : waiting) {
        // The start moves on by the time spent loading, as if the sound had begun when asked: a
        // request made at 1000 for position 500 and loaded at 1200 starts at 700. One that has
        // reached the sound's length is dropped.
        double at = w.startMs + double(now - w.askedAt);
        if (at >= entry.sound->length())
            continue;
        if (auto channel = entry.sound->play(at, w.loops))
            _channels[w.channel] = std::move(channel);
    }
}

void MediaSoundSink::stop(Channel channel)
{
    if (auto it = _channels.find(channel); it != _channels.end()) {
        it->second->stop();
        _channels.erase(it);
        return;
    }
    for (auto& [key, entry] : _sounds)
        std::erase_if(entry.waiting, [&](const Waiting& w) { return w.channel == channel; });
}

bool MediaSoundSink::isPlaying(Channel channel) const
{
    if (auto it = _channels.find(channel); it != _channels.end())
        return it->second->isPlaying();
    // A request still waiting counts as playing, so loading is not mistaken for the end of the
    // sound.
    for (const auto& [key, entry] : _sounds)
        for (const auto& w : entry.waiting)
            if (w.channel == channel)
                return true;
    return false;
}

} // namespace qv::platform
