#pragma once

#include <memory>
#include <optional>
#include <string>

#include "components/ui/display/IDisposable.h"
#include "constants/ColorData.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
}

namespace qv {

// One colour dot of the pencil tab: "dotmc" filled with the colour,
// "hilitemc" the highlight (1 while selected, 0.3 while hovered, else 0).
// A tap sends COLOR_DOT_CLICKED on the dot's clip.
class ColorPickerDot : public display::IDisposable {
public:
    static constexpr const char* COLOR_DOT_CLICKED = "ColorDotClicked";

    struct Setup {
        std::optional<std::string> hex;
        int h = 0, s = 0, b = 0, c = 0;
    };

    explicit ColorPickerDot(std::shared_ptr<platform::Container> clip);
    ~ColorPickerDot() override;

    void setup(const Setup& values);
    void select(bool flag = true);
    void deselect(bool flag = true) { select(!flag); }
    bool selected() const { return _selected; }
    const std::string& hex() const { return _hex; }
    uint32_t color() const;
    const ColorData& filter() const { return _filter; }
    const std::shared_ptr<platform::Container>& asset() const { return _clip; }
    void dispose() override;

private:
    void showHighlight(double alpha);

    std::shared_ptr<platform::Container> _clip;
    std::string _hex = "000000";
    ColorData _filter;
    bool _selected = false;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
