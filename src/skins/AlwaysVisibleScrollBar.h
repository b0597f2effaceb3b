#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Container.h"

namespace qv {

// A scroll bar of a scroller skin that stays shown, opaque, at full size and
// in the layout: the host's requests to fade, hide, scale or lay it out of
// the way are ignored. Its parts (decrement and increment buttons, track,
// thumb) are all optional; a skin may leave any of them out.
//
// FIXME: the shell has no skinnable scroller yet; until it has, nothing but
// tests sends these requests.
class AlwaysVisibleScrollBar : public platform::Container {
public:
    enum class Direction { Vertical, Horizontal };

    explicit AlwaysVisibleScrollBar(Direction direction);
    ~AlwaysVisibleScrollBar() override;

    Direction direction() const { return _direction; }

    // The host's layout requests; each does nothing.
    void requestAlpha(double) {}
    void requestVisible(bool) {}
    void requestIncludeInLayout(bool) {}
    void requestScaleX(double) {}
    void requestScaleY(double) {}
    bool includeInLayout() const { return true; }

    // An optional part by its name: "decrementButton", "incrementButton",
    // "track" or "thumb"; nullptr when the skin left it out.
    platform::DisplayItem* part(std::string_view name) const;
    // Puts a part in (replacing one of the same name); false for another name.
    bool setPart(std::string_view name, std::shared_ptr<platform::DisplayItem> item);

private:
    Direction _direction;
};

} // namespace qv
