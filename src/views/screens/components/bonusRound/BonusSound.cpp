/*
 * Plays named sounds one at a time and reports a sound's own end through a callback. play() asks
 * SFX for a channel and waits for its completion event; without a channel a timer of the sound's
 * usual length takes over, and both ways lead to ended(). stop() drops the callback along with the
 * sound, and play() begins with it, so a replaced sound never reports an end. The static functions
 * supply the names, package paths and lengths.
 */
#include "views/screens/components/bonusRound/BonusSound.h"

#include <algorithm>
#include <utility>

#include "constants/EmbedAssets.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"

namespace qv {

namespace {

// A text shorter than the prefix simply compares unequal, as substr cuts at the end.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

} // namespace

BonusSound::~BonusSound()
{
    _life.end();
    stop();
}

// Exact names and prefixes are tried in turn, and the rest get 2000: "ccue2" gives 1500,
// "tadamusic" 2000. "bonusCountDown" has no underscore, so the "bonus_" prefixes miss it and it
// reaches its own 10000.
int BonusSound::usualLength(std::string_view name)
{
    if (startsWith(name, "announcer"))
        return 3000;
    if (startsWith(name, "intro"))
        return 4000;
    if (name == "_321showtime")
        return 4000;
    if (name == "blurp03")
        return 500;
    if (startsWith(name, "bonus_correct"))
        return 1200;
    if (startsWith(name, "bonus_idle") || name == "timesup" || name == "scorePrompt")
        return 1500;
    if (startsWith(name, "earn") || startsWith(name, "compliment") || startsWith(name, "ccue"))
        return 1500;
    if (name == "bonusCountDown")
        return 10000;
    if (name == "startMusic")
        return 3000;
    if (name == "backgroundMusic")
        return 4000;
    if (startsWith(name, "superlongcrowd") || name == "crowdlowbuild")
        return 15000;
    return 2000;
}

const std::vector<std::string>& BonusSound::names()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = {"announcer1",     "announcer2",       "startMusic",   "superlongcrowdquiet2",
                                      "crowdlowbuild",  "superlongcrowdquiet3", "_321showtime", "backgroundMusic",
                                      "bonusCountDown", "soldieryellshort", "clapstomp",    "carnwin4",
                                      "tadamusic",      "blurp03",          "timesup",      "scorePrompt"};
        auto numbered = [&v](const std::string& stem, int count) {
            for (int n = 1; n <= count; ++n)
                v.push_back(stem + std::to_string(n));
        };
        // The numbered families add 52 names to the 16 above, 68 in all. A new recording must be
        // counted here, or usePackage() will not register its path.
        numbered("intro", 10);
        numbered("bonus_correct", 27);
        numbered("bonus_idle", 4);
        numbered("earn", 4);
        numbered("compliment", 4);
        numbered("ccue", 3);
        return v;
    }();
    return all;
}

void BonusSound::usePackage()
{
    for (const auto& name : names())
        EmbedAssets::usePackageSound(name, "sounds/bonus/" + name + ".ogg");
}

double BonusSound::length(const std::string& name)
{
    // A recording that reports no positive length counts as absent, so callers do not get a zero
    // from it.
    if (auto* system = platform::SoundSystem::currentOrNull(); system && system->hasEmbedded(name))
        if (auto sound = system->embedded(name); sound && sound->length() > 0)
            return sound->length();
    return usualLength(name);
}

void BonusSound::play(const std::string& name, double startMs, std::function<void()> onEnd)
{
    // Must come before the new name and callback are stored, because stop() wipes both.
    stop();
    _name = name;
    _onEnd = std::move(onEnd);
    _channel = SFX::playSoundByClassName(name, startMs);
    if (_channel) {
        _channel->setVolume(_volume);
        _listeners.listen(*_channel, platform::MediaEvents::SOUND_COMPLETE, [this](platform::Event&) { ended(); });
        return;
    }
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        // "intro3" started at 1500 ends after 4000 - 1500 = 2500 ms; a start beyond the usual
        // length gives 0 rather than a negative delay.
        const auto ms = std::max<int64_t>(0, usualLength(name) - static_cast<int64_t>(startMs));
        _timer = loop->setTimeout(ms, _life.guard([this] {
            _timer = 0;
            ended();
        }));
    }
}

void BonusSound::ended()
{
    _listeners.clear();
    _channel.reset();
    _name.clear();
    // The state is cleared and the callback moved out before it runs, so it can call play() on
    // this same channel without its new sound being wiped afterwards.
    auto onEnd = std::move(_onEnd);
    _onEnd = nullptr;
    if (onEnd)
        onEnd();
}

void BonusSound::stop()
{
    _listeners.clear();
    if (_channel)
        _channel->stop();
    _channel.reset();
    if (_timer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_timer);
    _timer = 0;
    _name.clear();
    _onEnd = nullptr;
}

void BonusSound::setVolume(double v)
{
    // Kept even when nothing plays, as play() applies it to the next channel.
    _volume = v;
    if (_channel)
        _channel->setVolume(v);
}

} // namespace qv
