#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
} // namespace qv::platform

namespace qv::ebook {

// The marker pen's colours and trash over the design clip ebook4_color_picker:
// each placeholder "color0", "color1" ... becomes a colour swatch (white once
// the colours run out), "trash" the trash button. It opens sliding up from a
// fifth of its height below while it fades in, and takes touches only once in
// place. Event TAPPED (UIEvent): the colour as uint32_t, or the string
// "color-trash".
class ColorPicker : public UIAbstract {
public:
    static constexpr const char* TRASH = "color-trash";
    static constexpr double SHOW_TIME = 0.08;
    static constexpr double HIDE_TIME = 0.06;

    // Without a base the design clip is used.
    explicit ColorPicker(std::vector<uint32_t> colors, std::shared_ptr<platform::Container> base = nullptr);
    ~ColorPicker() override;

    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    bool isOpen() const { return _open; }
    const std::vector<std::shared_ptr<platform::StateButton>>& colorButtons() const { return _buttons; }
    const std::shared_ptr<platform::StateButton>& trashButton() const { return _trash; }
    void dispose() override;

protected:
    void init() override;

private:
    void touches(bool on);
    void tapped(std::any data);

    std::vector<uint32_t> _colors;
    std::shared_ptr<platform::Container> _base;
    std::vector<std::shared_ptr<platform::StateButton>> _buttons;
    std::map<const platform::StateButton*, uint32_t> _colorOf;
    std::shared_ptr<platform::StateButton> _trash;
    bool _open = false;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
