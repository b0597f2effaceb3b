#include "views/screens/components/bonusRound/BonusSound.h"

#include <algorithm>
#include <utility>

#include "platform/media/MediaEvents.h"
#include "platform/media/SoundChannel.h"

namespace qv {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

} // namespace

BonusSound::~BonusSound()
{
    _life.end();
    stop();
}

int BonusSound::usualLength(std::string_view name)
{
    if (startsWith(name, "announcer"))
        return 3000;
    if (startsWith(name, "intro"))
        return 4000;
    if (name == "_321showtime")
        return 4000;
    if (startsWith(name, "bonus_correct") || name == "blurp03")
        return 1200;
    if (startsWith(name, "bonus_idle") || name == "timesup" || name == "scorePrompt")
        return 1500;
    if (startsWith(name, "earn") || startsWith(name, "compliment") || startsWith(name, "ccue"))
        return 1500;
    if (name == "bonusCountDown")
        return 10000;
    return 2000;
}

void BonusSound::play(const std::string& name, double startMs, std::function<void()> onEnd)
{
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
    _volume = v;
    if (_channel)
        _channel->setVolume(v);
}

} // namespace qv
