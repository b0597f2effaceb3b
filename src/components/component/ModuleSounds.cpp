/*
 * Maps a module's sound keys to embedded sounds and keeps the latest channel of each key, so a
 * repeat stops only its own predecessor while sounds of different keys may overlap.
 */
#include "components/component/ModuleSounds.h"

#include "constants/EmbedAssets.h"
#include "platform/media/SoundChannel.h"
#include "utils/SFX.h"

namespace qv::component {

void ModuleSounds::addPackageTap(std::string_view key, std::string_view soundName)
{
    _sounds[std::string(key)] = std::string(soundName);
    // The name "tap" is registered with the path "sounds/taps/tap.ogg".
    EmbedAssets::usePackageSound(std::string(soundName), "sounds/taps/" + std::string(soundName) + ".ogg");
}

void ModuleSounds::play(std::string_view key)
{
    auto it = _sounds.find(key);
    if (it == _sounds.end())
        return;
    auto channel = _channels.find(key);
    if (channel != _channels.end() && channel->second)
        channel->second->stop();
    _channels[it->first] = SFX::play(it->second);
    _last = it->first;
}

} // namespace qv::component
