#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/codec/Json.h"
#include "platform/core/LifeToken.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "utils/JsonNumber.h"

namespace qv {

namespace platform {
class Clip;
class GifPlayer;
class TextBox;
} // namespace platform

// One sticker of the book over its design clip: its picture (an animated
// GIF loaded when it comes into view), its title and its state marks. An
// unlocked sticker sends "tapped" with its name when pressed.
class StickerThumb : public platform::Container {
public:
    static constexpr double DEFAULT_WIDTH = 450;
    static constexpr double DEFAULT_HEIGHT = 235;
    static constexpr double GIF_SCALE_X = 0.525;
    static constexpr double GIF_SCALE_Y = 0.53;
    static constexpr const char* THUMB_DIR = "package/stickers/";
    static constexpr const char* LOCKED_LABEL = "LOCKED";
    // A picture that arrives fades in over this.
    static constexpr double FADE_IN_SECONDS = 0.1;

    StickerThumb(std::shared_ptr<platform::Clip> clip, const Json& record);
    ~StickerThumb() override;

    int id() const { return JsonNumber::member(_record, "id").value_or(0); }
    std::string stickerID() const { return _record.value("sid", std::string()); }
    bool isLocked() const { return _record.value("locked", false); }
    // Switched off. With a value sets it; without toggles it.
    bool select(std::optional<bool> value = std::nullopt);
    bool selected() const { return _record.value("selected", false); }
    void say(const std::string& title);
    void setState(bool locked, bool selected);
    const std::string& state() const { return _state; }
    void loadSticker(double delaySeconds);
    void freeze();
    void unfreeze();
    bool loadStarted() const { return _started; }
    bool loadCompleted() const { return _completed; }
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }
    std::shared_ptr<platform::TextBox> label() const;

private:
    void startLoad();
    void loaded();
    void failed();
    std::shared_ptr<platform::Clip> part(const char* name) const;

    std::shared_ptr<platform::Clip> _clip;
    Json _record;
    std::string _state;
    bool _started = false;
    bool _completed = false;
    bool _pauseRequested = false;
    std::shared_ptr<platform::GifPlayer> _player;
    int _delayTimer = 0;
    platform::ListenerScope _listeners;
    platform::ListenerScope _loadListeners;
    LifeToken _life;
};

} // namespace qv
