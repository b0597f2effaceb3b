#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"
#include "utils/SFX.h"

namespace qv {

// One sound channel of the Bonus Round's show: starting a sound stops the one
// playing there, and the end of a sound moves the show on. The recordings
// ship in the package's sounds/bonus folder; one that is missing or does not
// decode is timed by its usual length, so the show runs the same without it.
class BonusSound {
public:
    BonusSound() = default;
    ~BonusSound();
    BonusSound(const BonusSound&) = delete;
    BonusSound& operator=(const BonusSound&) = delete;

    // Plays the sound from startMs; onEnd runs once when it has ended.
    void play(const std::string& name, double startMs = 0, std::function<void()> onEnd = {});
    // Silences the channel; its end is not reported.
    void stop();
    void setVolume(double v);
    double volume() const { return _volume; }
    // The sound playing, "" when none.
    const std::string& playing() const { return _name; }
    // The length of a recording of the show, in milliseconds.
    static int usualLength(std::string_view name);
    // The packaged recording's own length once it decodes, else the usual one.
    static double length(const std::string& name);
    // Every sound the show and its host play, by name.
    static const std::vector<std::string>& names();
    // Tells the sound system where each of them lies in the package.
    static void usePackage();

private:
    void ended();

    SFX::Channel _channel;
    platform::ListenerScope _listeners;
    platform::RunLoop::TimerId _timer = 0;
    std::string _name;
    std::function<void()> _onEnd;
    double _volume = 1;
    LifeToken _life;
};

} // namespace qv
