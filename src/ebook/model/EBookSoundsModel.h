#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace qv::ebook {

// The mute flag and the last sound asked for; the sounds view plays it.
class EBookSoundsModel : public platform::EventDispatcher {
public:
    explicit EBookSoundsModel(bool muted = false) : _muted(muted) {}

    void mute(bool flag) { _muted = flag; }
    bool isMuted() const { return _muted; }
    // Nothing while muted or after dispose; else "sound-played".
    void playSound(const std::string& key = "nav-tap");
    const std::string& getData() const { return _data; }
    void init() { _inited = true; }
    void dispose() { _disposed = true; }

private:
    bool _muted;
    std::string _data;
    bool _inited = false;
    bool _disposed = false;
};

} // namespace qv::ebook
