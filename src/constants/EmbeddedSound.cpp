/*
 * Resolves a catalogue sound through the sound system once, in the constructor, and keeps the
 * resulting pointer. play() and length() rest on that pointer: when it is null they return null
 * and 0. The asset is held by reference and must outlive the sound, since play() may read its name
 * again.
 */
#include "constants/EmbeddedSound.h"

#include <filesystem>
#include <string>

#include "constants/EmbedAssets.h"
#include "constants/EmbeddedAsset.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "testing/Debug.h"

namespace qv {

EmbeddedSound::EmbeddedSound(const EmbeddedAsset& asset) : _asset(asset)
{
    const std::string name(asset.name);
    auto* system = platform::SoundSystem::currentOrNull();
    if (!system) {
        Debug::msg("EmbedAssets: " + name + " plays nothing: there is no sound system");
        return;
    }
    // Registration goes by name, so later sounds of the same name skip it and only fetch.
    if (!system->hasEmbedded(name))
        system->registerEmbedded(name, std::filesystem::path(EmbedAssets::packageFolder()) / asset.file);
    std::string error;
    _sound = system->embedded(name, &error);
    if (!_sound)
        Debug::msg("EmbedAssets: " + name + " plays nothing: " + error);
}

EmbeddedSound::~EmbeddedSound() = default;

std::shared_ptr<platform::SoundChannel> EmbeddedSound::play(double startMs, int loops)
{
    // No message here: the constructor has already logged the reason.
    if (!_sound)
        return nullptr;
    auto channel = _sound->play(startMs, loops);
    if (!channel)
        Debug::msg("EmbedAssets: " + std::string(_asset.name) + " plays nothing: no free sound channel");
    return channel;
}

double EmbeddedSound::length() const
{
    return _sound ? _sound->length() : 0;
}

} // namespace qv
