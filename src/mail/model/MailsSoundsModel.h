#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace qv::mail {

// Which sound the module is to play; the sounds view plays it.
class MailsSoundsModel : public platform::EventDispatcher {
public:
    explicit MailsSoundsModel(bool muted = false) : _muted(muted) {}

    void mute(bool flag) { _muted = flag; }
    bool muted() const { return _muted; }
    // Unless muted or disposed: keeps the key and announces "sound-played".
    void playSound(const std::string& key);
    const std::string& getData() const { return _data; }
    void dispose() { _disposed = true; }

private:
    bool _muted = false;
    bool _disposed = false;
    std::string _data;
};

} // namespace qv::mail
