#pragma once

#include <memory>

namespace qv::platform {
class Sound;
class SoundChannel;
} // namespace qv::platform

namespace qv {

struct EmbeddedAsset;

// A sound of the embedded asset catalogue. One that cannot play (its file is
// missing or does not decode, or there is no sound system) says so in one line
// of the debug log when it is made and then plays nothing; nothing is thrown.
class EmbeddedSound {
public:
    explicit EmbeddedSound(const EmbeddedAsset& asset);
    ~EmbeddedSound();

    bool isPlayable() const { return _sound != nullptr; }
    // A new channel (its completion tells the end), or nullptr when nothing plays.
    std::shared_ptr<platform::SoundChannel> play(double startMs = 0, int loops = 1);
    // Milliseconds; 0 when it cannot play.
    double length() const;

private:
    const EmbeddedAsset& _asset;
    std::shared_ptr<platform::Sound> _sound;
};

} // namespace qv
